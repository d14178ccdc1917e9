/*
 * Puts two picture buttons at the right of the screen, each sliding its own box in and out: one
 * with links and a version line, the other with language, tutorial, sound and reading options.
 * init() reads the stored options into flags before it builds the boxes, since the button pictures
 * and the music start depend on them. Later taps arrive through menu callbacks that tell the items
 * apart by tag. An option tap changes its flag and picture, then writes the whole set of options
 * back to the settings store. While one box is open, the other box and its button are hidden.
 */
#include "frame/InfoLayer.h"

#include <cstring>

#include "app/AddressSettings.h"
#include "app/AppConfig.h"
#include "app/BookVersion.h"
#include "app/ResourceHelpers.h"
#include "app/VeskJNICalls.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/TransformActions.h"
#include "engine/core/Log.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/SettingsStore.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"
#include "frame/AssetName.h"
#include "frame/ShippedPicture.h"

namespace {

// The version in the info box's lower left corner, below the links.
constexpr float kSmallPrintSize = 14;
const engine::Vec2 kSmallPrintPosition(130, 16);
constexpr engine::Color4B kSmallPrintColor{200, 205, 230, 255};

// Maps an option's tag to the left middle point of its button. A new option needs an entry in the
// table below, a picture pair in createOptionMenus() and a case in optionMenuCallback(), because
// the three are linked by the tag alone.
struct OptionPlace {
    int tag;
    engine::Vec2 position;
};

// Positions in the settings box's own coordinates.
constexpr OptionPlace kOptionPlaces[] = {
    {InfoLayer::kLocalLanguageTag, {323, 640}}, {InfoLayer::kEnglishTag, {398, 640}},
    {InfoLayer::kTutorialTag, {323, 532}},      {InfoLayer::kMusicTag, {323, 426}},
    {InfoLayer::kEffectsTag, {323, 320}},       {InfoLayer::kReadToMeTag, {323, 214}},
};

struct ContactMail {
    const char* subject;
    const char* body;
};

// Used when the language suffix is "_kr"; each other suffix, the Japanese one included, gets the
// English text.
constexpr ContactMail kKoreanMail{"Pelloran : 문의 사항이나 버그 리포트를 적어주세요.",
                                  "문의 및 버그 내용을 적어주세요. \n"};
constexpr ContactMail kOtherMail{"Pelloran : Please write any inquiry or bug report!",
                                 "Please write any inquiry or bug report! \n"};

/// A button of two shipped pictures; null when the normal picture is missing.
engine::MenuItemSprite* makeButton(const std::string& normal, const std::string& selected, int tag,
                                   const engine::MenuItem::Callback& callback) {
    // The normal picture decides whether there is a button at all, so callers must check for null
    // before they place or add the result. The selected picture is not checked here.
    engine::Sprite* normalSprite = createShippedSprite(normal);
    if (!normalSprite) return nullptr;
    auto* item = engine::MenuItemSprite::create(normalSprite, createShippedSprite(selected), callback);
    if (item) item->setTag(tag);
    return item;
}

}  // namespace

InfoLayer* InfoLayer::create() {
    return engine::createAutoreleased<InfoLayer>();
}

// The three link positions given here are only starting values; init() works them out again before
// anything is placed by them.
InfoLayer::InfoLayer()
    : homeBGM("Sound/home.mp3"),
      menuSound("Sound/end_menu.mp3"),
      optionSound("Sound/p4_light_off.mp3"),
      socialGap(39),
      contactPos(245, 179),
      moreAppsPos(492 - 39, 179),
      socialPagePos(701 - 39, 179) {}

InfoLayer::~InfoLayer() = default;

