/*
 * Builds a robot as a small tree of nodes and writes the keyframes that make it stand, talk and
 * fly. robotNode makes an outer node for place, size and direction, holding a shadow and a body
 * that carries the jet's glow; animateRobot fills the tracks of these inner nodes and leaves the
 * outer one to the page. The two meet through node names, so both need the same name, and the same
 * body offset.
 */
#include "RobotRig.h"

#include <algorithm>
#include <cmath>

#include "Pictures.h"

namespace book {

namespace {
// Nodes and tracks both get their names from these three helpers; a suffix changed elsewhere would
// leave a track without its node.
std::string body(const std::string& name) {
    return name + "_body";
}
std::string shadow(const std::string& name) {
    return name + "_shadow";
}
std::string jet(const std::string& name) {
    return name + "_jet";
}

// The figure's size in the character picture, used for hit areas.
constexpr float kFigureW = 150, kFigureH = 232;

void stand(TrackSet& t, const std::string& name, int which, int end, Vec2 offset) {
    const std::string b = body(name);
    // Fits whole breaths of about 72 frames into the stand, at least one. For end 180, 2.5 rounds
    // to 3 breaths of 60 frames, with rests at 0, 60 and 120 and the last at 180.
    const int cycles = std::max(1, static_cast<int>(std::lround(end / 72.0)));
    const double period = static_cast<double>(end) / cycles;
    for (int k = 0; k < cycles; ++k) {
        const int rest = static_cast<int>(std::lround(k * period));
        const int full = static_cast<int>(std::lround(k * period + period / 2));
        t.scale(b, rest, {1.0f, 1.0f}, Ease::EaseInOut);
        t.scale(b, full, {0.985f, 1.028f}, Ease::EaseInOut);
        t.position(b, rest, offset, Ease::EaseInOut);
        t.position(b, full, {offset.x, offset.y + 1.5f}, Ease::EaseInOut);
        t.scale(shadow(name), rest, {1.0f, 1.0f}, Ease::EaseInOut);
        t.scale(shadow(name), full, {0.96f, 1.0f}, Ease::EaseInOut);
    }
    // Ends in the same pose as frame 0, so the stand can repeat without a jump.
    t.scale(b, end, {1.0f, 1.0f});
    t.position(b, end, offset);
    t.scale(shadow(name), end, {1.0f, 1.0f});
    t.rotation(b, 0, 0);
    t.rotation(b, end, 0);
    // Blinks: one in a short stand, a single and a double one in a long stand.
    t.picture(b, 0, pic::robot(which, ""));
    auto blink = [&](int at) {
        // Skips a blink whose eyes would not reopen before the end; this drops the blink of a
        // stand of 10 frames or fewer.
        if (at + 5 >= end) return;
        t.picture(b, at, pic::robot(which, "_blink"));
        t.picture(b, at + 5, pic::robot(which, ""));
    };
    if (end < 120) {
        blink(end / 2);
    } else {
        // For end 120 the blinks start at 36, 93 and 104; the pair leaves the eyes open for 6
        // frames in between.
        blink(static_cast<int>(end * 0.3));
        blink(static_cast<int>(end * 0.78));
        blink(static_cast<int>(end * 0.78) + 11);
    }
    t.picture(b, end, pic::robot(which, ""));
}

void talk(TrackSet& t, const std::string& name, int which, int first, int last, Vec2 offset) {
    const std::string b = body(name);
    t.scale(b, first, {1.0f, 1.0f});
    t.scale(b, last, {1.0f, 1.0f});
    // Mouth and arm: phrases of about 36 frames, arm up and arm down in turn; the mouth opens
    // and closes in uneven syllables. The last frames rest in the standing pose.
    static const int kSyllables[] = {6, 5, 7, 6, 4, 7, 5, 6};
    // Keeps the last 8 frames for the standing pose, and at least one frame of talk in a very
    // short range.
    const int rest = std::max(first + 1, last - 8);
    int frame = first, syllable = 0, phrase = 0, phraseStart = first;
    bool open = true;
    while (frame < rest) {
        // A phrase changes at the first syllable that starts 36 or more frames in. The first
        // lengths add up to 35 and then 40, so the second phrase begins 40 frames after the start.
        if (frame - phraseStart >= 36) {
            ++phrase;
            phraseStart = frame;
            // A little hop at the start of each new phrase.
            if (frame + 12 < rest) {
                t.position(b, frame, offset, Ease::EaseOut);
                t.position(b, frame + 5, {offset.x, offset.y + 6}, Ease::EaseIn);
                t.position(b, frame + 12, offset);
            }
        }
        const bool armUp = phrase % 2 == 0;
        const char* pose = armUp ? (open ? "_talk" : "_wave") : (open ? "_say" : "");
        t.picture(b, frame, pic::robot(which, pose));
        frame += kSyllables[syllable++ % 8];
        open = !open;
    }
    t.picture(b, rest, pic::robot(which, ""));
    t.position(b, first, offset);
    t.position(b, last, offset);
    // A gentle sway from side to side.
    t.rotation(b, first, 0, Ease::EaseInOut);
    float side = 2.5f;
    // Stops 18 frames before the end to leave time to swing back upright. For 181 to 320 the sway
    // keys fall at 199, 223, 247, 271 and 295.
    for (int f = first + 18; f < last - 18; f += 24, side = -side) t.rotation(b, f, side, Ease::EaseInOut);
    t.rotation(b, last, 0);
}

void fly(TrackSet& t, const std::string& name, int which, int first, int last, Vec2 offset) {
    const std::string b = body(name);
    const int lift = std::min(last, first + 10);
    t.picture(b, first, pic::robot(which, "_talk"));
    t.picture(b, first + 8, pic::robot(which, "_wave"));
    t.scale(b, first, {1.0f, 1.0f}, Ease::EaseOut);
    t.scale(b, lift, {1.04f, 0.94f}, Ease::EaseIn);  // crouch before the jump
    t.scale(b, last, {0.8f, 0.8f});
    t.position(b, first, offset);
    t.position(b, lift, offset, Ease::EaseIn);
    // These distances are in the robot's own space, so the outer node scales them and mirrors the
    // sideways drift when it faces left.
    t.position(b, last, {offset.x + 40, offset.y + 760});
    t.rotation(b, first, 0);
    t.rotation(b, lift, 0, Ease::EaseIn);
    t.rotation(b, last, 8);
    t.opacity(jet(name), first, 0);
    t.opacity(jet(name), lift, 255);
    // Stepping by 3 raises f / 3 by one each time, so the flame alternates between wide and tall.
    for (int f = lift; f <= last; f += 3)
        t.scale(jet(name), f, {((f / 3) % 2) ? 1.1f : 0.9f, ((f / 3) % 2) ? 0.9f : 1.15f});
    t.opacity(shadow(name), first, 255);
    t.opacity(shadow(name), last, 0);
}
}  // namespace

NodeDesc robotNode(const std::string& name, int which, const RobotPlacement& placement, Vec2 bodyOffset) {
    NodeDesc node = plainNode(name, placement.feet);
    node.scale = {placement.faceLeft ? -placement.scale : placement.scale, placement.scale};
    NodeDesc ground = spriteNode(shadow(name), pic::kGroundShadow, bodyOffset);
    // Anchored at the feet, so breathing and crouching stretch the figure from the ground up.
    NodeDesc figure = spriteNode(body(name), pic::robot(which, ""), bodyOffset, {0.5f, pic::kRobotAnchorY});
    NodeDesc glow = spriteNode(jet(name), pic::kGlow, {100, 4});  // under the feet, in the picture's space
    glow.opacity = 0;
    glow.zOrder = -1;
    figure.children.push_back(std::move(glow));
    node.children.push_back(std::move(ground));
    node.children.push_back(std::move(figure));
    return node;
}

NodeDesc robotTouchArea(const std::string& name, const RobotPlacement& placement, Vec2 bodyOffset, int tag) {
    const float s = placement.scale;
    // The area is not a child of the robot node, so scale and mirroring are applied here by hand.
    // With feet at (945, 250), scale 0.75 and no offset, the corner is (888.75, 250) and the size
    // 112.5 by 174.
    const float dx = (placement.faceLeft ? -bodyOffset.x : bodyOffset.x) * s;
    Vec2 corner{placement.feet.x + dx - kFigureW * s / 2, placement.feet.y + bodyOffset.y * s};
    return touchArea(name, corner, {kFigureW * s, kFigureH * s}, tag);
}

void animateRobot(TrackSet& tracks, const std::string& name, int which, const RobotRanges& ranges,
                  Vec2 bodyOffset) {
    // The position keys replace the body's own position, so an offset unlike robotNode's would
    // move the body off its shadow. A negative start leaves out talk or flight.
    stand(tracks, name, which, ranges.standEnd, bodyOffset);
    if (ranges.talkStart >= 0) talk(tracks, name, which, ranges.talkStart, ranges.talkEnd, bodyOffset);
    if (ranges.flyStart >= 0) fly(tracks, name, which, ranges.flyStart, ranges.flyEnd, bodyOffset);
}

// Gives the last frame's index, not a length; buildPageRobot adds 1, so an end of 320 gives 321
// frames.
int lastFrame(const RobotRanges& ranges) {
    return std::max({ranges.standEnd, ranges.talkEnd, ranges.flyEnd});
}

}  // namespace book
