// The info and settings layer on the cover: the two boxes' slides, every option stored and flushed
// at once, the language radio pair, music and effects, and the social buttons through the host.
#include "CoverFixture.h"
#include "app/AddressSettings.h"
#include "app/BookVersion.h"
#include "engine/render/Label.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"

namespace covertest {
namespace {

// Fixture that runs the whole cover and works on its InfoLayer. Tests drive the layer either by
// tapping screen positions, which also covers layout and touch handling, or by calling
// optionMenuCallback through press(), which needs no open box. Results are read from node state,
// from the settings file on disk, and from the logged lines, audio lines and host requests that
// the base fixture collects.
class InfoLayerTest : public CoverTest {
  protected:
    void SetUp() override {
        CoverTest::SetUp();
        // A reference to the shared instance, so the assignments below change what the cover
        // reads. The copy into saved_ therefore has to be taken before the first of them, and the
        // addresses must be in place before a test runs the cover.
        AddressSettings& addresses = AddressSettings::instance();
        saved_ = addresses;
        addresses.contactMail = "reader@test.example";
        addresses.moreAppsUrl = "https://test.example/apps";
        addresses.socialUrl = "https://test.example/social";
    }
    // Puts the shared addresses back before the base fixture is taken down. GoogleTest calls
    // TearDown after a failed ASSERT too, so a test that stops early does not leave its addresses
    // to later ones.
    void TearDown() override {
        AddressSettings::instance() = saved_;
        CoverTest::TearDown();
    }
    // Gives null when the cover could not be run, so tests assert on the result before using it.
    // The layer belongs to the cover: after a Director reset a test has to call this again instead
    // of keeping the old pointer.
    InfoLayer* runLayer() {
        CoverScene* cover = runCover();
        return cover ? cover->infoLayer : nullptr;
    }
    /// Presses an option button the way its menu does.
    static void press(InfoLayer* layer, int tag) { layer->optionMenuCallback(option(layer, tag)); }
    // Looks through the menus that are direct children of the setting box for an item with this
    // tag. A menu without the tag gives a failed cast and the search goes on to the next one; null
    // means that no menu has it.
    static engine::MenuItemSprite* option(InfoLayer* layer, int tag) {
        for (engine::Node* child : layer->settingBox->getChildren())
            if (auto* menu = dynamic_cast<engine::Menu*>(child))
                if (auto* item = dynamic_cast<engine::MenuItemSprite*>(menu->getChildByTag(tag))) return item;
        return nullptr;
    }
    // The same search in the info box, but accepting any MenuItem, since the social test needs
    // just the button's place on the screen and not its pictures.
    static engine::MenuItem* social(InfoLayer* layer, int tag) {
        for (engine::Node* child : layer->infoBox->getChildren())
            if (auto* menu = dynamic_cast<engine::Menu*>(child))
                if (auto* item = dynamic_cast<engine::MenuItem*>(menu->getChildByTag(tag))) return item;
        return nullptr;
    }
    /// The picture an option shows when released.
    static std::string normalPicture(engine::MenuItemSprite* item) {
        auto* sprite = dynamic_cast<engine::Sprite*>(item->getNormalImage());
        // A missing or non-sprite picture becomes an empty name, so the comparison in the test
        // fails with a readable message instead of a crash.
        if (!sprite) return "";
        const std::string& path = sprite->getResourceName();
        // Keeps what follows the last slash. Without a slash rfind returns npos, and npos + 1
        // wraps round to 0, so the whole name is returned.
        return path.substr(path.rfind('/') + 1);
    }
    // The audio line logged for one option press with effects on. The tests count these lines, so
    // the text has to match exactly, data directory included.
    std::string optionSoundPlay() const { return "effect-play " + dataDir() + "Sound/p4_light_off.mp3"; }
    std::string homeMusicPlay() const { return "music-play " + dataDir() + "Sound/home.mp3 loop"; }

