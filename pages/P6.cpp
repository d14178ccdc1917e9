/*
 * Moves a Moon round the Earth, turns the sea level with it and shows the tide picture for its
 * angle. moonRevolutionRotation takes one step from moonAngle, while customMoonRevilutionRotation
 * follows the finger; both finish in callTideTexture, which swaps the picture when the index
 * changes. Catching the Moon stops the update, and letting go sets moonAngle before restarting it.
 * Two robots come from the same timeline file: the first loops at once, the second fades in and
 * starts its loop after a delay.
 */
#include "pages/P6.h"

#include <optional>

#include "app/ResourceHelpers.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/input/Touch.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/timeline/TimelineLoader.h"
#include "frame/AssetName.h"

namespace {

constexpr int kPageNumber = 6;
constexpr float kTidePictureWidth = 324, kTidePictureHeight = 330;

ContentPageSpec p6Spec() {
    ContentPageSpec spec;
    spec.number = kPageNumber;
    spec.touchPriority = PageTouches::kSceneGraphPriority;
    spec.textPages = {"%sHB_6%s.png"};
    spec.pictureFrame = VB_TYPE_SHORT_BEHIND;
    spec.sheets = {P6::kSheet};
    return spec;
}

std::string numbered(const char* pattern, int n) {
    return TextObject::createWithFormat(pattern, n)->str();
}

/// The robot node of a new tree of the page's timeline file, or null (the tree may still exist).
engine::Node* robotNodeOf(engine::Node* tree) {
    return tree ? tree->getChildByName(P6::kRobotNode) : nullptr;
}

/// Runs a new timeline of the page's file on `robot`, looping the stand frames.
void runRobotLoop(engine::Node* robot) {
    if (!robot) return;
    engine::Timeline* timeline = engine::TimelineLoader::loadTimeline(P6::kRobotFile);
    if (!timeline) return;
    robot->runAction(timeline);
    timeline->play(0, P6::kRobotLastFrame, true);
}

}  // namespace

int P6::tideIndexFor(int degrees) {
    int b = degrees < 0 ? degrees + 360 : degrees;
    // Each picture covers three degrees and the count starts again every quarter turn: 45 gives
    // 15, and 100 gives 10 / 3 = 3.
    int index = ((b % 360) % 90) / 3;
    int r = degrees % 360;  // with the sign of the angle
    // In the quarters from 0 and from 180 degrees the index runs upwards; in the other two it is
    // mirrored, so 100 gives kTideCount - 4. The last range is the quarter from 180 written with
    // negative angles: -100 and 260 both give 26.
    bool stands = (r >= 0 && r <= 89) || (r >= 180 && r <= 269) || (r >= -179 && r <= -91);
    return stands ? index : kTideCount - 1 - index;
}

engine::Scene* P6::createScene() {
    return engine::createSceneWith<P6>();
}

P6* P6::create() {
    return engine::createAutoreleased<P6>();
}

P6::P6() : ContentPage(p6Spec()), mainMusic(kMainMusic) {}

bool P6::init() {
    if (!ContentPage::init()) return false;
    isMoonDragging = false;
    loadRes();
    initGUI();
    initHBView();
    initVBView();
    // Has to run before a fade-in action arrives, since runFadeInAction leaves the second robot
    // out while secondRobotContainer is null.
    addSecondRobot();
    initListener();
    scheduleUpdate();
    startFadeIn();
    loadSound();
    return true;
}

void P6::loadRes() {
    // Loaded first, as the sprites below are found by frame name.
    for (const std::string& sheet : spec().sheets) addSpriteSheet(sheet);
    createBGWithFile(localized("%sp6_bg%s.png", kFolder));
    auto frameSprite = [this](const char* name, engine::Vec2 position) {
        engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(name);
        if (sprite) {
            sprite->setPosition(position);
            addChild(sprite, 0);
        }
        return sprite;
    };
    earthSprite = frameSprite("p6_earth.png", {kEarthX, kEarthY});
    moonSprite = frameSprite("p6_moon.png", moonOrbit.pointAt(0));
    seaLevelSprite = frameSprite("p6_sea_level.png", {kEarthX, kEarthY});

    engine::Node* firstRobot = engine::TimelineLoader::loadNodeTree(kRobotFile);
    if (firstRobot) {
        // The tree is added even when it holds no robot node; runRobotLoop then does nothing.
        addChild(firstRobot, 0);
        runRobotLoop(robotNodeOf(firstRobot));
    }
}

void P6::initVBView() {
    // All the sheets are loaded up front, because callTideTexture later switches frames by name
    // alone and may need any of them.
    for (int i = 0; i < kTideSheetCount; ++i)  // kept in the cache when the page goes
        engine::SpriteFrameCache::instance().addSpriteFramesWithFile(
            GET_FULL_PATH_FILE(numbered(kTideSheet, i)));
    tideFrameNames.clear();
    // The position in this list is the tide index. kTideCount must be at least 1, as front() below
    // may not be called on an empty vector.
    for (int i = 0; i < kTideCount; ++i) tideFrameNames.push_back(numbered(kTideFrame, i));

    std::vector<engine::Node*> pictures;
    engine::Sprite* picture = engine::Sprite::createWithSpriteFrameName(tideFrameNames.front());
    if (picture) {
        picture->setTextureRect(engine::Rect(0, 0, kTidePictureWidth, kTidePictureHeight));
        pictures.push_back(picture);
    }
    vbView = createVBView(pictures, spec().pictureFrame);
    if (!vbView) return;
    if (engine::Sprite* caption =
            CREATE_SPRITE(TextObject::create(localized("%sVB_6_txt%s.png", kContentImages)))) {
        caption->setAnchorPoint({0, 0});
        caption->setPosition(20, 20);
        vbView->addChild(caption);
    }
    // The tide picture is the first child of the panel's first page.
    engine::Node* container = vbView->getContainer();
    engine::Node* firstPage =
        container && !container->getChildren().empty() ? container->getChildren()[0] : nullptr;
    // If the first child is missing or isn't a sprite this is null, and callTideTexture then keeps
    // track of the index without drawing.
    tidePicture = firstPage && !firstPage->getChildren().empty()
                      ? dynamic_cast<engine::Sprite*>(firstPage->getChildren()[0])
                      : nullptr;
}

