// RobotTalk: the talking robot of the planet pages (and pages 2, 7, 8 and 17). A robot node of the
// page's timeline file plays its stand range `standRepeat` times, rests on the last frame for 10 s
// and starts again; a touch on it with the speech bubble hidden opens the bubble and plays the talk
// range `talkRepeat` times, either at once or after finishing the stand at double speed and a
// pause. Closing the bubble brings the stand loop back 10 s later. The page owns the piece, which
// schedules its timers and per-frame polls on the page under the names of the page's methods.
#pragma once

#include <string>

#include "engine/core/Geometry.h"
#include "engine/core/RefPtr.h"
#include "engine/timeline/Timeline.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine
class ContentPage;

/// The values a page gives its robot.
struct RobotSpec {
    enum class TalkVariant { Direct, FinishStandFirst };

    const char* timelineFile = "";  // loaded as the node tree and as the timeline ("p10.csb")
    const char* robotNode = "";     // the tree's child that runs the timeline
    const char* touchArea = "";     // the tree's child whose box takes the robot's touches
    int standEndFrame = 0, talkStartFrame = 0, talkEndFrame = 0;
    int standRepeat = 1, talkRepeat = 1;
    TalkVariant talkVariant = TalkVariant::Direct;
    double talkDelay = 0;            // seconds between the quick stand and the talk
    bool logsCurrentFrame = true;    // "current frame: [%d]" before the talk (not on page 11)
    bool logsRuns = true;            // "run stand/talk animation [%d]" (not on page 2)
    int closeFromFrame = -1;         // a touch on the robot closes the bubble from this frame on
                                     // (-1: talkStartFrame)
    const char* bubblePicture = "";  // pattern with the image folder and the suffix ("%sp10_BB%s.png")
    const char* imageFolder = "";    // "Images/Scenes/p10/"
    bool bubbleFromSheet = false;    // the picture is a sheet's frame, with the suffix only ("p2_bb%s.png")
    engine::Vec2 bubblePos;          // the bubble's base point; y measured from the top when
    bool bubbleYFromTop = true;      // bubbleYFromTop (H - y), else fixed
    float bubbleTail = 0;            // pixels from the bubble's top edge to its anchor
    bool bubbleGrows = true;         // false: no tail, anchor (0, 1) and scale 1 until closed once
};

class RobotTalk {
  public:
    static constexpr double kRestSeconds = 10.0;
    static constexpr float kQuickStandSpeed = 2.0f;
    // Names of the timers and per-frame polls on the page.
    static constexpr const char* kStandKey = "runRobotStandAction";
    static constexpr const char* kStandListenKey = "listenRobotStandActPlay";
    static constexpr const char* kTalkKey = "runRobotTalkAction";
    static constexpr const char* kTalkListenKey = "listenRobotTalkActPlay";

    explicit RobotTalk(const RobotSpec& spec);

    /// Loads the timeline's tree onto `page` (robotTree), runs the timeline on the robot node, starts
    /// the stand loop, hides the touch area and adds the bubble (hidden). False when the tree or the
    /// robot is missing (logged); the page then has no robot and the methods below do nothing.
    bool load(engine::Node* page, const std::string& langSuffix, float visibleHeight);

    void runRobotStandAction(float);
    void listenRobotStandActPlay(float);
    void runRobotTalkAction(float);
    void listenRobotTalkActPlay(float);

    bool isRobotTouched(const engine::Vec2& p) const;
    bool isBubbleTouched(const engine::Vec2& p) const;
    bool isBubbleHidden() const;
    bool isBubbleShown() const;
    /// The bubble grows in and fades up; the talk sound plays with effects on; the page reads it.
    void openBubble(bool effects, const std::string& talkSound);
    /// The bubble closes (and its reading stops) and the stand loop is due again in 10 s.
    void closeBubble();
    /// Whether a touch at `p` closes the bubble: on the shown bubble, or on the robot once it talks.
    bool closesBubble(const engine::Vec2& p) const;
    /// The robot and bubble rules of a touch: talk when the robot is touched with the bubble
    /// hidden, else close the bubble when `closesBubble`. Whether a rule applied.
    bool handleTouch(const engine::Vec2& p, bool effects, const std::string& talkSound);

    int currentFrame() const { return robotTimeline ? robotTimeline->getCurrentFrame() : -1; }

    RobotSpec spec;
    engine::Node* host = nullptr;  // the page
    engine::RefPtr<engine::Timeline> robotTimeline;
    engine::Node* robotTree = nullptr;       // the timeline's tree, a child of the page
    engine::Node* robotTouchArea = nullptr;  // in the page's tree
    int standEndFrame = 0, talkStartFrame = 0, talkEndFrame = 0;
    int standRepeat = 1, talkRepeat = 1;
    int standCount = 0, talkCount = 0;
    engine::Sprite* talkBubble = nullptr;  // a child of the page
    ContentPage* reader = nullptr;         // the page, when it reads its bubble aloud
    engine::Vec2 bubblePos;
};
