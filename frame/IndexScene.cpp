/*
 * Shows a map wider than the screen and flies a ship to the stop that is tapped. menuIndexCallback
 * records the stop in targetTag, sets isLaunch and starts the flight; on landing flyActonDone
 * opens the scene, or for a group leaves its sub-menu open, whose buttons lead to sceneChange.
 * init sends the ship to the recorded page by the same flight with isLaunch false, so that landing
 * opens nothing. Stops, twinkles and sub-menu boxes are children of the map and scroll with it;
 * the ship is not and has to be shifted separately.
 */
#include "frame/IndexScene.h"

#include "app/AppConfig.h"
#include "app/ResourceHelpers.h"
#include "engine/actions/ColorActions.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/TransformActions.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/Transition.h"
#include "engine/input/KeyListener.h"
#include "engine/input/TouchListener.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/SettingsStore.h"
#include "engine/render/TextureCache.h"
#include "engine/timeline/TimelineLoader.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"
#include "frame/AssetName.h"
#include "frame/CoverScene.h"
#include "frame/SceneGUI.h"
#include "frame/SceneIndex.h"
#include "frame/ShippedPicture.h"

namespace {

constexpr int kLastPage = SCENE_PAGE_LAST;
constexpr int kMenuZ = 2, kTwinkleZ = 3, kShipZ = 10;
constexpr float kSubmenuPadding = 10;
// Any negative index would do: twinkleAnimation returns at once for it.
constexpr int kNoTwinkle = -1;

struct Twinkle {
    const char* picture;
    engine::Vec2 position;
};

// A stop refers to its twinkle by the position in this table, so the order matters: the stop of
// page 8 holds index 2, the entry at (33, 410). Inserting an entry shifts the ones after it.
constexpr Twinkle kTwinkles[] = {
    {"%smap_0Light_large.png", {145, 335}},   {"%smap_0Light_basics.png", {59, 699}},
    {"%smap_0Light_basics.png", {33, 410}},   {"%smap_0Light_basics.png", {139, 637}},
    {"%smap_0Light_basics.png", {228, 472}},  {"%smap_0Light_basics.png", {295, 420}},
    {"%smap_0Light_basics.png", {355, 323}},  {"%smap_0Light_basics.png", {592, 247}},
    {"%smap_0Light_basics.png", {770, 455}},  {"%smap_0Light_basics.png", {911, 517}},
    {"%smap_0Light_basics.png", {1041, 465}}, {"%smap_0Light_large.png", {1182, 589}},
    {"%smap_15Light.png", {1427, 488}},       {"%smap_0Light_large.png", {1488, 241}},
};

struct Submenu {
    const char* box;  // formatted with the folder and the suffix (the last box has no suffix)
    int boxTag;
    engine::Vec2 position;
    const char* button;  // "%smap_2Btn_" + number + ("" or "on") + "%s.png"
    int firstPage, pages;
};

// Stops name a box by its place here plus one, 0 meaning none. The page ranges that follow from
// firstPage and pages (2 to 6, 17 to 21, 23 to 26) are repeated in isSubmenuPage and
// getPageIndexFromUserDefault and must be changed together.
constexpr Submenu kSubmenus[] = {
    {"%smap_2Btn_0box%s.png", 100, {110, 182}, "map_2Btn_", 2, 5},
    {"%smap_14Btn_0box%s.png", 101, {1072, 650}, "map_14Btn_", 17, 5},
    {"%smap_16Btn_0box.png", 102, {1400, 340}, "map_16Btn_", 23, 4},
};

bool isGroup(int tag) {
    return tag >= IndexScene::kGroupFirst && tag <= IndexScene::kGroupLast;
}

// Page 22 is left out because it has a stop of its own on the map.
bool isSubmenuPage(int tag) {
    return (tag >= 2 && tag <= 6) || (tag >= 17 && tag <= 21) || (tag >= 23 && tag <= 26);
}

}  // namespace

