// Domed gothic letters: a round top over a tapered skirt.
FONTFILE gothic.chr
OUTPUTFILE raysmith_domed.inc
TRACER d               // POV-Ray
STYLE domed
DEPTH 0.1 HEIGHT 1 WIDTH 1
TRADIUS 0.04 BRADIUS 0.06
XOFFSET -4 YOFFSET -0.5 ZOFFSET 0
TEXTURE Copper
STRING Raysmith
