/*
 * Plays an automatic flight past a row of planets while the reader steers a ship by tilting the
 * device. Planets 5 to 1 each grow, fly off and hand over to the following one through
 * setDefalutAniamtion and nextPlanet; planet 0 stays in the centre, the ship shrinks into it and
 * the scene changes to P23. Steering runs beside this: each reading goes through steer, which
 * returns the new tilt and the ship's place on an ellipse. With the tutorial on, the flight waits
 * until update sees the guide closed.
 */
#include "pages/P22.h"

#include <algorithm>
#include <cmath>

#include "app/AppConfig.h"
#include "app/ResourceHelpers.h"
#include "app/VeskJNICalls.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/TransformActions.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/AudioEngine.h"
#include "engine/render/TextureCache.h"
#include "frame/AssetName.h"
#include "frame/GuideHook.h"
#include "frame/GuideLayer.h"
#include "frame/ShippedPicture.h"
#include "pages/P23.h"

namespace {

constexpr int kPageNumber = 22;
const engine::Vec2 kCentre(512, 384);
constexpr float kStartTiltX = 512, kStartTiltY = 220;
constexpr float kTiltMaxX = 1024;
constexpr float kRadiusX = 420, kRadiusY = 220;
constexpr float kShipMaxY = 350;
constexpr double kGravity = 9.81;
// Readings far beyond any device (or not numbers at all) are not steering.
constexpr double kMaxReading = 1000;

constexpr float kShipScale = 0.4f, kShipStartRotation = 90;
const engine::Vec2 kShipStart(0, 220);

// Where planet i (= 5 - counter) flies off to; the last one stays at the centre.
const engine::Vec2 kTargets[P22::kPlanetCount] = {{-700, 1000},   {1500, -700}, {512, 2000},
                                                  {-1000, -1000}, {1500, 384},  {512, 384}};
// One planet's flight takes 4.0 s of growth plus the longer of the fly-off (4.8 s) and the passing
// scale (4.5 + 0.5 = 5.0 s), so 9.0 s.
constexpr double kGrowSeconds = 4.0, kFlySeconds = 4.8, kPassSeconds = 4.5, kSettleSeconds = 0.5;
constexpr float kGrownScale = 0.5f, kPassScale = 1.5f, kSettleScale = 1.4f;
constexpr float kEaseRate = 3;
constexpr double kArriveSeconds = 4.8, kEnterSeconds = 2.5;

// On a computer the guide also shows the arrow keys, under the tilting tablets and left of the
// check button.
constexpr const char* kKeysHintFormat = "Images/GuideImage/guideKeys_22%s.png";
const engine::Vec2 kKeysHintPosition(150, 10);  // its lower left corner on the guide picture

}  // namespace

// Turns the old tilt and one reading into a new tilt and a ship position, without touching the
// page. From (512, 220) with ax 0.5, k is 4.905 and the tilt becomes (516.905, 0); the direction
// from the centre is almost straight down, so the ship goes to about (517, 164) with rotation
// about 89.
P22::Steering P22::steer(float x, float y, double ax) {
    Steering s;
    s.x = x, s.y = y;
    // A rejected reading returns the old tilt unchanged. The limit also keeps the cast to int
    // below within range.
    if (!std::isfinite(ax) || std::fabs(ax) > kMaxReading) return s;
    // Cuts the reading to two decimals toward zero: 0.129 becomes 0.12 and -0.129 becomes -0.12.
    float a = static_cast<float>(static_cast<int>(ax * 100)) / 100;
    engine::log("accele x : %f", a);
    float k = static_cast<float>(a * kGravity);
    s.y = -(k + y);
    s.x = std::clamp(k + x, 0.0f, kTiltMaxX);
    if (s.y < 0) s.y = 0;
    engine::log("prevx: %f, prevy: %f", s.x, s.y);
    float dx = s.x - kCentre.x, dy = s.y - kCentre.y;
    float d = std::sqrt(dx * dx + dy * dy);
    if (d <= 0) return s;  // on the centre: no direction to follow
    float cx = dx / d, cy = dy / d;
    s.shipX = kCentre.x + kRadiusX * cx;
    // The ellipse alone would give heights from 164 to 604; the cap at 350 keeps the ship below
    // the centre.
    s.shipY = std::clamp(kCentre.y + kRadiusY * cy, 0.0f, kShipMaxY);
    // Rounding can push cx slightly past 1, where acos gives no number, hence the clamp. The angle
    // runs from 0 at the right through 90 to 180 at the left.
    s.rotation = static_cast<float>(std::acos(std::clamp(cx, -1.0f, 1.0f)) * 180 / M_PI);
    s.placed = true;
    return s;
}