void P6::addSecondRobot() {
    engine::Node* tree = engine::TimelineLoader::loadNodeTree(kRobotFile);
    if (!tree) return;
    // The robot is only placed here and stands still; runFadeInAction starts its loop.
    secondRobotContainer = robotNodeOf(tree);
    if (secondRobotContainer) secondRobotContainer->setPosition(751, 530);
    addChild(tree, kSecondRobotZOrder);
}

void P6::runFadeInAction(engine::Action* action) {
    if (!action) return;
    ContentPage::runFadeInAction(action);
    if (!secondRobotContainer) return;
    secondRobotContainer->setOpacity(0);
    // A clone, because a running action belongs to a single node and the original is handed to the
    // base class above.
    secondRobotContainer->runAction(action->clone());
    engine::Node* robot = secondRobotContainer;
    // Runs on the page and not on the robot, so stopAllActions ends the robot's fade without
    // stopping this sequence. The delay has to outlast the fade, or the robot would be left partly
    // transparent. The lambda copies the pointer and needs nothing else from the page.
    runAction(engine::Sequence::create(
        {engine::DelayTime::create(kSecondRobotDelaySeconds), engine::CallFunc::create([robot] {
             robot->stopAllActions();
             runRobotLoop(robot);
         })}));
}

void P6::update(float dt) {
    ContentPage::update(dt);
    if (isLeaving()) unscheduleUpdate();  // nothing starts it again: the page is on its way out
}

void P6::moonRevolutionRotation() {
    // One value in degrees, taken before the step, turns the Moon, the sea level and the tide
    // picture, so the three agree within a frame.
    float degrees = Orbit::toDegrees(moonAngle);
    if (moonSprite) {
        moonSprite->setPosition(moonOrbit.pointAt(moonAngle));
        moonSprite->setRotation(degrees);
    }
    if (seaLevelSprite) seaLevelSprite->setRotation(degrees);
    moonAngle += kMoonStep;
    callTideTexture(static_cast<int>(degrees));
}

void P6::customMoonRevilutionRotation(const engine::Vec2& p) {
    std::optional<engine::Vec2> onOrbit = moonOrbit.pointToward(p);
    std::optional<double> degrees = moonOrbit.degreesToward(p);
    // Both results depend on the same direction, so they are tested together before anything
    // moves. moonAngle is left alone here and catches up in onTouchEnded.
    if (!onOrbit || !degrees) return;  // the Earth's centre gives no direction: the Moon stays
    float d = static_cast<float>(*degrees);
    if (moonSprite) {
        moonSprite->setPosition(*onOrbit);
        moonSprite->setRotation(d);
    }
    if (seaLevelSprite) seaLevelSprite->setRotation(d);
    callTideTexture(static_cast<int>(d));
}

void P6::callTideTexture(int degrees) {
    int index = tideIndexFor(degrees);
    // Most frames stay within the same three degrees; returning here spares them the log entry and
    // the frame change.
    if (index == lastTideIndex) return;
    engine::log("vb index: %d", index);
    if (tidePicture && index >= 0 && index < static_cast<int>(tideFrameNames.size()))
        tidePicture->setSpriteFrame(tideFrameNames[static_cast<size_t>(index)]);
    lastTideIndex = index;
}

bool P6::onTouchBegan(engine::Touch* touch) {
    if (!moonSprite) return false;
    // The Moon is a child of the page, so its box is in the page's coordinates and the touch has
    // to be converted to them.
    engine::Vec2 local = convertToNodeSpace(touch->getLocation());
    if (!moonSprite->getBoundingBox().containsPoint(local)) return false;
    isMoonDragging = true;
    // Keeps the automatic step from moving the Moon away from the finger while it is held.
    unscheduleUpdate();
    return true;
}

void P6::onTouchMoved(engine::Touch* touch) {
    if (isMoonDragging) customMoonRevilutionRotation(touch->getLocation());
}

void P6::onTouchEnded(engine::Touch* touch) {
    // A touch that didn't catch the Moon must not change its angle or start the update a second
    // time.
    if (!isMoonDragging) return;
    isMoonDragging = false;
    std::optional<float> angle = moonOrbit.angleToward(touch->getLocation());
    // Let go on the Earth's centre, the Moon carries on from where it stands.
    if (!angle && moonSprite) angle = moonOrbit.angleToward(moonSprite->getPosition());
    // If neither the finger nor the Moon gives a direction, the angle from before the drag is
    // kept. It has to be set before scheduleUpdate, because the next step starts from it.
    if (angle) moonAngle = *angle;
    scheduleUpdate();
}
