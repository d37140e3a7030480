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
cone = { apex =    -11.00000      0.00000     13.33333;apex_radius =    0.58333;base =    -11.00000      0.00000     11.66667; base_radius =    0.66667; }
sphere = { center =     -11.00000      0.00000     11.66667; radius =    0.66667; }
cone = { apex =    -11.00000      0.00000     11.66667;apex_radius =    0.66667;base =    -11.00000      0.00000     10.00000; base_radius =    0.75000; }
sphere = { center =     -11.00000      0.00000     10.00000; radius =    0.75000; }
cone = { apex =    -11.00000      0.00000     10.00000;apex_radius =    0.75000;base =    -11.00000      0.00000      8.33333; base_radius =    0.83333; }
sphere = { center =     -11.00000      0.00000      8.33333; radius =    0.83333; }
cone = { apex =    -11.00000      0.00000      8.33333;apex_radius =    0.83333;base =    -11.00000      0.00000      6.66667; base_radius =    0.91667; }
sphere = { center =     -11.00000      0.00000      6.66667; radius =    0.91667; }
cone = { apex =    -11.00000      0.00000      6.66667;apex_radius =    0.91667;base =    -11.00000      0.00000      5.00000; base_radius =    1.00000; }
sphere = { center =     -11.00000      0.00000      5.00000; radius =    1.00000; }
cone = { apex =    -11.00000      0.00000      5.00000;apex_radius =    1.00000;base =    -10.69846      0.00000      3.28990; base_radius =    0.94444; }
sphere = { center =     -10.69846      0.00000      3.28990; radius =    0.94444; }
cone = { apex =    -10.69846      0.00000      3.28990;apex_radius =    0.94444;base =     -9.83022      0.00000      1.78606; base_radius =    0.88889; }
sphere = { center =      -9.83022      0.00000      1.78606; radius =    0.88889; }
cone = { apex =     -9.83022      0.00000      1.78606;apex_radius =    0.88889;base =     -8.50000      0.00000      0.66987; base_radius =    0.83333; }
sphere = { center =      -8.50000      0.00000      0.66987; radius =    0.83333; }
cone = { apex =     -8.50000      0.00000      0.66987;apex_radius =    0.83333;base =     -6.86824      0.00000      0.07596; base_radius =    0.77778; }
sphere = { center =      -6.86824      0.00000      0.07596; radius =    0.77778; }
cone = { apex =     -6.86824      0.00000      0.07596;apex_radius =    0.77778;base =     -5.13176      0.00000      0.07596; base_radius =    0.72222; }
sphere = { center =      -5.13176      0.00000      0.07596; radius =    0.72222; }
cone = { apex =     -5.13176      0.00000      0.07596;apex_radius =    0.72222;base =     -3.50000      0.00000      0.66987; base_radius =    0.66667; }
sphere = { center =      -3.50000      0.00000      0.66987; radius =    0.66667; }
cone = { apex =     -3.50000      0.00000      0.66987;apex_radius =    0.66667;base =     -2.16978      0.00000      1.78606; base_radius =    0.61111; }
sphere = { center =      -2.16978      0.00000      1.78606; radius =    0.61111; }
cone = { apex =     -2.16978      0.00000      1.78606;apex_radius =    0.61111;base =     -1.30154      0.00000      3.28990; base_radius =    0.55556; }
sphere = { center =      -1.30154      0.00000      3.28990; radius =    0.55556; }
cone = { apex =     -1.30154      0.00000      3.28990;apex_radius =    0.55556;base =     -1.00000      0.00000      5.00000; base_radius =    0.50000; }
sphere = { center =      -1.00000      0.00000      5.00000; radius =    0.50000; }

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

