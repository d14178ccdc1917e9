/*
 * Draws a small model of orbits and names the body that is touched. loadRes() places the sprites
 * and sets four angles in radians; each call of allStart() works out positions from those angles
 * and then moves the angles one step on. The names travel with their bodies while invisible, so
 * onTouchBegan() only has to choose a label and nameShowAction() fades it in wherever it is. Any
 * sprite may be null when its picture is missing, and the code that uses them checks for that.
 */
#include "pages/P19.h"

#include <cmath>
#include <numbers>

#include "app/ResourceHelpers.h"
#include "engine/actions/ColorActions.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/TransformActions.h"
#include "engine/core/Scene.h"

namespace {

constexpr const char* kFolder = "Images/Scenes/p19/";
constexpr float kSunTurnSeconds = 27.3f;
// Centre heights of the names' own orbits: a name uses its planet's angle and radius around a
// lower centre, so it stays straight below the planet all the way round.
constexpr float kMarsNameY = 480;     // 20 below Mars's centre
constexpr float kJupiterNameY = 470;  // 30 below Jupiter's centre

ContentPageSpec p19Spec() {
    ContentPageSpec spec;
    spec.number = 19;
    spec.touchPriority = PageTouches::kSceneGraphPriority;
    spec.textPages = {"%sHB_19%s.png"};
    spec.pictureFrame = VB_TYPE_SHORT;
    return spec;
}

float degrees(float radians) {
    return static_cast<float>(radians * 180 / std::numbers::pi);
}

// A step clockwise, worked out in double precision and kept as float.
float stepped(float angle, double step) {
    return static_cast<float>(static_cast<double>(angle) - step);
}

}  // namespace

engine::Scene* P19::createScene() {
    return engine::createSceneWith<P19>();
}

P19* P19::create() {
    return engine::createAutoreleased<P19>();
}

P19::P19() : ContentPage(p19Spec()), mainMusic(kMainMusic) {}

// loadRes() runs before the listener and the updates are started, so both find the sprites and
// angles set.
bool P19::init() {
    if (!ContentPage::init()) return false;
    loadRes();
    loadSound();
    initGUI();
    initHBView();
    initVBView();
    initListener();
    startFadeIn();
    scheduleUpdate();
    return true;
}

void P19::loadRes() {
    createBGWithFile(localized("%sp19_bg%s.png", kFolder));
    // Makes a sprite, adds it to the page and returns it, or null when the picture is missing.
    // Bodies start at opacity 255, names at 0.
    auto place = [this](const char* pattern, engine::Vec2 at, uint8_t opacity) -> engine::Sprite* {
        engine::Sprite* sprite = CREATE_SPRITE(TextObject::create(localized(pattern, kFolder)));
        if (!sprite) return nullptr;
        sprite->setPosition(at);
        sprite->setOpacity(opacity);
        addChild(sprite);
        return sprite;
    };
    sun = place("%sp19_1_sun.png", {kCentreX, kCentreY}, 255);
    if (sun) rotationAction(sun, kSunTurnSeconds, 360);
    mars = place("%sp19_2_mars.png", {435, 500}, 255);
    asteroidBelt = place("%sp19_3_asteroid.png", {kCentreX, kCentreY}, 255);
    jupiter = place("%sp19_5_jupiter.png", {563, 500}, 255);
    trojan1 = place("%sp19_4_Trojan1.png", {323, 740}, 255);
    trojan2 = place("%sp19_4_Trojan2.png", {323, 260}, 255);
    marsName = place("%sp19_2_txt%s.png", {435, 480}, 0);
    // The belt does not travel, so its name keeps this place; allStart() moves the other four
    // names.
    asteroidName = place("%sp19_3_txt%s.png", {323, 330}, 0);
    jupiterName = place("%sp19_5_txt%s.png", {563, 470}, 0);
    trojan1Name = place("%sp19_4_txt%s.png", {323, 740}, 0);
    trojan2Name = place("%sp19_4_txt%s.png", {323, 260}, 0);
    marsAngle = 0;
    jupiterAngle = 0;
    // Three quarters of a turn either way, in radians. The sine of -4.712389 is 1, which puts the
    // first Trojan at the top (y 740); that of 4.712389 is -1, which puts the second at the bottom
    // (y 260). With Jupiter at 0, each is a quarter turn away from it.
    trojan1Angle = -4.712389f;
    trojan2Angle = 4.712389f;
}

void P19::initHBView() {
    ContentPage::initHBView();
    // Set after the base call, so that it reaches the panel made there.
    if (hbView) hbView->isVerticalEnable = false;
}

