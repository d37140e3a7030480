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
         apex = 9.753102 -47.569038 87.418900; apex_radius = 8; }
sphere = { center = 9.753102 -47.569038 87.418900; radius = 8; }
cone = { base = 9.753102 -47.569038 87.418900; base_radius = 8;
         apex = 12.586642 -45.770920 88.014763; apex_radius = 8; }
sphere = { center = 12.586642 -45.770920 88.014763; radius = 8; }
cone = { base = 12.586642 -45.770920 88.014763; base_radius = 8;
         apex = 15.213693 -43.447708 88.774094; apex_radius = 8; }
sphere = { center = 15.213693 -43.447708 88.774094; radius = 8; }
cone = { base = 15.213693 -43.447708 88.774094; base_radius = 8;
         apex = 17.434874 -40.754684 89.638618; apex_radius = 8; }
sphere = { center = 17.434874 -40.754684 89.638618; radius = 8; }
cone = { base = 17.434874 -40.754684 89.638618; base_radius = 8;
         apex = 17.490021 -40.676025 89.663589; apex_radius = 8; }
sphere = { center = 17.490021 -40.676025 89.663589; radius = 8; }
cone = { base = 17.490021 -40.676025 89.663589; base_radius = 8;
         apex = 19.313107 -37.585876 90.632805; apex_radius = 8; }
sphere = { center = 19.313107 -37.585876 90.632805; radius = 8; }
cone = { base = 19.313107 -37.585876 90.632805; base_radius = 8;
         apex = 20.730213 -34.055737 91.708588; apex_radius = 8; }
sphere = { center = 20.730213 -34.055737 91.708588; radius = 8; }
cone = { base = 20.730213 -34.055737 91.708588; base_radius = 8;
         apex = 21.622885 -30.321779 92.806465; apex_radius = 8; }
sphere = { center = 21.622885 -30.321779 92.806465; radius = 8; }
cone = { base = 21.622885 -30.321779 92.806465; base_radius = 8;
         apex = 21.640089 -30.216862 92.836670; apex_radius = 8; }
sphere = { center = 21.640089 -30.216862 92.836670; radius = 8; }
cone = { base = 21.640089 -30.216862 92.836670; base_radius = 8;
         apex = 22.001848 -26.237377 93.954880; apex_radius = 8; }
sphere = { center = 22.001848 -26.237377 93.954880; radius = 8; }
cone = { base = 22.001848 -26.237377 93.954880; base_radius = 8;
         apex = 21.805399 -21.961153 95.090652; apex_radius = 8; }
sphere = { center = 21.805399 -21.961153 95.090652; radius = 8; }
cone = { base = 21.805399 -21.961153 95.090652; base_radius = 8;
         apex = 21.040363 -17.674765 96.150436; apex_radius = 8; }
sphere = { center = 21.040363 -17.674765 96.150436; radius = 8; }
cone = { base = 21.040363 -17.674765 96.150436; base_radius = 8;
         apex = 21.011618 -17.557329 96.178230; apex_radius = 8; }
sphere = { center = 21.011618 -17.557329 96.178230; radius = 8; }
cone = { base = 21.011618 -17.557329 96.178230; base_radius = 8;
         apex = 19.652559 -13.210458 97.155853; apex_radius = 8; }
sphere = { center = 19.652559 -13.210458 97.155853; radius = 8; }
cone = { base = 19.652559 -13.210458 97.155853; base_radius = 8;
         apex = 17.650854 -8.750715 98.040161; apex_radius = 8; }
sphere = { center = 17.650854 -8.750715 98.040161; radius = 8; }
cone = { base = 17.650854 -8.750715 98.040161; base_radius = 8;
         apex = 15.117359 -4.477791 98.749252; apex_radius = 8; }
sphere = { center = 15.117359 -4.477791 98.749252; radius = 8; }
cone = { base = 15.117359 -4.477791 98.749252; base_radius = 8;
         apex = 15.040724 -4.363368 98.766075; apex_radius = 8; }
sphere = { center = 15.040724 -4.363368 98.766075; radius = 8; }
cone = { base = 15.040724 -4.363368 98.766075; base_radius = 8;
         apex = 11.929038 -0.225454 99.285683; apex_radius = 8; }
