// Vivid 2.0 object created by gyrotorn v1.20 - Raysmith lathe tools
// See overall dimensions of object at end of this file

// Line    1 (0.000000, 0.000000, 0.000000)
// Line    2 (0.000000, 2.500000, -1.000000)
   cone { base 0.000000 0.0 0.0  base_radius 0.000000   apex 0.000000 0.0 0.0  apex_radius 2.500000 }
// Line    3 (0.400000, 2.500000, -1.000000)
   cone { base 0.000000 0.0 0.0  base_radius 2.500000   apex 0.400000 0.0 0.0  apex_radius 2.500000 }
// Line    4 (0.600000, 0.400000, -1.000000)
   cone { base 0.400000 0.0 0.0  base_radius 2.500000   apex 0.600000 0.0 0.0  apex_radius 0.400000 }
// Line    5 (3.500000, 0.400000, -1.000000)
   cone { base 0.600000 0.0 0.0  base_radius 0.400000   apex 3.500000 0.0 0.0  apex_radius 0.400000 }
// Line    6 (4.000000, 1.000000, -1.000000)
   cone { base 3.500000 0.0 0.0  base_radius 0.400000   apex 4.000000 0.0 0.0  apex_radius 1.000000 }
// Line    7 (4.200000, 2.200000, -1.000000)
   cone { base 4.000000 0.0 0.0  base_radius 1.000000   apex 4.200000 0.0 0.0  apex_radius 2.200000 }
// Line    8 (5.000000, 2.600000, 0.150000)
   cone { base 4.200000 0.0 0.0  base_radius 2.200000   apex 5.000000 0.0 0.0  apex_radius 2.600000 }
   cone { base 4.200000 0.0 0.0  base_radius 2.050000   apex 5.000000 0.0 0.0  apex_radius 2.450000 }
   cone { base 4.200000 0.0 0.0  base_radius 2.200000   apex 4.200000 0.0 0.0  apex_radius 2.050000 }
   cone { base 5.000000 0.0 0.0  base_radius 2.600000   apex 5.000000 0.0 0.0  apex_radius 2.450000 }
// Line    9 (6.500000, 2.400000, 0.150000)
   cone { base 5.000000 0.0 0.0  base_radius 2.600000   apex 6.500000 0.0 0.0  apex_radius 2.400000 }
   cone { base 5.000000 0.0 0.0  base_radius 2.450000   apex 6.500000 0.0 0.0  apex_radius 2.250000 }
   cone { base 5.000000 0.0 0.0  base_radius 2.600000   apex 5.000000 0.0 0.0  apex_radius 2.450000 }
   cone { base 6.500000 0.0 0.0  base_radius 2.400000   apex 6.500000 0.0 0.0  apex_radius 2.250000 }

// Min X Y Z = 0.000000 -2.600000 -2.600000    Max X Y Z = 6.500000 2.600000 2.600000
