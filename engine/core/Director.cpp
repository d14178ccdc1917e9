/*
 * Runs one frame per stepFrame() call and moves scenes on and off the stage. Once a scene is
 * running, replaceScene() only records a request, in pending_ or, during a transition, in
 * deferred_; applyPendingScene() carries it out late in the frame, after input, actions and timers
 * have run. A transition becomes the running scene itself until finishTransition() puts its
 * incoming scene in charge. Local RefPtrs keep scenes alive across the callbacks that swap them.
 */
#include "engine/core/Director.h"

#include <chrono>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transition.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/TextureCache.h"

namespace engine {
namespace {
std::unique_ptr<Director>& slot() {
    // Function-local, so the pointer exists before its first use, whatever the order in which
    // other statics are built.
    static std::unique_ptr<Director> instance;
    return instance;
}
}  // namespace

Director& Director::instance() {
    if (!slot()) slot().reset(new Director());
    return *slot();
}

Director::Director() {
    viewport_ = Viewport::showAll({1024, 768}, {1024, 768});
}

void Director::setDesignResolution(const Size& design) {
    viewport_ = Viewport::showAll(design, viewport_.window);
}

void Director::setFrameSize(const Size& windowPixels) {
    viewport_ = Viewport::showAll(viewport_.design, windowPixels);
}

void Director::runWithScene(Scene* scene) {
    if (!scene) return;
    if (running_) {
        replaceScene(scene);
        return;
    }
    // The first scene enters at once, with no old scene to wait for; later calls go through
    // replaceScene().
    running_ = scene;
    scene->onEnter();
    scene->onEnterTransitionDidFinish();
}

void Director::replaceScene(Scene* scene) {
    if (!scene) return;
    if (!running_) {
        runWithScene(scene);
        return;
    }
    if (isInTransition()) {
        deferred_ = scene;  // the latest request wins
        return;
    }
    pending_ = scene;
    hasPending_ = true;
}

Scene* Director::getCurrentScene() const {
    // A request not yet applied already counts, so code asking right after replaceScene() gets the
    // new scene.
    if (hasPending_ && pending_) {
        if (pending_->isTransition()) return static_cast<TransitionScene*>(pending_.get())->getInScene();
        return pending_.get();
    }
    if (isInTransition()) return static_cast<TransitionScene*>(running_.get())->getInScene();
    return running_.get();
}

bool Director::isInTransition() const {
    return running_ && running_->isTransition();
}

void Director::applyPendingScene() {
    if (!hasPending_) return;
    // Cleared and moved out before any callback runs, so a replaceScene() made from onEnter() is
    // kept for a later switch instead of being overwritten here.
    hasPending_ = false;
    RefPtr<Scene> next = std::move(pending_);
    // Keeps the old scene alive after running_ is reassigned, which may drop its last other
    // reference.
    RefPtr<Scene> old = running_;
    if (next->isTransition()) {
        auto* transition = static_cast<TransitionScene*>(next.get());
        transition->setOutScene(old.get());
        // The outgoing scene is only told that its exit begins; onExit() and cleanup() wait for
        // finishTransition().
        if (old) old->onExitTransitionDidStart();
        running_ = next;
        transition->onEnter();
        return;
    }
    if (old) {
        old->onExitTransitionDidStart();
        old->onExit();
        old->cleanup();
        sceneLeft_ = true;
    }
    running_ = next;
    next->onEnter();
    next->onEnterTransitionDidFinish();
}

void Director::finishTransition(TransitionScene* transition) {
    // Assigning running_ below may drop the last other reference to the transition, which is still
    // in use here; the incoming scene is held for the same reason.
    RefPtr<TransitionScene> hold(transition);
    RefPtr<Scene> in(transition->getInScene());
    if (Scene* out = transition->getOutScene()) {
        out->onExit();
        out->cleanup();
        sceneLeft_ = true;
    }
    transition->setOutScene(nullptr);
    transition->onExit();
    transition->cleanup();
    running_ = in;
    in->onEnterTransitionDidFinish();
    // stepFrame() calls applyPendingScene() right after this, so the deferred scene takes over in
    // the same frame.
    if (deferred_) {
        pending_ = std::move(deferred_);
        hasPending_ = true;
    }
}

void Director::stepFrame(const std::function<void()>& deliverInput) {
    const auto started = std::chrono::steady_clock::now();
    mainThreadQueue_.runPending();
    if (deliverInput) deliverInput();

    actionManager_.update(interval_);
    scheduler_.update(interval_);

    if (isInTransition()) {
        auto* transition = static_cast<TransitionScene*>(running_.get());
        transition->advance(interval_);
        if (transition->isFinished()) finishTransition(transition);
    }
    // Comes after the transition's advance, so a transition that starts here is first drawn
    // without having advanced.
    applyPendingScene();

    drawList_.clear();
    Node::resetDrawOrder();
    if (running_) running_->visit(drawList_, VisitState{});
    if (backend_ && presentEveryFrame_) backend_->present(drawList_);

    AutoreleasePool::instance().drain();
    if (sceneLeft_) {
        // The scene that left is gone with its nodes: the pictures only it drew go too.
        sceneLeft_ = false;
        // Must follow the drain: autoreleased objects can hold textures until then, and those
        // would still count as used.
        TextureCache::instance().removeUnusedTextures();
    }
    ++frames_;
    totalTime_ += interval_;
    lastFrameSeconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
}

// Takes every scene off the stage; during a transition that is the outgoing one, the incoming one,
// then the transition itself. The viewport, frame interval and backend stay as they were set.
void Director::reset() {
    eventDispatcher_.reset();
    RefPtr<Scene> old = std::move(running_);
    pending_.reset();
    deferred_.reset();
    hasPending_ = false;
    if (old) {
        if (old->isTransition()) {
            auto* transition = static_cast<TransitionScene*>(old.get());
            if (Scene* out = transition->getOutScene()) {
                out->onExit();
                out->cleanup();
            }
            transition->setOutScene(nullptr);
            if (Scene* in = transition->getInScene()) {
                in->onExit();
                in->cleanup();
            }
        }
        old->onExit();
        old->cleanup();
    }
    old.reset();
    actionManager_.removeAllActions();
    scheduler_.unscheduleAll();
    // Functions still queued are run, not dropped; the drain after them releases what they
    // autoreleased.
    mainThreadQueue_.runPending();
    AutoreleasePool::instance().drain();
    drawList_.clear();
    sceneLeft_ = false;
    animating_ = true;
    endRequested_ = false;
    frames_ = 0;
    totalTime_ = 0;
}

}  // namespace engine