engine::Scene* P22::createScene() {
    return engine::createSceneWith<P22>();
}

P22* P22::create() {
    return engine::createAutoreleased<P22>();
}

P22::P22()
    : ContentPage([] {
          ContentPageSpec table;
          table.number = kPageNumber;
          return table;
      }()),
      musicPath(kMusic) {}

P22::~P22() {
    // The reader can leave before shipAnimation has switched the sensor off, so it is done here as
    // well.
    engine::Director::instance().getEventDispatcher().setAccelerometerEnabled(false);
}

bool P22::init() {
    if (!ContentPage::init()) return false;
    tiltX = kStartTiltX, tiltY = kStartTiltY;
    // Must match the planet that loadRes creates, since the flight looks its sprite up by this
    // counter.
    planetCounter = 5;
    loadRes();
    initGUI();
    startFadeIn();
    loadSound();

    auto& dispatcher = engine::Director::instance().getEventDispatcher();
    dispatcher.setAccelerometerEnabled(true);
    accelerationListener_ = dispatcher.listenWithSceneGraphPriority(
        engine::AccelerationListener::create([this](const engine::Acceleration& a) { onAcceleration(a); }),
        this);
    isSteering = true;

    // With the tutorial on, update polls for the guide's end; otherwise nothing has to be waited
    // for.
    if (AppConfig::getInstance()->getUserDefaultIsTutorial()) {
        runGuideHook(this, [this] { setGuideLayer(); });
        scheduleUpdate();
    } else {
        setDefalutAniamtion();
    }
    return true;
}

void P22::loadRes() {
    createBGWithFile(formatAssetName("%sp_BG.png", {kFolder}));
    planets[5] = createPlanet(5);
    ship = CREATE_SPRITE(TextObject::create(formatAssetName("%sship_back.png", {kFolder})));
    if (ship) {
        ship->setPosition(kShipStart);
        ship->setScale(kShipScale);
        ship->setRotation(kShipStartRotation);
        addChild(ship, kShipZOrder);
    }
}

engine::Sprite* P22::createPlanet(int n) {
    // The number is joined into the format first and the folder fills the %s afterwards: for n = 5
    // the format is "%sp22_planet5.png".
    std::string name = formatAssetName("%sp22_planet" + std::to_string(n) + ".png", {kFolder});
    engine::Sprite* planet = CREATE_SPRITE(TextObject::create(name));
    if (!planet) return nullptr;
    planet->setPosition(kCentre);
    // Starts invisible at the centre, so the planet seems to approach from far away.
    planet->setScale(0);
    addChild(planet);
    return planet;
}

void P22::runFadeInAction(engine::Action* action) {
    if (action && sceneGUI) sceneGUI->runFadeInAction(action);
}

void P22::loadSound() {
    // The marker tells whether this track was already started, so coming from a page with the same
    // marker does not restart it. With music off the marker stays as it was.
    if (!isBGM || BaseScene::_mBGMType == kMusicMarker) return;
    auto& audio = engine::AudioEngine::instance();
    audio.stopBackgroundMusic();
    audio.playBackgroundMusic(GET_FULL_PATH_FILE(musicPath), true);
    BaseScene::_mBGMType = kMusicMarker;
}

void P22::setGuideLayer() {
    guideLayer = showGuideLayer(this, kPageNumber, langSuffix);
    // Without a guide to wait for, the flight starts at once.
    if (!guideLayer) {
        unscheduleUpdate();
        setDefalutAniamtion();
        return;
    }
    if (VeskJNICalls::tryTiltsWithArrowKeys() && guideLayer->guideBg) {
        if (engine::Sprite* keys = createShippedSprite(formatAssetName(kKeysHintFormat, {langSuffix}))) {
            keys->setAnchorPoint({0, 0});
            keys->setPosition(kKeysHintPosition);
            guideLayer->guideBg->addChild(keys);
        }
    }
}

