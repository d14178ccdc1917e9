/*
 * Describes a one-picture page as plain data: pageTable() builds a PlanetPageSpec by value and the
 * constructor hands it straight to PlanetPage. Nothing is kept in this class, so a change of
 * timing, position or file name is a change in the table alone.
 */
#include "pages/P11.h"

#include "engine/core/Scene.h"

PlanetPageSpec P11::pageTable() {
    PlanetPageSpec table;
    table.page.number = 11;
    table.page.textPages = {"%sHB_11%s.png"};
    table.page.pictureFrame = VB_TYPE_SHORT;
    table.page.effects = {"Sound/blip_voice.mp3", "Sound/slidebar.mp3", "Sound/wordexplain.mp3"};
    table.page.syncPanels = false;
    table.pictures = {{"%sVB_11%s.png", nullptr}};
    table.imageFolder = "Images/Scenes/p11/";
    table.background = "%sp11%s.png";
    table.magnifier = "%sp11_magnifier.png";

    RobotSpec& robot = table.robot;
    robot.timelineFile = "p11.csb";
    robot.robotNode = "bot2_06_master_con";
    robot.touchArea = "s11_touch";
    robot.standEndFrame = 80;
    // The talk begins on the frame after the stand's last one (80, then 81 to 180), so the two
    // ranges share no frame.
    robot.talkStartFrame = 81;
    robot.talkEndFrame = 180;
    robot.standRepeat = 2;
    robot.talkRepeat = 2;
    robot.talkVariant = RobotSpec::TalkVariant::FinishStandFirst;
    robot.talkDelay = 0.5;
    robot.logsCurrentFrame = false;
    robot.bubblePicture = "%sp11_BB%s.png";
    // Read from the table, so table.imageFolder has to be set before this line.
    robot.imageFolder = table.imageFolder;
    robot.bubblePos = {135, 367};
    robot.bubbleTail = 30;

    table.wordPopRect = engine::Rect(860, 612, 33, 27);
    table.wordPopOnFirstPictureOnly = false;
    table.explainSound = "Sound/wordexplain.mp3";
    return table;
}

engine::Scene* P11::createScene() {
    return engine::createSceneWith<P11>();
}

P11* P11::create() {
    return engine::createAutoreleased<P11>();
}

P11::P11() : PlanetPage(pageTable()) {}
