// PageTouches: a page's one touch listener and the hooks it calls. A page overrides the hooks;
// the content pages register the listener through ContentPage::initListener at the priority
// their table declares, the opening and ending pages through listenForTouches. The listener does
// not swallow, so the panels, sliders and menus beneath still get each touch; a touch that
// onTouchBegan claims brings its moves and its end (or cancellation) to the other hooks. The
// listener goes with the page, and registering again replaces it.
#pragma once

#include "engine/input/ListenerHandle.h"
#include "engine/input/TouchListener.h"

namespace engine {
class Node;
class Touch;
}  // namespace engine

class PageTouches {
  public:
    /// Binds the listener to the page in the scene graph (asked in drawing order, only while the
    /// page is on stage) instead of a fixed priority.
    static constexpr int kSceneGraphPriority = 0;

    virtual ~PageTouches() = default;

    /// Whether the page claims the touch; nothing is claimed unless a page says so.
    virtual bool onTouchBegan(engine::Touch* touch) {
        (void)touch;
        return false;
    }
    virtual void onTouchMoved(engine::Touch* touch) { (void)touch; }
    virtual void onTouchEnded(engine::Touch* touch) { (void)touch; }
    virtual void onTouchCancelled(engine::Touch* touch) { (void)touch; }

    /// The page's listener once registered (null before).
    engine::TouchListener* getPageTouchListener() const { return listener_.get(); }

  protected:
    /// Registers the hooks at a fixed `priority`, or bound to `page` at kSceneGraphPriority.
    void listenForTouches(engine::Node* page, int priority);

  private:
    engine::ListenerHandle<engine::TouchListener> listener_;
};