sphere = { center =      12.00000      0.00000    -10.00000; radius =    0.50000; }
cone = { apex =     12.00000      0.00000    -10.00000;apex_radius =    0.50000;base =     11.82828      0.33333     -8.94445; base_radius =    0.49722; }
sphere = { center =      11.82828      0.33333     -8.94445; radius =    0.49722; }
cone = { apex =     11.82828      0.33333     -8.94445;apex_radius =    0.49722;base =     11.11111      0.66667     -8.07550; base_radius =    0.49444; }
sphere = { center =      11.11111      0.66667     -8.07550; radius =    0.49444; }
cone = { apex =     11.11111      0.66667     -8.07550;apex_radius =    0.49444;base =     10.00000      1.00000     -7.66667; base_radius =    0.49167; }
sphere = { center =      10.00000      1.00000     -7.66667; radius =    0.49167; }
cone = { apex =     10.00000      1.00000     -7.66667;apex_radius =    0.49167;base =      8.77778      1.33333     -7.88305; base_radius =    0.48889; }
sphere = { center =       8.77778      1.33333     -7.88305; radius =    0.48889; }
cone = { apex =      8.77778      1.33333     -7.88305;apex_radius =    0.48889;base =      7.78682      1.66667     -8.72222; base_radius =    0.48611; }
sphere = { center =       7.78682      1.66667     -8.72222; radius =    0.48611; }
cone = { apex =      7.78682      1.66667     -8.72222;apex_radius =    0.48611;base =      7.33333      2.00000    -10.00000; base_radius =    0.48333; }
sphere = { center =       7.33333      2.00000    -10.00000; radius =    0.48333; }
cone = { apex =      7.33333      2.00000    -10.00000;apex_radius =    0.48333;base =      7.59437      2.33333    -11.38889; base_radius =    0.48056; }
sphere = { center =       7.59437      2.33333    -11.38889; radius =    0.48056; }
cone = { apex =      7.59437      2.33333    -11.38889;apex_radius =    0.48056;base =      8.55556      2.66667    -12.50185; base_radius =    0.47778; }
sphere = { center =       8.55556      2.66667    -12.50185; radius =    0.47778; }
cone = { apex =      8.55556      2.66667    -12.50185;apex_radius =    0.47778;base =     10.00000      3.00000    -13.00000; base_radius =    0.47500; }
sphere = { center =      10.00000      3.00000    -13.00000; radius =    0.47500; }
cone = { apex =     10.00000      3.00000    -13.00000;apex_radius =    0.47500;base =     11.55556      3.33333    -12.69430; base_radius =    0.47222; }
sphere = { center =      11.55556      3.33333    -12.69430; radius =    0.47222; }
cone = { apex =     11.55556      3.33333    -12.69430;apex_radius =    0.47222;base =     12.79053      3.66667    -11.61111; base_radius =    0.46944; }
sphere = { center =      12.79053      3.66667    -11.61111; radius =    0.46944; }
cone = { apex =     12.79053      3.66667    -11.61111;apex_radius =    0.46944;base =     13.33333      4.00000    -10.00000; base_radius =    0.46667; }
sphere = { center =      13.33333      4.00000    -10.00000; radius =    0.46667; }
cone = { apex =     13.33333      4.00000    -10.00000;apex_radius =    0.46667;base =     12.98298      4.33333     -8.27778; base_radius =    0.46389; }
sphere = { center =      12.98298      4.33333     -8.27778; radius =    0.46389; }
cone = { apex =     12.98298      4.33333     -8.27778;apex_radius =    0.46389;base =     11.77778      4.66667     -6.92080; base_radius =    0.46111; }
sphere = { center =      11.77778      4.66667     -6.92080; radius =    0.46111; }
cone = { apex =     11.77778      4.66667     -6.92080;apex_radius =    0.46111;base =     10.00000      5.00000     -6.33333; base_radius =    0.45833; }
sphere = { center =      10.00000      5.00000     -6.33333; radius =    0.45833; }
cone = { apex =     10.00000      5.00000     -6.33333;apex_radius =    0.45833;base =      8.11111      5.33333     -6.72835; base_radius =    0.45556; }
sphere = { center =       8.11111      5.33333     -6.72835; radius =    0.45556; }
cone = { apex =      8.11111      5.33333     -6.72835;apex_radius =    0.45556;base =      6.63212      5.66667     -8.05556; base_radius =    0.45278; }
sphere = { center =       6.63212      5.66667     -8.05556; radius =    0.45278; }
cone = { apex =      6.63212      5.66667     -8.05556;apex_radius =    0.45278;base =      6.00000      6.00000    -10.00000; base_radius =    0.45000; }
sphere = { center =       6.00000      6.00000    -10.00000; radius =    0.45000; }
cone = { apex =      6.00000      6.00000    -10.00000;apex_radius =    0.45000;base =      6.43967      6.33333    -12.05556; base_radius =    0.44722; }
sphere = { center =       6.43967      6.33333    -12.05556; radius =    0.44722; }
cone = { apex =      6.43967      6.33333    -12.05556;apex_radius =    0.44722;base =      7.88889      6.66667    -13.65655; base_radius =    0.44444; }
sphere = { center =       7.88889      6.66667    -13.65655; radius =    0.44444; }
cone = { apex =      7.88889      6.66667    -13.65655;apex_radius =    0.44444;base =     10.00000      7.00000    -14.33333; base_radius =    0.44167; }
sphere = { center =      10.00000      7.00000    -14.33333; radius =    0.44167; }
cone = { apex =     10.00000      7.00000    -14.33333;apex_radius =    0.44167;base =     12.22222      7.33333    -13.84900; base_radius =    0.43889; }
sphere = { center =      12.22222      7.33333    -13.84900; radius =    0.43889; }
cone = { apex =     12.22222      7.33333    -13.84900;apex_radius =    0.43889;base =     13.94523      7.66667    -12.27778; base_radius =    0.43611; }
sphere = { center =      13.94523      7.66667    -12.27778; radius =    0.43611; }
cone = { apex =     13.94523      7.66667    -12.27778;apex_radius =    0.43611;base =     14.66667      8.00000    -10.00000; base_radius =    0.43333; }
sphere = { center =      14.66667      8.00000    -10.00000; radius =    0.43333; }
cone = { apex =     14.66667      8.00000    -10.00000;apex_radius =    0.43333;base =     14.13768      8.33333     -7.61111; base_radius =    0.43056; }
sphere = { center =      14.13768      8.33333     -7.61111; radius =    0.43056; }
cone = { apex =     14.13768      8.33333     -7.61111;apex_radius =    0.43056;base =     12.44444      8.66667     -5.76610; base_radius =    0.42778; }
sphere = { center =      12.44444      8.66667     -5.76610; radius =    0.42778; }
cone = { apex =     12.44444      8.66667     -5.76610;apex_radius =    0.42778;base =     10.00000      9.00000     -5.00000; base_radius =    0.42500; }
sphere = { center =      10.00000      9.00000     -5.00000; radius =    0.42500; }
cone = { apex =     10.00000      9.00000     -5.00000;apex_radius =    0.42500;base =      7.44444      9.33333     -5.57365; base_radius =    0.42222; }
sphere = { center =       7.44444      9.33333     -5.57365; radius =    0.42222; }
cone = { apex =      7.44444      9.33333     -5.57365;apex_radius =    0.42222;base =      5.47742      9.66667     -7.38889; base_radius =    0.41944; }
sphere = { center =       5.47742      9.66667     -7.38889; radius =    0.41944; }
cone = { apex =      5.47742      9.66667     -7.38889;apex_radius =    0.41944;base =      4.66667     10.00000    -10.00000; base_radius =    0.41667; }
sphere = { center =       4.66667     10.00000    -10.00000; radius =    0.41667; }
cone = { apex =      4.66667     10.00000    -10.00000;apex_radius =    0.41667;base =      5.28497     10.33333    -12.72223; base_radius =    0.41389; }
sphere = { center =       5.28497     10.33333    -12.72223; radius =    0.41389; }
cone = { apex =      5.28497     10.33333    -12.72223;apex_radius =    0.41389;base =      7.22222     10.66667    -14.81126; base_radius =    0.41111; }
sphere = { center =       7.22222     10.66667    -14.81126; radius =    0.41111; }
cone = { apex =      7.22222     10.66667    -14.81126;apex_radius =    0.41111;base =     10.00000     11.00000    -15.66667; base_radius =    0.40833; }
sphere = { center =      10.00000     11.00000    -15.66667; radius =    0.40833; }
cone = { apex =     10.00000     11.00000    -15.66667;apex_radius =    0.40833;base =     12.88889     11.33333    -15.00370; base_radius =    0.40556; }
sphere = { center =      12.88889     11.33333    -15.00370; radius =    0.40556; }
cone = { apex =     12.88889     11.33333    -15.00370;apex_radius =    0.40556;base =     15.09993     11.66666    -12.94444; base_radius =    0.40278; }
sphere = { center =      15.09993     11.66666    -12.94444; radius =    0.40278; }
cone = { apex =     15.09993     11.66666    -12.94444;apex_radius =    0.40278;base =     16.00000     12.00000    -10.00000; base_radius =    0.40000; }
sphere = { center =      16.00000     12.00000    -10.00000; radius =    0.40000; }

