// Qel_CustomScrollView: the paged panel under every content page's text panel (HB view) and picture
// panel (VB view). It wraps the engine's scroll view with the view's own touch handling off and
// drives the content offset itself: a sideways drag moves the content in 30-pixel steps, a release
// snaps to a whole page chosen by the finger's travel and how far the content moved; a text panel
// taller than its window also moves vertically in 5-pixel steps. A picture panel shows a row of page
// dots below its window. After each sideways snap `isCurPageChanged` is raised; the owning page
// polls it and moves the other panel to the same page.
#pragma once

#include <string>

#include "engine/core/Layer.h"
#include "engine/core/RefPtr.h"
#include "engine/core/RefVector.h"
#include "engine/input/ListenerHandle.h"
#include "engine/input/TouchListener.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/ScrollViewDelegate.h"

namespace engine {
class Action;
class Touch;
}  // namespace engine

/// 0 a text panel, 1 a picture panel with page dots.
enum SCROLLVIEW_TYPE : int {
    SCROLLVIEW_TYPE_HB = 0,
    SCROLLVIEW_TYPE_VB = 1,
};

class Qel_CustomScrollView : public engine::Layer, public engine::ScrollViewDelegate {
  public:
    using Direction = engine::ScrollView::Direction;
    /// The panels' touch listener priority.
    static constexpr int kTouchPriority = -1;
    /// Dots hang this far below the window's bottom edge, above the pages.
    static constexpr float kDotY = -14;
    static constexpr int kDotZOrder = 8;

    static Qel_CustomScrollView* create();

    Qel_CustomScrollView();
    bool init() override;
    const char* className() const override { return "Qel_CustomScrollView"; }

    /// Creates the scroll view of the window's size and direction and makes it this view's child.
    void initScrollView(const engine::Size& size, Direction direction, SCROLLVIEW_TYPE type);
    /// Creates the page container for `count` pages of `size` (and the dots of a picture panel with
    /// 2 or more pages). Once, after initScrollView and before the first addNode.
    void initContainer(const engine::Size& size, int count);
    /// Appends a page, hung by its top-left corner from the window's top edge (null is ignored).
    void addNode(engine::Node* node);
    /// Jumps to page n without animation (n from 0 to getNodeCount() - 1).
    void goToCurrNode(int n);
    int getNodeCount() const { return nodeCount; }
    void setPointSprite(int count);
    void setPointerEnable(bool visible);
    /// Animates the content offset to adjustOffset over adjustDuration.
    void adjustScrollView();
    /// Lights the dot of curPage (and unlights the previous one).
    void resetPoint();
    void callbackSetCurPageChanged() { isCurPageChanged = true; }
    /// Fades a tree of nodes in: every node, recursively, runs its own copy of `action` from
    /// opacity 0; leaves also cascade their opacity.
    static void runFadeInAction(engine::RefVector<engine::Node> nodes, engine::Action* action);

    engine::ScrollView* getScrollView() const { return scrollView; }
    engine::Node* getContainer() const { return container; }
    const engine::RefVector<engine::Sprite>& getPointSprites() const { return pointSprites; }
    engine::TouchListener* getTouchListener() const { return touchListener_.get(); }

    // Touch handlers (registered at fixed priority -1).
    bool onTouchBegan(engine::Touch* touch);
    void onTouchMoved(engine::Touch* touch);
    void onTouchEnded(engine::Touch* touch);

    std::string slideSound;
    engine::Vec2 adjustOffset;
    float adjustDuration = 0;
    engine::Vec2 prevTouchPos;
    engine::Vec2 curTouchPos;
    bool isMovedV = false;
    bool isMovedH = false;
    SCROLLVIEW_TYPE scrollViewType = SCROLLVIEW_TYPE_HB;
    int nodeCount = 0;
    int curPage = 0;
    int prePage = 0;
    float viewWidth = 0, viewHeight = 0;
    float pageWidth = 0, pageHeight = 0;
    engine::ScrollView* scrollView = nullptr;  // a child of this layer
    engine::Node* container = nullptr;         // held by the scroll view
    Direction direction = Direction::Horizontal;
    bool isPointerEnable = false;
    bool isCurPageChanged = false;
    engine::RefPtr<engine::Texture> pointNormalTexture;
    engine::RefPtr<engine::Texture> pointSelectTexture;
    engine::RefVector<engine::Sprite> pointSprites;
    bool isTouchEnable = true;
    bool isVerticalEnable = true;
    bool isEffectOn = false;

  private:
    bool allowsSideways() const { return direction == Direction::Horizontal || direction == Direction::Both; }
    bool allowsVertical() const { return direction == Direction::Vertical || direction == Direction::Both; }
    /// Whether a touch location lies in the window.
    bool isInsideWindow(const engine::Vec2& location) const;

    engine::ListenerHandle<engine::TouchListener> touchListener_;
};
