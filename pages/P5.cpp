/*
 * Lets the reader drag two Moons, each of which moves a shadow in the view beside it. A touch on a
 * Moon sets its hold flag; each move stores the finger's place, customRevolution turns it into a
 * spot for the held Moon, and the shadow's place is then worked out from the Moon's new height.
 * Lifting the finger clears the flags and leaves everything where it stands. The per-frame update
 * takes no part in the dragging.
 */
#include "pages/P5.h"

#include <algorithm>
#include <optional>

#include "app/ResourceHelpers.h"
#include "engine/core/Scene.h"
#include "engine/input/Touch.h"
#include "engine/render/TextureCache.h"
#include "frame/AssetName.h"
#include "frame/GuideHook.h"
#include "frame/Orbit.h"

namespace {

constexpr int kPageNumber = 5;

ContentPageSpec p5Spec() {
    ContentPageSpec spec;
    spec.number = kPageNumber;
    spec.touchPriority = PageTouches::kSceneGraphPriority;
    spec.textPages = {"%sHB_5%s.png"};
    spec.effects = {P5::kMoonSound};
    return spec;
}

}  // namespace

engine::Vec2 P5::shadowAPosition(double moonY) {
    // A Moon at 595 puts the shadow at x 882. Over the Moon's range of 530 to 660 it slides from
    // 1077 to 687, moving left as the Moon rises.
    return {static_cast<float>(882 - 3 * (moonY - 595)), 595};
}

engine::Vec2 P5::shadowBPosition(double moonY) {
    // Runs the other way from A: as the Moon rises from 290 to 420 the shadow slides right, from
    // 719.5 to 1044.5.
    return {static_cast<float>(882 + 2.5 * (moonY - 355)), 355};
}

engine::Scene* P5::createScene() {
    return engine::createSceneWith<P5>();
}

P5* P5::create() {
    return engine::createAutoreleased<P5>();
}

P5::P5() : ContentPage(p5Spec()), mainMusic(kMainMusic), moonSound(kMoonSound) {}

bool P5::init() {
    if (!ContentPage::init()) return false;
    // Drops cached textures that nothing uses any more before this page loads its own.
    engine::TextureCache::instance().removeUnusedTextures();
    isMoonAHeld = isMoonBHeld = false;
    loadRes();
    initGUI();
    initHBView();
    initListener();
    startFadeIn();
    loadSound();
    // The leaving guard runs every frame, so that the text panel hides once a navigation button
    // has been pressed, as on every other page.
    scheduleUpdate();
    runGuideHook(this, [this] { setGuideLayer(); });
    return true;
}

void P5::loadRes() {
    createBGWithFile(formatAssetName("%sp_BG.png", {kFolder}));
    // Gives null for a missing picture, which is why the kept pointers are tested before use.
    auto picture = [this](const char* pattern, engine::Vec2 position) {
        engine::Sprite* sprite = CREATE_SPRITE(TextObject::create(localized(pattern, kFolder)));
        if (sprite) {
            sprite->setPosition(position);
            addChild(sprite, 0);
        }
        return sprite;
    };
    auto leftPanel = [this](float y, const char* title) {
        engine::Sprite* panel = CREATE_SPRITE(TextObject::create(localized("%sp5_L_bg.png", kFolder)));
        if (!panel) return;
        panel->setAnchorPoint({0, 0.5f});
        panel->setPosition(20, y);
        if (engine::Sprite* caption = CREATE_SPRITE(TextObject::create(localized(title, kFolder)))) {
            // Counted from the panel's bottom-left corner, since the caption is the panel's child.
            caption->setPosition(105, 188);
            panel->addChild(caption);
        }
        addChild(panel, 0);
    };

    picture("%sp5_R_A_bg.png", {800, 595});
    // The order matters: the shadow goes in after the view's background and before its cover, so
    // that it slides between the two.
    shadowA = picture("%sp5_R_A_shadow.png", {882, 595});
    picture("%sp5_R_A_cover.png", {800, 595});
    leftPanel(595, "%sp5_A_title%s.png");
    picture("%sp5_A_bar.png", {295, 595});
    // The leftmost point of the Moon's circle: 430 - 145 = 285.
    moonA = picture("%sp5_A_moon.png", {285, 595});
    // customRevolution picks the Moon's box by this tag; any other value would select track B.
    if (moonA) moonA->setTag(kMoonATag);
    picture("%sp5_A_earth.png", {330, 595});

    picture("%sp5_R_B_bg.png", {800, 355});
    shadowB = picture("%sp5_R_B_shadow.png", {884, 355});
    picture("%sp5_R_B_cover.png", {800, 355});
    leftPanel(355, "%sp5_B_title%s.png");
    picture("%sp5_B_bar.png", {640, 355});
    moonB = picture("%sp5_B_moon.png", {650, 355});
    if (moonB) moonB->setTag(kMoonBTag);
    picture("%sp5_B_earth.png", {560, 355});
}

void P5::setGuideLayer() {
    guideLayer = showGuideLayer(this, kPageNumber, langSuffix);
}

bool P5::onTouchBegan(engine::Touch* touch) {
    engine::Vec2 p = touch->getLocation();
    // A is tried first and at most one flag is set, so one touch never drags both Moons.
    if (engine::boxContainsWorldPoint(moonA, p)) {
        isMoonAHeld = true;
    } else if (engine::boxContainsWorldPoint(moonB, p)) {
        isMoonBHeld = true;
    } else {
        return false;
    }
    PLAY_EFFECT(moonSound);  // whatever the effects setting
    return true;
}

engine::Vec2 P5::customRevolution(engine::Sprite* moon, int radius, const engine::Vec2& centre) const {
    if (!moon) return {};
    std::optional<engine::Vec2> onCircle =
        Orbit{centre, static_cast<float>(radius), Orbit::Sense::Anticlockwise}.pointToward(lastTouchLocation);
    if (!onCircle) return moon->getPosition();
    const MoonTrack& track = moon->getTag() == kMoonATag ? kTrackA : kTrackB;
    // Each coordinate is limited separately, so the result may leave the circle. A finger straight
    // above A's centre gives (430, 740), which becomes (305, 660), a corner of the box. The min
    // and max calls keep the bounds in order, which std::clamp requires.
    return {std::clamp(onCircle->x, std::min(track.minX, track.maxX), std::max(track.minX, track.maxX)),
            std::clamp(onCircle->y, std::min(track.minY, track.maxY), std::max(track.minY, track.maxY))};
}

void P5::onTouchMoved(engine::Touch* touch) {
    // Must be stored first, because customRevolution reads this field and isn't handed the touch.
    lastTouchLocation = touch->getLocation();
    if (isMoonAHeld && moonA) {
        moonA->setPosition(customRevolution(moonA, kTrackA.radius, kTrackA.centre));
        // Uses the Moon's height after the limits were applied, so the shadow can't slide beyond
        // its own range.
        if (shadowA) shadowA->setPosition(shadowAPosition(moonA->getPositionY()));
    } else if (isMoonBHeld && moonB) {
        moonB->setPosition(customRevolution(moonB, kTrackB.radius, kTrackB.centre));
        if (shadowB) shadowB->setPosition(shadowBPosition(moonB->getPositionY()));
    }
}

void P5::onTouchEnded(engine::Touch* touch) {
    (void)touch;
    isMoonAHeld = isMoonBHeld = false;
}
