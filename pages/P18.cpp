/*
 * Shows four bodies as menu items and fades in a name when one is tapped. A single index ties it
 * together: loadRes() gives item i the tag i and stores its label as planetNames[i], and
 * planetMenuCallback() passes the tag on to nameShowAction(). The two panels are built from the
 * spec and from kPictures, apart from the bodies.
 */
#include "pages/P18.h"

#include "app/ResourceHelpers.h"
#include "engine/actions/ColorActions.h"
#include "engine/actions/CompositeActions.h"
#include "engine/core/Scene.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"

namespace {

constexpr const char* kFolder = "Images/Scenes/p18/";

struct Body {
    engine::Vec2 item;   // the picture's centre
    engine::Vec2 label;  // the name's centre
};
// In the order of the picture files: entry 0 belongs to "p18_1", entry 3 to "p18_4".
constexpr Body kPlaces[P18::kBodies] = {
    {{175, 590}, {170, 620}},
    {{505, 590}, {505, 515}},
    {{170, 360}, {90, 305}},
    {{505, 370}, {480, 285}},
};

// Pictures of the picture panel and the caption each carries.
struct CaptionedPicture {
    const char* picture;
    const char* caption;
};
// The second drawing has no language slot in its name; only its caption changes with the edition.
constexpr CaptionedPicture kPictures[] = {
    {"%sVB_18_1%s.png", "%sVB_18_1_txt%s.png"},
    {"%sVB_18_2.png", "%sVB_18_2_txt%s.png"},
};

ContentPageSpec p18Spec() {
    ContentPageSpec spec;
    spec.number = 18;
    spec.textPages = {"%sHB_18_1%s.png", "%sHB_18_2%s.png"};
    spec.pictureFrame = VB_TYPE_SHORT;
    spec.syncPanels = true;
    return spec;
}

}  // namespace

engine::Scene* P18::createScene() {
    return engine::createSceneWith<P18>();
}

P18* P18::create() {
    return engine::createAutoreleased<P18>();
}

P18::P18() : ContentPage(p18Spec()), mainMusic(kMainMusic) {}

// Stops with false when the base class fails, before anything is loaded. No listener is set up
// here, because the menu made in loadRes() receives the taps.
bool P18::init() {
    if (!ContentPage::init()) return false;
    loadRes();
    loadSound();
    initGUI();
    initHBView();
    initVBView();
    startFadeIn();
    scheduleUpdate();
    return true;
}

void P18::loadRes() {
    createBGWithFile(localized("%sp18_bg%s.png", kFolder));

    planetMenu = engine::Menu::create();
    if (planetMenu) {
        // Anchor and position at zero make the items' positions, which count from the menu, the
        // same as page coordinates.
        planetMenu->setAnchorPoint({0, 0});
        planetMenu->setPosition(0, 0);
        addChild(planetMenu);
    }

    planetNames.clear();
    for (int i = 0; i < kBodies; ++i) {
        int n = i + 1;
        engine::Sprite* picture = CREATE_SPRITE(TextObject::createWithFormat("%sp18_%d.png", kFolder, n));
        auto* item = engine::MenuItemSprite::create(
            picture, nullptr, nullptr, [this](engine::MenuItem* sender) { planetMenuCallback(sender); });
        if (item && planetMenu) {
            item->setPosition(kPlaces[i].item);
            // The tag is the only link from a tapped item back to its label, so it must stay equal
            // to the label's index.
            item->setTag(i);
            planetMenu->addItem(item);
        }
        engine::Sprite* label =
            CREATE_SPRITE(TextObject::createWithFormat("%sp18_%d_txt%s.png", kFolder, n, langSuffix.c_str()));
        if (label) {
            label->setPosition(kPlaces[i].label);
            // Invisible until nameShowAction() fades it in.
            label->setOpacity(0);
            addChild(label);
        }
        // A null label is stored too; otherwise the labels after it would move down one place and
        // no longer match the tags.
        planetNames.emplace_back(label);
    }
}

void P18::initVBView() {
    std::vector<engine::Node*> pictures;
    for (const CaptionedPicture& p : kPictures) {
        engine::Sprite* picture = CREATE_SPRITE(TextObject::create(localized(p.picture, kContentImages)));
        // A missing picture is left out with its caption, and the ones after it move up one page.
        if (!picture) continue;
        if (engine::Sprite* caption =
                CREATE_SPRITE(TextObject::create(localized(p.caption, kContentImages)))) {
            // The caption's top-left corner meets the picture's bottom-left corner, so it hangs
            // below; as a child it moves along with the picture.
            caption->setAnchorPoint({0, 1});
            caption->setPosition(0, 0);
            picture->addChild(caption);
        }
        pictures.push_back(picture);
    }
    vbView = createVBView(pictures, spec().pictureFrame);
}

void P18::planetMenuCallback(engine::MenuItem* sender) {
    if (sender) nameShowAction(sender->getTag());
}

void P18::nameShowAction(int index) {
    // Refuses negative tags, tags past the end (4 with four labels) and labels without a picture.
    // The size is checked before the element is read.
    if (index < 0 || index >= static_cast<int>(planetNames.size()) || !planetNames[index]) return;
    engine::Sprite* label = planetNames[index].get();
    // Stopping and clearing first keeps two sequences from working on one label's opacity.
    if (label->isRunning()) {
        label->stopAllActions();
        label->setOpacity(0);
    }
    label->runAction(engine::Sequence::create(
        {engine::FadeIn::create(0.5), engine::DelayTime::create(3.0), engine::FadeOut::create(0.7)}));
}
