/*
 * Builds one planet page from a table of values and gives it its own answer to a robot touch. The
 * constructor passes the finished table to PlanetPage, so the values are fixed before the page
 * exists. A later touch either opens the bubble and starts the talk, or closes the bubble.
 */
#include "pages/P9.h"

#include "engine/core/Scene.h"

PlanetPageSpec P9::pageTable() {
    PlanetPageSpec table;
    table.page.number = 9;
    table.page.textPages = {"%sHB_9%s.png"};
    table.page.pictureFrame = VB_TYPE_SHORT;
    table.page.effects = {"Sound/blip_voice.mp3", "Sound/slidebar.mp3", "Sound/wordexplain.mp3"};
    table.page.syncPanels = false;
    table.pictures = {{"%sVB_9%s.png", nullptr}};
    table.imageFolder = "Images/Scenes/p9/";
    table.background = "%sp9%s.png";
    table.magnifier = "%sp9_magnifier.png";

    RobotSpec& robot = table.robot;
    robot.timelineFile = "p9.csb";
    robot.robotNode = "bot2_02_master_con";
    robot.touchArea = "s9_touch";
    robot.standEndFrame = 210;
    robot.talkStartFrame = 211;
    robot.talkEndFrame = 295;
    robot.standRepeat = 1;
    robot.talkRepeat = 1;
    robot.talkVariant = RobotSpec::TalkVariant::FinishStandFirst;
    robot.talkDelay = 1.0;
    robot.bubblePicture = "%sp9_BB%s.png";
    // Copies the folder set above, so that assignment has to stay earlier.
    robot.imageFolder = table.imageFolder;
    robot.bubblePos = {163, 375};
    robot.bubbleTail = 30;

    table.wordPopRect = engine::Rect(884, 622, 33, 27);
    table.wordPopOnFirstPictureOnly = false;
    table.explainSound = "Sound/wordexplain.mp3";
    return table;
}

engine::Scene* P9::createScene() {
    return engine::createSceneWith<P9>();
}

P9* P9::create() {
    return engine::createAutoreleased<P9>();
}

P9::P9() : PlanetPage(pageTable()) {}

void P9::onRobotTouch(const engine::Vec2& p) {
    // A touch on the robot while its bubble is shown fails this test and falls to closesBubble,
    // which decides whether it closes.
    if (robot.isRobotTouched(p) && !robot.isBubbleShown()) {
        robot.openBubble(isEffect, talkSound);
        robot.talkCount = 0;
        runRobotTalkAction(0);
    } else if (robot.closesBubble(p)) {
        robot.standCount = 0;
        robot.closeBubble();
    }
}