//   Worm 3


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

sphere = { center =     -20.00000     12.25000    -20.00000; radius =    1.50000; }
cone = { apex =    -20.00000     12.25000    -20.00000;apex_radius =    1.50000;base =    -17.50000     12.25000    -20.00000; base_radius =    1.34375; }
sphere = { center =     -17.50000     12.25000    -20.00000; radius =    1.34375; }
cone = { apex =    -17.50000     12.25000    -20.00000;apex_radius =    1.34375;base =    -15.00000     12.25000    -20.00000; base_radius =    1.18750; }
sphere = { center =     -15.00000     12.25000    -20.00000; radius =    1.18750; }
cone = { apex =    -15.00000     12.25000    -20.00000;apex_radius =    1.18750;base =    -12.50000     12.25000    -20.00000; base_radius =    1.03125; }
sphere = { center =     -12.50000     12.25000    -20.00000; radius =    1.03125; }
cone = { apex =    -12.50000     12.25000    -20.00000;apex_radius =    1.03125;base =    -10.00000     12.25000    -20.00000; base_radius =    0.87500; }
sphere = { center =     -10.00000     12.25000    -20.00000; radius =    0.87500; }
cone = { apex =    -10.00000     12.25000    -20.00000;apex_radius =    0.87500;base =     -7.50000     12.25000    -20.00000; base_radius =    0.71875; }
sphere = { center =      -7.50000     12.25000    -20.00000; radius =    0.71875; }
cone = { apex =     -7.50000     12.25000    -20.00000;apex_radius =    0.71875;base =     -5.00000     12.25000    -20.00000; base_radius =    0.56250; }
sphere = { center =      -5.00000     12.25000    -20.00000; radius =    0.56250; }
cone = { apex =     -5.00000     12.25000    -20.00000;apex_radius =    0.56250;base =     -2.50000     12.25000    -20.00000; base_radius =    0.40625; }
sphere = { center =      -2.50000     12.25000    -20.00000; radius =    0.40625; }
cone = { apex =     -2.50000     12.25000    -20.00000;apex_radius =    0.40625;base =      0.00000     12.25000    -20.00000; base_radius =    0.25000; }
sphere = { center =       0.00000     12.25000    -20.00000; radius =    0.25000; }
