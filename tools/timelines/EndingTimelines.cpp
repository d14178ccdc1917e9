// The ending: its scene (the ship flying in, the credit roll, the buttons) and its two robots.
#include "DocBuilder.h"
#include "Pictures.h"
#include "RobotRig.h"
#include "ShipRig.h"
#include "TimelineCatalogue.h"

namespace book {

// Frame 0 is the scene while the robots talk (the ship away, the buttons not yet there); 1 to 66
// the ship flies in and the buttons appear; 67 to 430 the credits roll up, the page repeating
// that range for as long as it is shown.
engine::timeline::Document buildEnding() {
    const Vec2 away{1160, 900}, hover{880, 600};
    NodeDesc root = plainNode("kvob_ending");
    root.children.push_back(spriteNode("ending_bg", pic::kEndingBg, {0, 0}, {0, 0}));
    NodeDesc credits = spriteNode("ending_credits", pic::kCredits, {512, 384});
    credits.opacity = 0;
    root.children.push_back(std::move(credits));
    root.children.push_back(shipNode("ending_ship", away, 0.9f));

    NodeDesc cont = plainNode("ending_cont");
    cont.opacity = 0;
    const Vec2 home{76, 690};
    cont.children.push_back(spriteNode("end_btn_home_default02", pic::endingHome("default02"), home));
    cont.children.push_back(spriteNode("end_btn_home_default01", pic::endingHome("default01"), home));
    NodeDesc down = spriteNode("end_btn_home_down", pic::endingHome("down"), home);
    down.visible = false;
    cont.children.push_back(std::move(down));
    const char* buttons[] = {"end_btn_y", "end_btn_f", "end_btn_e", "end_btn_c"};
    for (int i = 0; i < 4; ++i)
        cont.children.push_back(buttonNode(buttons[i], pic::endingButton(buttons[i], false),
                                           pic::endingButton(buttons[i], true), {620.0f + 100.0f * i, 62}));
    cont.children.push_back(buttonNode("end_btn_lever_l", pic::endingButton("end_btn_lever_l", false),
                                       pic::endingButton("end_btn_lever_l", true), {190, 560}));
    cont.children.push_back(buttonNode("end_btn_lever_r", pic::endingButton("end_btn_lever_r", false),
                                       pic::endingButton("end_btn_lever_r", true), {190, 420}));
    root.children.push_back(std::move(cont));

    TrackSet t;
    // The ship comes in from the top right and hovers, rising and sinking gently.
    t.position("ending_ship", 0, away, Ease::Hold);
    t.position("ending_ship", 1, away, Ease::EaseOut);
    t.position("ending_ship", 66, hover);
    t.rotation("ending_ship", 1, -14, Ease::EaseOut);
    t.rotation("ending_ship", 66, 0);
    t.scale(shipFire("ending_ship"), 0, {1, 0});
    engineFlicker(t, "ending_ship", 1, 56, 1.2f);
    engineRamp(t, "ending_ship", 56, 67, 1.2f, 0.45f);
    engineFlicker(t, "ending_ship", 67, 430, 0.45f);
    for (int k = 0; k <= 6; ++k) {
        const int f = 67 + (363 * k) / 6;
        t.position("ending_ship", f, {hover.x, hover.y + ((k % 2) ? 10.0f : 0.0f)}, Ease::EaseInOut);
    }
    windowBlink(t, "ending_ship", 0, 66);
    windowBlink(t, "ending_ship", 67, 430);
    // The buttons appear as the ship arrives.
    t.opacity("ending_cont", 0, 0);
    t.opacity("ending_cont", 50, 0, Ease::EaseOut);
    t.opacity("ending_cont", 66, 255);
    // The credit roll.
    t.opacity("ending_credits", 0, 0);
    t.opacity("ending_credits", 67, 0, Ease::EaseOut);
    t.opacity("ending_credits", 88, 255);
    t.opacity("ending_credits", 405, 255, Ease::EaseIn);
    t.opacity("ending_credits", 430, 0);
    // Above the button row all the way: from its bottom edge at the row's top upwards.
    t.position("ending_credits", 0, {512, 384});
    t.position("ending_credits", 67, {512, 384});
    t.position("ending_credits", 430, {512, 500});
    return t.document(std::move(root), 431);
}

namespace {
engine::timeline::Document endingRobot(const char* file, const char* touch, int which, RobotPlacement at,
                                       RobotRanges ranges) {
    const std::string name = std::string(file) + "_master_con";
    NodeDesc root = plainNode(file);
    root.children.push_back(robotNode(name, which, at));
    root.children.push_back(robotTouchArea(touch, at));
    TrackSet t;
    animateRobot(t, name, which, ranges);
    return t.document(std::move(root), lastFrame(ranges) + 1);
}
}  // namespace

// Left robot: stand 0 to 180, talk 181 to 360, fly off 361 to 432.
engine::timeline::Document buildEndingBot1() {
    return endingRobot("ending_bot1", "ending_bot1_touch", 1, {{200, 350}, 0.8f}, {180, 181, 360, 361, 432});
}

// Right robot: stand 0 to 200, talk 201 to 400, fly off 401 to 471.
engine::timeline::Document buildEndingBot2() {
    return endingRobot("ending_bot2", "ending_bot2_touch", 2, {{835, 168}, 0.85f, true},
                       {200, 201, 400, 401, 471});
}

}  // namespace book
