/*
  Wavelace figure Vivid datafile WAVES.V
  Generated on Mon Jan 06 14:03:09 1992
  with WAVELACE V 1.5
  by the Raysmith project
*/

studio = {
    from = 0.0 0.0 -500.0;
    at   = 0.0 0.0    0.0;
    up   = 0.0 1.0    0.0;
    angle = 35;
    resolution = 320 200;
    aspect = 1.3333;
    bkg = black;
    ambient = .1 .1 .1;
}

light = {
    type = point;
    falloff = 1;
    position = 100.0 100.0 -500.0;
    color = 300 300 300;
}

surface = {
    diffuse = 0.8 0.3 0.3;
    ambient = 0.1 0.1 0.1;
    shine = 50 0.5 0.5 0.5;
}

sphere = { center = 0.000000 -50.000000 86.602539; radius = 8; }
cone = { base = 0.000000 -50.000000 86.602539; base_radius = 8;
         apex = 0.088872 -49.999813 86.602608; apex_radius = 8; }
sphere = { center = 0.088872 -49.999813 86.602608; radius = 8; }
cone = { base = 0.088872 -49.999813 86.602608; base_radius = 8;
         apex = 3.350447 -49.727207 86.694748; apex_radius = 8; }
sphere = { center = 3.350447 -49.727207 86.694748; radius = 8; }
cone = { base = 3.350447 -49.727207 86.694748; base_radius = 8;
         apex = 6.626058 -48.912868 86.969116; apex_radius = 8; }
sphere = { center = 6.626058 -48.912868 86.969116; radius = 8; }
cone = { base = 6.626058 -48.912868 86.969116; base_radius = 8;
         apex = 9.672984 -47.611198 87.404846; apex_radius = 8; }
sphere = { center = 9.672984 -47.611198 87.404846; radius = 8; }
cone = { base = 9.672984 -47.611198 87.404846; base_radius = 8;
      