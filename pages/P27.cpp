/*
 * Runs the ending as a chain of keyed timers over three timelines. loadRes() builds the nodes and
 * starts the talk; runTalksAction() shows one bubble per call, and the call after the last one
 * sends the robots off and starts the ship. Polls then watch the ending timeline's frame to make
 * the buttons live and to repeat the credit roll. Two shared values steer the input: frame 0 of
 * the ending timeline means that the robots can still be touched, and isButtonsLive opens the home
 * and menu buttons. The page is left for the cover by the home button or the Back key.
 */
#include "pages/P27.h"

#include "app/AddressSettings.h"
#include "app/AppConfig.h"
#include "app/ResourceHelpers.h"
#include "app/VeskJNICalls.h"
#include "engine/actions/ColorActions.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/TransformActions.h"
#include "engine/core/Director.h"
#include "engine/core/Layer.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transition.h"
#include "engine/input/Touch.h"
#include "engine/platform/AudioEngine.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/timeline/TimelineLoader.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"
#include "engine/ui/ScrollView.h"
#include "frame/AssetName.h"
#include "frame/BaseContentScene.h"
#include "frame/Narrator.h"
#include "frame/SceneRegistry.h"
#include "pages/P27TalkNode.h"

namespace {

constexpr int kPageNumber = 27;
constexpr int kTalkZOrder = 1, kCreditZOrder = 2;
constexpr float kBubbleStartScale = 0.1f;
constexpr double kBubbleSeconds = 0.5, kBlinkSeconds = 0.5;
// A fixed start offset that is not worked out from the text's height, so it has to suit the credit
// text picture of each edition.
constexpr float kCreditStartOffsetY = -515;
const engine::Vec2 kCreditClosePosition(955, 723), kCreditTitlePosition(718, 0);
constexpr float kSpeedUp = 2.0f, kSpeedDown = 0.5f, kSpeedNormal = 1.0f;
// One frame before creditStartFrame (67), so the repeating roll stays in the range where
// btnControlCreditSpeedCallback() accepts the levers.
constexpr int kButtonsLiveFrame = 66;
constexpr double kHomeDelaySeconds = 1.0;
constexpr const char* kMusic = "Sound/ending.mp3";
constexpr const char* kButtonSound = "Sound/end_menu.mp3";

// Timer keys.
constexpr const char* kTalkTimer = "runTalksAction";
// A key apart from kTalkTimer: runTalksAction() looks for kTalkTimer to decide whether the
// five-second rhythm must be started again, and a call made by touch must not count as that
// rhythm.
constexpr const char* kTalkNowTimer = "runTalksActionNow";
constexpr const char* kLeftRobotPoll = "listenLeftRobotIsTouched";
constexpr const char* kRightRobotPoll = "listenRightRobotIsTouched";
constexpr const char* kShipTimer = "runShipGoInAction";
constexpr const char* kShipPoll = "listenerShipGoInAction";
constexpr const char* kCreditTimer = "playCreditAnimation";
constexpr const char* kCreditPoll = "listenCreditAnimationIsPlaying";

// The result can be null, so both ways back to the cover test it before they replace the scene.
engine::Scene* createCover() {
    return SceneRegistry::instance().createNamed(BaseContentScene::kCoverName);
}

}  // namespace

// Every suffix other than "_kr" gets the English text, the Japanese edition included. The result
// is a string literal, so the pointer stays valid for as long as a caller needs it.
const char* P27::mailSubjectFor(const std::string& suffix) {
    return suffix == "_kr" ? "Pelloran : 문의 사항이나 버그 리포트를 적어주세요."
                           : "Pelloran : Please write any inquiry or bug report!";
}

const char* P27::mailBodyFor(const std::string& suffix) {
    return suffix == "_kr" ? "문의 및 버그 내용을 적어주세요. \n"
                           : "Please write any inquiry or bug report! \n";
}

engine::Scene* P27::createScene() {
    return engine::createSceneWith<P27>();
}

P27* P27::create() {
    return engine::createAutoreleased<P27>();
}

