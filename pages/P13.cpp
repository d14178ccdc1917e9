/*
 * Builds the settings of a two-picture page and passes them to PlanetPage on construction; no
 * behaviour is added here. The robot's frame numbers depend on each other, so a new timeline means
 * going through all of them.
 */
#include "pages/P13.h"

#include "engine/core/Scene.h"

PlanetPageSpec P13::pageTable() {
    PlanetPageSpec table;
    table.page.number = 13;
    table.page.textPages = {"%sHB_13_1%s.png", "%sHB_13_2%s.png"};
    table.page.pictureFrame = VB_TYPE_SHORT;
    table.page.effects = {"Sound/blip_voice.mp3", "Sound/slidebar.mp3", "Sound/wordexplain.mp3"};
    table.page.syncPanels = true;
    table.pictures = {{"%sVB_13_1%s.png", nullptr}, {"%sVB_13_2%s.png", "%sVB_13_2_txt%s.png"}};
    table.imageFolder = "Images/Scenes/p13/";
    table.background = "%sp13%s.png";
    table.magnifier = "%sp13_magnifier%s.png";

    RobotSpec& robot = table.robot;
    // The capital P belongs to the file name; where file names are case-sensitive, "p13.csb" would
    // be another file.
    robot.timelineFile = "P13.csb";
    robot.robotNode = "bot2_01_master_con";
    robot.touchArea = "s13_touch";
    robot.standEndFrame = 180;
    robot.talkStartFrame = 181;
    robot.talkEndFrame = 360;
    robot.standRepeat = 1;
    robot.talkRepeat = 1;
    robot.talkVariant = RobotSpec::TalkVariant::FinishStandFirst;
    robot.talkDelay = 1.0;
    robot.closeFromFrame = 180;  // the stand's last frame, not the talk's first
    robot.bubblePicture = "%sp13_BB%s.png";
    robot.imageFolder = table.imageFolder;
    robot.bubblePos = {127, 350};
    robot.bubbleTail = 38;

    table.wordPopRect = engine::Rect(884, 622, 33, 27);
    // The rectangle is a fixed place on the screen, so with two pictures it must be tied to the
    // one that shows the word.
    table.wordPopOnFirstPictureOnly = true;
    table.explainSound = "Sound/wordexplain.mp3";
    return table;
}

engine::Scene* P13::createScene() {
    return engine::createSceneWith<P13>();
}

P13* P13::create() {
    return engine::createAutoreleased<P13>();
}

P13::P13() : PlanetPage(pageTable()) {}
