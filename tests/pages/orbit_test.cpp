// The orbit geometry the orbit pages share: places on the circle in both angle conventions, the
// point in the finger's direction, the arc-cosine angle of a release point with its sign on either
// side of the centre line, and nothing for a point on the centre.
#include "frame/Orbit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
const Orbit kAnticlockwise{{313.5f, 488}, 190, Orbit::Sense::Anticlockwise};
const Orbit kClockwise{{320, 499}, 150, Orbit::Sense::Clockwise};

TEST(Orbit, PlacesBodiesOnTheCircleInEitherSense) {
    struct Case {
        const Orbit* orbit;
        float angle;
        float x, y;
    } cases[] = {
        {&kAnticlockwise, 0, 503.5f, 488},
        {&kAnticlockwise, kPi / 2, 313.5f, 678},  // anticlockwise: a quarter turn is above
        {&kAnticlockwise, -kPi / 2, 313.5f, 298},
        {&kAnticlockwise, kPi, 123.5f, 488},
        {&kClockwise, 0, 470, 499},
        {&kClockwise, kPi / 2, 320, 349},  // clockwise: a quarter turn is below
        {&kClockwise, -kPi / 2, 320, 649},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        engine::Vec2 p = c.orbit->pointAt(c.angle);
        EXPECT_NEAR(p.x, c.x, 1e-3);
        EXPECT_NEAR(p.y, c.y, 1e-3);
    }
}

TEST(Orbit, AFingerAnywherePutsTheBodyOnTheCircleInItsDirection) {
    const engine::Vec2 fingers[] = {{900, 700}, {314, 489}, {0, 0}, {313.5f, 10}, {-5000, 488}, {400, 400}};
    for (const engine::Vec2& finger : fingers) {
        SCOPED_TRACE(finger.x);
        std::optional<engine::Vec2> p = kAnticlockwise.pointToward(finger);
        ASSERT_TRUE(p);
        float dx = p->x - 313.5f, dy = p->y - 488;
        EXPECT_NEAR(std::hypot(dx, dy), 190, 1e-3);
        // Same direction as the finger: the cross product vanishes and the dot product is positive.
        float fx = finger.x - 313.5f, fy = finger.y - 488;
        EXPECT_NEAR(dx * fy - dy * fx, 0, 1e-2 * std::hypot(fx, fy));
        EXPECT_GT(dx * fx + dy * fy, 0);
    }
    EXPECT_FALSE(kAnticlockwise.pointToward({313.5f, 488}));
    EXPECT_FALSE(kClockwise.pointToward({320, 499}));
}

TEST(Orbit, ReleaseAnglesTakeTheirSignFromTheSideOfTheCentreLine) {
    struct Case {
        const char* what;
        const Orbit* orbit;
        engine::Vec2 release;
        float radians;
    } cases[] = {
        {"anticlockwise, above: positive", &kAnticlockwise, {313.5f, 600}, kPi / 2},
        {"anticlockwise, below: negative", &kAnticlockwise, {313.5f, 300}, -kPi / 2},
        {"anticlockwise, on the line to the left: at or below, so negative",
         &kAnticlockwise,
         {100, 488},
         -kPi},
        {"anticlockwise, on the line to the right", &kAnticlockwise, {600, 488}, 0},
        {"anticlockwise, above to the upper right", &kAnticlockwise, {413.5f, 588}, kPi / 4},
        {"clockwise, above: negative", &kClockwise, {320, 700}, -kPi / 2},
        {"clockwise, below: positive", &kClockwise, {320, 100}, kPi / 2},
        {"clockwise, on the line to the left: positive", &kClockwise, {10, 499}, kPi},
        {"clockwise, upper left", &kClockwise, {220, 599}, -3 * kPi / 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::optional<float> a = c.orbit->angleToward(c.release);
        ASSERT_TRUE(a);
        EXPECT_NEAR(*a, c.radians, 1e-5);
        std::optional<double> d = c.orbit->degreesToward(c.release);
        ASSERT_TRUE(d);
        EXPECT_NEAR(*d, c.radians * 180 / kPi, 1e-3);
        // The body released there and placed by its angle stands in the release direction.
        engine::Vec2 placed = c.orbit->pointAt(*a);
        std::optional<engine::Vec2> toward = c.orbit->pointToward(c.release);
        EXPECT_NEAR(placed.x, toward->x, 1e-2);
        EXPECT_NEAR(placed.y, toward->y, 1e-2);
    }
    EXPECT_FALSE(kAnticlockwise.angleToward({313.5f, 488}));
    EXPECT_FALSE(kClockwise.degreesToward({320, 499}));
}

TEST(Orbit, DegreesAreTakenInDoublePrecision) {
    EXPECT_FLOAT_EQ(Orbit::toDegrees(kPi), 180);
    EXPECT_FLOAT_EQ(Orbit::toDegrees(-kPi / 2), -90);
    EXPECT_FLOAT_EQ(Orbit::toDegrees(0), 0);
}

}  // namespace