P27::P27()
    : musicPath(kMusic),
      buttonSoundPath(kButtonSound),
      leftTalkPoint(187, 545),
      rightTalkPoint(593, 385),
      leftTailOffset(35),
      rightTailOffset(230) {}

P27::~P27() {
    // The path is empty when the sheet could not be added, and then there is nothing to take back.
    if (!sheetPath_.empty()) engine::SpriteFrameCache::instance().removeSpriteFramesFromFile(sheetPath_);
}

bool P27::init() {
    if (!BaseScene::init()) return false;
    // The page being left stops reacting while the ending comes in.
    engine::Director::instance().getEventDispatcher().removeAllEventListeners();
    talkIndex = 0;
    isTalkRestart = false;
    narrator = Narrator::create(langSuffix);
    if (narrator) addChild(narrator);
    isButtonsLive = false;
    isTalksRunning = true;
    setPageIndex(SceneIndex(kPageNumber));
    loadRes();
    // Has to come after removeAllEventListeners() above, which would otherwise drop this page's
    // own listeners as well.
    initlistener();
    loadSound();
    return true;
}

// The sheet goes in first because the bubbles, the close button and the credit title are created
// from frame names. The talk starts after 1 second and goes on every 5: untouched, the bubbles
// come at about 1, 6, 11 and 16 seconds, the robots leave at 21 and the ship starts at 23.
void P27::loadRes() {
    std::string sheet = GET_FULL_PATH_FILE(kSheet);
    if (engine::SpriteFrameCache::instance().addSpriteFramesWithFile(sheet)) sheetPath_ = sheet;
    initTalks();
    loadCSB();
    createImagesCreditLayer();
    runAction(engine::Sequence::create(
        {engine::DelayTime::create(kFirstTalkDelay), engine::CallFunc::create([this] {
             runTalksAction(0);
             schedule([this](float dt) { runTalksAction(dt); }, kTalkSeconds, kTalkTimer);
         })}));
}

void P27::initTalks() {
    talks.clear();
    for (int i = 1; i <= talkCount; ++i) {
        std::string name = formatAssetName("end_bb_" + std::to_string(i) + "%s.png", {langSuffix});
        engine::Sprite* bubble = engine::Sprite::createWithSpriteFrameName(name);
        if (bubble) {
            // Odd bubbles belong to the left robot and even ones to the right. onTouchEnded()
            // relies on the same order when it picks the robot that talks.
            bool left = i % 2 == 1;
            setTalkNodePosAndAnchorPointTopBottomMode(bubble, left ? leftTalkPoint : rightTalkPoint,
                                                      left ? leftTailOffset : rightTailOffset, 0);
            // Starts invisible and at a tenth of its size; runTalksAction() fades it in and lets
            // it grow.
            bubble->setOpacity(0);
            bubble->setScale(kBubbleStartScale);
            addChild(bubble, kTalkZOrder);
        }
        // Added even when it is null, so that talks[n] remains bubble n + 1 and the vector holds
        // talkCount entries.
        talks.emplace_back(bubble);
    }
}

// Returns null when the tree or its timeline cannot be loaded. Without a tree *touchArea is left
// untouched, so the caller's pointer should already be null.
engine::Timeline* P27::loadRobot(const char* file, int tag, const char* touchAreaName, int standEnd,
                                 engine::Node** touchArea) {
    engine::Node* tree = engine::TimelineLoader::loadNodeTree(file);
    if (!tree) return nullptr;
    tree->setTag(tag);
    addChild(tree);
    engine::Timeline* timeline = engine::TimelineLoader::loadTimeline(file);
    if (timeline) {
        tree->runAction(timeline);
        timeline->gotoFrameAndPause(0);
        timeline->play(0, standEnd, true);
    }
    *touchArea = tree->findDescendantByName(touchAreaName);
    // The area only marks where the robot can be touched. isOnRobot() reads its bounding box,
    // which does not depend on its being visible.
    if (*touchArea) (*touchArea)->setVisible(false);
    return timeline;
}

