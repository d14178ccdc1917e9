// PlanetPage: the frame of the planet pages (9 to 16): background, text and picture panels, a
// talking robot with its speech bubble (RobotTalk), the control slider uncovering the magnified
// picture (MagnifierReveal) and the word pop-up (WordPopup). A page declares itself with one table
// (PlanetPageSpec) and keeps the method names the pages share; pages with another touch routine or
// more pieces override the touch hooks or initVBView.
//
// Initialisation, in this order: the content-page base and the page number; the counters and
// flags; loadRes (background, strips, robot and timeline with the stand loop started, bubble,
// word pop-up); initGUI, initHBView, initVBView, initControlSlider, initListener; the fade-in; the
// per-frame callback (panel sync when the table says so, the reveal, the leaving guard); loadSound.
#pragma once

#include <string>
#include <vector>

#include "frame/ContentPage.h"
#include "frame/MagnifierReveal.h"
#include "frame/RobotTalk.h"
#include "frame/WordPopup.h"

/// A picture of the picture panel and the caption hung from its bottom-left corner (or none).
struct CaptionedPicture {
    const char* picture;  // pattern in "Images/Scenes/Content/" ("%sVB_10_1%s.png")
    const char* caption;  // likewise, or null
};

struct PlanetPageSpec {
    /// Number, text pages, effects, panel sync; the slider's maximum is 480.
    ContentPageSpec page;
    std::vector<CaptionedPicture> pictures;
    const char* imageFolder = "";  // "Images/Scenes/p10/"
    const char* background = "";   // "%sp10%s.png": the folder, then the suffix
    const char* magnifier = "";    // "%sp10_magnifier.png" (pages 13 and 16 add the suffix)
    RobotSpec robot;
    engine::Rect wordPopRect;
    /// The word pop-up opens only while the picture panel shows its first page.
    bool wordPopOnFirstPictureOnly = true;
    const char* explainSound = "Sound/wordexplain.mp3";
};

class PlanetPage : public ContentPage {
  public:
    static constexpr float kSliderMaximum = 480;
    static constexpr const char* kTalkSound = "Sound/blip_voice.mp3";
    static constexpr const char* kSliderSound = "Sound/slidebar.mp3";

    explicit PlanetPage(PlanetPageSpec spec);
    bool init() override;
    const char* className() const override { return "PlanetPage"; }

    void loadRes() override;
    void initVBView() override;
    void onPageFrame() override { isControlSliderChange(); }
    /// The word, the pop-up, the slider sound, the robot and the bubble, first match only; never
    /// claims the touch.
    bool onTouchBegan(engine::Touch* touch) override;
    /// The robot and bubble rules that end the touch routine (page 9 has its own).
    virtual void onRobotTouch(const engine::Vec2& p) { robot.handleTouch(p, isEffect, talkSound); }

    /// The slider's value applied to the magnifier strips (every frame).
    void isControlSliderChange();
    /// Whether a touch at `p` opens the word pop-up by the page's rule (the language aside).
    bool isWordPopTouch(const engine::Vec2& p) const;

    void runRobotStandAction(float dt) { robot.runRobotStandAction(dt); }
    void listenRobotStandActPlay(float dt) { robot.listenRobotStandActPlay(dt); }
    void runRobotTalkAction(float dt) { robot.runRobotTalkAction(dt); }
    void listenRobotTalkActPlay(float dt) { robot.listenRobotTalkActPlay(dt); }
    void popupShowAction() { wordPopup.popupShowAction(); }
    void popupShowActionDone() { wordPopup.popupShowActionDone(); }
    void popupShutdown() { wordPopup.popupShutdown(); }

    const PlanetPageSpec& planetSpec() const { return planetSpec_; }

    std::string mainMusic, talkSound, sliderSound, explainSound;
    RobotTalk robot;
    MagnifierReveal magnifier;
    WordPopup wordPopup;

  private:
    static ContentPageSpec withSlider(ContentPageSpec spec);
    PlanetPageSpec planetSpec_;
};
