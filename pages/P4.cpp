/*
 * Turns a Moon round the Earth and matches a phase picture to its angle. The angle comes either
 * from moonAngle, which moonRevolution advances frame by frame, or from the finger through
 * customRevolution; both paths end in placeMoon and callMoonShape. Catching the Moon stops the
 * update, and letting go writes the new direction to moonAngle before the update starts again, so
 * the two sources never drive it together. The Sun button flips isLightOn, which decides whether a
 * change of phase reaches the picture.
 */
#include "pages/P4.h"

#include <cmath>
#include <numbers>

#include "app/ResourceHelpers.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/input/Touch.h"
#include "engine/timeline/TimelineLoader.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"
#include "frame/AssetName.h"
#include "frame/GuideHook.h"

namespace {

// These names must match the nodes in the timeline file. Without the container or the touch area
// the Moon can't be caught.
constexpr const char* kContainerName = "pr_rotation_cont";
constexpr const char* kTouchAreaName = "s4_touch";
constexpr const char* kMoonName = "p4_moon1";
constexpr const char* kMoonShadowName = "p4_moon_shadow";
const engine::Rect kDarkRect(0, 0, 325, 332);
const engine::Rect kLitRect(20, 0, 326, 332);
constexpr float kSunMenuX = 50, kSunMenuY = 280;

ContentPageSpec p4Spec() {
    ContentPageSpec spec;
    spec.number = 4;
    spec.touchPriority = PageTouches::kSceneGraphPriority;
    spec.textPages = {"%sHB_4%s.png"};
    spec.pictureFrame = VB_TYPE_SHORT_BEHIND;
    spec.effects = {"Sound/p4_light_on.mp3", "Sound/p4_light_off.mp3"};
    spec.syncPanels = false;
    return spec;
}

// While the light is off the window shows the Moon unlit: the new Moon, that is the picture of the
// sector the Sun button stands in as seen from the Earth (about 141 degrees clockwise from the
// right; the pictures are drawn for that Sun).
int darkPhase() {
    // The height difference is negated because y grows upwards while the angles run clockwise.
    // Here atan2(219, -270) gives about 140.9 degrees, cut to 140, and 140 / 6 picks picture 23.
    const double degrees =
        std::atan2(-(kSunMenuY - P4::kEarthY), kSunMenuX - P4::kEarthX) * 180 / std::numbers::pi;
    return P4::phaseIndexFor(static_cast<int>(degrees));
}

std::string phaseName(int index) {
    return formatAssetName("%sP04_VB_BT_" + std::to_string(index) + ".png", {P4::kFolder});
}

}  // namespace

engine::Scene* P4::createScene() {
    return engine::createSceneWith<P4>();
}

P4* P4::create() {
    return engine::createAutoreleased<P4>();
}

P4::P4()
    : ContentPage(p4Spec()),
      mainMusic(kMainMusic),
      lightOnSound("Sound/p4_light_on.mp3"),
      lightOffSound("Sound/p4_light_off.mp3") {}

bool P4::init() {
    if (!ContentPage::init()) return false;
    isLightOn = false;
    isMoonDragging = false;
    lastPhaseIndex = 0;
    loadRes();
    initGUI();
    initListener();
    initHBView();
    initVBView();
    // Has to follow initVBView, which loads the darkTexture used here in place of a missing phase
    // picture.
    initVBViewMoonTextureCache();
    scheduleUpdate();
    startFadeIn();
    loadSound();
    runGuideHook(this, [this] { setGuiderLayer(); });
    return true;
}