void P27::showCreditRollOfTheEdition(engine::Node* tree) {
    // The timeline names the English roll; the other editions show their own words.
    if (langSuffix.empty()) return;
    auto* roll = dynamic_cast<engine::Sprite*>(tree->findDescendantByName("ending_credits"));
    engine::Texture* texture = CREATE_TEXTURE2D(
        TextObject::create(formatAssetName("%sending_credits%s.png", {kFolder, langSuffix})));
    // The cast gives null both for a missing node and for one that is not a sprite; in either case
    // the roll named by the timeline stays.
    if (!roll || !texture) return;
    roll->setTexture(texture);
    // Makes the sprite show the whole new picture, whose size may differ from that of the roll it
    // replaces.
    roll->setTextureRect(engine::Rect({0, 0}, texture->getContentSize()));
}

void P27::loadCSB() {
    if (engine::Node* tree = engine::TimelineLoader::loadNodeTree(kEndingFile)) {
        addChild(tree);
        controlNode = tree->findDescendantByName(controlNodeName);
        endingTimeline = engine::TimelineLoader::loadTimeline(kEndingFile);
        if (endingTimeline) {
            tree->runAction(endingTimeline);
            // It must rest at frame 0 during the talk: onTouchEnded() and the two robot polls take
            // any other frame as a sign that the ship is on its way.
            endingTimeline->gotoFrameAndPause(0);
        }
        showCreditRollOfTheEdition(tree);
    }
    if (controlNode) {
        const char* homeNames[] = {"end_btn_home_default01", "end_btn_home_default02", "end_btn_home_down"};
        for (int i = 0; i < 3; ++i) homeButtons[i] = controlNode->getChildByName(homeNames[i]);

        // The name serves twice: it finds the node in the tree, and onMenuButton() uses it as the
        // timer key, so that each button has a delay of its own.
        struct MenuButton {
            const char* name;
            const char* line;
            void (P27::*action)(float);
        };
        const MenuButton buttons[] = {{"end_btn_y", "click 'more apps'", &P27::doMoreApps},
                                      {"end_btn_f", "click 'facebook'", &P27::doFacebook},
                                      {"end_btn_e", "click 'contact us'", &P27::doContactMe},
                                      {"end_btn_c", "click 'images credit'", &P27::doImageCredit}};
        for (const MenuButton& b : buttons) {
            auto* button = dynamic_cast<engine::Button*>(controlNode->getChildByName(b.name));
            if (!button) continue;
            // The entry is captured by value because the array is local and gone by the time a
            // button is pressed.
            button->addTouchEventListener([this, b](engine::Button*, engine::Button::TouchEventType type) {
                onMenuButton(type, b.line, b.action, b.name);
            });
        }
        // Both levers share one callback, which tells them apart by the sender's name; the names
        // here must therefore be those of the nodes.
        for (const std::string& lever : {leftLeverName, rightLeverName})
            if (auto* button = dynamic_cast<engine::Button*>(controlNode->getChildByName(lever)))
                button->addTouchEventListener(
                    [this](engine::Button* sender, engine::Button::TouchEventType type) {
                        btnControlCreditSpeedCallback(sender, type);
                    });
    }
    leftRobotTimeline =
        loadRobot(kLeftRobotFile, leftRobotTag, "ending_bot1_touch", leftStandEnd, &leftRobotTouchArea);
    rightRobotTimeline =
        loadRobot(kRightRobotFile, rightRobotTag, "ending_bot2_touch", rightStandEnd, &rightRobotTouchArea);
}

