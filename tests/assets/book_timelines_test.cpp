// The book's timeline files as the scenes meet them: loaded through the engine's loader from the
// app's own assets (where bare names find them), with the node names, tags, frame ranges and
// buttons the scenes look up, and motion that really plays.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/timeline/TimelineLoader.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::Node;
using engine::Timeline;
using engine::TimelineLoader;
using engine::Vec2;

using support::loggedLines;

class TimelineFixture : public support::EngineFixture {
  protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::FileUtils::instance().setSearchPaths({ASTRELLE_APP_ASSETS_DIR "/"});
        stage();
    }

    // The tree on stage with its timeline running on `runOn` (the root when empty).
    struct Loaded {
        Node* tree = nullptr;
        Timeline* timeline = nullptr;
    };
    Loaded load(const std::string& file, const std::string& runOn = "") {
        Loaded l;
        l.tree = TimelineLoader::loadNodeTree(file);
        l.timeline = TimelineLoader::loadTimeline(file);
        if (!l.tree || !l.timeline) {
            ADD_FAILURE() << file << " did not load";
            return {};
        }
        engine::Director::instance().getRunningScene()->addChild(l.tree);
        Node* runner = runOn.empty() ? l.tree : l.tree->getChildByName(runOn);
        if (!runner) {
            ADD_FAILURE() << file << " has no " << runOn;
            return {};
        }
        runner->runAction(l.timeline);
        return l;
    }
};

// A robot of a content page: the node the page runs its timeline on, its touch area, its ranges.
struct RobotCase {
    const char* file;
    const char* robot;
    const char* touch;  // "" when the page has none
    int standEnd, talkStart, talkEnd;
};

const RobotCase kPageRobots[] = {
    {"P2.csb", "bot2_01_master_con", "s2_touch", 180, 181, 320},
    {"P6.csb", "bot1_05_master_con", "", 100, -1, -1},
    {"P7.csb", "bot2_03_master_con", "s7_touch", 120, 121, 240},
    {"P8.csb", "bot1_03_master_con", "s8_touch", -1, 72, 160},
    {"p9.csb", "bot2_02_master_con", "s9_touch", 210, 211, 295},
    {"p10.csb", "bot1_04_master_con", "s10_touch", 200, 201, 401},
    {"p11.csb", "bot2_06_master_con", "s11_touch", 80, 81, 180},
    {"p12.csb", "bot1_02_master_con", "s12_touch", 95, 96, 175},
    {"P13.csb", "bot2_01_master_con", "s13_touch", 180, 181, 360},
    {"p14.csb", "bot1_05_master_con", "s14_touch", 90, 91, 200},
    {"p15.csb", "bot2_05_master_con", "s15_touch", 80, 81, 190},
    {"P16.csb", "bot1_03_master_con", "s16_touch", 71, 72, 160},
    {"P17.csb", "bot2_03_master_con", "s17_touch", 120, 121, 241},
};

// Every file the scenes load, with the last frame they play.
struct FileCase {
    const char* file;
    int lastFrame;
};
const FileCase kFiles[] = {
    {"kvob_main_en.csb", 230}, {"KVOB_ship.csb", 40}, {"intro.csb", 280},       {"start_bot1.csb", 230},
    {"start_bot2.csb", 220},   {"p4.csb", 241},       {"kvob_ending.csb", 430}, {"ending_bot1.csb", 432},
    {"ending_bot2.csb", 471},  {"P2.csb", 320},       {"P6.csb", 100},          {"P7.csb", 240},
    {"P8.csb", 160},           {"p9.csb", 295},       {"p10.csb", 401},         {"p11.csb", 180},
    {"p12.csb", 175},          {"P13.csb", 360},      {"p14.csb", 200},         {"p15.csb", 190},
    {"P16.csb", 160},          {"P17.csb", 241},
};

// Every sprite below `node` that shows no picture.
void emptySprites(Node* node, std::vector<std::string>& out) {
    if (std::string(node->kind()) != "Node")
        if (auto* sprite = dynamic_cast<engine::Sprite*>(node); sprite && !sprite->getTexture())
            out.push_back(node->getName());
    for (Node* child : node->getChildren()) emptySprites(child, out);
}