// Each row holds the tag, the position on the map, the size of the touch area, the twinkle's index
// and the sub-menu's number. The cover and the last page have no size because their light pictures
// serve as touch areas. Positions are in map coordinates, so they are valid on screen only while
// the map is not scrolled.
const std::vector<IndexScene::Stop>& IndexScene::stops() {
    static const std::vector<Stop> table = {
        {kGroupFirst, {148, 365}, {111, 116}, 0, 1},
        {kCoverTag, {288, 90}, {}, kNoTwinkle, 0},
        {8, {30, 410}, {50, 50}, 2, 0},
        {7, {150, 700}, {200, 45}, 1, 0},
        {9, {170, 625}, {90, 60}, 3, 0},
        {10, {250, 500}, {100, 75}, 4, 0},
        {11, {315, 393}, {87, 78}, 5, 0},
        {12, {370, 298}, {77, 75}, 6, 0},
        {13, {585, 175}, {150, 180}, 7, 0},
        {14, {780, 365}, {145, 225}, 8, 0},
        {15, {915, 595}, {128, 179}, 9, 0},
        {16, {1060, 420}, {115, 110}, 10, 0},
        {kGroupMiddle, {1280, 588}, {240, 55}, 11, 2},
        {22, {1425, 480}, {120, 75}, 12, 0},
        {kGroupLast, {1420, 237}, {185, 35}, 13, 3},
        {kLastPage, {1350, 60}, {}, kNoTwinkle, 0},
    };
    return table;
}

// The cover has two numbers, the recorded one and the tag used on the map; both find the same row.
// Pages inside a sub-menu have no row, so a recorded page has to be turned into its group's tag
// first.
std::optional<IndexScene::Stop> IndexScene::stopForTag(int tag) {
    if (tag == SCENE_COVER_RECORD) tag = kCoverTag;
    for (const Stop& stop : stops())
        if (stop.tag == tag) return stop;
    return std::nullopt;
}

engine::Scene* IndexScene::createScene() {
    return engine::createSceneWith<IndexScene>();
}

IndexScene* IndexScene::create() {
    return engine::createAutoreleased<IndexScene>();
}

IndexScene::IndexScene() : shipEndFrame(40) {}

bool IndexScene::init() {
    if (!BaseScene::init()) return false;
    engine::AudioEngine::instance().stopBackgroundMusic(false);
    // Must come before initListener and the menus made in loadRes, since it would remove their
    // listeners as well.
    engine::Director::instance().getEventDispatcher().removeAllEventListeners();
    initListener();
    loadSound();
    loadRes();
    // loadRes returns early without the map picture, and the steps below all need it as parent or
    // for its position.
    if (!mapBg) return false;
    isFlying = false;
    isLaunch = false;
    // Needs the map as parent, and has to be done before setShipByTag, which may open one of the
    // boxes.
    submenuSetting();
    getPageIndexFromUserDefault();

    // Stops before 16, the cover and the first group lie towards the left end of the map; for the
    // others the right end is shown. With a map 2000 wide and 1280 visible, x becomes -720. The
    // position has to be set before the flight starts, because the ship's target is corrected by
    // it.
    if (targetTag < 16 || targetTag == SCENE_COVER_RECORD || targetTag == kGroupFirst) {
        mapBg->setPosition(0, 0);
    } else {
        float visibleWidth = AppConfig::getInstance()->getVisiableSize().width;
        mapBg->setPosition(-(mapBg->getContentSize().width - visibleWidth), 0);
    }
    setShipByTag(targetTag);
    return true;
}

void IndexScene::initListener() {
    auto& dispatcher = engine::Director::instance().getEventDispatcher();
    auto* touches = engine::TouchListener::create();
    touches->onTouchBegan = [this](engine::Touch* t) { return onTouchBegan(t); };
    touches->onTouchMoved = [this](engine::Touch* t) { onTouchMoved(t); };
    touches->onTouchEnded = [this](engine::Touch* t) { onTouchEnded(t); };
    touchListener_ = dispatcher.listenWithSceneGraphPriority(touches, this);
    auto* keys = engine::KeyListener::create();
    keys->onKeyReleased = [this](int code) { onKeyReleased(code); };
    keyListener_ = dispatcher.listenWithSceneGraphPriority(keys, this);
}