// Builds the panel once, hidden, so that opening and closing it only switches its visibility. It
// stands at a higher z-order than the speech bubbles.
void P27::createImagesCreditLayer() {
    engine::Size visible = AppConfig::getInstance()->getVisiableSize();
    creditPanel = engine::Node::create();
    creditPanel->setContentSize(visible);
    creditPanel->setVisible(false);
    addChild(creditPanel, kCreditZOrder);

    if (engine::Sprite* bg =
            CREATE_SPRITE(TextObject::create(formatAssetName("%scredit0_txt_bg.png", {kFolder})))) {
        bg->setAnchorPoint({0, 0});
        creditPanel->addChild(bg);
    }
    // Created even if the text picture is missing, so the scroll view gets a container in any
    // case, then with a size of zero.
    engine::Layer* container = engine::Layer::create();
    container->setContentSize({0, 0});
    if (engine::Sprite* text = CREATE_SPRITE(
            TextObject::create(formatAssetName("%scredit0_txt%s.png", {kFolder, langSuffix})))) {
        text->setAnchorPoint({0, 0});
        // The container takes the size of the text, which gives the scroll view its range.
        container->setContentSize(text->getContentSize());
        container->addChild(text);
    }
    engine::ScrollView* scroll = engine::ScrollView::create(visible, container);
    scroll->setDelegate(this);
    scroll->setDirection(engine::ScrollView::Direction::Vertical);
    scroll->setBounceable(true);
    scroll->setAnchorPoint({0, 0});
    scroll->setContentOffset({0, kCreditStartOffsetY});
    creditPanel->addChild(scroll);

    engine::Sprite* closeImage = engine::Sprite::createWithSpriteFrameName("credit2_close.png");
    // The counterpart of doImageCredit(): it hides the panel and gives back the buttons which that
    // method took away.
    if (auto* close = engine::MenuItemSprite::create(closeImage, nullptr, [this](engine::MenuItem*) {
            creditPanel->setVisible(false);
            isButtonsLive = true;
        })) {
        close->setPosition(kCreditClosePosition);
        engine::Menu* menu = engine::Menu::create({close});
        menu->setPosition(0, 0);
        menu->setAnchorPoint({0, 0});
        creditPanel->addChild(menu);
    }
    if (engine::Sprite* title = engine::Sprite::createWithSpriteFrameName("credit1_title.png")) {
        title->setPosition(kCreditTitlePosition);
        title->setAnchorPoint({0, 0});
        creditPanel->addChild(title);
    }
    if (engine::Sprite* box =
            CREATE_SPRITE(TextObject::create(formatAssetName("%scredit3_box.png", {kFolder})))) {
        box->setAnchorPoint({0, 0});
        creditPanel->addChild(box);
    }
}

void P27::initlistener() {
    listenForTouches(this, kSceneGraphPriority);
    auto* keys = engine::KeyListener::create();
    keys->onKeyReleased = [this](int code) { onKeyReleased(code); };
    keyListener_ = engine::Director::instance().getEventDispatcher().listenWithSceneGraphPriority(keys, this);
}

// The marker is shared by the pages through BaseScene, so music that already plays is not started
// afresh. The button sound is loaded before the test for isBGM, because effects have a switch of
// their own, isEffect.
void P27::loadSound() {
    auto& audio = engine::AudioEngine::instance();
    audio.preloadEffect(GET_FULL_PATH_FILE(buttonSoundPath));
    if (!isBGM || BaseScene::_mBGMType == kMusicMarker) return;
    audio.stopBackgroundMusic();
    audio.playBackgroundMusic(GET_FULL_PATH_FILE(musicPath), true);
    BaseScene::_mBGMType = kMusicMarker;
}

