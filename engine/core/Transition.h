// Transitions: scenes that carry a new scene in over the old one for a fixed time. While one runs
// both scenes are running and visited; at the end the old scene exits and is released, and the new
// scene's enter-transition-finished hook runs.
#pragma once

#include "engine/core/RefPtr.h"
#include "engine/core/Scene.h"

namespace engine {

class TransitionScene : public Scene {
  public:
    bool isTransition() const override { return true; }
    const char* kind() const override { return "Transition"; }
    Scene* getInScene() const { return in_.get(); }
    Scene* getOutScene() const { return out_.get(); }
    double getDuration() const { return duration_; }
    /// Progress 0..1.
    float getProgress() const;
    bool isFinished() const { return elapsed_ + 1e-7 >= duration_; }

    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    void visit(DrawList& list, const VisitState& parent) override;

    /// Second phase of creation: the duration and the scene to carry in (null fails).
    bool initWithDuration(double duration, Scene* in);

  protected:
    /// Draws both scenes for progress p in [0, 1].
    virtual void drawScenes(DrawList& list, float p) = 0;
    /// Visits a scene displaced by (dx, dy) design points.
    static void visitScene(Scene* scene, DrawList& list, float dx = 0, float dy = 0);

  private:
    friend class Director;
    void setOutScene(Scene* out) { out_ = out; }
    void advance(double dt) { elapsed_ += dt; }

    RefPtr<Scene> in_;
    RefPtr<Scene> out_;
    double duration_ = 0;
    double elapsed_ = 0;
};

/// The old scene fades to black, then the new one fades in from black.
class TransitionFade : public TransitionScene {
  public:
    static TransitionFade* create(double duration, Scene* scene);

  protected:
    void drawScenes(DrawList& list, float p) override;
};

/// The new scene fades in over the old one.
class TransitionCrossFade : public TransitionScene {
  public:
    static TransitionCrossFade* create(double duration, Scene* scene);

  protected:
    void drawScenes(DrawList& list, float p) override;
};

enum class Edge { Left, Right, Top, Bottom };

/// The new scene slides in from an edge, pushing the old one out of the other side.
class TransitionSlideIn : public TransitionScene {
  public:
    static TransitionSlideIn* create(double duration, Scene* scene, Edge from);

  protected:
    void drawScenes(DrawList& list, float p) override;

  private:
    Edge from_ = Edge::Left;
};

/// The new scene moves in from an edge over the old one, which stays in place.
class TransitionMoveIn : public TransitionScene {
  public:
    static TransitionMoveIn* create(double duration, Scene* scene, Edge from);

  protected:
    void drawScenes(DrawList& list, float p) override;

  private:
    Edge from_ = Edge::Top;
};

/// The old scene breaks into tiles that shrink away in a sweep from the top-right corner,
/// uncovering the new scene.
class TransitionFadeTR : public TransitionScene {
  public:
    static constexpr int kColumns = 16, kRows = 12;
    static TransitionFadeTR* create(double duration, Scene* scene);
    /// How much of tile (column, row from the bottom) is left at progress p: 1 whole, 0 gone.
    static float tileScale(int column, int row, float p);

  protected:
    void drawScenes(DrawList& list, float p) override;
};

// Shorthands for the book's transitions.
inline TransitionSlideIn* slideInFromLeft(double d, Scene* s) {
    return TransitionSlideIn::create(d, s, Edge::Left);
}
inline TransitionSlideIn* slideInFromRight(double d, Scene* s) {
    return TransitionSlideIn::create(d, s, Edge::Right);
}
inline TransitionSlideIn* slideInFromTop(double d, Scene* s) {
    return TransitionSlideIn::create(d, s, Edge::Top);
}
inline TransitionSlideIn* slideInFromBottom(double d, Scene* s) {
    return TransitionSlideIn::create(d, s, Edge::Bottom);
}
inline TransitionMoveIn* moveInFromTop(double d, Scene* s) {
    return TransitionMoveIn::create(d, s, Edge::Top);
}
inline TransitionMoveIn* moveInFromBottom(double d, Scene* s) {
    return TransitionMoveIn::create(d, s, Edge::Bottom);
}

}  // namespace engine
