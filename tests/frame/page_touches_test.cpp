// A content page's one touch listener: the priority its table declares, the hooks it overrides,
// and every listener of the page gone with the page, with no removal of the page's own.
#include <string>
#include <vector>

#include "FrameFixture.h"
#include "engine/core/Layer.h"
#include "frame/ContentPage.h"

namespace {

/// What the pages heard, and how many were destroyed; kept outside the pages, which go.
std::vector<std::string>& heard() {
    static std::vector<std::string> lines;
    return lines;
}
int g_destroyed = 0;
int g_priority = -10;  // the next page's declared priority

/// A page that declares its touch priority and overrides the four hooks, and nothing else.
class TouchPage : public ContentPage {
  public:
    static ContentPageSpec makeSpec() {
        ContentPageSpec spec;
        spec.number = 5;
        spec.touchPriority = g_priority;
        return spec;
    }
    TouchPage() : ContentPage(makeSpec()) {}
    ~TouchPage() override { ++g_destroyed; }
    bool init() override {
        if (!ContentPage::init()) return false;
        initGUI();
        initListener();
        return true;
    }
    void loadRes() override {}
    const char* className() const override { return "TouchPage"; }

    bool onTouchBegan(engine::Touch*) override {
        heard().push_back("began");
        return true;
    }
    void onTouchMoved(engine::Touch*) override { heard().push_back("moved"); }
    void onTouchEnded(engine::Touch*) override { heard().push_back("ended"); }
    void onTouchCancelled(engine::Touch*) override { heard().push_back("cancelled"); }
};

class PageTouchesTest : public frametest::FrameTest {
  protected:
    void SetUp() override {
        FrameTest::SetUp();
        writeCommonPictures();
    }
    /// A page declaring `priority`, alone in the running scene.
    static TouchPage* runPage(int priority) {
        engine::Director::instance().reset();
        heard().clear();
        g_destroyed = 0;
        g_priority = priority;
        engine::Scene* scene = engine::Scene::create();
        auto* page = engine::createAutoreleased<TouchPage>();
        if (!page) return nullptr;
        scene->addChild(page);
        engine::Director::instance().runWithScene(scene);
        frames(1);
        return page;
    }
};

// The page's listener as declared, the hooks of a claimed touch, and nothing left registered once
// the page has been replaced by a scene that removes nobody's listeners.
TEST_F(PageTouchesTest, ThePagesListenerAsDeclaredGoesWithThePage) {
    struct Case {
        const char* name;
        int priority;
    };
    const Case cases[] = {
        {"the default fixed priority", -10},
        {"a fixed priority of its own", -1},
        {"bound to the page in the scene graph", PageTouches::kSceneGraphPriority},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TouchPage* page = runPage(c.priority);
        ASSERT_TRUE(page);
        engine::RefPtr<engine::TouchListener> listener(page->getPageTouchListener());
        ASSERT_TRUE(listener && listener->isRegistered());
        EXPECT_FALSE(listener->isSwallowTouches());
        if (c.priority == PageTouches::kSceneGraphPriority) {
            EXPECT_EQ(listener->getSceneGraphNode(), page);
        } else {
            EXPECT_EQ(listener->getSceneGraphNode(), nullptr);
            EXPECT_EQ(listener->getFixedPriority(), c.priority);
        }

        down(500, 300);
        move(510, 300);
        up(510, 300);
        down(500, 300);
        dispatcher().cancelAllTouches();
        EXPECT_EQ(heard(), (std::vector<std::string>{"began", "moved", "ended", "began", "cancelled"}));

        engine::Scene* plain = engine::Scene::create();
        plain->addChild(engine::ColorLayer::create({10, 20, 30, 255}));
        engine::Director::instance().replaceScene(plain);
        frames(2);
        ASSERT_EQ(g_destroyed, 1);
        EXPECT_FALSE(listener->isRegistered());
        EXPECT_EQ(dispatcher().listenerCount(), 0u);  // the back key and the bar's menus went too
        heard().clear();
        down(500, 300);
        up(500, 300);
        EXPECT_TRUE(heard().empty());
    }
}

TEST_F(PageTouchesTest, ListeningAgainReplacesTheListener) {
    TouchPage* page = runPage(-10);
    ASSERT_TRUE(page);
    engine::RefPtr<engine::TouchListener> first(page->getPageTouchListener());
    page->initListener();
    EXPECT_FALSE(first->isRegistered());
    ASSERT_TRUE(page->getPageTouchListener());
    EXPECT_TRUE(page->getPageTouchListener()->isRegistered());
    down(500, 300);
    up(500, 300);
    EXPECT_EQ(heard(), (std::vector<std::string>{"began", "ended"}));
}

}  // namespace
