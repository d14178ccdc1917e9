/*
 * Turns a tap on the start button into a change of scene in steps: the touch handler builds page
 * 1, starts the take-off frames and schedules a per-tick check, and that check opens the page once
 * the last frame is reached. isStartEnabled guards both buttons: using either one clears it, and
 * returnToIdle sets it again if page 1 could not be built. An open box of the info layer makes the
 * cover decline touches. Apart from input, update polls the info layer for a language change and
 * exchanges the title picture.
 */
#include "frame/CoverScene.h"

#include "app/AppConfig.h"
#include "app/ResourceHelpers.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/Transition.h"
#include "engine/input/KeyListener.h"
#include "engine/input/TouchListener.h"
#include "engine/platform/AudioEngine.h"
#include "engine/render/AnimationCache.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/timeline/TimelineLoader.h"
#include "frame/CustomToast.h"
#include "frame/IndexScene.h"
#include "frame/InfoLayer.h"
#include "frame/SceneRegistry.h"
#include "frame/ShippedPicture.h"

namespace {

constexpr const char* kTitleJapanese = "Images/CoverImages/main_title_jp.png";
constexpr const char* kTitleKorean = "Images/CoverImages/main_title_kr.png";
constexpr const char* kTitleEnglish = "Images/CoverImages/main_title_en.png";

// Each edition's cover carries its own title picture.
const char* titlePictureFor(const std::string& suffix) {
    // A suffix other than these two falls through to the English picture, so this function does
    // not return null.
    if (suffix == "_jp") return kTitleJapanese;
    if (suffix == "_kr") return kTitleKorean;
    return kTitleEnglish;
}
constexpr const char* kIndexButtonPicture = "Images/CoverImages/home_index.png";
constexpr const char* kIndexSound = "Sound/IndexSceneButton.mp3";
constexpr const char* kTakeOffSound = "Sound/Lighting.mp3";
constexpr int kInfoLayerZ = 20, kToastZ = 10;
constexpr int kFirstPage = 1;

const char* backKeyNotice(const std::string& suffix) {
    if (suffix == "_kr") return "뒤로 버튼을 한번 더 터치하시면 종료됩니다";
    if (suffix == "_jp") return "後にボタンをもう一度タッチしたら終了されます";
    return "One more click the back button to exit";
}

// A node's bounding box is given in its parent's coordinates, so the touch is converted into the
// parent's space and not the node's own. A null or detached node counts as not hit, which lets
// callers pass buttons that failed to load.
bool contains(engine::Node* node, const engine::Vec2& world) {
    if (!node || !node->getParent()) return false;
    engine::Vec2 local = node->getParent()->convertToNodeSpace(world);
    return node->getBoundingBox().containsPoint(local);
}

}  // namespace

bool CoverScene::_isGoInP1 = false;

engine::Scene* CoverScene::createScene() {
    return engine::createSceneWith<CoverScene>();
}

CoverScene* CoverScene::create() {
    return engine::createAutoreleased<CoverScene>();
}

// startFrameLimit is both the last frame of the idle loop and the latest frame at which a start
// tap is accepted, so the two cannot drift apart.
CoverScene::CoverScene() : clickSound("Sound/button.mp3"), startFrameLimit(40), startBGMVolume(0.5f) {}

CoverScene::~CoverScene() = default;

bool CoverScene::init() {
    if (!BaseScene::init()) return false;
    // Free what earlier scenes left behind.
    engine::AnimationCache::resetInstance();
    // The caches are emptied from user to used: an animation refers to sprite frames and a frame
    // to its texture, so an entry can count as unused only after its holder has gone.
    engine::SpriteFrameCache::instance().removeUnusedSpriteFrames();
    engine::TextureCache::instance().removeUnusedTextures();
    // This clears the whole dispatcher, including the listeners of the scene that is still on
    // stage. The cover loses none of its own, because it registers them later, in onEnter.
    engine::Director::instance().getEventDispatcher().removeAllEventListeners();

    isReadyEnd = false;
    isStartEnabled = true;
    // The index map accepts this number as the cover's stop: IndexScene::stopForTag turns it into
    // kCoverTag.
    setPageIndex(SCENE_COVER_RECORD);
    loadRes();

    infoLayer = InfoLayer::create();
    if (!infoLayer) return false;
    addChild(infoLayer, kInfoLayerZ);

    PRELOAD_EFFECT(kIndexSound);
    PRELOAD_EFFECT(kTakeOffSound);
    PRELOAD_EFFECT(clickSound);
    // Needed for update, which notices a language change made in the info layer.
    scheduleUpdate();
    return true;
}