bool InfoLayer::init() {
    if (!BaseScene::init()) return false;
    isInfo = false;
    isSetting = false;
    isTouchEnable = true;
    isLanguageChanged = false;

    // The social row lies 589 points below the top edge.
    float socialY = convertUIToOpenGLWithYValue(589);
    // These must be set before loadRes(), which copies them into the link buttons. With the gap of
    // 39 the left edges come to 245, 492 - 39 = 453 and 701 - 39 = 662.
    contactPos = {245, socialY};
    moreAppsPos = {492.0f - socialGap, socialY};
    socialPagePos = {701.0f - socialGap, socialY};

    // The store and the four flags have to be ready before loadRes() and loadSound(): the option
    // pictures show the flags, and isBGM decides whether music starts. An option with no stored
    // value counts as off.
    settings = AppConfig::getInstance()->settings;
    isTutorial = settings->getBool(AppConfig::KEY_TUTORIAL, false);
    isReadToMe = settings->getBool(AppConfig::KEY_READ_TO_ME, false);
    isBGM = settings->getBool(AppConfig::KEY_BGM, false);
    isEffect = settings->getBool(AppConfig::KEY_EFFECT, false);

    loadRes();

    std::string infoPicture = formatAssetName("%sinfo_btn.png", {kInfoFolder});
    infoButton =
        makeButton(infoPicture, infoPicture, 0, [this](engine::MenuItem* s) { menuInfoCallback(s); });
    std::string settingPicture = formatAssetName("%ssetting_btn.png", {kSettingFolder});
    settingButton = makeButton(settingPicture, settingPicture, 0,
                               [this](engine::MenuItem* s) { menuSettingCallback(s); });
    // Both slide buttons share one menu, added at order 3 so that it draws above the info box (2)
    // and the settings box (1). A button whose picture is missing is left out and the rest still
    // works.
    buttonMenu = engine::Menu::create();
    if (infoButton) {
        infoButton->setPosition(985, 440);
        buttonMenu->addChild(infoButton, 2);
    }
    if (settingButton) {
        settingButton->setPosition(984, 330);
        buttonMenu->addChild(settingButton, 1);
    }
    buttonMenu->setPosition(0, 0);
    addChild(buttonMenu, 3);

    loadSound();
    return true;
}

// The suffix goes straight into the file name: "_kr" gives info_box_kr.png and an empty suffix
// gives info_box.png.
TextObject* InfoLayer::getInfoBgTextureFileByLang() {
    return TextObject::createWithFormat("%sinfo_box%s.png", kInfoFolder, langSuffix.c_str());
}

// Unlike the info box, these names follow no common pattern, so each is spelled out. A suffix
// other than "_kr" or "_jp" falls through to the English picture.
TextObject* InfoLayer::getSettingBgTextureFileByLang() {
    if (langSuffix == "_kr") return TextObject::createWithFormat("%ssetting_box_Kr.png", kSettingFolder);
    if (langSuffix == "_jp") return TextObject::createWithFormat("%ssetting_box_jp.png", kSettingFolder);
    return TextObject::createWithFormat("%ssetting_box_Kr_eng.png", kSettingFolder);
}

// Order matters: the info box must exist before its links are hung on it, and the settings box
// before its options. A box whose picture is missing stays null, and its contents are skipped with
// it.
void InfoLayer::loadRes() {
    infoBox = createShippedSprite(getInfoBgTextureFileByLang()->str());
    if (infoBox) {
        infoBox->setAnchorPoint({0, 0});
        infoBox->setPosition(939, 0);
        infoBox->setLocalZOrder(2);
    }
    createInfoBoxByLanguage();
    createSettingBoxByLanguage();
    if (settingBox) {
        std::string deviceLang = settings->getString(AppConfig::KEY_DEVICE_LANGUAGE);
        if (engine::Menu* options = createOptionMenus(deviceLang.c_str())) settingBox->addChild(options, 1);
    }
    // Both boxes wait beyond the right edge, the info box above the settings box.
    if (infoBox) addChild(infoBox, infoBox->getLocalZOrder());
    if (settingBox) addChild(settingBox, settingBox->getLocalZOrder());
}

// Fills the info box with the link buttons and the version line. They are children of the box, so
// they slide along with it and need no moves of their own.
void InfoLayer::createInfoBoxByLanguage() {
    if (!infoBox) return;
    auto callback = [this](engine::MenuItem* sender) { socialMenuCallback(sender); };
    struct Social {
        int tag;
        const char* normal;
        const char* selected;
        engine::Vec2 position;
    };
    // Built on each call rather than as a constant table, because the positions are members that
    // init() calculates.
    const Social socials[] = {
        {kContactTag, "Images/CoverImages/Info/info_2_0.png", "Images/CoverImages/Info/info_2_0_2.png",
         contactPos},
        {kMoreAppsTag, "Images/CoverImages/Info/info_2_1.png", "Images/CoverImages/Info/info_2_1_2.png",
         moreAppsPos},
        {kSocialPageTag, "Images/CoverImages/Info/info_2_2.png", "Images/CoverImages/Info/info_2_2_2.png",
         socialPagePos},
    };
    engine::Menu* menu = engine::Menu::create();
    for (const Social& social : socials) {
        engine::MenuItemSprite* item = makeButton(social.normal, social.selected, social.tag, callback);
        if (!item) continue;
        // The anchor is the top left corner, so the buttons hang down from the row height found in
        // init().
        item->setAnchorPoint({0, 1});
        item->setPosition(social.position);
        menu->addChild(item);
    }
    menu->setPosition(0, 0);
    menu->setAnchorPoint({0, 0});
    infoBox->addChild(menu);
    // The small print: which version of the book this is, the same words in every edition.
    std::string version = std::string("v") + bookVersion();
    if (engine::Label* smallPrint =
            engine::Label::createWithSystemFont(version, "Consolas", kSmallPrintSize)) {
        smallPrint->setName(kSmallPrintName);
        smallPrint->setAnchorPoint({0, 0});
        smallPrint->setPosition(kSmallPrintPosition);
        smallPrint->setTextColor(kSmallPrintColor);
        infoBox->addChild(smallPrint);
    }
}

