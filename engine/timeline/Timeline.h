// Timeline: plays the keyframe tracks of a timeline file on a node tree. It is an action: run it
// on the tree's root (or on the node of the tree whose subtree it should animate) with
// runAction, and it steps once per engine frame while that node is on stage. It never finishes
// on its own, so it can play one range after another; stopAllActions or removing the node ends it.
//
// Frame semantics (documented in docs/timeline-format.md):
// - play(first, last, loop) shows `first` at once. After k engine frames at speed s the playhead
//   stands at p = floor(k * s) frames past `first` (frames advance 60 a second times the speed).
// - One-shot: the current frame is min(first + p, last); on reaching `last` it stops there
//   (isPlaying() turns false, getCurrentFrame() stays `last`).
// - Loop: the current frame is first + p mod (last - first + 1): it shows `last` for one frame and
//   wraps to `first` (a loop 0 to 40 shows 40 after 40 frames and 0 after 41).
// - "Engine frames" are the action steps after the call: each frame's actions run after its
//   input and main-thread reports, before its timers and per-frame callbacks. So a play() from a
//   touch handler has advanced once by the end of that frame, while a play() from a timer, a
//   per-frame callback or between frames advances from the next frame on.
// - pause() freezes the playhead; resume() continues from it. gotoFrameAndPause ends playback.
// Tracks reach their nodes by the ids the loader gave the tree's nodes; only nodes within the
// subtree the timeline runs on are animated. All tracks are applied when the current frame
// changes and on play/goto.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/actions/Action.h"
#include "engine/timeline/TimelineDocument.h"

namespace engine {

class Timeline : public Action {
  public:
    /// A timeline of the document's tracks (autoreleased).
    static Timeline* create(std::shared_ptr<const timeline::TimelineDesc> data);

    /// Plays frames first..last once or in a loop, from `first`.
    void play(int first, int last, bool loop);
    /// Plays from `current` to `last` in the range first..last (a loop wraps to `first`).
    void play(int first, int last, int current, bool loop);
    /// Shows one frame and stops playing.
    void gotoFrameAndPause(int frame);
    void pause();
    void resume();
    /// Playing: a range is set and neither paused nor finished.
    bool isPlaying() const { return active_ && !paused_; }
    int getCurrentFrame() const { return current_; }
    int getStartFrame() const { return first_; }
    int getEndFrame() const { return last_; }
    bool isLooping() const { return loop_; }
    /// Frames advance 60 per second times this factor (negative values count as 0).
    void setSpeed(float speed) { speed_ = speed > 0 ? speed : 0; }
    float getSpeed() const { return speed_; }
    /// Frames in the timeline (0 to length - 1).
    int getLength() const { return data_ ? data_->length : 0; }

    Timeline* clone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    bool isDone() const override { return false; }
    void step(double dt) override;

    /// The id the loader gives a tree node, or -1 when the node did not come from a timeline file.
    static int nodeIdOf(const Node* node);
    static void setNodeId(Node* node, int id);

    Timeline() = default;
    bool init(std::shared_ptr<const timeline::TimelineDesc> data);

  private:
    void apply();
    void applyPicture(Node* node, const timeline::ImageSource& source);

    std::shared_ptr<const timeline::TimelineDesc> data_;
    int first_ = 0, last_ = 0, current_ = 0;
    bool loop_ = false;
    bool active_ = false, paused_ = false;
    double position_ = 0;  // frames past first_
    float speed_ = 1;
    std::map<std::string, std::string> pictures_;  // picture name -> path or frame name, "" when missing
};

}  // namespace engine
