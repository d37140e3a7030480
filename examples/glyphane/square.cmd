// Square letters of the simplex sans font, 0.3 deep, with a flared foot.
FONTFILE simplex.chr
OUTPUTFILE raysmith_square.inc
TRACER d              // POV-Ray
STYLE square
DEPTH 0.3  HEIGHT 1  WIDTH 1
TRADIUS 0.05  BRADIUS 0.08
XOFFSET -4  YOFFSET -0.5  ZOFFSET 0
TEXTURE Brass
STRING Raysmith
