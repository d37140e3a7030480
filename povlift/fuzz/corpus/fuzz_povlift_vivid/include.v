#include "scene.v"
ring = { center = 0 0 0; normal = 0 0 1; radius = 1; }
surface = { diffuse = red; transparent = .5 .5 .5; ior = 1.3; }
light = { type = spot; position = 0 0 -5; at = 0 0 0; min_angle = 10; max_angle = 20; falloff = 2; }
light = { type = directional; direction = 1 1 -1; color = white; }
