/*
  Wavelace figure Vivid datafile WAVE.V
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

sphere = { center = -15.286958 30.710300 -93.931816; radius = 8; }
sphere = { center = 15.383882 30.668982 -93.929489; radius = 8; }
sphere = { center = 15.481022 30.627922 -93.926926; radius = 8; }
sphere = { center = 11.964475 32.357300 -93.860832; radius = 8; }
sphere = { center = -11.876304 32.407745 -93.854630; radius = 8; }
sphere = { center = -11.788390 32.458416 -93.848206; radius = 8; }
sphere = { center = -19.097075 29.335867 -93.673416; radius = 8; }
sphere = { center = 19.201384 29.304932 -93.661774; radius = 8; }
sphere = { center = 8.815017 34.420563 -93.474701; radius = 8; }
sphere = { center = -8.737285 34.479206 -93.460388; radius = 8; }
sphere = { center = -23.044817 28.390951 -93.074646; radius = 8; }
sphere = { center = -23.154623 28.370953 -93.053490; radius = 8; }
sphere = { center = 23.264555 28.351261 -93.032074; radius = 8; }
sphere = { center = 6.151340 36.704777 -92.816597; radius = 8; }
sphere = { center = 6.085010 36.770126 -92.795105; radius = 8; }
sphere = { center = -6.019004 36.835632 -92.773422; radius = 8; }
sphere = { center = -27.277155 27.852623 -92.087936; radius = 8; }
sphere = { center = 27.390760 27.844519 -92.056664; radius = 8; }
sphere = { center = 27.504442 27.836737 -92.025116; radius = 8; }
sphere = { center = 3.873169 39.282570 -91.879692; radius = 8; }
sphere = { center = -3.819630 39.353378 -91.851631; radius = 8; }
sphere = { center = -3.766441 39.424305 -91.823410; radius = 8; }
sphere = { center = -31.617453 27.773928 -90.713539; radius = 8; }
sphere = { center = 2.096097 42.038761 -90.710251; radius = 8; }
sphere = { center = -2.056230 42.113472 -90.676498; radius = 8; }
sphere = { center = 31.732903 27.778189 -90.671906; radius = 8; }
sphere = { center = 0.875269 44.836227 -89.380905; radius = 8; }
sphere = { center = 0.849345 44.913185 -89.342514; radius = 8; }
sphere = { center = -0.823805 44.990181 -89.304001; radius = 8; }
sphere = { center = -35.875179 28.152452 -88.996689; radius = 8; }
sphere = { center = -35.990486 28.169016 -88.944878; radius = 8; }
sphere = { center = 36.105766 28.185915 -88.892792; radius = 8; }
sphere = { center = 0.164559 47.765564 -87.854561; radius = 8; }
sphere = { center = -0.153372 47.843166 -87.812347; radius = 8; }
sphere = { center = -0.142578 47.920761 -87.770042; radius = 8; }
sphere = { center = -40.206230 29.014885 -86.842361; radius = 8; }
sphere = { center = 40.319382 29.044142 -86.780098; radius = 8; }
sphere = { center = 40.432446 29.073730 -86.717560; radius = 8; }
sphere = { center = 0.015852 50.687889 -86.201721; radius = 8; }
sphere = { center = -0.019586 50.764431 -86.156677; radius = 8; }
sphere = { center = 0.413379 53.464439 -84.506699; radius = 8; }
sphere = { center = 0.431583 53.538296 -84.459839; radius = 8; }
sphere = { center = -0.450177 53.612057 -84.412949; radius = 8; }
sphere = { center = -44.417767 30.355709 -84.294685; radius = 8; }
sphere = { center = 44.526714 30.397505 -84.222107; radius = 8; }
sphere = { center = 1.372172 56.182732 -82.714073; radius = 8; }
sphere = { center = -1.404943 56.252155 -82.666328; radius = 8; }
sphere = { center = -1.438092 56.321438 -82.618561; radius = 8; }
sphere = { center = -48.329983 32.111633 -81.443573; radius = 8; }
sphere = { center = -48.432903 32.165291 -81.361214; radius = 8; }
sphere = { center = 48.535637 32.219273 -81.278603; radius = 8; }
sphere = { center = 2.873169 58.702751 -80.905693; radius = 8; }
sphere = { center = -2.919968 58.766094 -80.858025; radius = 8; }
sphere = { center = -44.061832 -39.124908 -80.794785; radius = 8; }
sphere = { center = 44.203697 -38.968304 -80.792969; radius = 8; }
sphere = { center = 44.345139 -38.811440 -80.790970; radius = 8; }
sphere = { center = 38.700581 -44.558819 -80.726555; radius = 8; }
sphere = { center = -38.543713 -44.705074 -80.720749; radius = 8; }
sphere = { center = -38.386456 -44.851025 -80.714714; radius = 8; }
sphere = { center = -49.131474 -33.026134 -80.593872; radius = 8; }
sphere = { center = 49.256737 -32.860558 -80.585091; radius = 8; }
sphere = { center = 32.497505 -49.875584 -80.351341; radius = 8; }
sphere = { center = -32.326630 -50.009686 -80.336922; radius = 8; }
sphere = { center = -53.445549 -26.792650 -80.160629; radius = 8; }
sphere = { center = -53.553699 -26.620045 -80.145958; radius = 8; }
sphere = { center = 53.661373 -26.447271 -80.131134; radius = 8; }
sphere = { center = 25.976292 -54.584610 -79.660233; radius = 8; }
sphere = { center = 25.793329 -54.705509 -79.636742; radius = 8; }
sphere = { center = -25.610062 -54.826042 -79.612999; radius = 8; }
sphere = { center = -57.205856 -20.153351 -79.506805; radius = 8; }
sphere = { center = 57.295696 -19.975351 -79.487030; radius = 8; }
sphere = { center = 57.385040 -19.797235 -79.467140; radius = 8; }
sphere = { center = 4.831996 60.907345 -79.164047; radius = 8; }
sphere = { center = 4.891716 60.963249 -79.117340; radius = 8; }
sphere = { center = -4.951775 61.018932 -79.070663; radius = 8; }
sphere = { center = -60.262886 -13.344740 -78.678474; radius = 8; }
sphere = { center = 60.333912 -13.163250 -78.654610; radius = 8; }
sphere = { center = 18.846146 -58.892048 -78.591026; radius = 8; }
sphere = { center = -18.652533 -58.998165 -78.557617; radius = 8; }
sphere = { center = -18.458666 -59.103882 -78.523941; radius = 8; }
sphere = { center = -52.081623 34.360767 -78.146286; radius = 8; }
sphere = { center = 52.176422 34.426052 -78.054260; radius = 8; }
sphere = { center = 52.270985 34.491638 -77.961983; radius = 8; }
sphere = { center = -62.549870 -6.622522 -77.740959; radius = 8; }
sphere = { center = -62.602341 -6.439495 -77.714088; radius = 8; }
sphere = { center = 62.654308 -6.256444 -77.687164; radius = 8; }
sphere = { center = 7.322564 62.859253 -77.427994; radius = 8; }
sphere = { center = -7.394582 62.906048 -77.383133; radius = 8; }
sphere = { center = -7.466910 62.952587 -77.338333; radius = 8; }
sphere = { center = 11.348167 -62.619370 -77.136459; radius = 8; }
sphere = { center = -11.145846 -62.709633 -77.092621; radius = 8; }
sphere = { center = -64.186150 0.306454 -76.681450; radius = 8; }
sphere = { center = 64.219566 0.489158 -76.652512; radius = 8; }
sphere = { center = 64.252480 0.671830 -76.623543; radius = 8; }
sphere = { center = 10.257302 64.440613 -75.777275; radius = 8; }
sphere = { center = -10.340427 64.476921 -75.735077; radius = 8; }
sphere = { center = -65.104912 7.187926 -75.562454; radius = 8; }
sphere = { center = 65.119530 7.368397 -75.532471; radius = 8; }
sphere = { center = 3.767105 -65.655571 -75.333626; radius = 8; }
sphere = { center = 3.558292 -65.729553 -75.279243; radius = 8; }
sphere = { center = -3.349332 -65.803085 -75.224571; radius = 8; }
sphere = { center = -55.491032 37.036510 -74.491898; radius = 8; }
sphere = { center = -65.323586 13.773906 -74.452057; radius = 8; }
sphere = { center = -65.320374 13.950415 -74.422005; radius = 8; }
sphere = { center = 65.316689 14.126792 -74.391960; radius = 8; }
sphere = { center = 55.575840 37.112656 -74.390701; radius = 8; }
sphere = { center = 13.494933 65.576904 -74.280258; radius = 8; }
sphere = { center = 13.587545 65.601814 -74.241371; radius = 8; }
sphere = { center = -13.680395 65.626404 -74.202576; radius = 8; }
sphere = { center = -64.876755 20.354094 -73.326103; radius = 8; }
sphere = { center = 64.855965 20.524767 -73.296913; radius = 8; }
sphere = { center = 64.834724 20.695267 -73.267761; radius = 8; }
sphere = { center = -4.229823 -68.136566 -73.071999; radius = 8; }
sphere = { center = 4.443161 -68.193161 -73.006508; radius = 8; }
sphere = { center = 4.656590 -68.249290 -72.940735; radius = 8; }
sphere = { center = 17.156958 66.286621 -72.881561; radius = 8; }
sphere = { center = -17.257786 66.298752 -72.846710; radius = 8; }
sphere = { center = -17.358809 66.310532 -72.811981; radius = 8; }
sphere = { center = -63.781380 26.681908 -72.249641; radius = 8; }
sphere = { center = 63.743969 26.845055 -72.222221; radius = 8; }
sphere = { center = 21.099123 66.495056 -71.646591; radius = 8; }
sphere = { center = -21.206470 66.493492 -71.616348; radius = 8; }
sphere = { center = -62.130306 32.541103 -71.280449; radius = 8; }
sphere = { center = -62.077843 32.695404 -71.255539; radius = 8; }
sphere = { center = 62.024994 32.849449 -71.230705; radius = 8; }
sphere = { center = 25.142883 66.186447 -70.620033; radius = 8; }
sphere = { center = -58.416023 40.020489 -70.611115; radius = 8; }
sphere = { center = 25.254829 66.170837 -70.594711; radius = 8; }
sphere = { center = -25.366875 66.154839 -70.569534; radius = 8; }
sphere = { center = -58.489418 40.106289 -70.501587; radius = 8; }
sphere = { center = -59.880836 38.193726 -70.395485; radius = 8; }
sphere = { center = 58.562481 40.192341 -70.391846; radius = 8; }
sphere = { center = -12.356913 -69.950012 -70.386803; radius = 8; }
sphere = { center = 59.814262 38.337532 -70.373917; radius = 8; }
sphere = { center = 59.747334 38.481041 -70.352440; radius = 8; }
sphere = { center = 12.572534 -69.988754 -70.310066; radius = 8; }
sphere = { center = 29.438459 65.320404 -69.761177; radius = 8; }
sphere = { center = -29.553236 65.289841 -69.741264; radius = 8; }
sphere = { center = -29.668060 65.258873 -69.721489; radius = 8; }
sphere = { center = -57.124874 43.424839 -69.649353; radius = 8; }
sphere = { center = 57.045727 43.556866 -69.631783; radius = 8; }
sphere = { center = 33.804657 63.881420 -69.111572; radius = 8; }
sphere = { center = -33.920277 63.835564 -69.097290; radius = 8; }
sphere = { center = -54.013306 48.069649 -69.078735; radius = 8; }
sphere = { center = -53.923538 48.189144 -69.065605; radius = 8; }
sphere = { center = 53.833504 48.308285 -69.052612; radius = 8; }
sphere = { center = 38.050804 61.921581 -68.686630; radius = 8; }
sphere = { center = 38.165291 61.860722 -68.677956; radius = 8; }
sphere = { center = -50.442108 52.342484 -68.672104; radius = 8; }
sphere = { center = -38.279720 61.799458 -68.669434; radius = 8; }
sphere = { center = 50.343224 52.448200 -68.664017; radius = 8; }
sphere = { center = 50.244122 52.553535 -68.656059; radius = 8; }
sphere = { center = 42.331768 59.333828 -68.465446; radius = 8; }
sphere = { center = -46.560726 56.079681 -68.462891; radius = 8; }
sphere = { center = -42.443073 59.257641 -68.462524; radius = 8; }
sphere = { center = 46.454639 56.170891 -68.460190; radius = 8; }
sphere = { center = -42.554264 59.181053 -68.459747; radius = 8; }
sphere = { center = -20.312654 -71.061378 -67.362274; radius = 8; }
sphere = { center = -20.528299 -71.082512 -67.274551; radius = 8; }
sphere = { center = 20.743914 -71.103165 -67.186523; radius = 8; }
sphere = { center = -60.952698 43.435925 -66.318092; radius = 8; }
sphere = { center = 61.012772 43.530529 -66.200722; radius = 8; }
sphere = { center = 61.072468 43.625343 -66.083153; radius = 8; }
sphere = { center = -28.443560 -71.526123 -63.835548; radius = 8; }
sphere = { center = 28.656956 -71.529152 -63.736645; radius = 8; }
sphere = { center = 28.870260 -71.531700 -63.637440; radius = 8; }
sphere = { center = -62.957508 47.161041 -61.742924; radius = 8; }
sphere = { center = 63.002796 47.263145 -61.618526; radius = 8; }
sphere = { center = -36.446976 -71.308403 -59.889313; radius = 8; }
