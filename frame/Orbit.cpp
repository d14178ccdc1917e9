/*
 * Converts between an angle on a circle and a point in the same plane. pointAt goes from angle to
 * place; the other conversions first measure the distance from the centre and give nothing when it
 * is zero. The angle is then an arc cosine, signed by the side of the centre the point lies on.
 */
#include "frame/Orbit.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

/// The distance from the centre, or nothing on the centre itself.
std::optional<double> distanceFrom(const engine::Vec2& centre, const engine::Vec2& p) {
    // Widened to double before subtracting, so the difference is not rounded to float.
    double dx = double(p.x) - centre.x, dy = double(p.y) - centre.y;
    double d = std::sqrt(dx * dx + dy * dy);
    // Exact zero is the one distance the callers cannot divide by.
    if (d == 0) return std::nullopt;
    return d;
}

/// The arc cosine of the x direction; clamped, since rounding can leave the ratio a hair past 1.
double directionAcos(const engine::Vec2& centre, const engine::Vec2& p, double distance) {
    double c = (double(p.x) - centre.x) / distance;
    return std::acos(std::clamp(c, -1.0, 1.0));
}

}  // namespace

engine::Vec2 Orbit::pointAt(float angle) const {
    float s = std::sin(angle);
    // Only the y term depends on the sense; cosine is the same for both signs of an angle.
    return {centre.x + radius * std::cos(angle),
            centre.y + (sense == Sense::Anticlockwise ? s : -s) * radius};
}

std::optional<engine::Vec2> Orbit::pointToward(const engine::Vec2& p) const {
    std::optional<double> d = distanceFrom(centre, p);
    if (!d) return std::nullopt;
    return engine::Vec2(float(centre.x + radius * (double(p.x) - centre.x) / *d),
                        float(centre.y + radius * (double(p.y) - centre.y) / *d));
}

std::optional<float> Orbit::angleToward(const engine::Vec2& p) const {
    std::optional<double> d = distanceFrom(centre, p);
    if (!d) return std::nullopt;
    double a = directionAcos(centre, p, *d);
    bool above = p.y > centre.y;
    // Arc cosine covers just 0 to pi, so the sign tells the halves apart. Straight below the
    // centre gives -pi/2 anticlockwise and +pi/2 clockwise, and pointAt turns either back into a
    // point below.
    bool negative = sense == Sense::Anticlockwise ? !above : above;
    return float(negative ? -a : a);
}

std::optional<double> Orbit::degreesToward(const engine::Vec2& p) const {
    std::optional<double> d = distanceFrom(centre, p);
    if (!d) return std::nullopt;
    double degrees = directionAcos(centre, p, *d) * 180.0 / std::numbers::pi;
    bool above = p.y > centre.y;
    bool negative = sense == Sense::Anticlockwise ? !above : above;
    return negative ? -degrees : degrees;
}

float Orbit::toDegrees(float radians) {
    return float(double(radians) * 180.0 / std::numbers::pi);
}