TEST_F(TimelineFixture, EveryFileLoadsFromTheAppsOwnAssetsWithAllItsPicturesAndItsLength) {
    for (const FileCase& c : kFiles) {
        SCOPED_TRACE(c.file);
        loggedLines().clear();
        Loaded l = load(c.file);
        ASSERT_NE(l.tree, nullptr);
        EXPECT_EQ(l.timeline->getLength(), c.lastFrame + 1);
        // Every picture of every frame: play the whole timeline, then look for gaps.
        l.timeline->play(0, c.lastFrame, false);
        frames(c.lastFrame + 1);
        EXPECT_EQ(l.timeline->getCurrentFrame(), c.lastFrame);
        std::vector<std::string> empty;
        emptySprites(l.tree, empty);
        EXPECT_TRUE(empty.empty()) << "sprites without a picture: " << ::testing::PrintToString(empty);
        EXPECT_TRUE(loggedLines().empty()) << ::testing::PrintToString(loggedLines());
        l.tree->removeFromParent();
    }
}

TEST_F(TimelineFixture, CoverHoldsItsStartButtonsUnderItsContainer) {
    Loaded l = load("kvob_main_en.csb");
    ASSERT_NE(l.tree, nullptr);
    Node* cont = l.tree->getChildByName("main_en_cont");
    ASSERT_NE(cont, nullptr);
    for (const char* name : {"main_btn_start01", "main_btn_start02", "main_btn_start_down"})
        EXPECT_NE(cont->getChildByName(name), nullptr) << name;
    EXPECT_FALSE(cont->getChildByName("main_btn_start_down")->isVisible());
    // The start button lies on screen, inside the area a finger can reach.
    engine::Rect box = cont->getChildByName("main_btn_start01")->getBoundingBox();
    Vec2 centre = cont->convertToWorldSpace({box.midX(), box.midY()});
    EXPECT_GT(centre.x, 0);
    EXPECT_LT(centre.x, 1024);
    EXPECT_GT(centre.y, 0);
    EXPECT_LT(centre.y, 768);
}

// The ship climbs out of sight during the take-off and stands still while idling.
TEST_F(TimelineFixture, CoverShipIdlesThenTakesOff) {
    Loaded l = load("kvob_main_en.csb");
    ASSERT_NE(l.tree, nullptr);
    Node* ship = l.tree->getChildByName("main_ship");
    ASSERT_NE(ship, nullptr);
    l.timeline->play(0, 40, true);
    const Vec2 parked = ship->getPosition();
    frames(30);
    EXPECT_NEAR(ship->getPositionY(), parked.y, 0.01);
    l.timeline->play(41, 230, false);
    frames(189);
    EXPECT_EQ(l.timeline->getCurrentFrame(), 230);
    EXPECT_GT(ship->getPositionY() - ship->getContentSize().height, 768 + 50);
}

TEST_F(TimelineFixture, IndexShipIsTheChildTaggedSixteenAndTheLoopLeavesItsPlaceToTheMap) {
    Loaded l = load("KVOB_ship.csb");
    ASSERT_NE(l.tree, nullptr);
    Node* ship = l.tree->getChildByTag(16);
    ASSERT_NE(ship, nullptr);
    // The map moves and scales this node while the loop plays: the timeline must not fight it.
    ship->setPosition({500, 300});
    ship->setScale(0.8f);
    l.timeline->play(0, 40, true);
    std::set<float> flames;
    for (int i = 0; i < 41; ++i) {
        frames(1);
        EXPECT_EQ(ship->getPosition(), Vec2(500, 300));
        EXPECT_EQ(ship->getScaleX(), 0.8f);
        flames.insert(ship->getChildByName("ship_fire")->getScaleY());
    }
    EXPECT_GE(flames.size(), 4u) << "the flame should flicker";
}

TEST_F(TimelineFixture, IntroShipLandsAndTakesOff) {
    Loaded l = load("intro.csb");
    ASSERT_NE(l.tree, nullptr);
    Node* ship = l.tree->getChildByName("intro_ship");
    ASSERT_NE(ship, nullptr);
    l.timeline->gotoFrameAndPause(41);
    frames(1);
    EXPECT_GT(ship->getPositionY(), 768);  // high above, out of sight, before the landing
    l.timeline->play(41, 160, false);
    frames(119);
    EXPECT_EQ(l.timeline->getCurrentFrame(), 160);
    const float landed = ship->getPositionY();
    EXPECT_LT(landed, 300);
    l.timeline->play(0, 40, true);
    frames(20);
    EXPECT_NEAR(ship->getPositionY(), landed, 0.01);  // idling where it landed
    l.timeline->play(161, 280, false);
    frames(119);
    EXPECT_EQ(l.timeline->getCurrentFrame(), 280);
    EXPECT_GT(ship->getPositionY(), 768 + 100);
}

