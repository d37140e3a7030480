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