    // Full copy of the shared address settings, held from SetUp to TearDown.
    AddressSettings saved_;
};

TEST_F(InfoLayerTest, BoxesWaitBeyondTheRightEdgeAndSlideInByTheirButtons) {
    InfoLayer* layer = runLayer();
    ASSERT_TRUE(layer && layer->infoBox && layer->settingBox && layer->infoButton && layer->settingButton);
    EXPECT_FLOAT_EQ(layer->infoBox->getPositionX(), 939);
    EXPECT_FLOAT_EQ(layer->settingBox->getPositionX(), 940);
    // The info box has to be drawn in front of the setting box, as the two wait almost at the same
    // x.
    EXPECT_GT(layer->infoBox->getLocalZOrder(), layer->settingBox->getLocalZOrder());

    // A box and its button travel the same distance. For info that is 900 (939 to 39, 985 to 85),
    // for settings 418 (940 to 522, 984 to 566), so the button keeps its 46 or 44 from the box's
    // position. A change to one end of a slide needs the matching change for both nodes.
    struct Case {
        engine::Vec2 button;
        bool info;
        float boxOpen, buttonOpen, boxClosed, buttonClosed;
        double seconds;
    } cases[] = {
        {kInfoButton, true, 39, 85, 939, 985, 0.4},
        {kSettingButton, false, 522, 566, 940, 984, 0.3},
    };
    for (const Case& c : cases) {
        engine::Sprite* box = c.info ? layer->infoBox : layer->settingBox;
        engine::Node* button = c.info ? layer->infoButton : layer->settingButton;
        engine::Sprite* otherBox = c.info ? layer->settingBox : layer->infoBox;
        engine::Node* otherButton = c.info ? layer->settingButton : layer->infoButton;

        tapAt(c.button);  // the slide starts between the tap's two frames
        EXPECT_TRUE(logged(c.info ? "do info" : "do setting"));
        EXPECT_TRUE(c.info ? layer->getIsInfo() : layer->getIsSetting());
        // The other pair disappears as soon as the slide starts, not when it ends, so the second
        // box cannot be opened over the first.
        EXPECT_FALSE(otherBox->isVisible());
        EXPECT_FALSE(otherButton->isVisible());
        framesFor(c.seconds);
        EXPECT_FLOAT_EQ(box->getPositionX(), c.boxOpen);
        EXPECT_FLOAT_EQ(button->getPositionX(), c.buttonOpen);

        // The button has moved with its box, so the closing tap goes to its open x. Its y is read
        // from the node, as the slide is sideways.
        tapAt({c.buttonOpen, button->getPositionY()});
        // The flag drops with the tap while the box is still sliding back; the position and the
        // other pair's return are checked after the slide's time has passed.
        EXPECT_FALSE(c.info ? layer->getIsInfo() : layer->getIsSetting());
        EXPECT_FALSE(otherBox->isVisible());  // shown again when the button has arrived
        framesFor(c.seconds);
        EXPECT_FLOAT_EQ(box->getPositionX(), c.boxClosed);
        EXPECT_FLOAT_EQ(button->getPositionX(), c.buttonClosed);
        EXPECT_TRUE(otherBox->isVisible());
        EXPECT_TRUE(otherButton->isVisible());
    }
    // Two boxes, each opened and closed once, make four slides with one sound each.
    EXPECT_EQ(audioCount("effect-play " + dataDir() + "Sound/end_menu.mp3"), 4);
}

TEST_F(InfoLayerTest, TheInfoBoxsSmallPrintIsTheBooksVersion) {
    InfoLayer* layer = runLayer();
    ASSERT_TRUE(layer && layer->infoBox);
    auto* smallPrint =
        dynamic_cast<engine::Label*>(layer->infoBox->getChildByName(InfoLayer::kSmallPrintName));
    ASSERT_TRUE(smallPrint);
    EXPECT_EQ(smallPrint->getString(), std::string("v") + bookVersion());
    EXPECT_TRUE(smallPrint->isVisible());
    // Inside the box, below the links that hang from 179 above its foot.
    EXPECT_GT(smallPrint->getPositionX(), 0);
    // 179 - 120 leaves 59 as the highest point the text may reach. The 120 is the height of a link
    // button: the social test below finds a button's middle 60 under its top edge.
    EXPECT_LT(smallPrint->getPositionY() + smallPrint->getContentSize().height, 179 - 120);
}

TEST_F(InfoLayerTest, SideButtonsDoNothingOnceTurnedOff) {
    InfoLayer* layer = runLayer();
    ASSERT_TRUE(layer);
    // Turned off after the layer is built, so this covers buttons that exist and are drawn but
    // must ignore the tap.
    layer->setIsTouchEnable(false);
    tapAt(kInfoButton);
    tapAt(kSettingButton);
    EXPECT_FALSE(layer->getIsInfo());
    EXPECT_FALSE(layer->getIsSetting());
    EXPECT_FALSE(logged("do info"));
    // 939 is the closed position, so no slide has begun either.
    EXPECT_FLOAT_EQ(layer->infoBox->getPositionX(), 939);
}

// Each row changes one setting from the same starting state and expects the other three untouched,
// which catches a press that stores a wrong or stale value beside its own.
TEST_F(InfoLayerTest, EveryOptionIsStoredAndFlushedAtOnce) {
    struct Case {
        int tag;
        int language;
        bool tutorial, music, effects;
    } cases[] = {
        // Starting from English, tutorial, music and effects on, device language "en".
        {InfoLayer::kLocalLanguageTag, LNG_KR, true, true, true},
        {InfoLayer::kEnglishTag, LNG_EN, true, true, true},
        {InfoLayer::kTutorialTag, LNG_EN, false, true, true},
        {InfoLayer::kMusicTag, LNG_EN, true, false, true},
        {InfoLayer::kEffectsTag, LNG_EN, true, true, false},
        {99, LNG_EN, true, true, true},  // any other tag still stores
    };
    for (const Case& c : cases) {
        // Every row needs a fresh cover, and the settings have to be stored before runLayer()
        // because the layer takes its starting state from them.
        engine::Director::instance().reset();
        setSettings(LNG_EN, true, true);
        engine::SettingsStore::instance().setBool("isTutorial", true);
        InfoLayer* layer = runLayer();
        ASSERT_TRUE(layer);
        // A bare item with just a tag is enough, as the callback tells the options apart by tag.
        // This also allows 99, for which there is no need of a real button.
        auto* item = engine::MenuItem::create();
        item->setTag(c.tag);
        layer->optionMenuCallback(item);
        // A second store on the same directory reads the file, not the shared instance's memory,
        // so a press that sets a value without flushing it fails here.
        engine::SettingsStore onDisk(dataDir());
        EXPECT_EQ(onDisk.getInt("isLanguage"), c.language) << c.tag;
        EXPECT_EQ(onDisk.getBool("isTutorial"), c.tutorial) << c.tag;
        EXPECT_EQ(onDisk.getBool("isBGM"), c.music) << c.tag;
        EXPECT_EQ(onDisk.getBool("isEffect"), c.effects) << c.tag;
    }
}

TEST_F(InfoLayerTest, LanguageButtonsActAsARadioPair) {
    InfoLayer* layer = runLayer();
    ASSERT_TRUE(layer);
    // The order matters to the tests: the local language comes first, English second.
    ASSERT_EQ(layer->langItems.size(), 2u);
    engine::MenuItemSprite* local = layer->langItems[0];
    engine::MenuItemSprite* english = layer->langItems[1];
    // A device that was "en" at the first run offers Korean as its local language.
    EXPECT_EQ(normalPicture(local), "setting_btn_language_kr.png");
    EXPECT_FALSE(local->isSelected());
    EXPECT_TRUE(english->isSelected());

    press(layer, InfoLayer::kLocalLanguageTag);
    EXPECT_TRUE(local->isSelected());
    EXPECT_FALSE(english->isSelected());
    // One press has to change everything that depends on the language together: the selection, the
    // suffix, the changed flag and the pictures of both boxes, including the info box that is not
    // open.
    EXPECT_EQ(layer->langSuffix, "_kr");
    EXPECT_TRUE(layer->getIsLanguageChanged());
    EXPECT_EQ(layer->settingBox->getTexture()->getPath(),
              appDir() + "Images/CoverImages/Settings/setting_box_Kr.png");
    EXPECT_EQ(layer->infoBox->getTexture()->getPath(), appDir() + "Images/CoverImages/Info/info_box_kr.png");

    // Pressing the selected button again keeps the language and still stores.
    std::filesystem::remove(dataDir() + "settings.xml");
    press(layer, InfoLayer::kLocalLanguageTag);
    EXPECT_TRUE(local->isSelected());
    // The file was deleted before the press, so the language must have been written again although
    // it did not change.
    EXPECT_EQ(engine::SettingsStore(dataDir()).getInt("isLanguage"), LNG_KR);

    press(layer, InfoLayer::kEnglishTag);
    EXPECT_FALSE(local->isSelected());
    EXPECT_TRUE(english->isSelected());
    EXPECT_EQ(layer->settingBox->getTexture()->getPath(),
              appDir() + "Images/CoverImages/Settings/setting_box_Kr_eng.png");
}

TEST_F(InfoLayerTest, OptionButtonsTakeTapsWhereTheOpenBoxShowsThem) {
    InfoLayer* layer = runLayer();
    ASSERT_TRUE(layer);
    tapAt(kSettingButton);
    framesFor(0.3);
    // Fatal on purpose: the tap positions below are all worked out from the open box at 522.
    ASSERT_FLOAT_EQ(layer->settingBox->getPositionX(), 522);
    // Hung by their left edges: the box's left edge 522 plus 323 (or 398 for English).
    struct Case {
        engine::Vec2 at;
        const char* key;
        bool value;
    } cases[] = {
        {{522 + 323 + 30, 532}, "isTutorial", false},
        {{522 + 323 + 30, 426}, "isBGM", false},
        {{522 + 323 + 30, 320}, "isEffect", false},
    };
    // The x works out as 522 + 323 + 30 = 875, which is 30 inside the button's left edge. The
    // three rows lie 106 apart, from 532 down to 320.
    for (const Case& c : cases) {
        tapAt(c.at);
        // The default passed is the opposite of the expected value, so a key missing from the file
        // fails instead of passing by chance.
        EXPECT_EQ(engine::SettingsStore(dataDir()).getBool(c.key, !c.value), c.value) << c.key;
    }
    // The local language goes first, moving away from English, so that the English tap at x 950
    // has a change to make.
    tapAt({522 + 323 + 30, 640});
    EXPECT_EQ(engine::SettingsStore(dataDir()).getInt("isLanguage"), LNG_KR);
    tapAt({522 + 398 + 30, 640});
    EXPECT_EQ(engine::SettingsStore(dataDir()).getInt("isLanguage"), LNG_EN);
}

// The local button's picture depends on the device language, its selection on the stored language.
// Device "en" shows the difference: Korean is offered, yet not selected, because the stored
// language is English.
TEST_F(InfoLayerTest, LocalLanguageFollowsTheFirstRunDeviceLanguage) {
    struct Case {
        const char* device;
        int storedLanguage;
        const char* picture;
        const char* suffix;
        bool localSelected;
    } cases[] = {
        {"ja", LNG_JP, "setting_btn_language_jp.png", "_jp", true},
        {"ko", LNG_KR, "setting_btn_language_kr.png", "_kr", true},
        {"en", LNG_EN, "setting_btn_language_kr.png", "_kr", false},
    };
    for (const Case& c : cases) {
        engine::Director::instance().reset();
        setSettings(c.storedLanguage, true, true);
        // Has to be set before the layer is built, as the button's picture is checked before any
        // press.
        engine::SettingsStore::instance().setString("isDeviceLanguage", c.device);
        InfoLayer* layer = runLayer();
        ASSERT_TRUE(layer);
        EXPECT_EQ(normalPicture(layer->langItems[0]), c.picture) << c.device;
        EXPECT_EQ(layer->langItems[0]->isSelected(), c.localSelected) << c.device;
        press(layer, InfoLayer::kLocalLanguageTag);
        // Checked after a press of the local button, so that all three rows have the local
        // language in use, "en" included.
        EXPECT_EQ(layer->langSuffix, c.suffix) << c.device;
    }
}

TEST_F(InfoLayerTest, OptionsShowTheirStateAndTheOptionSoundFollowsEffectsAfterThePress) {
    InfoLayer* layer = runLayer();
    ASSERT_TRUE(layer);
    engine::MenuItemSprite* tutorial = option(layer, InfoLayer::kTutorialTag);
    engine::MenuItemSprite* effects = option(layer, InfoLayer::kEffectsTag);
    ASSERT_TRUE(tutorial && effects);
    EXPECT_EQ(normalPicture(tutorial), "setting_btn_on.png");

    press(layer, InfoLayer::kTutorialTag);
    EXPECT_EQ(normalPicture(tutorial), "setting_btn_off.png");
    EXPECT_EQ(audioCount(optionSoundPlay()), 1);

    press(layer, InfoLayer::kEffectsTag);  // effects off: this press is silent
    // The setting changes before the sound is decided. The count therefore runs 1 after the first
    // press, 1 after effects go off, 1 after the silent tutorial press and 2 once effects are on
    // again.
    EXPECT_EQ(normalPicture(effects), "setting_btn_off.png");
    EXPECT_EQ(audioCount(optionSoundPlay()), 1);
    press(layer, InfoLayer::kTutorialTag);
    EXPECT_EQ(audioCount(optionSoundPlay()), 1);
    press(layer, InfoLayer::kEffectsTag);  // on again: heard
    EXPECT_EQ(normalPicture(effects), "setting_btn_on.png");
    EXPECT_EQ(audioCount(optionSoundPlay()), 2);
}

TEST_F(InfoLayerTest, MusicOffPausesAndOnRestartsTheCoverMusicFromItsStart) {
    InfoLayer* layer = runLayer();
    ASSERT_TRUE(layer);
    EXPECT_EQ(audioCount(homeMusicPlay()), 1);
    // The marker is 2 while the cover music is the one playing.
    EXPECT_EQ(BaseScene::_mBGMType, 2);
    engine::MenuItemSprite* music = option(layer, InfoLayer::kMusicTag);
    ASSERT_TRUE(music);

    press(layer, InfoLayer::kMusicTag);
    EXPECT_EQ(audioCount("music-pause"), 1);
    EXPECT_EQ(normalPicture(music), "setting_btn_bgm_off.png");

    // Remembers how long the audio log is, so that the lines of the next press can be compared
    // alone and in order.
    size_t before = audioLines().size();
    press(layer, InfoLayer::kMusicTag);
    std::vector<std::string> lines = audioLines();
    lines.erase(lines.begin(), lines.begin() + static_cast<long>(before));
    // The paused music starts again from its beginning; then the option sound.
    EXPECT_EQ(lines, (std::vector<std::string>{"music-rewind", homeMusicPlay(), optionSoundPlay()}));
    EXPECT_EQ(normalPicture(music), "setting_btn_bgm_on.png");
}

TEST_F(InfoLayerTest, MusicOffAtEntryStartsNothingAndKeepsTheMarker) {
    setSettings(LNG_EN, false, true);
    // Any value other than the cover's own 2 would do; it shows whether the layer touches the
    // marker when it starts no music.
    BaseScene::_mBGMType = 4;
    InfoLayer* layer = runLayer();
    ASSERT_TRUE(layer);
    EXPECT_EQ(audioCount(homeMusicPlay()), 0);
    // The music is still loaded ahead with music off, so that it can be started by the option
    // button later.
    EXPECT_EQ(audioCount("music-preload " + dataDir() + "Sound/home.mp3"), 1);
    EXPECT_EQ(BaseScene::_mBGMType, 4);
    EXPECT_EQ(normalPicture(option(layer, InfoLayer::kMusicTag)), "setting_btn_bgm_off.png");

    press(layer, InfoLayer::kMusicTag);  // on: the cover music starts
    EXPECT_EQ(audioCount(homeMusicPlay()), 1);
    EXPECT_EQ(BaseScene::_mBGMType, 2);
}

TEST_F(InfoLayerTest, SocialButtonsGoThroughTheHost) {
    // A mail request is made of kind, address, subject and body, divided by bars; a web request
    // has just kind and address. Japanese expects the English mail text, and Korean alone has its
    // own.
    struct Case {
        int language;
        int tag;
        const char* logLine;
        std::string request;
    } cases[] = {
        {LNG_KR, InfoLayer::kContactTag, "contact",
         "mail|reader@test.example|Pelloran : 문의 사항이나 버그 리포트를 적어주세요.|문의 및 버그 내용을 "
         "적어주세요. \n"},
        {LNG_JP, InfoLayer::kContactTag, "contact",
         "mail|reader@test.example|Pelloran : Please write any inquiry or bug report!|Please write any "
         "inquiry or "
         "bug report! \n"},
        {LNG_EN, InfoLayer::kContactTag, "contact",
         "mail|reader@test.example|Pelloran : Please write any inquiry or bug report!|Please write any "
         "inquiry or "
         "bug report! \n"},
        {LNG_EN, InfoLayer::kMoreAppsTag, "more", "web|https://test.example/apps"},
        {LNG_JP, InfoLayer::kSocialPageTag, "facebook", "web|https://test.example/social"},
    };
    for (const Case& c : cases) {
        // The log and the host's requests outlive the cover, so both are emptied for each row.
        // Otherwise the "contact" line of the first row would satisfy the check in the second.
        engine::Director::instance().reset();
        frametest::loggedLines().clear();
        host_->opened.clear();
        setSettings(c.language, true, true);
        InfoLayer* layer = runLayer();
        ASSERT_TRUE(layer);
        // The audio log is not emptied between rows, so the press is measured as a difference.
        // Opening the box does not disturb it, because the slide plays another sound.
        int soundsBefore = audioCount(optionSoundPlay());
        tapAt(kInfoButton);
        // The button's screen position is taken after the slide has ended; asked for earlier, it
        // would still be moving with the box.
        framesFor(0.4);
        engine::MenuItem* button = social(layer, c.tag);
        ASSERT_TRUE(button) << c.tag;
        tapAt(onScreen(button) +
              engine::Vec2(60, -60));  // the middle of a button hung by its top-left corner
        EXPECT_TRUE(logged(c.logLine)) << c.tag;
        // Comparing the whole list also fails if one press sends two requests.
        EXPECT_EQ(host_->opened, std::vector<std::string>{c.request}) << c.language << " " << c.tag;
        EXPECT_EQ(audioCount(optionSoundPlay()), soundsBefore + 1);
    }
}

}  // namespace
}  // namespace covertest
