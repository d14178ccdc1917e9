// The cover, the index map's ship, and the opening film with its two robots.
#include "DocBuilder.h"
#include "Pictures.h"
#include "RobotRig.h"
#include "ShipRig.h"
#include "TimelineCatalogue.h"

namespace book {

namespace {

// The ship trembles on its legs while the engine lights: small offsets around `at`.
void shake(TrackSet& t, const std::string& ship, int first, int last, Vec2 at) {
    static const Vec2 kJolts[] = {{1.5f, 0}, {-1, 1}, {1, -0.5f}, {-1.5f, 0.5f}, {0.5f, 1}, {-0.5f, -1}};
    int i = 0;
    for (int f = first; f < last; f += 2, ++i)
        t.position(ship, f, {at.x + kJolts[i % 6].x, at.y + kJolts[i % 6].y});
    t.position(ship, last, at);
}

NodeDesc background(const std::string& name, const std::string& picture) {
    return spriteNode(name, picture, {0, 0}, {0, 0});
}

NodeDesc dust(const std::string& name, Vec2 at) {
    NodeDesc d = spriteNode(name, pic::kDust, at);
    d.opacity = 0;
    return d;
}

void puff(TrackSet& t, const std::string& name, int first, int peak, int last, float size) {
    t.opacity(name, first, 0, Ease::EaseOut);
    t.opacity(name, peak, 220, Ease::EaseIn);
    t.opacity(name, last, 0);
    t.scale(name, first, {0.5f, 0.5f}, Ease::EaseOut);
    t.scale(name, last, {size, size * 0.8f});
}

}  // namespace

// The cover: the ship waits on its pad (frames 0 to 40, the start button glowing), then lights its
// engine and climbs out of the sky (41 to 230).
engine::timeline::Document buildCover() {
    const Vec2 pad{720, 208};
    NodeDesc root = plainNode("kvob_main_en");
    root.children.push_back(background("main_bg", pic::kCoverBg));
    root.children.push_back(dust("main_dust", {720, 160}));
    root.children.push_back(shipNode("main_ship", pad));
    NodeDesc cont = plainNode("main_en_cont", {512, 430});
    const Vec2 button{0, -150};
    cont.children.push_back(spriteNode("main_btn_start01", pic::kStart01, button));
    NodeDesc glow = spriteNode("main_btn_start02", pic::kStart02, button);
    glow.opacity = 60;
    cont.children.push_back(std::move(glow));
    NodeDesc down = spriteNode("main_btn_start_down", pic::kStartDown, button);
    down.visible = false;
    cont.children.push_back(std::move(down));
    root.children.push_back(std::move(cont));

    TrackSet t;
    t.opacity("main_btn_start02", 0, 60, Ease::EaseInOut);
    t.opacity("main_btn_start02", 20, 255, Ease::EaseInOut);
    t.opacity("main_btn_start02", 40, 60);
    t.scale("main_btn_start02", 0, {1, 1}, Ease::EaseInOut);
    t.scale("main_btn_start02", 20, {1.05f, 1.08f}, Ease::EaseInOut);
    t.scale("main_btn_start02", 40, {1, 1});
    windowBlink(t, "main_ship", 0, 40);
    t.scale(shipFire("main_ship"), 0, {1, 0});
    t.opacity(shipGlow("main_ship"), 0, 0);
    t.scale(shipFire("main_ship"), 40, {1, 0});
    t.opacity(shipGlow("main_ship"), 40, 0);
    // Take-off.
    engineRamp(t, "main_ship", 41, 80, 0.1f, 0.8f);
    shake(t, "main_ship", 41, 80, pad);
    t.position("main_ship", 80, pad, Ease::EaseIn);
    t.position("main_ship", 230, {820, 1010});
    engineFlicker(t, "main_ship", 80, 230, 1.25f);
    t.rotation("main_ship", 80, 0, Ease::EaseIn);
    t.rotation("main_ship", 230, 9);
    t.scale("main_ship", 80, {1, 1}, Ease::EaseIn);
    t.scale("main_ship", 230, {0.7f, 0.7f});
    windowBlink(t, "main_ship", 41, 230);
    puff(t, "main_dust", 60, 95, 170, 1.8f);
    return t.document(std::move(root), 231);
}

// The index map's ship (tag 16; the map flies and scales that node itself): frames 0 to 40 are
// its flying loop, the flame flickering and the body rocking gently.
engine::timeline::Document buildIndexShip() {
    NodeDesc root = plainNode("KVOB_ship");
    root.children.push_back(shipNode("ship", {300, 120}, 0.5f, 16));
    TrackSet t;
    t.scale(shipFire("ship"), 0, {0.9f, 0.35f});
    t.opacity(shipGlow("ship"), 0, 80);
    engineFlicker(t, "ship", 2, 40, 0.9f);
    t.rotation(shipBody("ship"), 0, 0, Ease::EaseInOut);
    t.rotation(shipBody("ship"), 10, 3, Ease::EaseInOut);
    t.rotation(shipBody("ship"), 30, -3, Ease::EaseInOut);
    t.rotation(shipBody("ship"), 40, 0);
    windowBlink(t, "ship", 0, 40);
    return t.document(std::move(root), 41);
}

// The opening film: 0 to 40 the ship stands on the Moon, 41 it is high above, 41 to 160 it
// comes down and lands in a puff of dust, 161 to 280 it lights up and climbs away.
engine::timeline::Document buildIntro() {
    const Vec2 ground{512, 244}, sky{512, 900}, gone{512, 1010};
    NodeDesc root = plainNode("intro");
    root.children.push_back(background("intro_bg", pic::kIntroBg));
    root.children.push_back(dust("intro_dust", {512, 192}));
    root.children.push_back(shipNode("intro_ship", ground));

    TrackSet t;
    t.position("intro_ship", 0, ground, Ease::Hold);
    t.position("intro_ship", 40, ground, Ease::Hold);
    t.scale(shipFire("intro_ship"), 0, {1, 0});
    t.opacity(shipGlow("intro_ship"), 0, 0);
    t.scale(shipFire("intro_ship"), 40, {1, 0}, Ease::Hold);
    t.opacity(shipGlow("intro_ship"), 40, 0, Ease::Hold);
    windowBlink(t, "intro_ship", 0, 40);
    // Landing.
    t.position("intro_ship", 41, sky, Ease::EaseOut);
    t.position("intro_ship", 146, {ground.x, ground.y + 8}, Ease::EaseInOut);
    t.position("intro_ship", 160, ground);
    engineFlicker(t, "intro_ship", 41, 128, 1.1f);
    engineRamp(t, "intro_ship", 128, 152, 1.1f, 0.3f);
    engineRamp(t, "intro_ship", 152, 160, 0.3f, 0.0f);
    puff(t, "intro_dust", 128, 146, 160, 1.8f);
    windowBlink(t, "intro_ship", 41, 160);
    // Take-off.
    engineRamp(t, "intro_ship", 161, 186, 0.0f, 0.9f);
    shake(t, "intro_ship", 161, 186, ground);
    t.position("intro_ship", 186, ground, Ease::EaseIn);
    t.position("intro_ship", 280, gone);
    engineFlicker(t, "intro_ship", 186, 280, 1.3f);
    puff(t, "intro_dust", 165, 192, 250, 2.2f);
    windowBlink(t, "intro_ship", 161, 280);
    return t.document(std::move(root), 281);
}

// The opening film's robots: the left one (its touch area tagged 363) idles 0 to 100 and talks
// 101 to 230; the right one idles 0 to 110 and talks 111 to 220.
engine::timeline::Document buildStartBot1() {
    const RobotPlacement at{{168, 150}, 0.9f};
    NodeDesc root = plainNode("start_bot1");
    root.children.push_back(robotNode("start_bot1_master_con", 1, at));
    root.children.push_back(robotTouchArea("start_bot1_touch", at, {}, 363));
    TrackSet t;
    animateRobot(t, "start_bot1_master_con", 1, {100, 101, 230});
    return t.document(std::move(root), 231);
}

engine::timeline::Document buildStartBot2() {
    const RobotPlacement at{{806, 118}, 0.8f, true};
    NodeDesc root = plainNode("start_bot2");
    root.children.push_back(robotNode("start_bot2_master_con", 2, at));
    root.children.push_back(robotTouchArea("s0_bot2_touch", at));
    TrackSet t;
    animateRobot(t, "start_bot2_master_con", 2, {110, 111, 220});
    return t.document(std::move(root), 221);
}

}  // namespace book