void P22::update(float dt) {
    (void)dt;
    // Stopping the updates right after the start matters: the guide stays closed, so a further
    // frame would begin the flight again.
    if (guideLayer && !guideLayer->isGuideShowing) {
        setDefalutAniamtion();
        unscheduleUpdate();
    }
}

// Starts the flight of the planet in planetCounter and returns at once; the callback at its end
// leads to the following planet. Five flights of 9.0 s, 4.8 s for planet 0 and 2.5 s for the ship
// make about 52 s in all.
void P22::setDefalutAniamtion() {
    int n = planetCounter;
    if (n < 0 || n >= kPlanetCount) return;
    engine::Sprite* planet = planets[n];
    if (n >= 1) {
        auto* grow = engine::ScaleTo::create(kGrowSeconds, kGrownScale);
        auto* fly =
            engine::EaseInOut::create(engine::MoveTo::create(kFlySeconds, kTargets[5 - n]), kEaseRate);
        auto* pass = engine::Sequence::create({engine::ScaleTo::create(kPassSeconds, kPassScale),
                                               engine::ScaleTo::create(kSettleSeconds, kSettleScale)});
        // The callback carries n by value, so it refers to the planet that has just flown whatever
        // the counter says by then.
        auto* next = engine::CallFunc::create([this, n] { nextPlanet(n); });
        auto* flight = engine::Sequence::create({grow, engine::Spawn::create({fly, pass}), next});
        // A missing picture still takes its time, so the flight keeps its rhythm.
        if (planet) {
            planet->runAction(flight);
        } else {
            runAction(engine::Sequence::create({engine::DelayTime::create(flight->getDuration()),
                                                engine::CallFunc::create([this, n] { nextPlanet(n); })}));
        }
        return;
    }
    // Planet 0 is created at the centre, so the move holds it there while it grows to 1.5 in 4.8
    // s.
    auto* arrive = engine::Spawn::create(
        {engine::EaseInOut::create(engine::MoveTo::create(kArriveSeconds, kCentre), kEaseRate),
         engine::ScaleTo::create(kArriveSeconds, kPassScale)});
    auto* enter = engine::CallFunc::create([this] { shipAnimation(); });
    if (planet)
        planet->runAction(engine::Sequence::create({arrive, enter}));
    else
        runAction(engine::Sequence::create({engine::DelayTime::create(kArriveSeconds), enter}));
}

void P22::nextPlanet(int n) {
    // The lower bound protects planets[n - 1] below; planet 0 has no successor.
    if (n < 1 || n >= kPlanetCount) return;
    if (planets[n]) {
        // A planet that has flown past never comes back: its picture leaves the cache with it.
        engine::RefPtr<engine::Texture> passed(planets[n]->getTexture());
        planets[n]->removeFromParentAndCleanup(true);
        planets[n] = nullptr;
        if (passed) engine::TextureCache::instance().removeTexture(passed.get());
    }
    planets[n - 1] = createPlanet(n - 1);
    planetCounter = n - 1;
    setDefalutAniamtion();
}

void P22::onAcceleration(const engine::Acceleration& reading) {
    if (!isSteering) return;
    Steering s = steer(tiltX, tiltY, reading.x);
    // The new tilt is kept even when the ship is not placed, because the following reading builds
    // on it.
    tiltX = s.x, tiltY = s.y;
    if (!s.placed || !ship) return;
    ship->setPosition(s.shipX, s.shipY);
    ship->setRotation(s.rotation);
}

void P22::shipAnimation() {
    // From here the actions below move the ship. Steering has to stop first, or a late reading
    // would set its position in the middle of the entry.
    isSteering = false;
    accelerationListener_.reset();
    engine::Director::instance().getEventDispatcher().setAccelerometerEnabled(false);

    auto* goIn = engine::CallFunc::create([this] {
        // The reader may have left already by the navigation bar or the back key.
        if (isLeaving()) return;
        GOTO_SCENE(P23::createScene());
    });
    // Without a ship the page still waits the 2.5 s of the entry before it changes the scene.
    if (!ship) {
        runAction(engine::Sequence::create({engine::DelayTime::create(kEnterSeconds), goIn}));
        return;
    }
    ship->runAction(
        engine::Sequence::create({engine::Spawn::create({engine::MoveTo::create(kEnterSeconds, kCentre),
                                                         engine::ScaleTo::create(kEnterSeconds, 0)}),
                                  goIn}));
}
