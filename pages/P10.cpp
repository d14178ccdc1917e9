/*
 * Gathers one page's values in a PlanetPageSpec and passes them to PlanetPage, which does the
 * rest. pageSpec() is static because it runs as the argument of the base constructor, before any
 * part of the P10 object exists. Both factories go through the default constructor, so each page
 * starts from the same values.
 */
#include "pages/P10.h"

#include "engine/core/Scene.h"

PlanetPageSpec P10::pageSpec() {
    PlanetPageSpec spec;
    spec.page.number = 10;
    spec.page.textPages = {"%sHB_10_1%s.png", "%sHB_10_2%s.png"};
    spec.page.pictureFrame = VB_TYPE_SHORT;
    spec.page.effects = {"Sound/blip_voice.mp3", "Sound/slidebar.mp3", "Sound/wordexplain.mp3"};
    spec.page.syncPanels = true;
    spec.pictures = {{"%sVB_10_1%s.png", nullptr}, {"%sVB_10_2.png", "%sVB_10_2_txt%s.png"}};
    spec.imageFolder = "Images/Scenes/p10/";
    spec.background = "%sp10%s.png";
    spec.magnifier = "%sp10_magnifier.png";

    // A reference, so the assignments below land in spec itself; with a copy they would be lost
    // when spec is returned.
    RobotSpec& robot = spec.robot;
    robot.timelineFile = "p10.csb";
    robot.robotNode = "bot1_04_master_con";
    robot.touchArea = "s10_touch";
    robot.standEndFrame = 200;
    robot.talkStartFrame = 201;
    robot.talkEndFrame = 401;
    robot.standRepeat = 1;
    robot.talkRepeat = 1;
    robot.talkVariant = RobotSpec::TalkVariant::Direct;
    robot.bubblePicture = "%sp10_BB%s.png";
    robot.imageFolder = spec.imageFolder;
    robot.bubblePos = {123, 378};
    robot.bubbleTail = 14;

    spec.wordPopRect = engine::Rect(884, 622, 33, 27);
    spec.wordPopOnFirstPictureOnly = true;
    spec.explainSound = "Sound/wordexplain.mp3";
    return spec;
}

engine::Scene* P10::createScene() {
    return engine::createSceneWith<P10>();
}

P10* P10::create() {
    return engine::createAutoreleased<P10>();
}

P10::P10() : PlanetPage(pageSpec()) {}