TEST_F(TimelineFixture, OpeningRobotsHaveTheirTouchAreas) {
    Loaded left = load("start_bot1.csb");
    Loaded right = load("start_bot2.csb");
    ASSERT_NE(left.tree, nullptr);
    ASSERT_NE(right.tree, nullptr);
    EXPECT_NE(left.tree->getChildByTag(363), nullptr);
    EXPECT_NE(right.tree->getChildByName("s0_bot2_touch"), nullptr);
}

// Container turned by d + 90 degrees: the Moon stands in direction d (clockwise from +x).
TEST_F(TimelineFixture, MoonContainerCarriesTheMoonInTheDirectionThePageTurnsItTo) {
    Loaded l = load("p4.csb", "pr_rotation_cont");
    ASSERT_NE(l.tree, nullptr);
    Node* cont = l.tree->getChildByName("pr_rotation_cont");
    ASSERT_NE(cont, nullptr);
    Node* moon = cont->getChildByName("p4_moon1");
    ASSERT_NE(moon, nullptr);
    ASSERT_NE(cont->getChildByName("s4_touch"), nullptr);
    Node* shadow = moon->getChildByName("p4_moon_shadow");
    ASSERT_NE(shadow, nullptr);
    EXPECT_EQ(cont->getPosition(), Vec2(320, 499));
    for (float d : {0.0f, 45.0f, 90.0f, 180.0f, 270.0f, -90.0f}) {
        SCOPED_TRACE(d);
        cont->setRotation(d + 90);
        shadow->setRotation(-90 - d);
        Vec2 at = moon->convertToWorldSpaceAR({0, 0}) - Vec2(320, 499);
        const float r = std::hypot(at.x, at.y);
        EXPECT_GT(r, 60);
        const float rad = d * float(M_PI) / 180;
        EXPECT_NEAR(at.x / r, std::cos(rad), 1e-3);
        EXPECT_NEAR(at.y / r, -std::sin(rad), 1e-3);
        // The touch area goes round with the Moon.
        Vec2 touch = cont->convertToNodeSpace(moon->convertToWorldSpaceAR({0, 0}));
        EXPECT_TRUE(cont->getChildByName("s4_touch")->getBoundingBox().containsPoint(touch));
    }
}

TEST_F(TimelineFixture, MoonIsDarkThenLit) {
    Loaded l = load("p4.csb", "pr_rotation_cont");
    ASSERT_NE(l.tree, nullptr);
    Node* moon = l.tree->getChildByName("pr_rotation_cont")->getChildByName("p4_moon1");
    Node* shadow = moon->getChildByName("p4_moon_shadow");
    l.timeline->play(0, 120, true);
    frames(10);
    EXPECT_EQ(shadow->getOpacity(), 0);
    l.timeline->play(121, 241, true);
    frames(10);
    EXPECT_GT(shadow->getOpacity(), 200);
}

TEST_F(TimelineFixture, EndingControlHoldsTheHomePicturesButtonsAndLevers) {
    Loaded l = load("kvob_ending.csb");
    ASSERT_NE(l.tree, nullptr);
    Node* cont = l.tree->getChildByName("ending_cont");
    ASSERT_NE(cont, nullptr);
    for (const char* name : {"end_btn_home_default01", "end_btn_home_default02", "end_btn_home_down"})
        EXPECT_NE(cont->getChildByName(name), nullptr) << name;
    for (const char* name :
         {"end_btn_y", "end_btn_f", "end_btn_e", "end_btn_c", "end_btn_lever_l", "end_btn_lever_r"}) {
        Node* button = cont->getChildByName(name);
        ASSERT_NE(button, nullptr) << name;
        EXPECT_STREQ(button->kind(), "Button") << name;
    }
    EXPECT_FALSE(cont->getChildByName("end_btn_home_down")->isVisible());
    // Buttons appear with the ship (frame 66); the page's blinking of the home picture is its own.
    l.timeline->gotoFrameAndPause(0);
    frames(1);
    EXPECT_EQ(cont->getDisplayedOpacity(), 0);
    l.timeline->play(1, 430, false);
    frames(70);
    EXPECT_EQ(cont->getDisplayedOpacity(), 255);
    Node* home = cont->getChildByName("end_btn_home_default01");
    home->setOpacity(40);
    frames(5);
    EXPECT_EQ(home->getOpacity(), 40);
}

