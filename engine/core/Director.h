// Director: runs the book's frames. It owns the scheduler, the action manager and the main-thread
// queue, holds the running scene, switches scenes (directly or through a transition), fixes the
// design resolution and visits the running scene into the frame's draw list.
//
// One frame (stepFrame): the main-thread queue, then input (delivered by the host), then actions,
// per-frame updates and timers, then a pending scene switch, then the visit, the backend, and the
// autorelease pool; when a scene has left the stage, the texture cache then drops the pictures that
// nothing holds any more. Every frame advances simulated time by exactly the frame interval.
#pragma once

#include <functional>

#include "engine/actions/ActionManager.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/RefPtr.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Viewport.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/DrawList.h"

namespace engine {

class RenderBackend;
class Scene;
class TransitionScene;

class Director {
  public:
    /// The director of the run, made on first use. It is never dropped, only reset(): every
    /// node reaches its scheduler and action manager through it, to the end of its life.
    static Director& instance();

    Scheduler& getScheduler() { return scheduler_; }
    ActionManager& getActionManager() { return actionManager_; }
    MainThreadQueue& getMainThreadQueue() { return mainThreadQueue_; }
    EventDispatcher& getEventDispatcher() { return eventDispatcher_; }

    // --- view ---
    /// The show-all policy: the whole design area is shown, letterboxed in the window.
    void setDesignResolution(const Size& design);
    const Size& getDesignResolution() const { return viewport_.design; }
    Size getVisibleSize() const { return viewport_.design; }
    Vec2 getVisibleOrigin() const { return {0, 0}; }
    Size getWinSize() const { return viewport_.design; }
    /// The window's size in pixels; the viewport follows.
    void setFrameSize(const Size& windowPixels);
    const Viewport& getViewport() const { return viewport_; }

    /// Seconds per frame; also the simulated time each frame advances.
    void setAnimationInterval(double seconds) { interval_ = seconds; }
    double getAnimationInterval() const { return interval_; }

    // --- scenes ---
    void runWithScene(Scene* scene);
    /// Replaces the running scene at the next switch point of this frame. A transition scene
    /// carries the new scene in; requested while a transition runs, the replacement waits for it.
    void replaceScene(Scene* scene);
    /// The scene shown now (a transition while one runs).
    Scene* getRunningScene() const { return running_.get(); }
    /// The scene that is or will be in charge: the incoming scene of a running transition, else
    /// the running scene.
    Scene* getCurrentScene() const;
    bool isInTransition() const;

    // --- frame loop ---
    /// One frame; `deliverInput` runs after the main-thread queue, before the scheduler.
    void stepFrame(const std::function<void()>& deliverInput = {});
    unsigned long long getFrameCount() const { return frames_; }
    /// Wall-clock seconds the last stepFrame took, drawing included (not the simulated interval).
    double getLastFrameSeconds() const { return lastFrameSeconds_; }
    double getTotalTime() const { return totalTime_; }
    const DrawList& getDrawList() const { return drawList_; }
    void setRenderBackend(RenderBackend* backend) { backend_ = backend; }
    RenderBackend* getRenderBackend() const { return backend_; }
    /// Whether stepFrame hands each frame to the backend (headless runs rasterize on demand).
    void setPresentEveryFrame(bool present) { presentEveryFrame_ = present; }

    /// Background and foreground: a stopped loop runs no frames until started again.
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }

    /// Asks the host to end the main loop in order.
    void end() { endRequested_ = true; }
    bool isEndRequested() const { return endRequested_; }

    /// Drops every scene, action and timer (tests and the host's shutdown).
    void reset();

  private:
    Director();
    void applyPendingScene();
    friend class TransitionScene;
    /// Called by a transition when it has run its course.
    void finishTransition(TransitionScene* transition);

    Scheduler scheduler_;
    ActionManager actionManager_;
    MainThreadQueue mainThreadQueue_;
    Viewport viewport_;
    double interval_ = 1.0 / 60.0;
    RefPtr<Scene> running_;
    RefPtr<Scene> pending_;
    RefPtr<Scene> deferred_;  // requested during a transition
    bool hasPending_ = false;
    DrawList drawList_;
    RenderBackend* backend_ = nullptr;
    bool presentEveryFrame_ = true;
    bool animating_ = true;
    bool endRequested_ = false;
    bool sceneLeft_ = false;  // a scene left the stage this frame
    unsigned long long frames_ = 0;
    double totalTime_ = 0;
    double lastFrameSeconds_ = 0;
    EventDispatcher eventDispatcher_;  // last: goes first, while nodes it releases can still unschedule
};

}  // namespace engine
