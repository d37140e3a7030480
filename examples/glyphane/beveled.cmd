// Beveled roman letters: a 45 degree bevel from the face down to the wider walls.
FONTFILE roman.chr
OUTPUTFILE raysmith_beveled.inc
TRACER d               // POV-Ray
STYLE beveled
DEPTH 0.25 HEIGHT 1 WIDTH 1
TRADIUS 0.03 BRADIUS 0.06
XOFFSET -4 YOFFSET -0.5 ZOFFSET 0
TEXTURE Marble
STRING Raysmith
