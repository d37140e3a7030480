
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

sphere = { center =      -5.00000      0.00000      5.00000; radius =    0.50000; }
cone = { apex =     -5.00000      0.00000      5.00000;apex_radius =    0.50000;base =     -4.00000      0.00000      5.50000; base_radius =    0.50000; }
sphere = { center =      -4.00000      0.00000      5.50000; radius =    0.50000; }
cone = { apex =     -4.00000      0.00000      5.50000;apex_radius =    0.50000;base =     -3.00000      0.00000      5.00000; base_radius =    0.75000; }
sphere = { center =      -3.00000      0.00000      5.00000; radius =    0.75000; }

//   Worm 2


/*
surface = {
        diffuse = 1 1 1;
        ambient = 0 0 0;
        specular = .2 .2 .2;
        shine = 20 .5 .5 .5;
        transparent = 0 0 0;
        ior = 1.0;
        fuzz = 0.0;
        }
*/

sphere = { center =       5.00000      0.00000      0.00000; radius =    0.75000; }
cone = { apex =      5.00000      0.00000      0.00000;apex_radius =    0.75000;base =      4.92404      0.00000     -0.86824; base_radius =    0.69444; }
sphere = { center =       4.92404      0.00000     -0.86824; radius =    0.69444; }
cone = { apex =      4.92404      0.00000     -0.86824;apex_radius =    0.69444;base =      4.69846      0.00000     -1.71010; base_radius =    0.63889; }
sphere = { center =       4.69846      0.00000     -1.71010; radius =    0.63889; }
cone = { apex =      4.69846      0.00000     -1.71010;apex_radius =    0.63889;base =      4.33013      0.00000     -2.50000; base_radius =    0.58333; }
sphere = { center =       4.33013      0.00000     -2.50000; radius =    0.58333; }
cone = { apex =      4.33013      0.00000     -2.50000;apex_radius =    0.58333;base =      3.83022      0.00000     -3.21394; base_radius =    0.52778; }
sphere = { center =       3.83022      0.00000     -3.21394; radius =    0.52778; }
cone = { apex =      3.83022      0.00000     -3.21394;apex_radius =    0.52778;base =      3.21394      0.00000     -3.83022; base_radius =    0.47222; }
sphere = { center =       3.21394      0.00000     -3.83022; radius =    0.47222; }
cone = { apex =      3.21394      0.00000     -3.83022;apex_radius =    0.47222;base =      2.50000      0.00000     -4.33013; base_radius =    0.41667; }
sphere = { center =       2.50000      0.00000     -4.33013; radius =    0.41667; }
cone = { apex =      2.50000      0.00000     -4.33013;apex_radius =    0.41667;base =      1.71010      0.00000     -4.69846; base_radius =    0.36111; }
sphere = { center =       1.71010      0.00000     -4.69846; radius =    0.36111; }
cone = { apex =      1.71010      0.00000     -4.69846;apex_radius =    0.36111;base =      0.86824      0.00000     -4.92404; base_radius =    0.30556; }
sphere = { center =       0.86824      0.00000     -4.92404; radius =    0.30556; }
cone = { apex =      0.86824      0.00000     -4.92404;apex_radius =    0.30556;base =     -0.00000      0.00000     -5.00000; base_radius =    0.25000; }
sphere = { center =      -0.00000      0.00000     -5.00000; radius =    0.25000; }
cone = { apex =     -0.00000      0.00000     -5.00000;apex_radius =    0.25000;base =     -1.25000      0.00000     -5.00000; base_radius =    0.25000; }
sphere = { center =      -1.25000      0.00000     -5.00000; radius =    0.25000; }
cone = { apex =     -1.25000      0.00000     -5.00000;apex_radius =    0.25000;base =     -2.50000      0.00000     -5.00000; base_radius =    0.25000; }
sphere = { center =      -2.50000      0.00000     -5.00000; radius =    0.25000; }
cone = { apex =     -2.50000      0.00000     -5.00000;apex_radius =    0.25000;base =     -3.75000      0.00000     -5.00000; base_radius =    0.25000; }
sphere = { center =      -3.75000      0.00000     -5.00000; radius =    0.25000; }
cone = { apex =     -3.75000      0.00000     -5.00000;apex_radius =    0.25000;base =     -5.00000      0.00000     -5.00000; base_radius =    0.25000; }
sphere = { center =      -5.00000      0.00000     -5.00000; radius =    0.25000; }