TEST_F(TimelineFixture, EndingCreditsRollUpAndTheLoopStartsWhereItEnds) {
    Loaded l = load("kvob_ending.csb");
    ASSERT_NE(l.tree, nullptr);
    Node* credits = l.tree->getChildByName("ending_credits");
    ASSERT_NE(credits, nullptr);
    l.timeline->play(67, 430, false);
    frames(1);
    const float start = credits->getPositionY();
    float before = start;
    for (int step = 0; step < 5; ++step) {  // rising all the way, not jumping
        frames(30);
        EXPECT_GT(credits->getPositionY(), before);
        before = credits->getPositionY();
    }
    EXPECT_GT(credits->getPositionY(), start + 40);
    EXPECT_EQ(credits->getOpacity(), 255);
    frames(300);
    EXPECT_EQ(l.timeline->getCurrentFrame(), 430);
    EXPECT_EQ(credits->getOpacity(), 0);  // the roll fades before it starts over
}

struct EndingRobotCase {
    const char* file;
    const char* touch;
    int standEnd, talkStart, talkEnd, flyStart, flyEnd;
};

TEST_F(TimelineFixture, EndingRobotsStandTalkAndFlyOff) {
    for (EndingRobotCase c :
         {EndingRobotCase{"ending_bot1.csb", "ending_bot1_touch", 180, 181, 360, 361, 432},
          EndingRobotCase{"ending_bot2.csb", "ending_bot2_touch", 200, 201, 400, 401, 471}}) {
        SCOPED_TRACE(c.file);
        Loaded l = load(c.file);
        ASSERT_NE(l.tree, nullptr);
        Node* touch = l.tree->getChildByName(c.touch);
        ASSERT_NE(touch, nullptr);
        Node* body = nullptr;
        for (Node* child : l.tree->getChildren())
            if (child != touch) body = child->findDescendantByName(std::string(child->getName()) + "_body");
        ASSERT_NE(body, nullptr);
        const Vec2 standing = body->convertToWorldSpaceAR({0, 0});
        EXPECT_TRUE(touch->getBoundingBox().containsPoint(standing + Vec2(0, 40)));
        l.timeline->play(c.flyStart, c.flyEnd, false);
        frames(c.flyEnd - c.flyStart);
        EXPECT_EQ(l.timeline->getCurrentFrame(), c.flyEnd);
        EXPECT_GT(body->convertToWorldSpaceAR({0, 0}).y, 768);  // gone up out of the picture
        l.tree->removeFromParent();
    }
}

// The page plays 0 to its stand end once and waits for that frame: it comes exactly after
// stand-end frames, not one sooner.
TEST_F(TimelineFixture, RobotStandReachesItsEndInExactlyThatManyFrames) {
    for (const RobotCase& c : kPageRobots) {
        if (c.standEnd < 0) continue;
        SCOPED_TRACE(c.file);
        Loaded l = load(c.file, c.robot);
        ASSERT_NE(l.tree, nullptr);
        l.timeline->play(0, c.standEnd, false);
        frames(c.standEnd - 1);
        EXPECT_EQ(l.timeline->getCurrentFrame(), c.standEnd - 1);
        EXPECT_TRUE(l.timeline->isPlaying());
        frames(1);
        EXPECT_EQ(l.timeline->getCurrentFrame(), c.standEnd);
        EXPECT_FALSE(l.timeline->isPlaying());
        l.tree->removeFromParent();
    }
}

// Standing, the robot breathes and blinks and ends as it began (so the next stand follows on
// without a jump); talking, its mouth and arm change many times and it sways.
TEST_F(TimelineFixture, RobotsBreatheAndBlinkStandingAndMoveTheirMouthTalking) {
    for (const RobotCase& c : kPageRobots) {
        SCOPED_TRACE(c.file);
        Loaded l = load(c.file, c.robot);
        ASSERT_NE(l.tree, nullptr);
        Node* robot = l.tree->getChildByName(c.robot);
        ASSERT_NE(robot, nullptr);
        auto* body = dynamic_cast<engine::Sprite*>(robot->getChildByName(std::string(c.robot) + "_body"));
        ASSERT_NE(body, nullptr);
        if (c.touch[0]) {
            Node* touch = l.tree->getChildByName(c.touch);
            ASSERT_NE(touch, nullptr);
            const Vec2 chest = body->convertToWorldSpace({body->getContentSize().width / 2, 80});
            EXPECT_TRUE(touch->getBoundingBox().containsPoint(chest)) << "touch area off the robot";
        }
        if (c.standEnd >= 0) {
            l.timeline->play(0, c.standEnd, false);
            frames(1);
            const float restScale = body->getScaleY();
            float lo = restScale, hi = restScale;
            std::set<engine::Texture*> looks;
            for (int f = 1; f <= c.standEnd; ++f) {
                frames(1);
                lo = std::min(lo, body->getScaleY());
                hi = std::max(hi, body->getScaleY());
                looks.insert(body->getTexture());
            }
            EXPECT_GT(hi - lo, 0.015f) << "no breathing";
            EXPECT_GE(looks.size(), 2u) << "no blink";
            EXPECT_NEAR(body->getScaleY(), 1.0f, 1e-4);
            EXPECT_NEAR(body->getRotation(), 0.0f, 1e-4);
        }
        if (c.talkStart < 0) {
            l.tree->removeFromParent();
            continue;
        }
        l.timeline->play(c.talkStart, c.talkEnd, false);
        int changes = 0;
        std::set<float> angles;
        engine::Texture* last = body->getTexture();
        for (int f = c.talkStart; f < c.talkEnd; ++f) {
            frames(1);
            if (body->getTexture() != last) ++changes;
            last = body->getTexture();
            angles.insert(std::round(body->getRotation() * 10));
        }
        EXPECT_GE(changes, (c.talkEnd - c.talkStart) / 10) << "the mouth hardly moves";
        EXPECT_GE(angles.size(), 5u) << "no gesture";
        l.tree->removeFromParent();
    }
}

