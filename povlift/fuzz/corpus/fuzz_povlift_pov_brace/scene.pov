// What gyrotorn's POV-Ray objects expect a scene to declare, in POV-Ray 1.0 syntax:
// the unit cylinder and the double cone about the x axis, and the object's texture.
#declare Cylinder_X = quadric { <0 1 1> <0 0 0> <0 0 0> -1 }
#declare QCone_X = quadric { <-1 1 1> <0 0 0> <0 0 0> 0 }
#declare LatheWorkTex = texture { color red 0.9 green 0.6 blue 0.25 ambient 0.25 diffuse 0.75 }
#declare Look_At = <1 0 0>
#declare Location = <1 0 -5>
camera { location Location look_at Look_At translate <0 1 0> }
light_source { <0 0 0> color red 1 green 1 blue 1 translate Location }
#include "scene.pov"
composite { object { sphere { <0 0 0> 1 } texture { LatheWorkTex } } composite { bounded_by { box { <0 0 0> <1 1 1> } } }
  bounded_by { box { <-1 -1 -1> <1 1 1> } } rotate <0 0 30> scale <1 0.0 1> }
