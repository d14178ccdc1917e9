/*
 * Sets up a planet page whose first picture opens large, and sorts out who gets a touch. The
 * constructor prepares largePopup, initVBView() then takes the first picture's menu from it, and
 * onTouchBegan() asks the open pop-ups first, then the slider, the robot and last the picture.
 * Both pop-ups keep their own open and ready flags, which this page only reads.
 */
#include "pages/P15.h"

#include "app/ResourceHelpers.h"
#include "engine/core/Scene.h"
#include "engine/input/Touch.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"
#include "engine/ui/Slider.h"

namespace {

constexpr const char* kPopupPicture = "%sVB_15_1_Popup%s.png";
constexpr const char* kItemPicture = "%sVB_15_1%s.png";
constexpr const char* kItemCaption = "%sVB_15_1_txt%s.png";
constexpr const char* kSecondPicture = "%sVB_15_2%s.png";
constexpr int kWordPopPage = 1;  // the picture panel's page that shows the explained word

}  // namespace

PlanetPageSpec P15::pageSpec() {
    PlanetPageSpec spec;
    spec.page.number = 15;
    spec.page.textPages = {"%sHB_15_1%s.png", "%sHB_15_2%s.png"};
    spec.page.pictureFrame = VB_TYPE_SHORT;
    spec.page.effects = {"Sound/blip_voice.mp3", "Sound/slidebar.mp3", kPopupSound};
    spec.page.syncPanels = true;
    spec.page.touchPriority = -1;
    // initVBView() builds the panel from these same constants, so file names are changed there and
    // not here.
    spec.pictures = {{kItemPicture, kItemCaption}, {kSecondPicture, nullptr}};
    spec.imageFolder = "Images/Scenes/p15/";
    spec.background = "%sp15%s.png";
    spec.magnifier = "%sp15_magnifier.png";

    RobotSpec& robot = spec.robot;
    robot.timelineFile = "p15.csb";
    robot.robotNode = "bot2_05_master_con";
    robot.touchArea = "s15_touch";
    robot.standEndFrame = 80;
    robot.talkStartFrame = 81;
    robot.talkEndFrame = 190;
    robot.standRepeat = 1;
    robot.talkRepeat = 2;
    robot.talkVariant = RobotSpec::TalkVariant::FinishStandFirst;
    robot.talkDelay = 0.5;
    robot.bubblePicture = "%sp15_BB%s.png";
    robot.imageFolder = spec.imageFolder;
    robot.bubblePos = {151, 355};
    robot.bubbleTail = 65;

    // Which picture this rectangle counts on is decided in onTouchBegan() through kWordPopPage.
    spec.wordPopRect = engine::Rect(867, 613, 33, 27);
    spec.explainSound = kPopupSound;
    return spec;
}

engine::Scene* P15::createScene() {
    return engine::createSceneWith<P15>();
}

P15* P15::create() {
    return engine::createAutoreleased<P15>();
}

P15::P15() : PlanetPage(pageSpec()) {
    // Done on construction, so the pop-up knows its page, picture and sound before initVBView()
    // asks it for the menu.
    largePopup.setUp(this, kPopupPicture, kPopupSound);
}

void P15::initVBView() {
    std::vector<engine::Node*> pictures;
    // Only pictures that could be made are added. The order matters: the menu is page 0 and the
    // second picture page 1, the index kWordPopPage relies on.
    if (engine::Menu* menu = largePopup.createPictureMenu(
            localized(kItemPicture, kContentImages), localized(kItemCaption, kContentImages),
            [this](engine::MenuItem* sender) { vbmenuCallback(sender); }))
        pictures.push_back(menu);
    if (engine::Sprite* second = CREATE_SPRITE(TextObject::create(localized(kSecondPicture, kContentImages))))
        pictures.push_back(second);
    vbView = createVBView(pictures, spec().pictureFrame);
}

bool P15::onTouchBegan(engine::Touch* touch) {
    engine::Vec2 p = touch->getLocation();
    if (!isTouchReady) return false;
    // An open picture takes every touch. One that comes before the pop-up is ready is swallowed,
    // so closing cannot start in the middle of opening.
    if (largePopup.isPopupOpen) {
        if (largePopup.isPopupReady) popupShutDown();
        return false;
    }
    // A word pop-up already showing is excluded, so a second touch on the word goes on to the next
    // test and closes it.
    bool onWord =
        vbView && vbView->curPage == kWordPopPage && !wordPopup.isWordPopShown && wordPopup.isWordTouched(p);
    if (onWord) {
        showPopTxt();
        return false;
    }
    if (wordPopup.isWordPopShown) {
        shutdonwPoptxt();
        return false;
    }
    if (isEffect && controlSlider && controlSlider->getBoundingBox().containsPoint(p)) {
        PLAY_EFFECT(sliderSound);
        return false;
    }
    if (robot.handleTouch(p, isEffect, talkSound)) return false;
    // The only path that can return true: the touch is claimed just when the picture's menu item
    // is hit.
    return checkCollisionByMenu(p);
}

// The menu holds a single item, so the sender tells nothing new.
void P15::vbmenuCallback(engine::MenuItem* sender) {
    (void)sender;
    largePopup.vbmenuCallback();
}