sphere = { center = 11.929038 -0.225454 99.285683; radius = 8; }
cone = { base = 11.929038 -0.225454 99.285683; base_radius = 8;
         apex = 8.170379 3.823543 99.592293; apex_radius = 8; }
sphere = { center = 8.170379 3.823543 99.592293; radius = 8; }
cone = { base = 8.170379 3.823543 99.592293; base_radius = 8;
         apex = 3.994123 7.510196 99.637566; apex_radius = 8; }
sphere = { center = 3.994123 7.510196 99.637566; radius = 8; }
cone = { base = 3.994123 7.510196 99.637566; base_radius = 8;
         apex = 3.874079 7.606220 99.635017; apex_radius = 8; }
sphere = { center = 3.874079 7.606220 99.635017; radius = 8; }
cone = { base = 3.874079 7.606220 99.635017; base_radius = 8;
         apex = -0.786081 10.976370 99.392662; apex_radius = 8; }
sphere = { center = -0.786081 10.976370 99.392662; radius = 8; }
cone = { base = -0.786081 10.976370 99.392662; base_radius = 8;
         apex = -6.014888 14.062917 98.823357; apex_radius = 8; }
sphere = { center = -6.014888 14.062917 98.823357; radius = 8; }
cone = { base = -6.014888 14.062917 98.823357; base_radius = 8;
         apex = -11.482926 16.655344 97.932335; apex_radius = 8; }
sphere = { center = -11.482926 16.655344 97.932335; radius = 8; }
cone = { base = -11.482926 16.655344 97.932335; base_radius = 8;
         apex = -11.635909 16.719643 97.903313; apex_radius = 8; }
sphere = { center = -11.635909 16.719643 97.903313; radius = 8; }
cone = { base = -11.635909 16.719643 97.903313; base_radius = 8;
         apex = -17.425301 18.850925 96.648857; apex_radius = 8; }
sphere = { center = -17.425301 18.850925 96.648857; radius = 8; }
cone = { base = -17.425301 18.850925 96.648857; base_radius = 8;
         apex = -23.629919 20.535368 94.973289; apex_radius = 8; }
sphere = { center = -23.629919 20.535368 94.973289; radius = 8; }
cone = { base = -23.629919 20.535368 94.973289; base_radius = 8;
         apex = -29.852547 21.654638 92.951073; apex_radius = 8; }
sphere = { center = -29.852547 21.654638 92.951073; radius = 8; }
cone = { base = -29.852547 21.654638 92.951073; base_radius = 8;
         apex = -30.023188 21.677675 92.890724; apex_radius = 8; }
sphere = { center = -30.023188 21.677675 92.890724; radius = 8; }
cone = { base = -30.023188 21.677675 92.890724; base_radius = 8;
         apex = -36.355034 22.246494 90.462173; apex_radius = 8; }
sphere = { center = -36.355034 22.246494 90.462173; radius = 8; }
cone = { base = -36.355034 22.246494 90.462173; base_radius = 8;
         apex = -42.890408 22.257418 87.550102; apex_radius = 8; }
sphere = { center = -42.890408 22.257418 87.550102; radius = 8; }
cone = { base = -42.890408 22.257418 87.550102; base_radius = 8;
         apex = -49.206532 21.702507 84.307281; apex_radius = 8; }
sphere = { center = -49.206532 21.702507 84.307281; radius = 8; }
cone = { base = -49.206532 21.702507 84.307281; base_radius = 8;
         apex = -49.376518 21.679716 84.213715; apex_radius = 8; }
sphere = { center = -49.376518 21.679716 84.213715; radius = 8; }
cone = { base = -49.376518 21.679716 84.213715; base_radius = 8;
         apex = -55.565075 20.552221 80.561333; apex_radius = 8; }
sphere = { center = -55.565075 20.552221 80.561333; radius = 8; }
cone = { base = -55.565075 20.552221 80.561333; base_radius = 8;
         apex = -61.711231 18.822454 76.403137; apex_radius = 8; }