void P4::loadRes() {
    createBGWithFile(localized("%sp4_bg%s.png", kFolder));

    earthSprite = CREATE_SPRITE(TextObject::createWithFormat("%sp4_1_earth.png", kFolder));
    if (earthSprite) {
        earthSprite->setPosition(kEarthX, kEarthY);
        addChild(earthSprite, 0);
    }
    earthShadow = CREATE_SPRITE(TextObject::createWithFormat("%sp4_2_earth_shadow.png", kFolder));
    if (earthShadow) {
        earthShadow->setPosition(kEarthX, kEarthY);
        earthShadow->setOpacity(0);
        addChild(earthShadow, 0);
    }

    moonScene = engine::TimelineLoader::loadNodeTree(kTimelineFile);
    if (moonScene) {
        addChild(moonScene, 0);
        rotationContainer = moonScene->getChildByName(kContainerName);
        if (!rotationContainer) engine::logWarning("%s: no node %s", kTimelineFile, kContainerName);
    }
    // The touch area, the shadow and the timeline all hang on the container, so without it none of
    // them is set up and their pointers stay null.
    if (rotationContainer) {
        moonTouchArea = rotationContainer->getChildByName(kTouchAreaName);
        // Hidden but still used: onTouchBegan reads its bounding box, which doesn't depend on
        // visibility.
        if (moonTouchArea) moonTouchArea->setVisible(false);
        if (engine::Node* moon = rotationContainer->getChildByName(kMoonName))
            moonShadow = moon->getChildByName(kMoonShadowName);
        // The same turn placeMoon gives the shadow for a Moon at 0 degrees, where moonAngle
        // starts.
        if (moonShadow) moonShadow->setRotation(kRotationOffset);
        moonTimeline = engine::TimelineLoader::loadTimeline(kTimelineFile);
        if (moonTimeline) {
            moonTimeline->play(kDarkFirst, kDarkLast, true);
            rotationContainer->runAction(moonTimeline);
        }
    }

    sunshine = CREATE_SPRITE(TextObject::createWithFormat("%sp4_2_sunshine.png", kFolder));
    if (sunshine) {
        sunshine->setAnchorPoint({0, 0});
        sunshine->setPosition(0, 0);
        sunshine->setOpacity(0);
        addChild(sunshine, 0);
    }

    // If the picture is missing there is no button, and the light stays off.
    engine::Sprite* sun = CREATE_SPRITE(TextObject::createWithFormat("%sp4_1_sun.png", kFolder));
    sunItem = sun ? engine::MenuItemSprite::create(
                        sun, nullptr, nullptr, [this](engine::MenuItem* sender) { sunMenuCallback(sender); })
                  : nullptr;
    if (sunItem) {
        // sunMenuCallback ignores a sender without this tag.
        sunItem->setTag(kSunTag);
        sunMenu = engine::Menu::create({sunItem});
        if (sunMenu) {
            sunMenu->setPosition(kSunMenuX, kSunMenuY);
            addChild(sunMenu, 0);
        }
    }
}

void P4::initHBView() {
    std::vector<engine::Node*> pages;
    for (const std::string& pattern : spec().textPages)
        pages.push_back(CREATE_SPRITE(TextObject::create(localized(pattern, kContentImages))));
    hbView = createHBView(pages);
}

void P4::initVBView() {
    // Kept in a RefPtr for the life of the page, because switching the light off puts it back and
    // the phase cache falls back on it.
    darkTexture = CREATE_TEXTURE2D(TextObject::create(phaseName(darkPhase())));
    phasePicture = darkTexture ? engine::Sprite::createWithTexture(darkTexture.get(), kDarkRect) : nullptr;
    std::vector<engine::Node*> pictures;
    // Only a picture that exists goes into the panel; the code that changes phasePicture later
    // tests it for null.
    if (phasePicture) pictures.push_back(phasePicture);
    vbView = createVBView(pictures, spec().pictureFrame);
    if (!vbView) return;
    if (engine::Sprite* caption =
            CREATE_SPRITE(TextObject::create(localized("%sVB_4_txt%s.png", kContentImages)))) {
        caption->setAnchorPoint({0, 0});
        caption->setPosition(20, 20);
        vbView->addChild(caption);
    }
}

void P4::initVBViewMoonTextureCache() {
    // Emptied first, so that a second call doesn't append another 60 and the index keeps matching
    // the phase.
    moonTextures.clear();
    for (int i = 0; i < kPhaseCount; ++i) {
        engine::Texture* texture = CREATE_TEXTURE2D(TextObject::create(phaseName(i)));
        // A missing picture keeps its place, so that the index still names its phase.
        moonTextures.pushBack(texture ? texture : darkTexture.get());
    }
}

int P4::phaseIndexFor(int degrees) {
    // Integer division gives each picture six whole degrees: 0 to 5 is phase 0 and 354 to 359 is
    // phase 59. An angle of -7 becomes 353 and gives 58.
    if (degrees < 0) degrees += 360;
    // Reachable angles are never below -360; the wrap keeps any other input in range too.
    int wrapped = ((degrees % 360) + 360) % 360;
    return wrapped / kPhaseDegrees;
}

void P4::callMoonShape(int degrees) {
    int index = phaseIndexFor(degrees);
    if (index == 0) {
        lastPhaseIndex = 0;
        return;
    }
    // A frame moves the Moon by about 0.22 degrees, so it spends some 27 frames in one phase; this
    // return keeps the texture from being set again in each of them.
    if (index == lastPhaseIndex) return;
    if (isLightOn && phasePicture && index < static_cast<int>(moonTextures.size()) &&
        moonTextures.at(index)) {
        phasePicture->setTexture(moonTextures.at(index));
        phasePicture->setTextureRect(kLitRect);
    }
    // Recorded with the light off too, so the index follows the Moon whether or not a picture was
    // shown.
    lastPhaseIndex = index;
}