// A missing tree or content node does not stop the cover: the start buttons and the timeline stay
// null, so a start tap is ignored, while the index button can still work.
void CoverScene::loadRes() {
    tree_ = engine::TimelineLoader::loadNodeTree(kTimelineFile);
    engine::Node* content = nullptr;
    if (tree_) {
        addChild(tree_);
        content = tree_->getChildByName("main_en_cont");
        if (!content) engine::logWarning("%s: no node main_en_cont", kTimelineFile);
    }

    // The Japanese title has an offset of its own; the Korean and English ones share the other.
    // Both are relative to main_en_cont, the node the title is added to.
    if (langSuffix == "_jp") {
        titleSprite = createShippedSprite(kTitleJapanese);
        if (titleSprite) setPosAndAnchorPointAndTag(titleSprite, {-11.76f, 54.13f}, {0.5f, 0.5f}, 0);
    } else {
        titleSprite = createShippedSprite(titlePictureFor(langSuffix));
        if (titleSprite) setPosAndAnchorPointAndTag(titleSprite, {-4.04f, 49.99f}, {0.5f, 0.5f}, 0);
    }
    if (titleSprite && content) content->addChild(titleSprite);

    if (tree_) {
        mainTimeline = engine::TimelineLoader::loadTimeline(kTimelineFile);
        if (mainTimeline) {
            // The tree has to run the timeline for its frames to move the nodes; play then chooses
            // the range, here 0 to 40 in a loop.
            tree_->runAction(mainTimeline);
            mainTimeline->play(0, startFrameLimit, true);
        }
    }

    if (content) {
        btnStart01 = content->getChildByName("main_btn_start01");
        btnStart02 = content->getChildByName("main_btn_start02");
        btnStartDown = content->getChildByName("main_btn_start_down");
    }

    indexButton = createShippedSprite(kIndexButtonPicture);
    if (indexButton) {
        setPosAndAnchorPointAndTag(indexButton, {430, convertUIToOpenGLWithYValue(100)}, {0, 0}, 0);
        // Without the cover's tree the button still belongs on the cover.
        if (tree_)
            tree_->addChild(indexButton);
        else
            addChild(indexButton);
    }
}

void CoverScene::onEnter() {
    BaseScene::onEnter();
    initListener();
}

void CoverScene::onExit() {
    // Pairs with initListener in onEnter: the handlers capture this, so they are dropped when the
    // cover leaves the stage, and entering again registers one fresh set.
    touchListener.reset();
    keyListener.reset();
    BaseScene::onExit();
}

void CoverScene::initListener() {
    auto& dispatcher = engine::Director::instance().getEventDispatcher();
    auto* keys = engine::KeyListener::create();
    keys->onKeyReleased = [this](int code) { onKeyReleased(code); };
    keyListener = dispatcher.listenWithSceneGraphPriority(keys, this);

    auto* touches = engine::TouchListener::create();
    touches->onTouchBegan = [this](engine::Touch* touch) { return onTouchBegan(touch); };
    touches->onTouchEnded = [this](engine::Touch* touch) { onTouchEnded(touch); };
    touchListener = dispatcher.listenWithSceneGraphPriority(touches, this);
}

bool CoverScene::isBoxOpen() const {
    return infoLayer && (infoLayer->getIsInfo() || infoLayer->getIsSetting());
}

bool CoverScene::onTouchBegan(engine::Touch*) {
    // Declining a touch here also keeps it from onTouchEnded, where the buttons are tested.
    return !isBoxOpen();
}

// Called at the tap and again on each tick of the take-off, so the pressed look holds whatever
// visibility the timeline's frames set.
void CoverScene::showStartPressed() {
    if (btnStartDown) btnStartDown->setVisible(true);
    if (btnStart01) btnStart01->setVisible(false);
    if (btnStart02) btnStart02->setVisible(false);
}

void CoverScene::onTouchEnded(engine::Touch* touch) {
    const engine::Vec2& location = touch->getLocation();
    // The frame test accepts a tap only during the idle loop: frame 40 still passes, frame 41
    // already belongs to the take-off.
    if (isStartEnabled && mainTimeline && contains(btnStart01, location) &&
        mainTimeline->getCurrentFrame() <= startFrameLimit) {
        engine::log("click 'start'");
        if (isEffect) PLAY_EFFECT(clickSound);
        // The music drops to startBGMVolume (0.5) under the click and take-off sounds and returns
        // to full volume after kHalfVolumeSeconds.
        if (isBGM) {
            engine::AudioEngine::instance().setBackgroundMusicVolume(startBGMVolume);
            scheduleOnce([this](float dt) { dynamicSetBGMVolume(dt); }, kHalfVolumeSeconds,
                         "dynamicSetBGMVolume");
        }
        showStartPressed();
        // Cleared before the work starts, so a second tap is ignored and the index test further
        // down fails for this same touch.
        isStartEnabled = false;
        if (infoLayer) infoLayer->setIsTouchEnable(false);
        // Page 1 is built before the take-off plays, so it is ready when the ship has gone.
        // p1Scene holds it until then; a null result is dealt with in menuStartCallback.
        p1Scene = SceneRegistry::instance().create(kFirstPage);
        runShipStage2Action();
    }
    if (isStartEnabled && contains(indexButton, location)) {
        engine::log("click 'index'");
        isStartEnabled = false;
        if (isEffect) PLAY_EFFECT(kIndexSound);
        menuIndexCallback(nullptr);
    }
}