// Shows bubble talkIndex and moves on by one. It is called by the opening sequence, by the
// five-second timer and, after a touch on a robot, by a one-off timer. With four bubbles the fifth
// call finds talkIndex at 4 and ends the talk instead.
void P27::runTalksAction(float dt) {
    (void)dt;
    engine::log("runTalkAction");
    if (!isTalksRunning) return;
    engine::log("show talk[%d]", talkIndex);
    if (talkIndex >= talkCount) {
        isTalksRunning = false;
        unschedule(kTalkTimer);
        // A poll left running could put a robot back into its standing loop in the middle of its
        // flight.
        unschedule(kLeftRobotPoll);
        unschedule(kRightRobotPoll);
        if (talkIndex > 0 && talks[talkIndex - 1]) talks[talkIndex - 1]->setVisible(false);
        // Only gives up the references held here; the bubbles are still children of the page,
        // which is why the last one is hidden first.
        talks.clear();
        engine::log("robot fly");
        if (leftRobotTimeline) leftRobotTimeline->play(leftFlyStart, leftFlyEnd, false);
        if (rightRobotTimeline) rightRobotTimeline->play(rightFlyStart, rightFlyEnd, false);
        scheduleOnce([this](float t) { runShipGoInAction(t); }, kShipDelay, kShipTimer);
        return;
    }
    if (talkIndex > 0 && talks[talkIndex - 1]) talks[talkIndex - 1]->setVisible(false);
    if (engine::Sprite* bubble = talks[talkIndex].get()) {
        bubble->stopAllActions();
        bubble->runAction(
            engine::Spawn::create({engine::EaseBackOut::create(engine::ScaleTo::create(kBubbleSeconds, 1.0f)),
                                   engine::FadeTo::create(kBubbleSeconds, 255)}));
        // The narrator's names count from 1, like the pictures: talkIndex 0 reads end_bb_1.
        if (narrator) narrator->read("end_bb_" + std::to_string(talkIndex + 1));
    }
    ++talkIndex;
    // A touch has removed the timer, so it starts afresh here and the new bubble gets its full
    // five seconds. If bubble 2 is called up two seconds after bubble 1, bubble 3 follows five
    // seconds after bubble 2. After the last bubble this same timer brings the call that ends the
    // talk.
    if (isTalkRestart && !isScheduled(kTalkTimer)) {
        engine::log("restart schudule runTalksAction");
        schedule([this](float t) { runTalksAction(t); }, kTalkSeconds, kTalkTimer);
        isTalkRestart = false;
    }
}

// Polls the left robot while it talks and returns it to its standing loop, frames 0 to 180, once
// it reaches frame 360. It gives up as soon as the ending timeline has left frame 0, since the
// robot's timeline then belongs to the flight.
void P27::listenLeftRobotIsTouched(float dt) {
    (void)dt;
    if (!endingTimeline || endingTimeline->getCurrentFrame() != 0) {
        unschedule(kLeftRobotPoll);
        return;
    }
    if (leftRobotTimeline && leftRobotTimeline->getCurrentFrame() >= leftTalkEnd) {
        engine::log("play left robot stand");
        unschedule(kLeftRobotPoll);
        leftRobotTimeline->play(0, leftStandEnd, true);
    }
}

// The same for the right robot, with its own ranges: it talks up to frame 400 and then stands in
// frames 0 to 200.
void P27::listenRightRobotIsTouched(float dt) {
    (void)dt;
    if (!endingTimeline || endingTimeline->getCurrentFrame() != 0) {
        unschedule(kRightRobotPoll);
        return;
    }
    if (rightRobotTimeline && rightRobotTimeline->getCurrentFrame() >= rightTalkEnd) {
        engine::log("play right robot stand");
        unschedule(kRightRobotPoll);
        rightRobotTimeline->play(0, rightStandEnd, true);
    }
}

void P27::runShipGoInAction(float dt) {
    (void)dt;
    // The later steps of the chain are scheduled only from here on, so they use endingTimeline
    // without testing it again.
    if (!endingTimeline) return;
    endingTimeline->play(shipInStartFrame, endingEndFrame, false);
    schedule([this](float t) { listenerShipGoInAction(t); }, kShipPoll);
}

void P27::listenerShipGoInAction(float dt) {
    (void)dt;
    int frame = endingTimeline->getCurrentFrame();
    // Compared as a range, because the timeline may have passed frame 66 between two polls.
    if (frame < kButtonsLiveFrame) return;
    // Once: the credit panel takes the buttons away until it is closed, also during the ship's arrival.
    if (!isShipArrived_) {
        isShipArrived_ = true;
        engine::log("set button is enable");
        isButtonsLive = true;
        if (homeButtons[0])
            homeButtons[0]->runAction(engine::RepeatForever::create(engine::Sequence::create(
                {engine::FadeOut::create(kBlinkSeconds), engine::FadeIn::create(kBlinkSeconds)})));
    }
    // The arrival and the first roll are one run, frames 1 to 430. From its end on,
    // playCreditAnimation() repeats the roll alone.
    if (frame >= endingEndFrame) {
        unschedule(kShipPoll);
        scheduleOnce([this](float t) { playCreditAnimation(t); }, kCreditPause, kCreditTimer);
    }
}

