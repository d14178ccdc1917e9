// InfoLayer: the cover's overlay. Two side buttons at the right edge slide in an info box (contact
// mail, more apps, social page, through the host) and a settings box (local language or English,
// tutorial, music, effects, "Read to me"). Every option change is stored and flushed at once; the
// language switch is reported to the cover, which swaps its title. The info box's small print is
// the book's version. The layer also starts the cover music.
#pragma once

#include <functional>
#include <string>

#include "app/TextObject.h"
#include "engine/core/Geometry.h"
#include "engine/core/RefVector.h"
#include "frame/BaseScene.h"

namespace engine {
class Menu;
class MenuItem;
class MenuItemSprite;
class SettingsStore;
class Sprite;
}  // namespace engine

class InfoLayer : public BaseScene {
  public:
    // Social button tags.
    static constexpr int kContactTag = 1, kMoreAppsTag = 2, kSocialPageTag = 3;
    // Option button tags.
    static constexpr int kLocalLanguageTag = 0, kEnglishTag = 1, kTutorialTag = 2, kMusicTag = 3,
                         kEffectsTag = 4, kReadToMeTag = 5;
    // How far each box slides, and how long it takes.
    static constexpr float kInfoSlide = 900, kSettingSlide = 418;
    static constexpr double kInfoSlideSeconds = 0.4, kSettingSlideSeconds = 0.3;
    static constexpr const char* kInfoFolder = "Images/CoverImages/Info/";
    static constexpr const char* kSettingFolder = "Images/CoverImages/Settings/";
    /// The name of the info box's small print, the book's version.
    static constexpr const char* kSmallPrintName = "version";

    static InfoLayer* create();

    InfoLayer();
    ~InfoLayer() override;
    bool init() override;
    const char* className() const override { return "InfoLayer"; }

    void loadRes() override;
    void loadSound();
    void createInfoBoxByLanguage();
    void createSettingBoxByLanguage();
    /// The six option buttons in a menu for the settings box; `deviceLang` picks the local
    /// language's pictures ("ja" Japanese, otherwise Korean).
    engine::Menu* createOptionMenus(const char* deviceLang);
    /// The box pictures for the shown language.
    TextObject* getInfoBgTextureFileByLang();
    TextObject* getSettingBgTextureFileByLang();

    void menuInfoCallback(engine::MenuItem* sender);
    void menuSettingCallback(engine::MenuItem* sender);
    void openInfoDone();
    void closeInfoDone();
    void openSettingDone();
    void closeSettingDone();
    void optionMenuCallback(engine::MenuItem* sender);
    void socialMenuCallback(engine::MenuItem* sender);

    bool getIsInfo() const { return isInfo; }
    bool getIsSetting() const { return isSetting; }
    void setIsTouchEnable(bool enable) { isTouchEnable = enable; }
    bool getIsTouchEnable() const { return isTouchEnable; }
    bool getIsLanguageChanged() const { return isLanguageChanged; }
    void setIsLanguageChanged(bool changed) { isLanguageChanged = changed; }
    bool getIsTutorial() const { return isTutorial; }
    bool getIsReadToMe() const { return isReadToMe; }

    std::string homeBGM;
    std::string menuSound;
    std::string optionSound;
    int32_t socialGap;
    engine::Vec2 contactPos, moreAppsPos, socialPagePos;
    engine::Menu* buttonMenu = nullptr;  // children of the layer and of their boxes
    engine::MenuItemSprite* infoButton = nullptr;
    engine::MenuItemSprite* settingButton = nullptr;
    engine::Sprite* infoBox = nullptr;
    engine::Sprite* settingBox = nullptr;
    engine::RefVector<engine::MenuItemSprite> langItems;  // local first, English second
    std::string localLangImage, localLangOnImage, engLangImage, engLangOnImage;
    std::string onImage, offImage, bgmOnImage, bgmOffImage;
    bool isTutorial = false;
    bool isReadToMe = false;  // "Read to me" as shown
    bool isInfo = false;
    bool isSetting = false;
    bool isTouchEnable = true;
    bool isLanguageChanged = false;
    engine::SettingsStore* settings = nullptr;

  private:
    /// Shows the on or off picture as the option's normal look.
    void showOptionState(engine::MenuItem* item, bool on, const std::string& onPicture,
                         const std::string& offPicture);
    /// Marks one language button selected and the other released.
    void selectLanguageItem(size_t selected);
    /// Both boxes show the pictures of the shown language.
    void swapBoxPictures();
    /// Moves a box and its button by dx; `whenButtonArrives` runs when the button's move ends.
    static void slideBox(engine::Sprite* box, engine::MenuItemSprite* button, float dx, double seconds,
                         std::function<void()> whenButtonArrives);
};
