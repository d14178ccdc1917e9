// ContentPage: the skeleton every content page with panels stands on. A page describes itself in
// one table (ContentPageSpec: its number, the pictures of its two panels, the picture frame, its
// sprite sheets, its effects, whether its panels follow each other, its control slider, its touch
// priority) and calls the pieces below in its own order from its init(), after ContentPage::init():
//   loadRes()            the page's background and nodes (the page's own)
//   initGUI()            the navigation bar at z-order 10, leading to n - 1 and n + 1
//   initHBView()         the text panel from spec.textPages
//   initVBView()         the picture panel from spec.picturePages on spec.pictureFrame
//   initControlSlider()  the slider below the picture panel (when spec.sliderMaximum > 0)
//   initListener()       the page's touch listener at spec.touchPriority (the PageTouches hooks)
//   startFadeIn()        runFadeInAction with a 0.5 s pause and a 1.0 s fade to 255
//   scheduleUpdate()     the per-frame callback: panel sync, onPageFrame(), the leaving guard
//   loadSound()          spec.effects preloaded, the main music started unless it plays already
// A page's touches come to the hooks it overrides (onTouchBegan, onTouchMoved, onTouchEnded,
// onTouchCancelled). With "Read to me" on, its narrator reads the text pages as they come into
// view (ReadAlong) and whatever bubble or pop-up the page opens. When the page is destroyed it removes the
// sprite sheets it added, and its touch listener goes with it.
#pragma once

#include <string>
#include <vector>

#include "frame/BaseContentScene.h"
#include "frame/PageTouches.h"

namespace engine {
class Slider;
}
class Narrator;
class ReadAlong;

struct ContentPageSpec {
    /// The page number n (2 to 26).
    int number = 0;
    /// Text pages in reading order: patterns under "Images/Scenes/Content/" ("%sHB_3%s.png").
    std::vector<std::string> textPages;
    /// Pictures in order, likewise ("%sVB_3%s.png").
    std::vector<std::string> picturePages;
    VB_TYPE pictureFrame = VB_TYPE_SHORT;
    /// Sprite sheets the page adds when it loads (relative names), removed when it is destroyed.
    std::vector<std::string> sheets;
    /// Effects preloaded by loadSound (relative names).
    std::vector<std::string> effects;
    /// The per-frame callback moves each panel to the page the other one was turned to.
    bool syncPanels = false;
    /// The control slider's maximum; 0 for a page without one.
    float sliderMaximum = 0;
    /// The fixed priority of the page's touch listener, or PageTouches::kSceneGraphPriority.
    int touchPriority = -10;
};

class ContentPage : public BaseContentScene, public PageTouches {
  public:
    static constexpr const char* kContentImages = "Images/Scenes/Content/";
    static constexpr const char* kMainMusic = "Sound/main_BGM.mp3";
    static constexpr int kGuiZOrder = 10;
    /// The fade every page passes to runFadeInAction: a 0.5 s pause, then 1.0 s to opacity 255.
    static engine::Action* createFadeInAction();

    explicit ContentPage(ContentPageSpec spec);
    ~ContentPage() override;
    /// The content-page base, then setPageIndex(n) and the visible size.
    bool init() override;
    const char* className() const override { return "ContentPage"; }

    void initGUI() override;
    /// Every part that fades in gets its own copy: the text frame, the bar, both panels' trees and
    /// the slider; pages with more widgets add them after calling this.
    void runFadeInAction(engine::Action* action) override;
    void startFadeIn();
    virtual void loadSound();
    virtual void initHBView();
    virtual void initVBView();
    virtual void initControlSlider();
    /// The page's touch listener at spec.touchPriority (bound to the page for the scene graph).
    void initListener();
    /// The text panel wins when both panels were turned in the same frame.
    void isScrollViewChange();
    void update(float dt) override;

    /// The page's own per-frame poll, between the panel sync and the leaving guard.
    virtual void onPageFrame() {}

    /// Adds a sprite sheet of the installed package (by full path) and removes it with the page.
    void addSpriteSheet(const std::string& name);
    /// With "Read to me" on, the narrator reads the picture of `picturePattern` (a bubble or a
    /// pop-up: "%sHB_2_1a_pop%s.png", "p8_1BB%s.png"), replacing what it read.
    void readAloud(const std::string& picturePattern);
    /// Stops the narrator if it reads that picture.
    void stopReadingAloud(const std::string& picturePattern);
    /// A pattern formatted with a folder and the page's language suffix.
    std::string localized(const std::string& pattern, const std::string& folder) const;

    const ContentPageSpec& spec() const { return spec_; }

    Qel_CustomScrollView* hbView = nullptr;  // children of the page (through their frames)
    Qel_CustomScrollView* vbView = nullptr;
    engine::Slider* controlSlider = nullptr;
    engine::Size visibleSize;
    Narrator* narrator = nullptr;    // a child of the page
    ReadAlong* readAlong = nullptr;  // likewise

  private:
    ContentPageSpec spec_;
    std::vector<std::string> addedSheets_;  // full paths
};
