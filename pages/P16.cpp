/*
 * Holds the settings of a page with two text pages and two pictures and gives them to PlanetPage
 * when the page is constructed. The class adds no state or steps of its own, so all that sets this
 * page apart is in pageTable().
 */
#include "pages/P16.h"

#include "engine/core/Scene.h"

PlanetPageSpec P16::pageTable() {
    PlanetPageSpec table;
    table.page.number = 16;
    table.page.textPages = {"%sHB_16_1%s.png", "%sHB_16_2%s.png"};
    table.page.pictureFrame = VB_TYPE_SHORT;
    table.page.effects = {"Sound/blip_voice.mp3", "Sound/slidebar.mp3", "Sound/wordexplain.mp3"};
    table.page.syncPanels = true;
    // The second picture's name has no slot for the language: one drawing serves all editions and
    // its words come from the caption file beside it.
    table.pictures = {{"%sVB_16_1%s.png", nullptr}, {"%sVB_16_2.png", "%sVB_16_2_txt%s.png"}};
    table.imageFolder = "Images/Scenes/p16/";
    table.background = "%sp16%s.png";
    table.magnifier = "%sp16_magnifier%s.png";

    RobotSpec& robot = table.robot;
    robot.timelineFile = "P16.csb";
    robot.robotNode = "bot1_03_master_con";
    robot.touchArea = "s16_touch";
    robot.standEndFrame = 71;
    // One past standEndFrame: the stand ends on 71 and the talk runs from 72 to 160.
    robot.talkStartFrame = 72;
    robot.talkEndFrame = 160;
    robot.standRepeat = 2;
    robot.talkRepeat = 2;
    robot.talkVariant = RobotSpec::TalkVariant::FinishStandFirst;
    robot.talkDelay = 0.35;
    robot.bubblePicture = "%sp16_BB%s.png";
    robot.imageFolder = table.imageFolder;
    robot.bubblePos = {117, 355};
    robot.bubbleTail = 40;

    table.wordPopRect = engine::Rect(867, 613, 33, 27);
    table.wordPopOnFirstPictureOnly = true;
    table.explainSound = "Sound/wordexplain.mp3";
    return table;
}

engine::Scene* P16::createScene() {
    return engine::createSceneWith<P16>();
}

P16* P16::create() {
    return engine::createAutoreleased<P16>();
}

P16::P16() : PlanetPage(pageTable()) {}
