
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

sphere = { center =      -9.15000      0.35000     -4.70000; radius =    0.30000; }
cone = { apex =     -9.15000      0.35000     -4.70000;apex_radius =    0.30000;base =     -9.15000      1.93636     -4.77233; base_radius =    0.37143; }
sphere = { center =      -9.15000      1.93636     -4.77233; radius =    0.37143; }
cone = { apex =     -9.15000      1.93636     -4.77233;apex_radius =    0.37143;base =     -9.15000      3.45313     -4.30206; base_radius =    0.44286; }
sphere = { center =      -9.15000      3.45313     -4.30206; radius =    0.44286; }
cone = { apex =     -9.15000      3.45313     -4.30206;apex_radius =    0.44286;base =     -9.15000      4.72032     -3.34499; base_radius =    0.51429; }
sphere = { center =      -9.15000      4.72032     -3.34499; radius =    0.51429; }
cone = { apex =     -9.15000      4.72032     -3.34499;apex_radius =    0.51429;base =     -9.15000      5.58755     -2.01471; base_radius =    0.58571; }
sphere = { center =      -9.15000      5.58755     -2.01471; radius =    0.58571; }
cone = { apex =     -9.15000      5.58755     -2.01471;apex_radius =    0.58571;base =     -9.15000      5.95191     -0.46907; base_radius =    0.65714; }
sphere = { center =      -9.15000      5.95191     -0.46907; radius =    0.65714; }
cone = { apex =     -9.15000      5.95191     -0.46907;apex_radius =    0.65714;base =     -9.15000      5.77016      1.10850; base_radius =    0.72857; }
sphere = { center =      -9.15000      5.77016      1.10850; radius =    0.72857; }
cone = { apex =     -9.15000      5.77016      1.10850;apex_radius =    0.72857;base =     -9.15000      5.06387      2.53079; base_radius =    0.80000; }
sphere = { center =      -9.15000      5.06387      2.53079; radius =    0.80000; }
cone = { apex =     -9.15000      5.06387      2.53079;apex_radius =    0.80000;base =      0.10000     -5.90000      6.05000; base_radius =    0.80000; }
sphere = { center =       0.10000     -5.90000      6.05000; radius =    0.80000; }
cone = { apex =      0.10000     -5.90000      6.05000;apex_radius =    0.80000;base =     -0.99495     -5.85976      5.99445; base_radius =    0.80000; }
sphere = { center =      -0.99495     -5.85976      5.99445; radius =    0.80000; }
cone = { apex =     -0.99495     -5.85976      5.99445;apex_radius =    0.80000;base =     -2.07563     -5.62749      5.93889; base_radius =    0.80000; }
sphere = { center =      -2.07563     -5.62749      5.93889; radius =    0.80000; }
cone = { apex =     -2.07563     -5.62749      5.93889;apex_radius =    0.80000;base =     -3.10833     -5.20700      5.88333; base_radius =    0.80000; }
sphere = { center =      -3.10833     -5.20700      5.88333; radius =    0.80000; }
cone = { apex =     -3.10833     -5.20700      5.88333;apex_radius =    0.80000;base =     -4.06026     -4.60801      5.82778; base_radius =    0.80000; }
sphere = { center =      -4.06026     -4.60801      5.82778; radius =    0.80000; }
cone = { apex =     -4.06026     -4.60801      5.82778;apex_radius =    0.80000;base =     -4.90057     -3.84597      5.77222; base_radius =    0.80000; }
sphere = { center =      -4.90057     -3.84597      5.77222; radius =    0.80000; }
cone = { apex =     -4.90057     -3.84597      5.77222;apex_radius =    0.80000;base =     -5.60133     -2.94167      5.71667; base_radius =    0.80000; }
sphere = { center =      -5.60133     -2.94167      5.71667; radius =    0.80000; }
cone = { apex =     -5.60133     -2.94167      5.71667;apex_radius =    0.80000;base =     -6.13851     -1.92063      5.66111; base_radius =    0.80000; }
sphere = { center =      -6.13851     -1.92063      5.66111; radius =    0.80000; }
cone = { apex =     -6.13851     -1.92063      5.66111;apex_radius =    0.80000;base =     -6.49274     -0.81248      5.60556; base_radius =    0.80000; }
sphere = { center =      -6.49274     -0.81248      5.60556; radius =    0.80000; }
cone = { apex =     -6.49274     -0.81248      5.60556;apex_radius =    0.80000;base =     -6.65000      0.35000      5.55000; base_radius =    0.80000; }
sphere = { center =      -6.65000      0.35000      5.55000; radius =    0.80000; }
cone = { apex =     -6.65000      0.35000      5.55000;apex_radius =    0.80000;base =     -6.60216      1.53177      5.49445; base_radius =    0.80000; }
sphere = { center =      -6.60216      1.53177      5.49445; radius =    0.80000; }
cone = { apex =     -6.60216      1.53177      5.49445;apex_radius =    0.80000;base =     -6.34733      2.69664      5.43889; base_radius =    0.80000; }
sphere = { center =      -6.34733      2.69664      5.43889; radius =    0.80000; }
cone = { apex =     -6.34733      2.69664      5.43889;apex_radius =    0.80000;base =     -5.89001      3.80833      5.38334; base_radius =    0.80000; }
sphere = { center =      -5.89001      3.80833      5.38334; radius =    0.80000; }
cone = { apex =     -5.89001      3.80833      5.38334;apex_radius =    0.80000;base =     -5.24103      4.83166      5.32778; base_radius =    0.80000; }
sphere = { center =      -5.24103      4.83166      5.32778; radius =    0.80000; }
cone = { apex =     -5.24103      4.83166      5.32778;apex_radius =    0.80000;base =     -4.41737      5.73359      5.27223; base_radius =    0.80000; }
sphere = { center =      -4.41737      5.73359      5.27223; radius =    0.80000; }
cone = { apex =     -4.41737      5.73359      5.27223;apex_radius =    0.80000;base =     -3.44166      6.48434      5.21667; base_radius =    0.80000; }
sphere = { center =      -3.44166      6.48434      5.21667; radius =    0.80000; }
cone = { apex =     -3.44166      6.48434      5.21667;apex_radius =    0.80000;base =     -2.34164      7.05836      5.16112; base_radius =    0.80000; }
sphere = { center =      -2.34164      7.05836      5.16112; radius =    0.80000; }
cone = { apex =     -2.34164      7.05836      5.16112;apex_radius =    0.80000;base =     -1.14930      7.43514      5.10556; base_radius =    0.80000; }
sphere = { center =      -1.14930      7.43514      5.10556; radius =    0.80000; }
cone = { apex =     -1.14930      7.43514      5.10556;apex_radius =    0.80000;base =      0.10000      7.60000      5.05000; base_radius =    0.80000; }
sphere = { center =       0.10000      7.60000      5.05000; radius =    0.80000; }
cone = { apex =      0.10000      7.60000      5.05000;apex_radius =    0.80000;base =      1.36860      7.54456      4.99445; base_radius =    0.80000; }
sphere = { center =       1.36860      7.54456      4.99445; radius =    0.80000; }
cone = { apex =      1.36860      7.54456      4.99445;apex_radius =    0.80000;base =      2.61765      7.26718      4.93889; base_radius =    0.80000; }
sphere = { center =       2.61765      7.26718      4.93889; radius =    0.80000; }
cone = { apex =      2.61765      7.26718      4.93889;apex_radius =    0.80000;base =      3.80833      6.77302      4.88334; base_radius =    0.80000; }
sphere = { center =       3.80833      6.77302      4.88334; radius =    0.80000; }
cone = { apex =      3.80833      6.77302      4.88334;apex_radius =    0.80000;base =      4.90305      6.07405      4.82778; base_radius =    0.80000; }
sphere = { center =       4.90305      6.07405      4.82778; radius =    0.80000; }
cone = { apex =      4.90305      6.07405      4.82778;apex_radius =    0.80000;base =      5.86661      5.18876      4.77223; base_radius =    0.80000; }
sphere = { center =       5.86661      5.18876      4.77223; radius =    0.80000; }
cone = { apex =      5.86661      5.18876      4.77223;apex_radius =    0.80000;base =      6.66736      4.14166      4.71667; base_radius =    0.80000; }
sphere = { center =       6.66736      4.14166      4.71667; radius =    0.80000; }
cone = { apex =      6.66736      4.14166      4.71667;apex_radius =    0.80000;base =      7.27820      2.96265      4.66112; base_radius =    0.80000; }
sphere = { center =       7.27820      2.96265      4.66112; radius =    0.80000; }
cone = { apex =      7.27820      2.96265      4.66112;apex_radius =    0.80000;base =      7.67754      1.68612      4.60556; base_radius =    0.80000; }
sphere = { center =       7.67754      1.68612      4.60556; radius =    0.80000; }
cone = { apex =      7.67754      1.68612      4.60556;apex_radius =    0.80000;base =      7.84999      0.35000      4.55001; base_radius =    0.80000; }
sphere = { center =       7.84999      0.35000      4.55001; radius =    0.80000; }
cone = { apex =      7.84999      0.35000      4.55001;apex_radius =    0.80000;base =      7.78697     -1.00542      4.49445; base_radius =    0.80000; }
sphere = { center =       7.78697     -1.00542      4.49445; radius =    0.80000; }
cone = { apex =      7.78697     -1.00542      4.49445;apex_radius =    0.80000;base =      7.48702     -2.33866      4.43890; base_radius =    0.80000; }
sphere = { center =       7.48702     -2.33866      4.43890; radius =    0.80000; }
cone = { apex =      7.48702     -2.33866      4.43890;apex_radius =    0.80000;base =      6.95603     -3.60833      4.38334; base_radius =    0.80000; }
sphere = { center =       6.95603     -3.60833      4.38334; radius =    0.80000; }
cone = { apex =      6.95603     -3.60833      4.38334;apex_radius =    0.80000;base =      6.20707     -4.77444      4.32779; base_radius =    0.80000; }
sphere = { center =       6.20707     -4.77444      4.32779; radius =    0.80000; }
cone = { apex =      6.20707     -4.77444      4.32779;apex_radius =    0.80000;base =      5.26015     -5.79963      4.27223; base_radius =    0.80000; }
sphere = { center =       5.26015     -5.79963      4.27223; radius =    0.80000; }
cone = { apex =      5.26015     -5.79963      4.27223;apex_radius =    0.80000;base =      4.14166     -6.65037      4.21667; base_radius =    0.80000; }
sphere = { center =       4.14166     -6.65037      4.21667; radius =    0.80000; }
cone = { apex =      4.14166     -6.65037      4.21667;apex_radius =    0.80000;base =      2.88366     -7.29805      4.16112; base_radius =    0.80000; }
sphere = { center =       2.88366     -7.29805      4.16112; radius =    0.80000; }
cone = { apex =      2.88366     -7.29805      4.16112;apex_radius =    0.80000;base =      1.52295     -7.71995      4.10556; base_radius =    0.80000; }
sphere = { center =       1.52295     -7.71995      4.10556; radius =    0.80000; }
cone = { apex =      1.52295     -7.71995      4.10556;apex_radius =    0.80000;base =      0.10000     -7.89999      4.05001; base_radius =    0.80000; }
sphere = { center =       0.10000     -7.89999      4.05001; radius =    0.80000; }
cone = { apex =      0.10000     -7.89999      4.05001;apex_radius =    0.80000;base =     -1.34225     -7.82937      3.99445; base_radius =    0.80000; }
sphere = { center =      -1.34225     -7.82937      3.99445; radius =    0.80000; }
cone = { apex =     -1.34225     -7.82937      3.99445;apex_radius =    0.80000;base =     -2.75967     -7.50687      3.93890; base_radius =    0.80000; }
sphere = { center =      -2.75967     -7.50687      3.93890; radius =    0.80000; }
cone = { apex =     -2.75967     -7.50687      3.93890;apex_radius =    0.80000;base =     -4.10833     -6.93904      3.88334; base_radius =    0.80000; }
sphere = { center =      -4.10833     -6.93904      3.88334; radius =    0.80000; }
cone = { apex =     -4.10833     -6.93904      3.88334;apex_radius =    0.80000;base =     -5.34584     -6.14009      3.82779; base_radius =    0.80000; }
sphere = { center =      -5.34584     -6.14009      3.82779; radius =    0.80000; }
cone = { apex =     -5.34584     -6.14009      3.82779;apex_radius =    0.80000;base =     -6.43265     -5.13154      3.77223; base_radius =    0.80000; }
sphere = { center =      -6.43265     -5.13154      3.77223; radius =    0.80000; }
cone = { apex =     -6.43265     -5.13154      3.77223;apex_radius =    0.80000;base =     -7.33338     -3.94166      3.71668; base_radius =    0.80000; }
sphere = { center =      -7.33338     -3.94166      3.71668; radius =    0.80000; }
cone = { apex =     -7.33338     -3.94166      3.71668;apex_radius =    0.80000;base =     -8.01789     -2.60467      3.66112; base_radius =    0.80000; }
sphere = { center =      -8.01789     -2.60467      3.66112; radius =    0.80000; }
cone = { apex =     -8.01789     -2.60467      3.66112;apex_radius =    0.80000;base =     -8.46235     -1.15977      3.60556; base_radius =    0.80000; }
sphere = { center =      -8.46235     -1.15977      3.60556; radius =    0.80000; }
cone = { apex =     -8.46235     -1.15977      3.60556;apex_radius =    0.80000;base =     -8.64999      0.35000      3.55001; base_radius =    0.80000; }
sphere = { center =      -8.64999      0.35000      3.55001; radius =    0.80000; }
cone = { apex =     -8.64999      0.35000      3.55001;apex_radius =    0.80000;base =     -8.57177      1.87907      3.49445; base_radius =    0.80000; }
sphere = { center =      -8.57177      1.87907      3.49445; radius =    0.80000; }
cone = { apex =     -8.57177      1.87907      3.49445;apex_radius =    0.80000;base =     -8.22671      3.38068      3.43890; base_radius =    0.80000; }
sphere = { center =      -8.22671      3.38068      3.43890; radius =    0.80000; }
cone = { apex =     -8.22671      3.38068      3.43890;apex_radius =    0.80000;base =     -7.62205      4.80833      3.38334; base_radius =    0.80000; }
sphere = { center =      -7.62205      4.80833      3.38334; radius =    0.80000; }
cone = { apex =     -7.62205      4.80833      3.38334;apex_radius =    0.80000;base =     -6.77311      6.11723      3.32779; base_radius =    0.80000; }
sphere = { center =      -6.77311      6.11723      3.32779; radius =    0.80000; }
cone = { apex =     -6.77311      6.11723      3.32779;apex_radius =    0.80000;base =     -5.70293      7.26567      3.27223; base_radius =    0.80000; }
sphere = { center =      -5.70293      7.26567      3.27223; radius =    0.80000; }
cone = { apex =     -5.70293      7.26567      3.27223;apex_radius =    0.80000;base =     -4.44166      8.21639      3.21668; base_radius =    0.80000; }
sphere = { center =      -4.44166      8.21639      3.21668; radius =    0.80000; }
cone = { apex =     -4.44166      8.21639      3.21668;apex_radius =    0.80000;base =     -3.02568      8.93774      3.16112; base_radius =    0.80000; }
sphere = { center =      -3.02568      8.93774      3.16112; radius =    0.80000; }
cone = { apex =     -3.02568      8.93774      3.16112;apex_radius =    0.80000;base =     -1.49659      9.40475      3.10556; base_radius =    0.80000; }
sphere = { center =      -1.49659      9.40475      3.10556; radius =    0.80000; }
cone = { apex =     -1.49659      9.40475      3.10556;apex_radius =    0.80000;base =      0.10000      9.59999      3.05001; base_radius =    0.80000; }
sphere = { center =       0.10000      9.59999      3.05001; radius =    0.80000; }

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

sphere = { center =     -12.40000      9.60000     11.30000; radius =    0.80000; }
cone = { apex =    -12.40000      9.60000     11.30000;apex_radius =    0.80000;base =     -2.65000      9.60000     14.05000; base_radius =    0.56667; }
sphere = { center =      -2.65000      9.60000     14.05000; radius =    0.56667; }
cone = { apex =     -2.65000      9.60000     14.05000;apex_radius =    0.56667;base =      7.10000      9.60000     16.80000; base_radius =    0.33333; }
sphere = { center =       7.10000      9.60000     16.80000; radius =    0.33333; }
cone = { apex =      7.10000      9.60000     16.80000;apex_radius =    0.33333;base =     16.85000      9.60000     19.55000; base_radius =    0.10000; }
sphere = { center =      16.85000      9.60000     19.55000; radius =    0.10000; }
