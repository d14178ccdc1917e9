// The content pages' robots (pages 2, 6 to 17) and the Moon of page 4.
#include <stdexcept>

#include "DocBuilder.h"
#include "Pictures.h"
#include "RobotRig.h"
#include "TimelineCatalogue.h"

namespace book {

namespace {

struct PageRobot {
    const char* file;
    const char* robot;  // the robot node the page runs the timeline on
    int which;          // 1 or 2
    const char* touch;  // the robot's touch area ("" for none)
    RobotRanges ranges;
    RobotPlacement placement;  // the figure's feet, beside the page's speech bubble
    Vec2 nodeAt{-1, -1};       // where the robot node stands when the page places it itself
};

// Frame ranges as the pages play them; the figures stand left of their bubbles (right of it on
// page 7), on the text panel's top edge or higher, so the bubble's tail meets the head; on the pages
// with a slider their feet stay above the slider's knob (its top at 272), wherever the knob is.
const PageRobot kRobots[] = {
    {"P2.csb", "bot2_01_master_con", 2, "s2_touch", {180, 181, 320}, {{82, 228}, 0.68f}},
    {"P6.csb", "bot1_05_master_con", 1, "", {100}, {{950, 226}, 0.55f}, {751, 530}},
    {"P7.csb", "bot2_03_master_con", 2, "s7_touch", {120, 121, 240}, {{945, 250}, 0.75f, true}},
    {"P8.csb", "bot1_03_master_con", 1, "s8_touch", {71, 72, 160}, {{68, 290}, 0.68f}},
    {"p9.csb", "bot2_02_master_con", 2, "s9_touch", {210, 211, 295}, {{85, 280}, 0.7f}},
    {"p10.csb", "bot1_04_master_con", 1, "s10_touch", {200, 201, 401}, {{62, 280}, 0.68f}},
    {"p11.csb", "bot2_06_master_con", 2, "s11_touch", {80, 81, 180}, {{68, 280}, 0.66f}},
    {"p12.csb", "bot1_02_master_con", 1, "s12_touch", {95, 96, 175}, {{56, 280}, 0.62f}},
    {"P13.csb", "bot2_01_master_con", 2, "s13_touch", {180, 181, 360}, {{66, 282}, 0.66f}},
    {"p14.csb", "bot1_05_master_con", 1, "s14_touch", {90, 91, 200}, {{56, 290}, 0.62f}},
    {"p15.csb", "bot2_05_master_con", 2, "s15_touch", {80, 81, 190}, {{78, 280}, 0.68f}},
    {"P16.csb", "bot1_03_master_con", 1, "s16_touch", {71, 72, 160}, {{62, 280}, 0.64f}},
    {"P17.csb", "bot2_03_master_con", 2, "s17_touch", {120, 121, 241}, {{100, 62}, 0.62f}},
};

std::string stem(const std::string& file) {
    return file.substr(0, file.rfind('.'));
}

}  // namespace

std::vector<std::string> pageRobotFiles() {
    std::vector<std::string> files;
    for (const PageRobot& r : kRobots) files.emplace_back(r.file);
    return files;
}

engine::timeline::Document buildPageRobot(const std::string& file) {
    for (const PageRobot& r : kRobots) {
        if (file != r.file) continue;
        RobotPlacement node = r.placement;
        Vec2 offset{};
        if (r.nodeAt.x >= 0) {
            // The page moves the robot node; the figure keeps its place on screen inside it.
            node.feet = r.nodeAt;
            offset = {(r.placement.feet.x - r.nodeAt.x) / r.placement.scale,
                      (r.placement.feet.y - r.nodeAt.y) / r.placement.scale};
        }
        NodeDesc root = plainNode(stem(file));
        root.children.push_back(robotNode(r.robot, r.which, node, offset));
        if (r.touch[0]) root.children.push_back(robotTouchArea(r.touch, r.placement));
        TrackSet tracks;
        animateRobot(tracks, r.robot, r.which, r.ranges, offset);
        return tracks.document(std::move(root), lastFrame(r.ranges) + 1);
    }
    throw std::runtime_error("no page robot timeline named " + file);
}

// Page 4: the rotation container sits on the Earth; the Moon stands straight above it (local
// direction "up"), so that a clockwise turn of d + 90 degrees carries it to direction d. The page
// turns the container and the Moon's night half; the timeline only shades the Moon: frames 0 to
// 120 in the dark, 121 to 241 in sunlight.
engine::timeline::Document buildMoonPhase() {
    constexpr float kOrbit = 150;  // the orbit drawn on the page's background
    const float m = pic::kMoonSize / 2.0f;
    NodeDesc container = plainNode("pr_rotation_cont", {320, 499});
    NodeDesc moon = spriteNode("p4_moon1", pic::kMoon, {0, kOrbit});
    NodeDesc halo = spriteNode("p4_moon_glow", pic::kGlow, {m, m});
    halo.scale = {1.7f, 1.7f};
    halo.opacity = 0;
    halo.zOrder = -1;
    NodeDesc dim = spriteNode("p4_moon_dim", pic::kMoonDim, {m, m});
    NodeDesc night = spriteNode("p4_moon_shadow", pic::kMoonShadow, {m, m});
    night.rotation = -90;
    night.opacity = 0;
    moon.children.push_back(std::move(halo));
    moon.children.push_back(std::move(dim));
    moon.children.push_back(std::move(night));
    container.children.push_back(std::move(moon));
    container.children.push_back(touchArea("s4_touch", {-45, kOrbit - 45}, {90, 90}));
    NodeDesc root = plainNode("p4");
    root.children.push_back(std::move(container));

    TrackSet t;
    // In the dark: the Moon is barely there, a faint earthshine breathing.
    t.opacity("p4_moon_dim", 0, 215, Ease::EaseInOut);
    t.opacity("p4_moon_dim", 60, 175, Ease::EaseInOut);
    t.opacity("p4_moon_dim", 120, 215);
    t.opacity("p4_moon_dim", 121, 0);
    t.opacity("p4_moon_dim", 241, 0);
    // In sunlight: the day half shines, the night half stays dark, a soft glow pulses.
    t.opacity("p4_moon_shadow", 0, 0);
    t.opacity("p4_moon_shadow", 120, 0);
    t.opacity("p4_moon_shadow", 121, 235);
    t.opacity("p4_moon_shadow", 241, 235);
    t.opacity("p4_moon_glow", 0, 0);
    t.opacity("p4_moon_glow", 120, 0);
    t.opacity("p4_moon_glow", 121, 80, Ease::EaseInOut);
    t.opacity("p4_moon_glow", 181, 150, Ease::EaseInOut);
    t.opacity("p4_moon_glow", 241, 80);
    return t.document(std::move(root), 242);
}

}  // namespace book