sphere = { center = -61.711231 18.822454 76.403137; radius = 8; }
cone = { base = -61.711231 18.822454 76.403137; base_radius = 8;
         apex = -67.413910 16.597660 71.971397; apex_radius = 8; }
sphere = { center = -67.413910 16.597660 71.971397; radius = 8; }
cone = { base = -67.413910 16.597660 71.971397; base_radius = 8;
         apex = -67.564072 16.530119 71.846031; apex_radius = 8; }
sphere = { center = -67.564072 16.530119 71.846031; radius = 8; }
cone = { base = -67.564072 16.530119 71.846031; base_radius = 8;
         apex = -72.905930 13.781523 67.043236; apex_radius = 8; }
sphere = { center = -72.905930 13.781523 67.043236; radius = 8; }
cone = { base = -72.905930 13.781523 67.043236; base_radius = 8;
         apex = -77.953651 10.459519 61.756191; apex_radius = 8; }
sphere = { center = -77.953651 10.459519 61.756191; radius = 8; }
cone = { base = -77.953651 10.459519 61.756191; base_radius = 8;
         apex = -82.374512 6.777102 56.289532; apex_radius = 8; }
sphere = { center = -82.374512 6.777102 56.289532; radius = 8; }
cone = { base = -82.374512 6.777102 56.289532; base_radius = 8;
         apex = -82.487091 6.671484 56.137070; apex_radius = 8; }
sphere = { center = -82.487091 6.671484 56.137070; radius = 8; }
cone = { base = -82.487091 6.671484 56.137070; base_radius = 8;
         apex = -86.345413 2.580134 50.376701; apex_radius = 8; }
sphere = { center = -86.345413 2.580134 50.376701; radius = 8; }
cone = { base = -86.345413 2.580134 50.376701; base_radius = 8;
         apex = -89.681435 -1.984759 44.196167; apex_radius = 8; }
sphere = { center = -89.681435 -1.984759 44.196167; radius = 8; }
cone = { base = -89.681435 -1.984759 44.196167; base_radius = 8;
         apex = -92.271172 -6.727111 37.957569; apex_radius = 8; }
sphere = { center = -92.271172 -6.727111 37.957569; radius = 8; }
cone = { base = -92.271172 -6.727111 37.957569; base_radius = 8;
         apex = -92.332001 -6.859275 37.785603; apex_radius = 8; }
sphere = { center = -92.332001 -6.859275 37.785603; radius = 8; }
cone = { base = -92.332001 -6.859275 37.785603; base_radius = 8;
         apex = -94.213509 -11.842486 31.361925; apex_radius = 8; }
sphere = { center = -94.213509 -11.842486 31.361925; radius = 8; }
cone = { base = -94.213509 -11.842486 31.361925; base_radius = 8;
         apex = -95.394882 -17.139158 24.618416; apex_radius = 8; }
sphere = { center = -95.394882 -17.139158 24.618416; radius = 8; }
cone = { base = -95.394882 -17.139158 24.618416; base_radius = 8;
         apex = -95.790176 -22.403456 17.953461; apex_radius = 8; }
sphere = { center = -95.790176 -22.403456 17.953461; radius = 8; }
cone = { base = -95.790176 -22.403456 17.953461; base_radius = 8;
         apex = -95.790382 -22.547077 17.771648; apex_radius = 8; }
sphere = { center = -95.790382 -22.547077 17.771648; radius = 8; }
cone = { base = -95.790382 -22.547077 17.771648; base_radius = 8;
         apex = -95.405716 -27.850328 11.050249; apex_radius = 8; }
sphere = { center = -95.405716 -27.850328 11.050249; radius = 8; }
cone = { base = -95.405716 -27.850328 11.050249; base_radius = 8;
         apex = -94.214409 -33.264797 4.135069; apex_radius = 8; }
sphere = { center = -94.214409 -33.264797 4.135069; radius = 8; }
cone = { base = -94.214409 -33.264797 4.135069; base_radius = 8;
         apex = -92.283096 -38.435055 -2.564379; apex_radius = 8; }
sphere = { center = -92.283096 -38.435055 -2.564379; radius = 8; }