void P4::placeMoon(double degrees) {
    // For 30 degrees the container turns to 30 + 90 = 120 and the shadow to -120. The two turns
    // cancel out, since the shadow's node sits inside the container.
    if (rotationContainer) rotationContainer->setRotation(static_cast<float>(degrees - kRotationOffset));
    // The shadow turns back by as much, so it keeps its side on screen while the Moon goes round.
    if (moonShadow) moonShadow->setRotation(static_cast<float>(kRotationOffset - degrees));
}

void P4::moonRevolution() {
    float degrees = Orbit::toDegrees(moonAngle);
    // The Moon is drawn for the current angle before the step is added. moonAngle may grow past a
    // full turn, because phaseIndexFor wraps the degrees: 365 gives phase 0 again.
    placeMoon(degrees);
    moonAngle += kMoonStep;
    callMoonShape(static_cast<int>(degrees));
}

// Just the finger's direction from the Earth counts, not its distance, since placeMoon takes
// nothing but an angle.
void P4::customRevolution(const engine::Vec2& p) {
    // A finger exactly on the Earth's centre points nowhere: the Moon stays where it is.
    std::optional<double> degrees = moonOrbit.degreesToward(p);
    if (!degrees) return;
    placeMoon(*degrees);
    callMoonShape(static_cast<int>(*degrees));
}

void P4::sunMenuCallback(engine::MenuItem* sender) {
    if (!sender || sender->getTag() != kSunTag) return;
    isLightOn = !isLightOn;
    // The phase picture isn't changed in this branch. callMoonShape sets a lit one when the Moon
    // next enters a different phase other than 0.
    if (isLightOn) {
        if (engine::Texture* sun = CREATE_TEXTURE2D(TextObject::createWithFormat("%sp4_2_sun.png", kFolder)))
            sunItem->setNormalImage(engine::Sprite::createWithTexture(sun));
        if (sunshine) sunshine->setOpacity(255);
        if (earthShadow) earthShadow->setOpacity(255);
        if (moonTimeline) moonTimeline->play(kLitFirst, kLitLast, true);
        if (earthSprite)
            earthSprite->setTexture(GET_FULL_PATH_FILE(formatAssetName("%sp4_2_earth.png", {kFolder})));
        if (isEffect) PLAY_EFFECT(lightOnSound);
    } else {
        if (engine::Sprite* sun =
                engine::Sprite::create(GET_FULL_PATH_FILE(formatAssetName("%sp4_1_sun.png", {kFolder}))))
            sunItem->setNormalImage(sun);
        if (sunshine) sunshine->setOpacity(0);
        if (earthShadow) earthShadow->setOpacity(0);
        if (moonTimeline) moonTimeline->play(kDarkFirst, kDarkLast, true);
        if (earthSprite) {
            if (engine::Texture* earth =
                    CREATE_TEXTURE2D(TextObject::createWithFormat("%sp4_1_earth.png", kFolder)))
                earthSprite->setTexture(earth);
        }
        // From here on callMoonShape leaves the picture alone until the light is on again, so the
        // dark texture stays in place.
        if (phasePicture && darkTexture) phasePicture->setTexture(darkTexture.get());
        if (isEffect) PLAY_EFFECT(lightOffSound);
    }
}

void P4::setGuiderLayer() {
    guideLayer = showGuideLayer(this, 4, langSuffix);
}

bool P4::onTouchBegan(engine::Touch* touch) {
    if (!rotationContainer || !moonTouchArea) return false;
    // The touch area is a child of the container and turns with it, so its box is only comparable
    // with a point in the container's own space. Tested in page coordinates, the box would stay
    // behind as the Moon moved round.
    engine::Vec2 local = rotationContainer->convertToNodeSpace(touch->getLocation());
    if (!moonTouchArea->getBoundingBox().containsPoint(local)) return false;
    isMoonDragging = true;
    // Otherwise moonRevolution would pull the Moon back to moonAngle on the next frame, away from
    // the finger.
    unscheduleUpdate();
    return true;
}

void P4::onTouchMoved(engine::Touch* touch) {
    if (isMoonDragging) customRevolution(touch->getLocation());
}

void P4::onTouchEnded(engine::Touch* touch) {
    if (!isMoonDragging) return;
    isMoonDragging = false;
    std::optional<float> angle = moonOrbit.angleToward(touch->getLocation());
    // Without this the Moon would jump back to where it was caught, as moonAngle hasn't changed
    // during the drag.
    if (angle) {
        moonAngle = *angle;
    } else if (rotationContainer) {
        // Let go exactly on the Earth's centre: the Moon carries on from where it stands.
        moonAngle = static_cast<float>((rotationContainer->getRotation() + kRotationOffset) *
                                       std::numbers::pi / 180.0);
    }
    // Restarted only once moonAngle is settled, since the next frame draws from it.
    scheduleUpdate();
}