void IndexScene::loadSound() {
    // The next content page restarts the main music.
    BaseScene::_mBGMType = 4;
    engine::AudioEngine::instance().preloadEffect(GET_FULL_PATH_FILE(kShipSound));
}

void IndexScene::loadRes() {
    engine::log("IndexScene::loadRes");
    mapBg = createShippedSprite(formatAssetName("%smap_bg%s.png", {kFolder, langSuffix}));
    if (!mapBg) return;
    mapBg->setAnchorPoint({0, 0});

    startLight = createShippedSprite(formatAssetName("%smap_1Light.png", {kFolder}));
    if (startLight) {
        // Both lights start invisible, yet they serve as menu images and so still mark where a tap
        // counts; menuIndexCallback lights the one that was tapped.
        startLight->setOpacity(0);
        startLight->setTag(kCoverTag);
    }
    endLight = createShippedSprite(formatAssetName("%smap_17Light.png", {kFolder}));
    if (endLight) endLight->setOpacity(0);

    // The touch areas show part of a transparent picture; without it they still take touches.
    std::string blankName = formatAssetName("%sblankImg.png", {kFolder});
    engine::Texture* blank = engine::TextureCache::instance().getTextureForKey(blankName);
    if (!blank) {
        blank = shippedTexture(blankName);
        if (blank) engine::TextureCache::instance().addTexture(blank, blankName);
    }

    auto callback = [this](engine::MenuItem* sender) { menuIndexCallback(sender); };
    std::vector<engine::MenuItem*> items;
    for (const Stop& stop : stops()) {
        engine::Node* image = nullptr;
        if (stop.tag == kCoverTag) {
            image = startLight;
        } else if (stop.tag == kLastPage) {
            image = endLight;
        } else {
            engine::Rect area({0, 0}, stop.size);
            engine::Sprite* touchArea =
                blank ? engine::Sprite::createWithTexture(blank, area) : engine::Sprite::create();
            // Sets the size explicitly, so an empty sprite made without the blank picture also
            // covers the stop's area.
            if (touchArea) touchArea->setContentSize(stop.size);
            image = touchArea;
        }
        // Without its light picture the cover's or the last page's stop is left out of the menu
        // and cannot be tapped.
        if (!image) continue;
        engine::MenuItemSprite* item = engine::MenuItemSprite::create(image, nullptr, callback);
        if (!item) continue;
        // The tag is the only link from the item back to its row: menuIndexCallback looks the stop
        // up by it.
        item->setTag(stop.tag);
        item->setPosition(stop.position);
        items.push_back(item);
    }
    mapMenu = engine::Menu::createWithArray(items);
    mapMenu->setTag(kMapMenuTag);
    mapMenu->setPosition(0, 0);
    mapBg->addChild(mapMenu, kMenuZ);

    if (engine::Node* shipTree = engine::TimelineLoader::loadNodeTree(kShipFile)) {
        // The ship's tree is added to the scene and not to the map, so the ship keeps screen
        // coordinates. That is why doFlyActionWithSpaceship and onTouchMoved take the map's scroll
        // into account.
        addChild(shipTree, kShipZ);
        ship = shipTree->getChildByTag(kShipTimelineTag);
        if (ship)
            ship->setTag(kShipTag);
        else
            engine::logWarning("%s: no ship node with tag %d", kShipFile, kShipTimelineTag);
        shipTimeline = engine::TimelineLoader::loadTimeline(kShipFile);
        // Attached here but not yet played; each flight starts it.
        if (shipTimeline) shipTree->runAction(shipTimeline);
    }

    initTwinkles();
    addChild(mapBg);
}

