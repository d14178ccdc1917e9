// Orbit: the geometry of a body circling a centre, shared by the orbit pages (2, 4, 5, 6). A page
// drives a body by an angle that it steps each frame; while the reader holds the body the page
// stops stepping and puts the body on the circle in the direction of the finger; on release the
// new angle comes from an arc cosine of the release point, and the stepping resumes from there.
//
// Two angle conventions are in use. Page 2 measures from the positive x axis towards positive y
// (y up, anticlockwise) and subtracts its steps; pages 4 and 6 measure clockwise, as the engine's
// rotations do, and add theirs. Either way the bodies go round clockwise on screen.
//
//   Orbit earth{{313.5f, 488}, 190, Orbit::Sense::Anticlockwise};
//   earthSprite->setPosition(earth.pointAt(earthAngle));        // each frame, then step the angle
//   if (auto p = earth.pointToward(finger)) earthSprite->setPosition(*p);   // a drag
//   earthAngle = earth.angleToward(release).value_or(earthAngle);          // the release
//
// A point exactly on the centre has no direction: pointToward and angleToward give nothing then,
// and the pages keep the body where it is.
#pragma once

#include <optional>

#include "engine/core/Geometry.h"

struct Orbit {
    enum class Sense {
        Anticlockwise,  // from +x towards +y, y up (page 2)
        Clockwise,      // from +x towards -y, the engine's rotation sense (pages 4, 6)
    };

    engine::Vec2 centre;
    float radius = 0;
    Sense sense = Sense::Anticlockwise;

    /// The body's place at `angle` (radians, single precision as the pages step it):
    /// (c.x + r cos a, c.y + r sin a) anticlockwise, (c.x + r cos a, c.y - r sin a) clockwise.
    engine::Vec2 pointAt(float angle) const;
    /// The point of the circle in the direction of `p`; nothing when p is the centre.
    std::optional<engine::Vec2> pointToward(const engine::Vec2& p) const;
    /// The angle (radians) of the direction of `p`, by arc cosine of (p.x - c.x) / |p - c|: positive
    /// above the centre and negative at or below it anticlockwise; negative above and positive at
    /// or below clockwise. Nothing when p is the centre.
    std::optional<float> angleToward(const engine::Vec2& p) const;
    /// The same in degrees (double precision, as the pages turn their nodes).
    std::optional<double> degreesToward(const engine::Vec2& p) const;

    /// Radians to degrees in double precision, stored as the pages store it.
    static float toDegrees(float radians);
};
