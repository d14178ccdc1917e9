// RobotRig: one of the two robot guides as a node subtree and its motion. Standing, the robot
// breathes (a slow swell of its body) and blinks; talking, it moves its mouth, waves and lowers
// its arm, sways and gives little hops; flying off, it waves goodbye and rises on a jet glow.
// Every range ends in the pose it starts with, so ranges loop without a jump.
#pragma once

#include <string>

#include "DocBuilder.h"

namespace book {

struct RobotPlacement {
    Vec2 feet;              // where the robot stands, in its parent's space
    float scale = 0.7f;     // of the 214 px tall figure
    bool faceLeft = false;  // mirrored: waves to the left
};

struct RobotRanges {
    int standEnd = 100;  // stand: 0 to standEnd
    int talkStart = -1, talkEnd = -1;
    int flyStart = -1, flyEnd = -1;
};

/// The robot's node (a plain node at the feet, named `name`), with its body, shadow and jet.
/// `bodyOffset` moves the figure inside the node (the node itself may be placed by the page).
NodeDesc robotNode(const std::string& name, int which, const RobotPlacement& placement, Vec2 bodyOffset = {});
/// A hit area over the standing figure, in the robot node's parent space.
NodeDesc robotTouchArea(const std::string& name, const RobotPlacement& placement, Vec2 bodyOffset = {},
                        int tag = -1);
/// The robot's tracks for its ranges.
void animateRobot(TrackSet& tracks, const std::string& name, int which, const RobotRanges& ranges,
                  Vec2 bodyOffset = {});

/// The last frame the robot's ranges use.
int lastFrame(const RobotRanges& ranges);

}  // namespace book
