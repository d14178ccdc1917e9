/*
 * Supplies the values that turn the common PlanetPage into this page; the constructor evaluates
 * pageTable() before the base class is built. The frame numbers refer to the robot's own timeline
 * file and the positions to its own pictures, so they have to be changed together with those
 * files.
 */
#include "pages/P12.h"

#include "engine/core/Scene.h"

PlanetPageSpec P12::pageTable() {
    PlanetPageSpec table;
    table.page.number = 12;
    table.page.textPages = {"%sHB_12%s.png"};
    table.page.pictureFrame = VB_TYPE_SHORT;
    table.page.effects = {"Sound/blip_voice.mp3", "Sound/slidebar.mp3", "Sound/wordexplain.mp3"};
    table.page.syncPanels = false;
    table.pictures = {{"%sVB_12%s.png", nullptr}};
    table.imageFolder = "Images/Scenes/p12/";
    table.background = "%sp12%s.png";
    table.magnifier = "%sp12_magnifier.png";

    RobotSpec& robot = table.robot;
    robot.timelineFile = "p12.csb";
    robot.robotNode = "bot1_02_master_con";
    robot.touchArea = "s12_touch";
    robot.standEndFrame = 95;
    robot.talkStartFrame = 96;
    robot.talkEndFrame = 175;
    robot.standRepeat = 1;
    robot.talkRepeat = 2;
    robot.talkVariant = RobotSpec::TalkVariant::FinishStandFirst;
    robot.talkDelay = 0.35;
    robot.bubbleYFromTop = false;  // a fixed point
    robot.bubblePicture = "%sp12_BB%s.png";
    robot.imageFolder = table.imageFolder;
    // With bubbleYFromTop off, the 420 is used as it stands and is not measured from the top of
    // the screen.
    robot.bubblePos = {107, 420};
    robot.bubbleTail = 46;

    // Origin and size: the touchable word covers x 860 to 893 and y 610 to 637.
    table.wordPopRect = engine::Rect(860, 610, 33, 27);
    table.wordPopOnFirstPictureOnly = false;
    table.explainSound = "Sound/wordexplain.mp3";
    return table;
}

engine::Scene* P12::createScene() {
    return engine::createSceneWith<P12>();
}

P12* P12::create() {
    return engine::createAutoreleased<P12>();
}

P12::P12() : PlanetPage(pageTable()) {}