// On the pages with a control slider (8 to 16) the robot stands above the slider's knob wherever
// the reader slides it: the track's right end is at (607, 238) with the track 537 x 24, and the
// 44 px knob rides on the track's middle line, so the knob covers x 48 to 629 and reaches up to 272.
TEST_F(TimelineFixture, RobotsOnSliderPagesStandAboveTheKnob) {
    const std::set<std::string> sliderPages = {"P8.csb",  "p9.csb",  "p10.csb", "p11.csb", "p12.csb",
                                               "P13.csb", "p14.csb", "p15.csb", "P16.csb"};
    for (const RobotCase& c : kPageRobots) {
        if (!sliderPages.count(c.file)) continue;
        SCOPED_TRACE(c.file);
        Loaded l = load(c.file, c.robot);
        ASSERT_NE(l.tree, nullptr);
        Node* robot = l.tree->getChildByName(c.robot);
        ASSERT_NE(robot, nullptr);
        Node* body = robot->getChildByName(std::string(c.robot) + "_body");
        ASSERT_NE(body, nullptr);
        const Vec2 feet = body->convertToWorldSpaceAR({0, 0});
        ASSERT_GT(feet.x, 48);
        ASSERT_LT(feet.x, 629);
        EXPECT_GT(feet.y, 272) << "the robot stands on the knob's path";
        l.tree->removeFromParent();
    }
}

// Page 6 places the robot node itself (a second copy at (751, 530)); the figure must stay on
// screen and clear of the picture panel whichever way.
TEST_F(TimelineFixture, PageSixRobotStaysOnScreenWhereThePagePutsIt) {
    Loaded l = load("P6.csb", "bot1_05_master_con");
    ASSERT_NE(l.tree, nullptr);
    Node* robot = l.tree->getChildByName("bot1_05_master_con");
    robot->setPosition({751, 530});
    Node* body = robot->getChildByName("bot1_05_master_con_body");
    ASSERT_NE(body, nullptr);
    const Vec2 feet = body->convertToWorldSpaceAR({0, 0});
    EXPECT_GT(feet.x, 0);
    EXPECT_LT(feet.x, 1024);
    EXPECT_GT(feet.y, 220);  // above the text panel
    EXPECT_LT(feet.y, 368);  // below the picture panel
}

}  // namespace

namespace {

// The extra poses the timelines swap in are drawn on the character pictures' canvas with the
// same figure: the legs and feet match pixel for pixel, so a swap never makes the robot jump.
TEST(RobotPoses, ExtraPosesStandExactlyWhereTheCharacterPicturesStand) {
    for (const char* robot : {"bot1", "bot2"}) {
        const std::string dir = ASTRELLE_APP_ASSETS_DIR "/Images/Characters/";
        auto standing = engine::Image::load(dir + robot + ".png");
        ASSERT_TRUE(standing) << robot;
        for (const char* pose : {"_wave", "_say", "_talk", "_blink"}) {
            SCOPED_TRACE(std::string(robot) + pose);
            auto other = engine::Image::load(dir + robot + pose + ".png");
            ASSERT_TRUE(other);
            ASSERT_EQ(other->width, standing->width);
            ASSERT_EQ(other->height, standing->height);
            const int legsTop = standing->height - 52;
            int differentLegs = 0;
            for (int y = legsTop; y < standing->height; ++y)
                for (int x = 0; x < standing->width; ++x)
                    if (std::memcmp(other->at(x, y), standing->at(x, y), 4) != 0) ++differentLegs;
            EXPECT_EQ(differentLegs, 0);
            EXPECT_NE(other->pixels, standing->pixels) << "the pose looks like the standing robot";
        }
    }
}

}  // namespace
