/*
 * Reads text pages aloud and keeps a highlight on the spoken word. The per-frame update waits for
 * the text panel, attaches to it once, starts the narrator on a newly shown page and then follows
 * the narrator's lit word. Stems, highlights and the panel's child tags share one page number,
 * which is how a narration is matched to its picture. Taps arrive through a separate listener and
 * start the reading of a single word.
 */
#include "frame/ReadAlong.h"

#include <cmath>

#include "app/ResourceHelpers.h"
#include "engine/core/Director.h"
#include "engine/input/Touch.h"
#include "engine/render/Sprite.h"
#include "frame/ContentPage.h"
#include "frame/GuideLayer.h"
#include "frame/Narrator.h"

ReadAlong* ReadAlong::create(ContentPage* page, Narrator* narrator) {
    auto* readAlong = new ReadAlong(page, narrator);
    if (!readAlong->init()) {
        delete readAlong;
        return nullptr;
    }
    readAlong->autorelease();
    // Stems are stored in text-page order, so a stem's index serves as its page number.
    for (const std::string& pattern : page->spec().textPages)
        readAlong->stems_.push_back(narrationStem(pattern));
    readAlong->scheduleUpdate();
    return readAlong;
}

// Called once, from the first update that finds the narrator on and the panel built. Touches are
// listened to only from then on, so the touch handlers can use narrator_ without a null check.
void ReadAlong::attach() {
    attached_ = true;
    for (int n = 0; n < page_->hbView->getNodeCount(); ++n) {
        engine::Sprite* text = pageSprite(n);
        engine::Sprite* highlight = text ? CREATE_SPRITE(TextObject::create(kHighlightPicture)) : nullptr;
        if (highlight) {
            highlight->setVisible(false);
            text->addChild(highlight, 1);
        }
        // A null is stored too when a page has no highlight; skipping it would shift the later
        // pages' highlights to wrong indices.
        highlights_.push_back(highlight);
    }
    auto* listener = engine::TouchListener::create();
    listener->setSwallowTouches(false);
    listener->onTouchBegan = [this](engine::Touch* t) { return onTouchBegan(t); };
    listener->onTouchEnded = [this](engine::Touch* t) { onTouchEnded(t); };
    touchListener_ = engine::Director::instance().getEventDispatcher().listenWithFixedPriority(
        listener, Qel_CustomScrollView::kTouchPriority);
}

std::string ReadAlong::stemOf(int n) const {
    return n >= 0 && static_cast<size_t>(n) < stems_.size() ? stems_[n] : std::string();
}

engine::Sprite* ReadAlong::pageSprite(int n) const {
    if (!page_->hbView || !page_->hbView->getContainer()) return nullptr;
    return dynamic_cast<engine::Sprite*>(page_->hbView->getContainer()->getChildByTag(n));
}

engine::Sprite* ReadAlong::highlightOf(int n) const {
    return n >= 0 && static_cast<size_t>(n) < highlights_.size() ? highlights_[n] : nullptr;
}

// A false answer is not final: update leaves pageRead_ alone and asks again on the next frame, so
// a page hidden by a guide is read once the guide has gone.
bool ReadAlong::mayReadNow() const {
    if (engine::Director::instance().isInTransition()) return false;
    if (page_->sceneGUI && page_->sceneGUI->isSceneChanging) return false;
    const engine::Sprite* text = pageSprite(page_->hbView->curPage);
    if (!text || text->getOpacity() < 255) return false;  // still fading in
    for (engine::Node* child : page_->getChildren())
        if (auto* guide = dynamic_cast<GuideLayer*>(child); guide && guide->isGuideShowing) return false;
    return true;
}

void ReadAlong::update(float) {
    if (!narrator_ || !narrator_->isOn() || !page_->hbView) return;
    if (!attached_) attach();
    const int shown = page_->hbView->curPage;
    if (shown != pageRead_ && mayReadNow()) {
        // The page is recorded before reading starts, so the following frames do not start it
        // again.
        pageRead_ = shown;
        narrator_->read(stemOf(shown));
    }
    // The lit word: only of the page whose narration speaks.
    int page = -1, word = -1;
    if (narrator_->isReading()) {
        // The narrator may be speaking something other than a text page; then no stem matches,
        // page stays -1 and no word is lit.
        for (size_t n = 0; n < stems_.size(); ++n)
            if (stems_[n] == narrator_->readingStem()) page = static_cast<int>(n);
        if (page >= 0) word = narrator_->litWord();
    }
    if (word < 0) page = -1;
    // Highlights and scrolling are touched only when the lit word changes, not on every frame.
    if (page == litPage_ && word == litWord_) return;
    litPage_ = page;
    litWord_ = word;
    hideHighlights();
    if (page < 0) return;
    showHighlight(page, word);
    // If the reader has turned to another page while the old one is still spoken, the shown panel
    // is not scrolled.
    if (page == shown) scrollTo(page, word);
}

