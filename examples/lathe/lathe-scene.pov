#version 1.0;
// A scene for one lathe object: gyrotorn's POV-Ray output, saved as lathework.inc,
// seen from the camera position it suggests, with a light beside the camera.
#include "lathe-shapes.inc"
#include "lathework.inc"

camera { location Location look_at Look_At }
light_source { <0 0 0> color red 1 green 1 blue 1 translate Location }
object { LatheWork }
