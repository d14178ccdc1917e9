/*
 * Builds the ship as a plain node with four sprite children, then animates it by writing keyframes
 * onto those children by name. Each part's name is the ship's name plus a suffix, so the motion
 * functions need the same name the node was built with. Flame and glow start invisible, and the
 * engine tracks bring them up.
 */
#include "ShipRig.h"

#include <algorithm>

#include "Pictures.h"

namespace book {

namespace {
std::string light(const std::string& ship) {
    return ship + "_light";
}

// A fixed sequence of flame lengths, so every flicker is the same on every build.
const float kFlicker[] = {1.0f, 0.82f, 1.12f, 0.9f, 1.05f, 0.78f, 1.15f, 0.95f, 0.86f, 1.08f};
}  // namespace

std::string shipBody(const std::string& ship) {
    return ship + "_body";
}
std::string shipFire(const std::string& ship) {
    return ship + "_fire";
}
std::string shipGlow(const std::string& ship) {
    return ship + "_glow";
}

NodeDesc shipNode(const std::string& name, Vec2 position, float scale, int tag) {
    NodeDesc node = plainNode(name, position, tag);
    node.scale = {scale, scale};
    NodeDesc glow = spriteNode(shipGlow(name), pic::kGlow, {0, pic::kShipNozzleY - 8});
    glow.scale = {1.6f, 1.6f};
    glow.opacity = 0;
    glow.zOrder = -2;
    NodeDesc fire = spriteNode(shipFire(name), pic::kShipFire, {0, pic::kShipNozzleY + 4}, {0.5f, 1.0f});
    // Zero height hides the flame; the anchor's y of 1 pins one end at the nozzle while the height
    // changes.
    fire.scale = {1.0f, 0.0f};
    fire.zOrder = -1;
    NodeDesc body = spriteNode(shipBody(name), pic::kShip, {}, {0.5f, pic::kShipAnchorY});
    NodeDesc window = spriteNode(light(name), pic::kGlow, {0, 24});
    window.scale = {0.45f, 0.45f};
    window.opacity = 120;
    node.children.push_back(std::move(glow));
    node.children.push_back(std::move(fire));
    node.children.push_back(std::move(body));
    node.children.push_back(std::move(window));
    return node;
}

void engineFlicker(TrackSet& t, const std::string& ship, int first, int last, float strength) {
    int i = 0;
    // Keys fall every third frame and stop before last, which gets its own: 0 to 10 gives 0, 3, 6,
    // 9, then 10.
    for (int f = first; f < last; f += 3, ++i) {
        const float k = kFlicker[i % 10];
        t.scale(shipFire(ship), f, {0.85f + 0.15f * k, strength * k});
        t.opacity(shipGlow(ship), f, std::clamp(200.0f * strength * (0.8f + 0.2f * k), 0.0f, 255.0f));
    }
    // Ends at plain strength. The table's first entry is 1, so the first key matches this one and
    // a repeat or a following ramp joins without a jump.
    t.scale(shipFire(ship), last, {1.0f, strength});
    t.opacity(shipGlow(ship), last, std::clamp(200.0f * strength, 0.0f, 255.0f));
}

void engineRamp(TrackSet& t, const std::string& ship, int first, int last, float from, float to) {
    int i = 0;
    for (int f = first; f < last; f += 3, ++i) {
        const float u = static_cast<float>(f - first) / static_cast<float>(std::max(1, last - first));
        // Flicker rides on the straight ramp: 0 to 1 over 30 frames gives 0.5 * 0.78 = 0.39 at
        // frame 15.
        const float s = (from + (to - from) * u) * kFlicker[i % 10];
        t.scale(shipFire(ship), f, {0.85f + 0.15f * kFlicker[i % 10], s});
        t.opacity(shipGlow(ship), f, std::clamp(200.0f * s, 0.0f, 255.0f));
    }
    t.scale(shipFire(ship), last, {1.0f, to});
    t.opacity(shipGlow(ship), last, std::clamp(200.0f * to, 0.0f, 255.0f));
}

void windowBlink(TrackSet& t, const std::string& ship, int first, int last) {
    // Ranges under two frames put mid on first.
    const int mid = (first + last) / 2;
    t.opacity(light(ship), first, 110, Ease::EaseInOut);
    t.opacity(light(ship), mid, 230, Ease::EaseInOut);
    t.opacity(light(ship), last, 110);
}

}  // namespace book