void ReadAlong::hideHighlights() {
    for (engine::Sprite* h : highlights_)
        if (h) h->setVisible(false);
}

void ReadAlong::showHighlight(int page, int word) {
    engine::Sprite* highlight = highlightOf(page);
    engine::Sprite* text = pageSprite(page);
    const NarrationTiming* timing = narrator_->timingOf(stemOf(page));
    if (!highlight || !text || !timing) return;
    const NarrationWord& w = timing->words.at(static_cast<size_t>(word));
    const engine::Size& size = highlight->getContentSize();
    // An empty picture would make the scales below divide by zero.
    if (size.width <= 0 || size.height <= 0) return;
    const float height = text->getContentSize().height;
    highlight->setAnchorPoint({0.5f, 0.5f});
    // Word boxes count y down from the picture's top, while nodes count it up from the bottom. A
    // box at (40, 100) sized 60 by 20 in a picture 500 high has its centre at (70, 390).
    highlight->setPosition(w.x + w.w / 2, height - (w.y + w.h / 2));
    highlight->setScaleX((w.w + 2 * kHighlightPad) / size.width);
    highlight->setScaleY((w.h + 2 * kHighlightPad) / size.height);
    highlight->setVisible(true);
}

void ReadAlong::scrollTo(int page, int word) {
    Qel_CustomScrollView* view = page_->hbView;
    const NarrationTiming* timing = narrator_->timingOf(stemOf(page));
    // A page that fits its window needs no scrolling. Leaving here also keeps the upper bound of
    // the clamp below above zero, as std::clamp requires.
    if (!view->getScrollView() || !timing || view->pageHeight <= view->viewHeight) return;
    const NarrationWord& w = timing->words.at(static_cast<size_t>(word));
    const engine::Vec2 offset = view->getScrollView()->getContentOffset();
    const float top = offset.y, bottom = offset.y + view->viewHeight;
    if (w.y >= top && w.y + w.h <= bottom) return;
    // The word's line goes to the window's top, as far as the page reaches.
    const float y = std::clamp(w.y - kHighlightPad, 0.0f, view->pageHeight - view->viewHeight);
    // Offset y is how much of the page lies above the window. With a page of 800 in a window of
    // 300, a word at y 310 scrolls to 307, and one at 600 stops at 500, the page's end.
    view->getScrollView()->setContentOffsetInDuration({offset.x, std::round(y)},
                                                      static_cast<float>(kScrollSeconds));
}

// Finds the word by testing the boxes in order, the first hit winning. Right and bottom edges are
// excluded, so a point on the border of two touching boxes belongs to one of them.
int ReadAlong::wordAt(const engine::Vec2& p) const {
    if (!page_->hbView || !narrator_) return -1;
    const int shown = page_->hbView->curPage;
    engine::Sprite* text = pageSprite(shown);
    const NarrationTiming* timing = narrator_->timingOf(stemOf(shown));
    if (!text || !timing) return -1;
    const engine::Vec2 local = text->convertToNodeSpace(p);
    const float x = local.x, y = text->getContentSize().height - local.y;
    for (size_t k = 0; k < timing->words.size(); ++k) {
        const NarrationWord& w = timing->words[k];
        if (x >= w.x && x < w.x + w.w && y >= w.y && y < w.y + w.h) return static_cast<int>(k);
    }
    return -1;
}

bool ReadAlong::onTouchBegan(engine::Touch*) {
    // The count is compared when the touch ends; a difference means some other reading began
    // during the touch.
    readingsAtTouch_ = narrator_->readings();
    return page_->hbView && page_->hbView->isTouchEnable;
}

void ReadAlong::onTouchEnded(engine::Touch* touch) {
    // A tap: no drag, the panel takes touches, and nothing else began to speak meanwhile (a
    // marked word's pop-up reads itself).
    const engine::Vec2 travel = touch->getLocation() - touch->getStartLocation();
    // The straight distance between start and end counts: (6, 8) is exactly 10 and no tap, (6, 7)
    // is about 9.2 and is one.
    if (std::hypot(travel.x, travel.y) >= kTapDistance || !page_->hbView->isTouchEnable) return;
    if (narrator_->readings() != readingsAtTouch_ || !narrator_->isOn()) return;
    if (!page_->hbView->getScrollView() ||
        !page_->hbView->getScrollView()->getBoundingBox().containsPoint(
            page_->hbView->getScrollView()->getParent()->convertToNodeSpace(touch->getLocation())))
        return;
    const int word = wordAt(touch->getLocation());
    if (word >= 0) {
        // Marking the page as read keeps update from starting the whole page over the tapped word.
        pageRead_ = page_->hbView->curPage;
        narrator_->readWord(stemOf(pageRead_), word);
    }
}
