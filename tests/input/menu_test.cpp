// Menus: which touches they claim, when an item is activated, enabled and disabled states,
// cascading opacity and colour, vertical alignment.
#include <string>
#include <vector>

#include "InputFixture.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "engine/ui/MenuItemSprite.h"

namespace inputtest {
namespace {

using engine::Menu;
using engine::MenuItem;
using engine::MenuItemSprite;

class MenuTest : public InputTest {
  protected:
    void SetUp() override {
        InputTest::SetUp();
        // Two 100 x 50 buttons; the menu's origin at the screen's bottom-left corner.
        first = MenuItemSprite::create(box(100, 50), box(100, 50), box(100, 50),
                                       [this](MenuItem* sender) { activated.push_back(sender->getTag()); });
        first->setTag(1);
        first->setPosition(100, 100);  // covers 50..150 x 75..125
        second = MenuItemSprite::create(box(100, 50), nullptr, nullptr,
                                        [this](MenuItem* sender) { activated.push_back(sender->getTag()); });
        second->setTag(2);
        second->setPosition(300, 100);  // covers 250..350 x 75..125
        menu = Menu::create({first, second});
        menu->setPosition(0, 0);
        scene->addChild(menu);
        frame();
    }
    Menu* menu = nullptr;
    MenuItemSprite* first = nullptr;
    MenuItemSprite* second = nullptr;
    std::vector<int> activated;
};

TEST_F(MenuTest, ActivatesOnlyWhenTheTouchEndsOnTheItemThatBeganIt) {
    struct Step {
        char phase;  // d(own), m(ove), u(p)
        float x, y;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {"tap on the item", {{'d', 100, 100}, {'u', 100, 100}}, {1}},
        {"tap on the item's edge", {{'d', 150, 125}, {'u', 150, 125}}, {1}},
        {"begins on the item, ends off it", {{'d', 100, 100}, {'m', 200, 100}, {'u', 200, 100}}, {}},
        {"begins off the item, ends on it", {{'d', 200, 100}, {'m', 100, 100}, {'u', 100, 100}}, {}},
        {"begins on one item, ends on another", {{'d', 100, 100}, {'m', 300, 100}, {'u', 300, 100}}, {}},
        {"slides off and back on", {{'d', 100, 100}, {'m', 400, 400}, {'m', 110, 90}, {'u', 110, 90}}, {1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        activated.clear();
        for (const Step& s : c.steps) {
            if (s.phase == 'd') down(s.x, s.y);
            if (s.phase == 'm') move(s.x, s.y);
            if (s.phase == 'u') up(s.x, s.y);
        }
        EXPECT_EQ(activated, c.expected);
        EXPECT_FALSE(first->isSelected());
        EXPECT_EQ(menu->getTrackedItem(), nullptr);
    }
}

TEST_F(MenuTest, ShowsThePressedItemSelectedWhileTheFingerIsOnIt) {
    down(100, 100);
    EXPECT_TRUE(first->isSelected());
    EXPECT_TRUE(first->getSelectedImage()->isVisible());
    EXPECT_FALSE(first->getNormalImage()->isVisible());
    move(400, 400);
    EXPECT_FALSE(first->isSelected());
    EXPECT_TRUE(first->getNormalImage()->isVisible());
    move(100, 100);
    EXPECT_TRUE(first->isSelected());
    dispatcher().dispatchTouchCancelled(0, {100, 100});
    EXPECT_FALSE(first->isSelected());
    EXPECT_TRUE(activated.empty());
    // An item without a selected image keeps its normal image in view.
    down(300, 100);
    EXPECT_TRUE(second->isSelected());
    EXPECT_TRUE(second->getNormalImage()->isVisible());
}

TEST_F(MenuTest, ClaimedTouchesAreHiddenFromListenersBelowTheMenu) {
    std::vector<std::string> below;
    auto* page = engine::TouchListener::create();
    page->onTouchBegan = [&](engine::Touch*) {
        below.push_back("page");
        return true;
    };
    auto* early = engine::TouchListener::create();
    early->onTouchBegan = [&](engine::Touch*) {
        below.push_back("early");
        return false;
    };
    // The page's own listener on its layer, drawn before the menu; another at -10, asked first.
    auto* layer = engine::Layer::create();
    scene->addChild(layer, -1);
    dispatcher().addEventListenerWithSceneGraphPriority(page, layer);
    dispatcher().addEventListenerWithFixedPriority(early, -10);
    frame();
    tap(100, 100);  // on an item: the menu takes it
    EXPECT_EQ(below, (std::vector<std::string>{"early"}));
    tap(600, 600);  // on no item: the page gets it
    EXPECT_EQ(below, (std::vector<std::string>{"early", "early", "page"}));
    EXPECT_EQ(activated, (std::vector<int>{1}));
}

TEST_F(MenuTest, DisabledItemsAndMenusClaimNothing) {
    std::vector<int> fellThrough;
    auto* after = engine::TouchListener::create();
    after->onTouchBegan = [&](engine::Touch* t) {
        fellThrough.push_back(static_cast<int>(t->getLocation().x));
        return false;
    };
    dispatcher().addEventListenerWithFixedPriority(after, 1);

    first->setEnabled(false);
    EXPECT_TRUE(first->getDisabledImage()->isVisible());
    EXPECT_FALSE(first->getNormalImage()->isVisible());
    tap(100, 100);
    tap(300, 100);
    EXPECT_EQ(activated, (std::vector<int>{2}));
    EXPECT_EQ(fellThrough, (std::vector<int>{100}));

    first->setEnabled(true);
    menu->setEnabled(false);
    tap(100, 100);
    tap(300, 100);
    EXPECT_EQ(activated, (std::vector<int>{2}));
    EXPECT_EQ(fellThrough, (std::vector<int>{100, 100, 300}));

    // Disabled while the finger is down: the release does nothing.
    menu->setEnabled(true);
    down(100, 100);
    menu->setEnabled(false);
    up(100, 100);
    EXPECT_EQ(activated, (std::vector<int>{2}));

    // A hidden menu or a hidden parent takes no touch either.
    menu->setEnabled(true);
    scene->setVisible(false);
    tap(100, 100);
    EXPECT_EQ(activated, (std::vector<int>{2}));
}

TEST_F(MenuTest, ACallbackMayRemoveItsOwnMenu) {
    first->setCallback([this](MenuItem*) { menu->removeFromParent(); });
    tap(100, 100);
    frame();  // the pool lets the menu go; its listener must be gone with it
    tap(100, 100);
    EXPECT_EQ(dispatcher().listenerCount(), 0u);
}

TEST_F(MenuTest, CascadesOpacityAndColourToItsItemsAndImages) {
    menu->setOpacity(100);
    menu->setColor({122, 122, 122});
    EXPECT_EQ(first->getDisplayedOpacity(), 100);
    EXPECT_EQ(first->getNormalImage()->getDisplayedOpacity(), 100);
    first->getNormalImage()->setOpacity(122);
    EXPECT_EQ(first->getNormalImage()->getDisplayedOpacity(), 48);  // 122 * 100 / 255
    EXPECT_EQ(first->getNormalImage()->getDisplayedColor(), (engine::Color3B{122, 122, 122}));
}

TEST_F(MenuTest, AlignsItemsVerticallyWithPaddingAroundItsOrigin) {
    auto* tall = MenuItemSprite::create(box(80, 60));
    auto* small = MenuItemSprite::create(box(80, 20));
    small->setScale(2);  // counts as 40 high
    auto* column = Menu::create({tall, small});
    column->alignItemsVerticallyWithPadding(10);
    // Total height 60 + 10 + 40 = 110, centred on y = 0.
    EXPECT_EQ(tall->getPosition(), engine::Vec2(0, 25));
    EXPECT_EQ(small->getPosition(), engine::Vec2(0, -35));
    EXPECT_EQ(column->getPosition(), engine::Vec2(512, 384));  // a new menu sits at the screen's centre
}

TEST_F(MenuTest, ImageItemsNeedTheirNormalPicture) {
    EXPECT_EQ(engine::MenuItemImage::create("/no/such/normal.png", "/no/such/selected.png"), nullptr);
    EXPECT_EQ(MenuItemSprite::create(nullptr), nullptr);
}

}  // namespace
}  // namespace inputtest
