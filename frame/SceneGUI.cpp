/*
 * Builds a bar of three menu buttons and turns a press into a scene change. init() loads the
 * sprite sheet and the screen size before loadRes() places the buttons by that size, and
 * loadSound() preloads the effects. The tag given to each button is what menuCallback() later
 * switches on, so the three share one callback. The fade-in also acts as a lock, because
 * menuCallback() reads the menu's opacity. Target numbers come from preSceneTag and nextSceneTag,
 * which have to be set before a press, while the index button has a fixed target.
 */
#include "frame/SceneGUI.h"

#include "app/AppConfig.h"
#include "app/ResourceHelpers.h"
#include "engine/actions/Action.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/Transition.h"
#include "engine/render/AnimationCache.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"
#include "frame/SceneRegistry.h"

namespace {

constexpr double kTransitionSeconds = 0.5;
constexpr uint8_t kPressedOpacity = 122;
constexpr engine::Color3B kPressedTint{122, 122, 122};
constexpr const char* kCommonImages = "Images/Scenes/CommonImages/";

// Returns null when the normal picture is missing, so callers check the result before placing the
// button. A missing pressed picture is passed on as null.
engine::MenuItemSprite* makeItem(engine::Sprite* normal, engine::Sprite* pressed, int tag,
                                 const engine::MenuItem::Callback& callback) {
    if (!normal) return nullptr;
    auto* item = engine::MenuItemSprite::create(normal, pressed, callback);
    if (item) item->setTag(tag);
    return item;
}

}  // namespace

SceneGUI* SceneGUI::create() {
    return engine::createAutoreleased<SceneGUI>();
}

engine::Scene* SceneGUI::createSceneByIndex(SceneIndex index) {
    return SceneRegistry::instance().create(index);
}

SceneGUI::SceneGUI()
    : prevSound("Sound/PagePrv.mp3"),
      nextSound("Sound/PageNext.mp3"),
      indexSound("Sound/IndexSceneButton.mp3") {}

SceneGUI::~SceneGUI() {
    // The path is still empty when the base init() failed, and then no sheet was added that would
    // need removing.
    if (!sheetPath_.empty()) engine::SpriteFrameCache::instance().removeSpriteFramesFromFile(sheetPath_);
}

bool SceneGUI::init() {
    if (!engine::Layer::init()) return false;
    sheetPath_ = GET_FULL_PATH_FILE(kSheet);
    engine::SpriteFrameCache::instance().addSpriteFramesWithFile(sheetPath_);
    // Must be set before loadRes(), which computes the next and index positions from it.
    visibleSize = AppConfig::getInstance()->getVisiableSize();
    isSceneChanging = false;
    loadRes();
    loadSound();
    return true;
}