void CoverScene::runShipStage2Action() {
    if (mainTimeline) mainTimeline->play(kTakeOffFirstFrame, kTakeOffLastFrame, false);
    if (isEffect) PLAY_EFFECT(kTakeOffSound);
    // The end of the take-off is found by polling the current frame. The name given here is the
    // one listenShipAnimation uses to stop the polling.
    schedule([this](float dt) { listenShipAnimation(dt); }, "listenShipAnimation");
}

void CoverScene::listenShipAnimation(float) {
    showStartPressed();
    // True from frame 230 on: 229 > 229 fails, 230 > 229 passes. Without a timeline the first tick
    // counts as the end. Unscheduling comes first, so the page is opened once.
    if (!mainTimeline || mainTimeline->getCurrentFrame() > kTakeOffLastFrame - 1) {
        unschedule("listenShipAnimation");
        menuStartCallback(nullptr);
    }
}

void CoverScene::menuStartCallback(engine::MenuItem*) {
    if (isBoxOpen()) return;
    engine::log("do start");
    // Page 1 could not be built (the factory has logged why): the cover stays usable.
    if (!p1Scene) {
        returnToIdle();
        return;
    }
    // Page 1 was built before this line, so on the first start of a run its construction still saw
    // false.
    _isGoInP1 = true;
    engine::Director::instance().replaceScene(
        engine::TransitionCrossFade::create(kStartTransitionSeconds, p1Scene.get()));
}

// Reverses what the start tap switched: the timeline range, the three button pictures,
// isStartEnabled and the info layer's touches. Anything more that the tap disables has to be
// restored here too.
void CoverScene::returnToIdle() {
    if (mainTimeline) mainTimeline->play(0, startFrameLimit, true);
    if (btnStartDown) btnStartDown->setVisible(false);
    if (btnStart01) btnStart01->setVisible(true);
    if (btnStart02) btnStart02->setVisible(true);
    isStartEnabled = true;
    if (infoLayer) infoLayer->setIsTouchEnable(true);
}

void CoverScene::menuIndexCallback(engine::MenuItem*) {
    if (isBoxOpen()) return;
    engine::log("do index");
    // IndexScene::init removes all listeners from the dispatcher, so the cover stops reacting to
    // input as soon as the index scene is built, before the transition begins.
    engine::Scene* index = IndexScene::createScene();
    engine::Director::instance().replaceScene(engine::slideInFromTop(kIndexTransitionSeconds, index));
}

void CoverScene::dynamicSetBGMVolume(float) {
    engine::AudioEngine::instance().setBackgroundMusicVolume(1.0f);
}

void CoverScene::resetIsReadyEndParam(float) {
    isReadyEnd = false;
}

// The first press arms isReadyEnd, and a timer disarms it after kBackKeyWindowSeconds. With the
// first press at 0 s, a second at 2.9 s quits, while one at 3.1 s only arms it again and shows a
// new notice.
void CoverScene::onKeyReleased(int keyCode) {
    if (keyCode != engine::KeyCode::Back) return;
    if (isReadyEnd) {
        engine::Director::instance().end();
    } else {
        isReadyEnd = true;
        if (CustomToast* toast = CustomToast::create()) {
            toast->setToastMsg(backKeyNotice(langSuffix));
            addChild(toast, kToastZ);
            toast->show();
        }
    }
    scheduleOnce([this](float dt) { resetIsReadyEndParam(dt); }, kBackKeyWindowSeconds,
                 "resetIsReadyEndParam");
}

void CoverScene::update(float) {
    if (!infoLayer || !infoLayer->getIsLanguageChanged()) return;
    // The flag is cleared first, so one change leads to one exchange. Refreshing langSuffix also
    // puts the next back-key notice in the new language.
    infoLayer->setIsLanguageChanged(false);
    langSuffix = AppConfig::getInstance()->getLanguageStringValue();
    swapShippedPicture(titleSprite, titlePictureFor(langSuffix));
}