void InfoLayer::createSettingBoxByLanguage() {
    settingBox = createShippedSprite(getSettingBgTextureFileByLang()->str());
    if (!settingBox) return;
    settingBox->setAnchorPoint({0, 0});
    settingBox->setPosition(940, 0);
    settingBox->setLocalZOrder(1);
}

// Builds the option buttons and stores their picture paths in members, as optionMenuCallback()
// needs the same paths later to redraw a toggle. The device language only chooses the face of the
// local language button: "ja" gives the Japanese one, anything else, null included, the Korean
// one.
engine::Menu* InfoLayer::createOptionMenus(const char* deviceLang) {
    langItems.clear();

    bool japanese = deviceLang && std::strcmp(deviceLang, "ja") == 0;
    std::string folder = kSettingFolder;
    localLangImage = folder + (japanese ? "setting_btn_language_jp.png" : "setting_btn_language_kr.png");
    localLangOnImage =
        folder + (japanese ? "setting_btn_language_jp_on.png" : "setting_btn_language_kr_on.png");
    engLangImage = folder + "setting_btn_language_eng.png";
    engLangOnImage = folder + "setting_btn_language_eng_on.png";
    onImage = folder + "setting_btn_on.png";
    offImage = folder + "setting_btn_off.png";
    bgmOnImage = folder + "setting_btn_bgm_on.png";
    bgmOffImage = folder + "setting_btn_bgm_off.png";

    auto callback = [this](engine::MenuItem* sender) { optionMenuCallback(sender); };
    // Gives the normal and the pressed picture. A toggle shows its state through the normal
    // picture, while a language button always starts from its plain one and is marked by being
    // held in the selected state. The default branch serves the effects option.
    auto pictureFor = [&](int tag) -> std::pair<std::string, std::string> {
        switch (tag) {
            case kLocalLanguageTag:
                return {localLangImage, localLangOnImage};
            case kEnglishTag:
                return {engLangImage, engLangOnImage};
            case kTutorialTag:
                return {isTutorial ? onImage : offImage, onImage};
            case kMusicTag:
                return {isBGM ? bgmOnImage : bgmOffImage, bgmOnImage};
            case kReadToMeTag:
                return {isReadToMe ? onImage : offImage, onImage};
            default:
                return {isEffect ? onImage : offImage, onImage};
        }
    };

    engine::Menu* menu = engine::Menu::create();
    engine::MenuItemSprite* localItem = nullptr;
    engine::MenuItemSprite* englishItem = nullptr;
    for (const OptionPlace& place : kOptionPlaces) {
        auto [normal, selected] = pictureFor(place.tag);
        engine::MenuItemSprite* item = makeButton(normal, selected, place.tag, callback);
        if (!item) continue;
        item->setAnchorPoint({0, 0.5f});
        item->setPosition(place.position);
        menu->addChild(item);
        if (place.tag == kLocalLanguageTag) localItem = item;
        if (place.tag == kEnglishTag) englishItem = item;
    }
    // The list holds both language buttons or neither, with the local one at 0 and English at 1,
    // the indexes passed to selectLanguageItem(). If one is missing, the list stays empty and that
    // method does nothing.
    if (localItem && englishItem) {
        langItems.pushBack(localItem);
        langItems.pushBack(englishItem);
        selectLanguageItem(langSuffix == "_kr" || langSuffix == "_jp" ? 0 : 1);
    }
    menu->setPosition(0, 0);
    menu->setAnchorPoint({0, 0});
    return menu;
}