// Plays frames 67 to 430 and starts the poll that waits for the end. After a pause of 0.8 seconds
// the poll schedules this method again, and the two alternate for as long as the page lives.
void P27::playCreditAnimation(float dt) {
    (void)dt;
    endingTimeline->play(creditStartFrame, endingEndFrame, false);
    schedule([this](float t) { listenCreditAnimationIsPlaying(t); }, kCreditPoll);
}

void P27::listenCreditAnimationIsPlaying(float dt) {
    (void)dt;
    if (endingTimeline->getCurrentFrame() < endingEndFrame) return;
    // The poll stops before the pause begins; otherwise it would schedule the next round again
    // each time it ran at the last frame.
    unschedule(kCreditPoll);
    scheduleOnce([this](float t) { playCreditAnimation(t); }, kCreditPause, kCreditTimer);
}

void P27::doCreditAnimationSpeedUp() {
    engine::log("speed up");
    // The speed is set as an absolute factor, so repeated calls do not add up.
    if (endingTimeline) endingTimeline->setSpeed(kSpeedUp);
}

void P27::doCreditAnimationSpeedDown() {
    engine::log("speed down");
    if (endingTimeline) endingTimeline->setSpeed(kSpeedDown);
}

void P27::doCreditAnimationSpeedNormal() {
    engine::log("speed normal");
    if (endingTimeline) endingTimeline->setSpeed(kSpeedNormal);
}

void P27::btnControlCreditSpeedCallback(engine::Button* sender, engine::Button::TouchEventType type) {
    if (!endingTimeline || !sender) return;
    int frame = endingTimeline->getCurrentFrame();
    // Accepts frames 67 to 430 only, so a lever does nothing during the talk and the ship's
    // arrival. The roll does not go back below 67, so a lever accepted when pressed is accepted
    // when released too, and the speed returns to normal.
    if (frame <= kButtonsLiveFrame || frame > endingEndFrame) return;
    switch (type) {
        case engine::Button::TouchEventType::Began:
            if (sender->getName() == leftLeverName) doCreditAnimationSpeedUp();
            if (sender->getName() == rightLeverName) doCreditAnimationSpeedDown();
            break;
        // A lever released off the lever ends its touch as a cancel; either way the speed returns.
        case engine::Button::TouchEventType::Ended:
        case engine::Button::TouchEventType::Cancelled:
            doCreditAnimationSpeedNormal();
            break;
        case engine::Button::TouchEventType::Moved:
            break;
    }
}

void P27::playButtonSound() {
    if (isEffect)
        engine::AudioEngine::instance().playEffect(GET_FULL_PATH_FILE(buttonSoundPath), false, 1.0f, 0.0f,
                                                   1.0f);
}

// Acts on a release over the button and only while the buttons are live. The sound plays at once,
// and the action follows buttonDelay, one second, later.
void P27::onMenuButton(engine::Button::TouchEventType type, const char* line, void (P27::*action)(float),
                       const char* key) {
    if (type != engine::Button::TouchEventType::Ended || !isButtonsLive) return;
    engine::log("%s", line);
    playButtonSound();
    scheduleOnce([this, action](float t) { (this->*action)(t); }, buttonDelay, key);
}

void P27::doMoreApps(float dt) {
    (void)dt;
    VeskJNICalls::tryCallWeb(AddressSettings::instance().moreAppsUrl.c_str());
}

void P27::doFacebook(float dt) {
    (void)dt;
    VeskJNICalls::tryCallWeb(AddressSettings::instance().socialUrl.c_str());
}

void P27::doContactMe(float dt) {
    (void)dt;
    VeskJNICalls::trySendAnEmail(AddressSettings::instance().contactMail.c_str(), mailSubjectFor(langSuffix),
                                 mailBodyFor(langSuffix));
}

