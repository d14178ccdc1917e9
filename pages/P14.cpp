/*
 * Fills a PlanetPageSpec for PlanetPage, as a static call made before the base class exists, and
 * adds one log line to the making of the slider. That override is the only behaviour of its own;
 * it extends the base step and does not replace it.
 */
#include "pages/P14.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"

PlanetPageSpec P14::pageTable() {
    PlanetPageSpec table;
    table.page.number = 14;
    table.page.textPages = {"%sHB_14%s.png"};
    table.page.pictureFrame = VB_TYPE_SHORT;
    table.page.effects = {"Sound/blip_voice.mp3", "Sound/slidebar.mp3", "Sound/wordexplain.mp3"};
    table.page.syncPanels = true;
    table.pictures = {{"%sVB_14%s.png", nullptr}};
    table.imageFolder = "Images/Scenes/p14/";
    table.background = "%sp14%s.png";
    table.magnifier = "%sp14_magnifier.png";

    RobotSpec& robot = table.robot;
    robot.timelineFile = "p14.csb";
    robot.robotNode = "bot1_05_master_con";
    robot.touchArea = "s14_touch";
    robot.standEndFrame = 90;
    robot.talkStartFrame = 91;
    robot.talkEndFrame = 200;
    robot.standRepeat = 1;
    robot.talkRepeat = 2;
    robot.talkVariant = RobotSpec::TalkVariant::FinishStandFirst;
    robot.talkDelay = 1.0;
    robot.bubbleGrows = false;  // at full size, anchored at its top-left corner, until it first closes
    robot.bubblePicture = "%sp14_BB%s.png";
    robot.imageFolder = table.imageFolder;
    // bubbleTail stays at RobotSpec's default, since this bubble is anchored at its corner and
    // does not grow out of its tail.
    robot.bubblePos = {107, 362};

    table.wordPopRect = engine::Rect(884, 622, 33, 27);
    table.wordPopOnFirstPictureOnly = false;
    table.explainSound = "Sound/wordexplain.mp3";
    return table;
}

engine::Scene* P14::createScene() {
    return engine::createSceneWith<P14>();
}

P14* P14::create() {
    return engine::createAutoreleased<P14>();
}

P14::P14() : PlanetPage(pageTable()) {}

void P14::initControlSlider() {
    // The base call must stay: without it the page would log a slider that was never made.
    PlanetPage::initControlSlider();
    engine::log("create control slider");
}
