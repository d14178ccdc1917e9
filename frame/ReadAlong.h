// ReadAlong: "Read to me" on a page's text panel. A text page is read when it comes into view:
// once the page has faded in and no guide covers it, and again whenever the panel turns to
// another page. While a text page is read, a soft highlight over the picture (one sprite, one draw
// call) lies on the word being spoken, and the panel scrolls down to a word that runs below its
// window. A tap on a word of the text page reads that word. A child of the page with its own
// per-frame update (whatever the page's own update does); the narrator does the speaking.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Node.h"
#include "engine/input/ListenerHandle.h"
#include "engine/input/TouchListener.h"

namespace engine {
class Node;
class Sprite;
class Touch;
}  // namespace engine
class ContentPage;
class Narrator;

class ReadAlong : public engine::Node {
  public:
    static constexpr const char* kHighlightPicture = "Images/Scenes/CommonImages/word_highlight.png";
    /// The highlight reaches this far beyond the word's box on every side.
    static constexpr float kHighlightPad = 3;
    static constexpr double kScrollSeconds = 0.3;
    /// A touch that travels less than this is a tap.
    static constexpr float kTapDistance = 10;

    /// For `page`'s text panel (its pages' stems from the page's text-page names), once the page
    /// has built it.
    static ReadAlong* create(ContentPage* page, Narrator* narrator);
    const char* kind() const override { return "ReadAlong"; }
    /// Per frame: reads the page that came into view, moves the highlight, scrolls along.
    void update(float dt) override;

    /// The stem of text page `n` ("HB_2_1"), empty when there is none.
    std::string stemOf(int n) const;
    /// The text page's sprite `n` in the panel, or null.
    engine::Sprite* pageSprite(int n) const;
    /// The highlight sprite on text page `n`, or null.
    engine::Sprite* highlightOf(int n) const;
    /// The word of the shown text page under a touch at `p` (screen points), -1 when none.
    int wordAt(const engine::Vec2& p) const;

  private:
    ReadAlong(ContentPage* page, Narrator* narrator) : page_(page), narrator_(narrator) {}
    /// Attaches to the text panel when the page has one.
    void attach();
    bool mayReadNow() const;
    void showHighlight(int page, int word);
    void hideHighlights();
    void scrollTo(int page, int word);
    bool onTouchBegan(engine::Touch* touch);
    void onTouchEnded(engine::Touch* touch);

    ContentPage* page_ = nullptr;  // the parent
    Narrator* narrator_ = nullptr;
    bool attached_ = false;
    std::vector<std::string> stems_;
    std::vector<engine::Sprite*> highlights_;  // children of the text pages, one per page
    int pageRead_ = -1;                        // the page last read because it came into view
    int litPage_ = -1, litWord_ = -1;
    unsigned readingsAtTouch_ = 0;
    engine::ListenerHandle<engine::TouchListener> touchListener_;
};