void P27::doImageCredit(float dt) {
    (void)dt;
    if (creditPanel) creditPanel->setVisible(true);
    // Both onMenuButton() and the home test in onTouchEnded() check this flag, so the buttons
    // beneath the open panel do not react. The panel's close button sets it again.
    isButtonsLive = false;
}

// Accepts every touch; what it means is decided on release, in onTouchEnded().
bool P27::onTouchBegan(engine::Touch* touch) {
    (void)touch;
    return true;
}

bool P27::isOnHomeButton(const engine::Vec2& location) const {
    if (!controlNode || !homeButtons[0]) return false;
    // A bounding box is given in the parent's coordinates, so the touch is converted to the space
    // of controlNode, the button's parent.
    return homeButtons[0]->getBoundingBox().containsPoint(controlNode->convertToNodeSpace(location));
}

// True for either robot: a touch on any of them calls up the next bubble, and talkIndex, not the
// robot touched, decides who speaks.
bool P27::isOnRobot(const engine::Vec2& location) const {
    for (const engine::Node* area : {leftRobotTouchArea, rightRobotTouchArea}) {
        if (!area || !area->getParent()) continue;
        if (area->getBoundingBox().containsPoint(area->getParent()->convertToNodeSpace(location)))
            return true;
    }
    return false;
}

void P27::onTouchEnded(engine::Touch* touch) {
    const engine::Vec2& p = touch->getLocation();
    // The home button comes first. The robots are considered only while the talk runs and the
    // ending timeline still rests at frame 0.
    if (isButtonsLive && isOnHomeButton(p)) {
        goHome();
        return;
    }
    if (!endingTimeline || endingTimeline->getCurrentFrame() != 0 || !isTalksRunning) return;
    // After the last bubble the robots keep their time to fly off.
    if (talkIndex >= talkCount) return;
    if (!isOnRobot(p)) return;
    // Stops the regular rhythm, so that the next timed bubble does not come right after the one
    // called up here. isTalkRestart makes runTalksAction() start it again.
    unschedule(kTalkTimer);
    isTalkRestart = true;
    // Delayed to the scheduler's next turn, so talkIndex still names the coming bubble in the test
    // below. At talkIndex 2, for example, bubble 3 is due and the left robot talks; a direct call
    // would already have raised the index to 3 and picked the right one.
    scheduleOnce([this](float t) { runTalksAction(t); }, 0, kTalkNowTimer);
    if (talkIndex % 2 == 0) {
        if (leftRobotTimeline) leftRobotTimeline->play(leftTalkStart, leftTalkEnd, false);
        schedule([this](float t) { listenLeftRobotIsTouched(t); }, kLeftRobotPoll);
    } else {
        if (rightRobotTimeline) rightRobotTimeline->play(rightTalkStart, rightTalkEnd, false);
        schedule([this](float t) { listenRightRobotIsTouched(t); }, kRightRobotPoll);
    }
}

void P27::goHome() {
    if (isLeaving_) return;  // one way home: a second press would queue a second cover
    isLeaving_ = true;
    engine::log("touch home");
    playButtonSound();
    // Swaps the two normal pictures for the pressed one and leaves it on screen for a second
    // before the cover is created and faded in.
    runAction(engine::Sequence::create(
        {engine::CallFunc::create([this] {
             if (homeButtons[0]) homeButtons[0]->setVisible(false);
             if (homeButtons[1]) homeButtons[1]->setVisible(false);
             if (homeButtons[2]) homeButtons[2]->setVisible(true);
         }),
         engine::DelayTime::create(kHomeDelaySeconds), engine::CallFunc::create([] {
             if (engine::Scene* cover = createCover())
                 engine::Director::instance().replaceScene(
                     engine::TransitionFadeTR::create(kHomeTransitionSeconds, cover));
         })}));
}

// Back works at any stage of the ending, whether or not the buttons are live, and leaves at once
// with a slide instead of the delayed fade.
void P27::onKeyReleased(int keyCode) {
    if (keyCode != engine::KeyCode::Back) return;
    if (engine::Scene* cover = createCover())
        engine::Director::instance().replaceScene(engine::slideInFromLeft(kBackTransitionSeconds, cover));
}