// Keeps exactly one language button lit, like a radio group, by forcing the menu items' pressed
// look. It changes neither langSuffix nor the store; the caller does that.
void InfoLayer::selectLanguageItem(size_t selected) {
    for (size_t i = 0; i < langItems.size(); ++i) {
        if (i == selected)
            langItems[i]->selected();
        else
            langItems[i]->unselected();
    }
}

// Moves a box and its button sideways together; a negative dx brings them in from the right. The
// moves are relative, so opening by -d and closing by +d end at the starting place. The callback
// runs after the button's move, or at once if there is no button, so that whatever it has to
// restore is not left hidden.
void InfoLayer::slideBox(engine::Sprite* box, engine::MenuItemSprite* button, float dx, double seconds,
                         std::function<void()> whenButtonArrives) {
    if (box) box->runAction(engine::MoveBy::create(seconds, {dx, 0}));
    if (!button) {
        if (whenButtonArrives) whenButtonArrives();
        return;
    }
    if (whenButtonArrives)
        button->runAction(engine::Sequence::create({engine::MoveBy::create(seconds, {dx, 0}),
                                                    engine::CallFunc::create(std::move(whenButtonArrives))}));
    else
        button->runAction(engine::MoveBy::create(seconds, {dx, 0}));
}

// The flag flips as the slide starts, so the next tap takes the other branch. On opening, the
// settings pair is hidden at once to keep it out of the way of the moving box; on closing, it
// returns only when the button has arrived.
void InfoLayer::menuInfoCallback(engine::MenuItem*) {
    if (!isTouchEnable) return;
    engine::log("do info");
    if (isInfo) {
        isInfo = false;
        slideBox(infoBox, infoButton, kInfoSlide, kInfoSlideSeconds, [this] { closeInfoDone(); });
    } else {
        isInfo = true;
        slideBox(infoBox, infoButton, -kInfoSlide, kInfoSlideSeconds, nullptr);
        openInfoDone();
    }
    if (isEffect) PLAY_EFFECT(menuSound);
}

// Mirrors menuInfoCallback() with the roles swapped: here the info box and its button are hidden
// while the settings box is out.
void InfoLayer::menuSettingCallback(engine::MenuItem*) {
    if (!isTouchEnable) return;
    engine::log("do setting");
    if (isSetting) {
        isSetting = false;
        slideBox(settingBox, settingButton, kSettingSlide, kSettingSlideSeconds,
                 [this] { closeSettingDone(); });
    } else {
        isSetting = true;
        slideBox(settingBox, settingButton, -kSettingSlide, kSettingSlideSeconds, nullptr);
        openSettingDone();
    }
    if (isEffect) PLAY_EFFECT(menuSound);
}

// Despite the name, this runs as the opening slide begins. closeInfoDone() is its counterpart and
// does wait for the end of the slide.
void InfoLayer::openInfoDone() {
    if (settingBox) settingBox->setVisible(false);
    if (settingButton) settingButton->setVisible(false);
}

void InfoLayer::closeInfoDone() {
    if (settingBox) settingBox->setVisible(true);
    if (settingButton) settingButton->setVisible(true);
}

void InfoLayer::openSettingDone() {
    if (infoBox) infoBox->setVisible(false);
    if (infoButton) infoButton->setVisible(false);
}

void InfoLayer::closeSettingDone() {
    if (infoBox) infoBox->setVisible(true);
    if (infoButton) infoButton->setVisible(true);
}

// Replaces the button's normal picture to match the new state. If that picture can't be loaded,
// the old one stays, though the caller's flag has already changed.
void InfoLayer::showOptionState(engine::MenuItem* item, bool on, const std::string& onPicture,
                                const std::string& offPicture) {
    auto* button = dynamic_cast<engine::MenuItemSprite*>(item);
    if (!button) return;
    if (engine::Sprite* picture = createShippedSprite(on ? onPicture : offPicture))
        button->setNormalImage(picture);
}

// Must run after langSuffix has changed, since both file names are derived from it. The boxes
// themselves are kept, and their menus are not rebuilt.
void InfoLayer::swapBoxPictures() {
    swapShippedPicture(settingBox, getSettingBgTextureFileByLang()->str());
    swapShippedPicture(infoBox, getInfoBgTextureFileByLang()->str());
}

