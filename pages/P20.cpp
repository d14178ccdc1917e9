/*
 * Builds a page with a row of picture cards that taps uncover one after another. loadRes makes the
 * cards as menu items tagged 1 to 3 and hides the later ones by opacity alone, so they stay in the
 * menu. menuCallback reads the tag, fades in the following card through card and itemShowAction,
 * and then plays the explanation sound. Opacity is the sole record of progress here: 255 means
 * shown.
 */
#include "pages/P20.h"

#include "app/ResourceHelpers.h"
#include "engine/actions/ColorActions.h"
#include "engine/core/Scene.h"
#include "engine/platform/AudioEngine.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"
#include "frame/GuideHook.h"

namespace {

constexpr const char* kFolder = "Images/Scenes/p20/";
constexpr float kCardStep = 332;  // from one card's left edge to the next
constexpr float kCardX = 28, kCardY = 270;

ContentPageSpec p20Spec() {
    ContentPageSpec spec;
    spec.number = 20;
    spec.textPages = {"%sHB_20%s.png"};
    return spec;
}

}  // namespace

engine::Scene* P20::createScene() {
    return engine::createSceneWith<P20>();
}

P20* P20::create() {
    return engine::createAutoreleased<P20>();
}

P20::P20() : ContentPage(p20Spec()), mainMusic(kMainMusic), explanationSound("Sound/wordexplain.mp3") {}

bool P20::init() {
    if (!ContentPage::init()) return false;
    loadRes();
    initGUI();
    initHBView();
    startFadeIn();
    loadSound();
    scheduleUpdate();
    runGuideHook(this, [this] { setGuideLayer(); });
    return true;
}

void P20::loadRes() {
    createBGWithFile(localized("%sp20_bg%s.png", kFolder));
    cardMenu = engine::Menu::create();
    if (!cardMenu) return;
    cardMenu->setPosition(0, 0);
    addChild(cardMenu);
    for (int n = 1; n <= kCards; ++n) {
        engine::Sprite* picture =
            CREATE_SPRITE(TextObject::createWithFormat("%sp20_%d%s.png", kFolder, n, langSuffix.c_str()));
        auto* item = engine::MenuItemSprite::create(
            picture, nullptr, nullptr, [this](engine::MenuItem* sender) { menuCallback(sender); });
        if (!item) continue;
        // The place comes from n, so a card that could not be made leaves a gap and the others
        // keep theirs: left edges at 28, 360 and 692.
        item->setPosition((n - 1) * kCardStep + kCardX, kCardY);
        item->setAnchorPoint({0, 0});
        item->setTag(n);
        if (n > 1) item->setOpacity(0);
        cardMenu->addItem(item);
    }
}

void P20::loadSound() {
    engine::AudioEngine::instance().preloadEffect(GET_FULL_PATH_FILE(explanationSound));
    ContentPage::loadSound();
}

void P20::setGuideLayer() {
    showGuideLayer(this, 20, langSuffix);
}

// Null when the menu or that card could not be made; itemShowAction accepts null.
engine::Node* P20::card(int tag) const {
    return cardMenu ? cardMenu->getChildByTag(tag) : nullptr;
}

void P20::itemShowAction(engine::Node* node) {
    if (!node || node->getOpacity() == 255) return;
    node->runAction(engine::FadeIn::create(0.5));
}

// A break leads on to the sound, a return skips it: a tap on card 1 still sounds when card 2 is
// already visible, while a tap on card 2 in mid-fade or on card 3 is silent.
void P20::menuCallback(engine::MenuItem* sender) {
    if (!sender) return;
    switch (sender->getTag()) {
        case 1:
            itemShowAction(card(2));
            break;
        case 2: {
            // Hidden cards take taps too: card 3 waits until card 2 is fully shown.
            engine::Node* second = card(2);
            if (!second || second->getOpacity() != 255) return;
            itemShowAction(card(3));
            break;
        }
        default:
            return;
    }
    if (isEffect)
        engine::AudioEngine::instance().playEffect(GET_FULL_PATH_FILE(explanationSound), false, 1.0f, 0.0f,
                                                   1.0f);
}
