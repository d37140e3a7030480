// A studio for the worm demo: camera, light and background for the spheres that follow.
studio = {
        from = 0 -60 20;
        at = 0 0 0;
        up = 0 0 1;
        angle = 40;
        resolution = 640 480;
        background = .1 .1 .2;
        }

light = {
        type = point;
        position = 30 -40 60;
        color = 1 1 1;
        }

//   Worm 1


surface = {
        diffuse = 1 1 1;
        ambient = 0 0 0;
        specular = .2 .2 .2;
        shine = 20 .5 .5 .5;
        transparent = 0 0 0;
        ior = 1.0;
        fuzz = 0.0;
        }

sphere = { center =     -15.00000      0.00000     15.00000; radius =    0.50000; }
cone = { apex =    -15.00000      0.00000     15.00000;apex_radius =    0.50000;base =    -13.00000      0.00000     16.00000; base_radius =    0.50000; }
sphere = { center =     -13.00000      0.00000     16.00000; radius =    0.50000; }
cone = { apex =    -13.00000      0.00000     16.00000;apex_radius =    0.50000;base =    -11.00000      0.00000     15.00000; base_radius =    0.50000; }
sphere = { center =     -11.00000      0.00000     15.00000; radius =    0.50000; }
cone = { apex =    -11.00000      0.00000     15.00000;apex_radius =    0.50000;base =    -11.00000      0.00000     13.33333; base_radius =    0.58333; }
sphere = { center =     -11.00000      0.00000     13.33333; radius =    0.58333; }
cone = { apex =    -11.00000      0.00000     13.33333;apex_radius =    0.58333;base =    -11.000