// Robots: the two robot guides and the small spaceship.
#pragma once
#include <cairo.h>

namespace assets {

struct RobotPose {
    bool eyesOpen = true;
    bool mouthOpen = false;
    bool waving = false;
};

// The book's two guides. bot1: round teal robot with a star antenna; bot2: boxy coral robot with
// a dish ear. Drawn standing with feet on (cx, feetY), `height` pixels tall.
void drawBot1(cairo_t* cr, double cx, double feetY, double height, const RobotPose& pose = {});
void drawBot2(cairo_t* cr, double cx, double feetY, double height, const RobotPose& pose = {});
// The small spaceship, nose pointing along `angle` (radians, 0 = up), centred at (cx, cy).
void drawShip(cairo_t* cr, double cx, double cy, double length, double angle = 0, bool flame = false);

}  // namespace assets
