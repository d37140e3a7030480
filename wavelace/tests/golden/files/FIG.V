/*
  Wavelace figure Vivid datafile FIG.V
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

sphere = { center = 6.137030 32.858307 -55.546551; radius = 5; }
sphere = { center = 5.229536 30.458879 -52.569920; radius = 5; }
sphere = { center = 36.988888 43.793438 -22.045509; radius = 5; }
sphere = { center = 29.184036 35.080708 -18.131289; radius = 5; }
sphere = { center = 41.659050 40.653347 -14.498604; radius = 5; }
sphere = { center = 27.416531 26.576931 -9.525691; radius = 5; }
sphere = { center = 0.000000 0.000000 0.000000; radius = 5; }
sphere = { center = 3.045588 7.664548 0.427826; radius = 5; }
sphere = { center = 6.132287 16.146032 1.158694; radius = 5; }
sphere = { center = -7.701754 -7.421362 2.670872; radius = 5; }
sphere = { center = 13.458524 37.125027 3.254072; radius = 5; }
sphere = { center = 0.006041 27.385807 12.763143; radius = 5; }

/*
  Parameters used for this generation:
    R1 = 50   A = .3   B = .7
    X-Exponent = 2
    Y-Exponent = 3
    Z-Exponent = 1
    Sphere Radius = 5
    Number of Spheres generated:  12
    Axis = X
    Algorithm = #3

    Minimum X = -7.701754      Maximum X = 41.659050
    Minimum Y = -7.421362      Maximum Y = 43.793438
    Minimum Z = -55.546551      Maximum Z = 12.763143

    Min/Max XYZs with RADIUS figured in:
    Leftmost Point = -12.701754     Rightmost Point = 46.659050
      Lowest Point = -12.421362       Highest Point = 48.793438
     Nearest Point = -60.546551      Farthest Point = 17.763143
*/
/* *** End of FIG.V *** */