void P19::initVBView() {
    std::vector<engine::Node*> pictures;
    if (engine::Sprite* picture =
            CREATE_SPRITE(TextObject::create(localized("%sVB_19.png", kContentImages)))) {
        if (engine::Sprite* caption =
                CREATE_SPRITE(TextObject::create(localized("%sVB_19_txt%s.png", kContentImages)))) {
            // Hangs the caption below the picture: its top-left corner lies on the picture's
            // bottom-left corner.
            caption->setAnchorPoint({0, 1});
            caption->setPosition(0, 0);
            picture->addChild(caption);
        }
        pictures.push_back(picture);
    }
    vbView = createVBView(pictures, spec().pictureFrame);
}

void P19::rotationAction(engine::Node* node, float duration, float angle) {
    // The turn is relative, so each repeat goes on from the last one; 360 degrees in 27.3 s is
    // about 13 degrees a second without a jump.
    if (node) node->runAction(engine::RepeatForever::create(engine::RotateBy::create(duration, angle)));
}

// Positions are worked out afresh from the angle each time and the angle is stepped afterwards, so
// the first call shows the starting angles. At angle 0 a body stands at kCentreX plus its radius,
// level with the centre.
void P19::allStart() {
    auto orbit = [](float angle, float radius, float y) {
        return engine::Vec2(std::cos(angle) * radius + kCentreX, std::sin(angle) * radius + y);
    };
    if (mars) {
        mars->setPosition(orbit(marsAngle, kMarsRadius, kCentreY));
        // The orbit angle falls with each step and the rotation is its negative in degrees: -π/2
        // gives 90.
        mars->setRotation(-degrees(marsAngle));
    }
    if (marsName) marsName->setPosition(orbit(marsAngle, kMarsRadius, kMarsNameY));
    marsAngle = stepped(marsAngle, kMarsStep);

    if (jupiter) jupiter->setPosition(orbit(jupiterAngle, kJupiterRadius, kCentreY));
    if (jupiterName) jupiterName->setPosition(orbit(jupiterAngle, kJupiterRadius, kJupiterNameY));
    // The Trojans take Jupiter's angle here, not their own, so all three pictures start upright
    // and turn alike. This must come before jupiterAngle is stepped, to match the position just
    // set.
    for (engine::Sprite* body : {jupiter, trojan1, trojan2})
        if (body) body->setRotation(-degrees(jupiterAngle));
    jupiterAngle = stepped(jupiterAngle, kJupiterStep);

    for (engine::Sprite* node : {trojan1, trojan1Name})
        if (node) node->setPosition(orbit(trojan1Angle, kTrojanRadius, kCentreY));
    // The same step as Jupiter's, which keeps the quarter turn between them.
    trojan1Angle = stepped(trojan1Angle, kJupiterStep);
    for (engine::Sprite* node : {trojan2, trojan2Name})
        if (node) node->setPosition(orbit(trojan2Angle, kTrojanRadius, kCentreY));
    trojan2Angle = stepped(trojan2Angle, kJupiterStep);
}

void P19::nameShowAction(engine::Sprite* label) {
    if (!label) return;
    // Ends a fade still under way, so that only one sequence sets the label's opacity.
    if (label->isRunning()) {
        label->stopAllActions();
        label->setOpacity(0);
    }
    label->runAction(engine::Sequence::create(
        {engine::FadeIn::create(0.5), engine::DelayTime::create(3.0), engine::FadeOut::create(0.7)}));
}

bool P19::onTouchBegan(engine::Touch* touch) {
    engine::Vec2 p = touch->getLocation();
    // Tests the rectangle around the picture; a body that is missing is never hit.
    auto on = [&p](const engine::Sprite* body) { return body && body->getBoundingBox().containsPoint(p); };
    // Mars passes over the ring: it wins there, and the ring's hole is not the belt.
    engine::Sprite* label = nullptr;
    // The first match wins, so the belt also comes before Jupiter where their rectangles overlap.
    // A point in the hole goes on to Jupiter and the Trojans, and the touch is refused if none of
    // them holds it.
    if (on(mars))
        label = marsName;
    else if (on(asteroidBelt) && !kBeltHole.containsPoint(p))
        label = asteroidName;
    else if (on(jupiter))
        label = jupiterName;
    else if (on(trojan1))
        label = trojan1Name;
    else if (on(trojan2))
        label = trojan2Name;
    else
        return false;
    // The label may be null; the touch is then still claimed but nothing fades in.
    nameShowAction(label);
    return true;
}
