// Round tubes of the script font: spheres at the joints, cylinders along the strokes.
FONTFILE script.chr
OUTPUTFILE raysmith_round.inc
TRACER d STYLE round    // POV-Ray
HEIGHT 1 WIDTH 1 TRADIUS 0.04
XOFFSET -4 YOFFSET -0.5 ZOFFSET 0
TEXTURE Chrome
STRING Raysmith
