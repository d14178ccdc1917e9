// SignBoardPage: pages 23 to 26, a map with five sign boards. The map fades in shortly after the
// page arrives, in a window the reader can drag. A touch that begins on a sign's label and ends
// anywhere chooses that sign: its light goes on, the map scrolls to bring it into view and the tall
// card panel slides in from the right, turned to the sign's card; a card's close button slides the
// panel out. Each page gives its pictures, places and differences in one SignBoardTable.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/RefVector.h"
#include "engine/render/Sprite.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/ScrollViewDelegate.h"
#include "frame/ContentPage.h"

namespace engine {
class MenuItem;
}

struct SignBoardTable {
    static constexpr int kSigns = 5;
    using Points = std::array<engine::Vec2, kSigns>;
    /// Which label places a language uses.
    enum class LabelPlaces {
        Same,            // one set for every language
        KoreanFirst,     // the first set in Korean, the second in the other languages
        NonEnglishFirst  // the first set with a language suffix, the second in English
    };

    int number = 0;
    std::string folder;      // "Images/Scenes/p23/"
    std::string background;  // "%sp23_0.png" (folder)
    std::string map;         // "%sP23_Bg%s.png" (folder, suffix)
    // Pictures of each sign n (1 to 5); "%d" is n. From the folder, or frame names of the sheets.
    std::string label, light;           // "%sp23_BG_T_%dtxt%s.png", "%sp23_BG_T_%d.png"
    std::string title;                  // "%sP23_title%s.png"
    std::string cardPicture, cardText;  // "%sp23_VBI_%d.png", "%sp23_VBT_%d%s.png"
    /// Sprite sheets whose frames carry the labels, lights, title and cards (page 26).
    std::vector<std::string> sheets;
    Points lights, labels, otherLabels, offsets;
    LabelPlaces labelPlaces = LabelPlaces::Same;
    /// Page 23: its listener before its card panel, the map shown only after the entrance, and its
    /// own log lines.
    bool firstPage = false;
};

class SignBoardPage : public ContentPage, public engine::ScrollViewDelegate {
  public:
    static constexpr const char* kSelectSound = "Sound/p4_light_on.mp3";
    static constexpr const char* kCloseButton = "%scommon_VB_long_close.png";
    static constexpr float kCardPanelAwayX = 1200;
    static constexpr double kMapScrollSeconds = 0.3, kPanelInSeconds = 0.5, kPanelOutSeconds = 0.2;
    static constexpr double kMapFadeSeconds = 0.5, kShowMapAfterEntrance = 0.5, kShowMapAfterInit = 1.0;
    static constexpr float kCardPictureScale = 0.54f;
    /// The label places the page uses for a language suffix.
    static const SignBoardTable::Points& labelPlacesFor(const SignBoardTable& table,
                                                        const std::string& suffix);

    explicit SignBoardPage(SignBoardTable table);
    const char* className() const override { return "SignBoardPage"; }

    /// Page 23's order (pages 24 to 26 build the card panel before the listener and show the map
    /// 1.0 s after initialisation as well).
    bool init() override;
    void loadRes() override;
    void initVBView() override;
    /// Only the navigation bar fades in.
    void runFadeInAction(engine::Action* action) override;
    void showSignBg(float dt);
    void callVBView(float dt);
    void menuCallback(engine::MenuItem* sender);
    void onEnterTransitionDidFinish() override;
    /// The map and the card panel vanish once the navigation bar is leaving.
    void onPageFrame() override;

    /// The page's touches, at scene-graph priority.
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchMoved(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;

    const SignBoardTable& signs() const { return signs_; }

    std::string musicPath;
    std::string selectSoundPath;
    engine::RefVector<engine::Sprite> lights;  // children of the map
    engine::RefVector<engine::Sprite> labels;
    engine::ScrollView* mapView = nullptr;  // a child of the page
    engine::Sprite* map = nullptr;          // in the map view's container
    bool isSelecting = false;
    int selectedSign = -1;
    engine::Vec2 cardPanelHome;

  protected:
    /// The page's own last step of initialisation (page 23's tutorial).
    virtual void onInitialised() {}

  private:
    /// The sign's picture n (1 to 5) from a name pattern, from the folder or the sheets.
    engine::Sprite* signPicture(const std::string& pattern, int n) const;

    SignBoardTable signs_;
};