void SceneGUI::loadRes() {
    auto callback = [this](engine::MenuItem* sender) { menuCallback(sender); };

    // Two sprites of one picture, because the pressed look is made by dimming the second sprite
    // alone.
    engine::Sprite* preNormal = engine::Sprite::create(SHIPPED_ASSET_PATH("Images/common_Btn_L.png"));
    engine::Sprite* prePressed = engine::Sprite::create(SHIPPED_ASSET_PATH("Images/common_Btn_L.png"));
    if (prePressed) prePressed->setOpacity(kPressedOpacity);
    preItem = makeItem(preNormal, prePressed, kPreviousTag, callback);
    if (preItem) {
        preItem->setAnchorPoint({0, 0});
        preItem->setPosition(0, 0);
    }

    engine::Sprite* nextNormal =
        CREATE_SPRITE(TextObject::createWithFormat("%scommon_Btn_R.png", kCommonImages));
    engine::Sprite* nextPressed =
        CREATE_SPRITE(TextObject::createWithFormat("%scommon_Btn_R.png", kCommonImages));
    if (nextPressed) nextPressed->setOpacity(kPressedOpacity);
    nextItem = makeItem(nextNormal, nextPressed, kNextTag, callback);
    if (nextItem) {
        nextItem->setAnchorPoint({0, 0});
        // With the anchor at the bottom-left corner, x is the screen width less the button's own:
        // 1024 wide and a button of 100 gives 924.
        nextItem->setPosition(visibleSize.width - nextItem->getContentSize().width, 0);
    }

    engine::Sprite* indexNormal =
        CREATE_SPRITE(TextObject::createWithFormat("%scommon_Index_Button.png", kCommonImages));
    engine::Sprite* indexPressed =
        CREATE_SPRITE(TextObject::createWithFormat("%scommon_Index_Button.png", kCommonImages));
    if (indexPressed) indexPressed->setColor(kPressedTint);
    indexItem = makeItem(indexNormal, indexPressed, kIndexTag, callback);
    // Half the button's height below the top edge puts its upper side on the edge: 768 high and a
    // button of 80 gives y = 728.
    if (indexItem)
        indexItem->setPosition(visibleSize.width * 0.5f,
                               visibleSize.height - indexItem->getContentSize().height * 0.5f);

    menu = engine::Menu::create({indexItem, nextItem, preItem});
    menu->setPosition(0, 0);
    menu->setAnchorPoint({0, 0});
    addChild(menu, 5);
}

void SceneGUI::loadSound() {
    PRELOAD_EFFECT(indexSound);
    PRELOAD_EFFECT(nextSound);
    PRELOAD_EFFECT(prevSound);
}

void SceneGUI::runFadeInAction(engine::Action* action) {
    if (!menu || !action) return;
    menu->setCascadeColorEnabled(true);
    menu->setOpacity(0);
    // Runs a clone, so the caller can run the same action object on other nodes too. Until it
    // lifts the opacity from 0 past kReadyOpacity, menuCallback() drops presses.
    menu->runAction(action->clone());
}

void SceneGUI::menuCallback(engine::MenuItem* sender) {
    // An opacity of 199 is still refused and 200 is accepted.
    if (!menu || menu->getOpacity() <= kReadyOpacity || !sender) return;
    int tag = sender->getTag();
    isSceneChanging = true;
    // Purges from user to used: animations refer to frames, and frames refer to textures. All of
    // it happens before the target scene is built, so the purge cannot drop what the new scene has
    // just loaded.
    engine::AnimationCache::resetInstance();
    engine::SpriteFrameCache::instance().removeUnusedSpriteFrames();
    engine::TextureCache::instance().removeUnusedTextures();
    unscheduleAllCallbacks();
    // A button whose picture failed to load is null here and is skipped.
    for (engine::MenuItemSprite* item : {preItem, nextItem, indexItem})
        if (item) item->setVisible(false);

    engine::Scene* scene = nullptr;
    engine::Scene* transition = nullptr;
    switch (tag) {
        case kPreviousTag:
            engine::log("PRE_BUTTON");
            if (isEffect) PLAY_EFFECT(prevSound);
            // The factory gives null for a number nothing builds; transition then stays null and
            // replaceScene() is not reached.
            scene = createSceneByIndex(preSceneTag);
            if (scene) transition = engine::slideInFromLeft(kTransitionSeconds, scene);
            break;
        case kNextTag:
            engine::log("NEXT_BUTTON");
            if (isEffect) PLAY_EFFECT(nextSound);
            scene = createSceneByIndex(nextSceneTag);
            if (scene) transition = engine::slideInFromRight(kTransitionSeconds, scene);
            break;
        case kIndexTag:
            engine::log("INDEX_BUTTON");
            if (isEffect) PLAY_EFFECT(indexSound);
            scene = createSceneByIndex(SCENE_INDEX_MAP);
            if (scene) transition = engine::moveInFromTop(kTransitionSeconds, scene);
            break;
        default:
            return;
    }
    if (transition) engine::Director::instance().replaceScene(transition);
}