void IndexScene::initTwinkles() {
    for (const Twinkle& twinkle : kTwinkles) {
        engine::Sprite* sprite = createShippedSprite(formatAssetName(twinkle.picture, {kFolder}));
        // An empty sprite keeps the numbering when a picture is missing.
        if (!sprite) sprite = engine::Sprite::create();
        sprite->setOpacity(0);
        sprite->setPosition(twinkle.position);
        mapBg->addChild(sprite, kTwinkleZ);
        // Pushed in table order, so an index into twinkles equals the index into kTwinkles.
        twinkles.pushBack(sprite);
    }
}

void IndexScene::submenuSetting() {
    auto callback = [this](engine::MenuItem* sender) { sceneChange(sender); };
    for (size_t i = 0; i < std::size(kSubmenus); ++i) {
        const Submenu& group = kSubmenus[i];
        engine::Sprite* box = createShippedSprite(formatAssetName(group.box, {kFolder, langSuffix}));
        if (!box) continue;
        box->setTag(group.boxTag);
        std::vector<engine::MenuItem*> buttons;
        for (int n = 1; n <= group.pages; ++n) {
            // The stem keeps its first placeholder for the folder, and the endings add one for the
            // suffix: the first button of the first box becomes the folder, "map_2Btn_1", the
            // suffix and ".png".
            std::string stem = std::string("%s") + group.button + std::to_string(n);
            engine::Sprite* normal =
                createShippedSprite(formatAssetName(stem + "%s.png", {kFolder, langSuffix}));
            engine::Sprite* pressed =
                createShippedSprite(formatAssetName(stem + "on%s.png", {kFolder, langSuffix}));
            // A button without its normal picture is skipped, but tags are counted from n, so the
            // remaining buttons still open the right pages.
            if (!normal) continue;
            engine::MenuItemSprite* button = engine::MenuItemSprite::create(normal, pressed, callback);
            if (!button) continue;
            // The tag is the page number: in the third box, n = 4 gives 23 + 4 - 1 = 26.
            button->setTag(group.firstPage + n - 1);
            buttons.push_back(button);
        }
        engine::Menu* menu = engine::Menu::createWithArray(buttons);
        menu->alignItemsVerticallyWithPadding(kSubmenuPadding);
        const engine::Size& size = box->getContentSize();
        menu->setPosition(size.width / 2, size.height / 2);
        box->addChild(menu);
        box->setPosition(group.position);
        mapBg->addChild(box, kMenuZ);
        // Boxes stay hidden until submenuControll shows them.
        box->setVisible(false);
        submenuBoxes[i] = box;
        submenus[i] = menu;
    }
}

// Turns the recorded page into a tag that has a stop: page 4 lies in the first sub-menu and
// becomes kGroupFirst, while 22 stays as it is.
void IndexScene::getPageIndexFromUserDefault() {
    int page = AppConfig::getInstance()->settings->getInt(AppConfig::KEY_PAGE_INDEX);
    if (page >= 2 && page <= 6)
        targetTag = kGroupFirst;
    else if (page >= 17 && page <= 21)
        targetTag = kGroupMiddle;
    else if (page >= 23 && page <= 26)
        targetTag = kGroupLast;
    else
        targetTag = page;
}

void IndexScene::setShipByTag(int tag) {
    std::optional<Stop> stop = stopForTag(tag);
    // A number without a stop leaves the ship where it is and the map ready for taps.
    if (!stop) return;
    if (stop->submenu) submenuControll(stop->submenu);
    doFlyActionWithSpaceship(stop->position);
}

// 0 hides all boxes, 1 to 3 shows the box one place lower in the array. Other numbers, and boxes
// that failed to load, are ignored.
void IndexScene::submenuControll(int which) {
    if (which == 0) {
        for (engine::Sprite* box : submenuBoxes)
            if (box) box->setVisible(false);
    } else if (which >= 1 && which <= 3 && submenuBoxes[which - 1]) {
        submenuBoxes[which - 1]->setVisible(true);
    }
}

void IndexScene::stopTwinkles() {
    for (engine::Sprite* twinkle : twinkles) {
        if (!twinkle->isRunning()) continue;
        twinkle->stopAllActions();
        // A blink can be stopped at any brightness, so the opacity has to be reset or the twinkle
        // would stay visible.
        twinkle->setOpacity(0);
    }
}