// Each case changes only the members and what is seen or heard; the shared code after the switch
// saves the result. The tag is the sole link between a button and its option.
void InfoLayer::optionMenuCallback(engine::MenuItem* sender) {
    if (!sender) return;
    auto& audio = engine::AudioEngine::instance();
    switch (sender->getTag()) {
        case kLocalLanguageTag: {
            selectLanguageItem(0);
            std::string deviceLang = settings->getString(AppConfig::KEY_DEVICE_LANGUAGE);
            // The button offers just one local language, chosen by the device: "ja" leads to the
            // Japanese edition, any other value to the Korean one.
            langSuffix = deviceLang == "ja" ? "_jp" : "_kr";
            swapBoxPictures();
            isLanguageChanged = true;
            break;
        }
        case kEnglishTag:
            selectLanguageItem(1);
            langSuffix = "";
            swapBoxPictures();
            isLanguageChanged = true;
            break;
        case kTutorialTag:
            isTutorial = !isTutorial;
            showOptionState(sender, isTutorial, onImage, offImage);
            break;
        case kMusicTag:
            if (isBGM) {
                isBGM = false;
                // The music is paused rather than stopped, which is why switching it on again
                // begins with a rewind.
                audio.pauseBackgroundMusic();
            } else {
                isBGM = true;
                audio.rewindBackgroundMusic();
                // A paused (or never started) music stays silent after a rewind: start the cover
                // music again from its beginning.
                if (!audio.isBackgroundMusicPlaying()) {
                    audio.playBackgroundMusic(GET_FULL_PATH_FILE(homeBGM), true);
                    // Recorded only when this layer itself starts the cover music, with the same
                    // value that loadSound() uses.
                    BaseScene::_mBGMType = 2;
                }
            }
            showOptionState(sender, isBGM, bgmOnImage, bgmOffImage);
            break;
        case kEffectsTag:
            isEffect = !isEffect;
            showOptionState(sender, isEffect, onImage, offImage);
            break;
        case kReadToMeTag:
            isReadToMe = !isReadToMe;
            showOptionState(sender, isReadToMe, onImage, offImage);
            break;
        default:
            break;
    }
    // All the options are written on every tap, whichever one changed, and flushed at once so the
    // choice does not wait for a later save. The language is stored as a number converted from the
    // suffix.
    settings->setInt(AppConfig::KEY_LANGUAGE, AppConfig::convertLngTypeWithString(langSuffix.c_str()));
    settings->setBool(AppConfig::KEY_TUTORIAL, isTutorial);
    settings->setBool(AppConfig::KEY_BGM, isBGM);
    settings->setBool(AppConfig::KEY_EFFECT, isEffect);
    settings->setBool(AppConfig::KEY_READ_TO_ME, isReadToMe);
    settings->flush();
    // Tested after the switch, so the effects option answers with its new state: turning effects
    // on plays the sound, turning them off is silent.
    if (isEffect) PLAY_EFFECT(optionSound);
}

// Handles the three link buttons by tag. Two open a web address and the third starts a mail with a
// prepared subject and body; the addresses come from AddressSettings, so none is written here.
void InfoLayer::socialMenuCallback(engine::MenuItem* sender) {
    if (!sender) return;
    if (isEffect) PLAY_EFFECT(optionSound);
    const AddressSettings& addresses = AddressSettings::instance();
    switch (sender->getTag()) {
        case kMoreAppsTag:
            engine::log("more");
            VeskJNICalls::tryCallWeb(addresses.moreAppsUrl.c_str());
            break;
        case kSocialPageTag:
            engine::log("facebook");
            VeskJNICalls::tryCallWeb(addresses.socialUrl.c_str());
            break;
        case kContactTag: {
            engine::log("contact");
            const ContactMail& mail = langSuffix == "_kr" ? kKoreanMail : kOtherMail;
            VeskJNICalls::trySendAnEmail(addresses.contactMail.c_str(), mail.subject, mail.body);
            break;
        }
        default:
            break;
    }
}

// Needs isBGM to be read already. Music and effects are preloaded even when they are switched off,
// because the reader can turn them on from the settings box without this method running again.
void InfoLayer::loadSound() {
    auto& audio = engine::AudioEngine::instance();
    std::string music = GET_FULL_PATH_FILE(homeBGM);
    audio.preloadBackgroundMusic(music);
    PRELOAD_EFFECT(menuSound);
    PRELOAD_EFFECT(optionSound);
    if (isBGM) {
        audio.playBackgroundMusic(music, true);
        BaseScene::_mBGMType = 2;
    }
}