void IndexScene::twinkleAnimation(int index) {
    // An index out of range returns before anything is stopped, so the current blink goes on.
    if (index < 0 || static_cast<size_t>(index) >= twinkles.size()) return;
    for (size_t i = 0; i < twinkles.size(); ++i) {
        engine::Sprite* twinkle = twinkles[i];
        if (static_cast<int>(i) == index || !twinkle->isRunning()) continue;
        twinkle->stopAllActions();
        twinkle->setOpacity(0);
    }
    engine::Sprite* twinkle = twinkles[static_cast<size_t>(index)];
    twinkle->stopAllActions();  // a second tap on the same stop does not stack blinks
    // One blink takes 1.2 s. It rises from invisible only the first time; afterwards it swings
    // between 50 and 255, so the chosen stop stays marked until another is picked.
    twinkle->runAction(engine::RepeatForever::create(
        engine::Sequence::create({engine::FadeTo::create(0.5, 255), engine::FadeTo::create(0.7, 50)})));
}

void IndexScene::doFlyActionWithSpaceship(engine::Vec2 point) {
    // Converts map coordinates into the ship's screen coordinates: with the map at -720, the stop
    // of page 22 at x 1425 becomes 705.
    if (mapBg && mapBg->getPositionX() < 0) point.x += mapBg->getPositionX();
    if (shipTimeline) shipTimeline->play(0, shipEndFrame, true);
    if (ship) {
        // Also drops the arrival call of an earlier flight, so an abandoned flight cannot report a
        // landing.
        ship->stopAllActions();
        // Movement and scaling run side by side: the ship goes to full size in the first second
        // and to half size in the next. The arrival pause starts when the longer of the two is
        // over.
        auto* flight = engine::Spawn::create(
            {engine::EaseInOut::create(engine::MoveTo::create(kFlightSeconds, point), 3.0f),
             engine::Sequence::create(
                 {engine::ScaleTo::create(1.0, 1.0f), engine::ScaleTo::create(1.0, 0.5f)})});
        ship->runAction(engine::Sequence::create({flight, engine::DelayTime::create(kArrivalPauseSeconds),
                                                  engine::CallFunc::create([this] { flyActonDone(); })}));
    }
    isFlying = true;
    // Disabling the menu is not enough on its own, because onTouchEnded enables it again after a
    // touch during the flight; the isFlying test in menuIndexCallback still holds taps back then.
    if (mapMenu) mapMenu->setEnabled(false);
    if (isEffect)
        engine::AudioEngine::instance().playEffect(GET_FULL_PATH_FILE(kShipSound), false, 1.0f, 0.0f, 1.0f);
    // Without a ship the flight still ends on time, so the stop opens.
    if (!ship)
        scheduleOnce([this](float) { flyActonDone(); },
                     static_cast<float>(kFlightSeconds + kArrivalPauseSeconds), "flyActonDone");
}

// Runs once per completed flight, called by the ship's action or, without a ship, by the timer. It
// reads isLaunch to tell a tapped stop from the flight made in init.
void IndexScene::flyActonDone() {
    isFlying = false;
    if (mapMenu) mapMenu->setEnabled(true);
    if (isLaunch) lunchSceneByTag(targetTag);
    // Reset only on landing; during the flight it records that the tapped stop has opened a
    // sub-menu. The next tap on a plain stop therefore finds it false and closes the boxes.
    isSubmenuOpen = false;
    if (shipTimeline) shipTimeline->gotoFrameAndPause(0);
}

void IndexScene::menuIndexCallback(engine::MenuItem* sender) {
    if (isFlying || !sender) return;
    // Both lights go out first, so at most the one tapped now is lit.
    if (startLight) startLight->setOpacity(0);
    if (endLight) endLight->setOpacity(0);
    std::optional<Stop> stop = stopForTag(sender->getTag());
    if (!stop) return;
    if (stop->tag == kCoverTag || stop->tag == kLastPage) {
        engine::Sprite* light = stop->tag == kCoverTag ? startLight : endLight;
        if (light) light->setOpacity(255);
        stopTwinkles();
    } else if (stop->submenu) {
        submenuControll(stop->submenu);
        twinkleAnimation(stop->twinkle);
        isSubmenuOpen = true;
    } else {
        twinkleAnimation(stop->twinkle);
    }
    // For a group the flag has just been set, which keeps the box opened above from being closed
    // again.
    if (!isSubmenuOpen) submenuControll(0);
    doFlyActionWithSpaceship(stop->position);
    // Setting these after starting the flight is in time, since the landing comes from a later
    // action or timer and not from within that call.
    targetTag = stop->tag;
    isLaunch = true;
}

void IndexScene::lunchSceneByTag(int tag) {
    // Cleared whatever the tag, so one tap opens at most one scene.
    isLaunch = false;
    if (isGroup(tag)) return;  // the group's sub-menu stays open
    engine::Scene* scene = nullptr;
    if (tag == kCoverTag)
        scene = CoverScene::createScene();
    else if ((tag >= 7 && tag <= 16) || tag == 22 || tag == kLastPage)
        scene = SceneGUI::createSceneByIndex(SceneIndex(tag));
    // A tag without a scene, or a page that could not be built, leaves the map on screen and ready
    // for another tap.
    if (scene)
        engine::Director::instance().replaceScene(engine::moveInFromBottom(kOpenTransitionSeconds, scene));
}

void IndexScene::sceneChange(engine::MenuItem* sender) {
    // isFlying is not tested here, so a page can be chosen while the ship is still on its way to
    // the group; the landing itself opens nothing for a group.
    if (!sender || !isSubmenuPage(sender->getTag())) return;
    if (engine::Scene* scene = SceneGUI::createSceneByIndex(SceneIndex(sender->getTag())))
        GOTO_SCENE(engine::moveInFromBottom(kOpenTransitionSeconds, scene));
}

bool IndexScene::onTouchBegan(engine::Touch*) {
    // Only touches that no menu has claimed reach here.
    submenuControll(0);
    // Claiming the touch is what brings its moves and its end to this scene, and so makes dragging
    // possible.
    return true;
}

void IndexScene::onTouchMoved(engine::Touch* touch) {
    if (!mapBg) return;
    // Keeps the stops from reacting during a drag; onTouchEnded enables them again.
    if (mapMenu) mapMenu->setEnabled(false);
    float x = mapBg->getPositionX();
    // The map's x when its right edge meets the right edge of a screen kDragScreenWidth wide.
    // Dragging keeps x between this value and 0.
    float leftmost = -(mapBg->getContentSize().width - kDragScreenWidth);
    if (x < leftmost) return;
    // Each move event shifts the map by one fixed step, however far the finger went. The direction
    // comes from where the touch began, so turning back takes effect only after passing that
    // point.
    float step = touch->getLocation().x < touch->getStartLocation().x ? -kDragStep : kDragStep;
    float next = x + step;
    // A step that would leave the range is dropped, not shortened, so the map can stop just short
    // of its edge.
    if (next < leftmost || next > 0) return;
    mapBg->setPositionX(next);
    // The ship is not a child of the map, so it takes the same step to stay over its stop.
    if (ship) ship->setPositionX(ship->getPositionX() + step);
}

void IndexScene::onTouchEnded(engine::Touch*) {
    if (mapMenu && !mapMenu->isEnabled()) mapMenu->setEnabled(true);
}

void IndexScene::onKeyReleased(int keyCode) {
    if (keyCode != engine::KeyCode::Back) return;
    // A flight still under way must not open its stop over the cover once it lands.
    isLaunch = false;
    // CoverScene::init clears the dispatcher while the cover is being built, so the map receives
    // no more touches or keys during the transition.
    engine::Director::instance().replaceScene(
        engine::slideInFromBottom(kBackTransitionSeconds, CoverScene::createScene()));
}
