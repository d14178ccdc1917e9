// The message box (swallows every touch, its button ends the app) and the self-fading toast.
#include "SceneFixture.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/TouchListener.h"
#include "install/CustomToast.h"

namespace {

class MessageBoxTest : public SceneFixture {
  protected:
    // The node behind fills the 1024x768 screen and joins the scene before the box, so a touch the
    // box lets through lands on it and is counted.
    void SetUp() override {
        SceneFixture::SetUp();
        auto& director = engine::Director::instance();
        director.runWithScene(engine::Scene::create());
        behind = engine::Node::create();
        behind->setContentSize(engine::Size(1024, 768));
        director.getRunningScene()->addChild(behind);
        auto* listener = engine::TouchListener::create();
        listener->onTouchBegan = [this](engine::Touch*) {
            ++touchesBehind;
            return true;
        };
        director.getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, behind);
        box = VeskMessageBox::create();
        box->setMsg("first line\nsecond line");
        director.getRunningScene()->addChild(box);
        frames(1);
    }
    void touch(float x, float y) {
        auto& dispatcher = engine::Director::instance().getEventDispatcher();
        dispatcher.dispatchTouchBegan(1, engine::Vec2(x, y));
        dispatcher.dispatchTouchEnded(1, engine::Vec2(x, y));
    }

    engine::Node* behind = nullptr;
    VeskMessageBox* box = nullptr;
    int touchesBehind = 0;
};

TEST_F(MessageBoxTest, TouchOutsideTheButtonDoesNothingAndReachesNothingBehind) {
    // A corner, the middle of the screen, a spot 81 right of the button's centre at the button's
    // own height, and the far side. Together with the press 70 left of the centre in the next
    // test, they pin the half width of a symmetrical button between 70 and 81.
    for (auto [x, y] : {std::pair{10.f, 10.f}, {512.f, 384.f}, {512.f + 81, 284.f}, {1000.f, 700.f}}) {
        touch(x, y);
        EXPECT_FALSE(engine::Director::instance().isEndRequested()) << x << "," << y;
    }
    EXPECT_EQ(touchesBehind, 0);
}

TEST_F(MessageBoxTest, TouchOnTheButtonEndsTheAppAtOnce) {
    ASSERT_NE(box->okItem, nullptr);
    EXPECT_EQ(box->okItem->getTag(), 1001);
    // Only the press is dispatched and no release follows, so the end request has to come from the
    // touch's beginning. The point is 70 left of and 25 above the button's centre at (512, 284).
    engine::Director::instance().getEventDispatcher().dispatchTouchBegan(1, engine::Vec2(512 - 70, 284 + 25));
    EXPECT_TRUE(engine::Director::instance().isEndRequested());
    EXPECT_EQ(touchesBehind, 0);
}

// Calls the callback directly, past the touch dispatch, so its own check of the sender decides.
// The senders that must change nothing, tag 5 and null, go first: an end request already made
// would hide a wrong one.
TEST_F(MessageBoxTest, OnlyTheButtonsTagEnds) {
    auto* other = engine::Node::create();
    other->setTag(5);
    box->onClickCallback(other);
    box->onClickCallback(nullptr);
    EXPECT_FALSE(engine::Director::instance().isEndRequested());
    box->onClickCallback(box->okItem);
    EXPECT_TRUE(engine::Director::instance().isEndRequested());
}

TEST_F(MessageBoxTest, LayoutAndTwoCentredLines) {
    EXPECT_EQ(box->getChildren().at(0), box->dimLayer);
    EXPECT_EQ(box->dimLayer->getOpacity(), 122);
    EXPECT_EQ(box->dimLayer->getContentSize().width, 1024);
    EXPECT_EQ(box->msgLabel->getString(), "first line\nsecond line");
    EXPECT_EQ(box->msgLabel->getHorizontalAlignment(), engine::TextHAlignment::Center);
    EXPECT_EQ(box->msgLabel->getVerticalAlignment(), engine::TextVAlignment::Top);
    EXPECT_EQ(box->msgLabel->getSystemFontSize(), 20);
    // The position is inside the picture, the label's parent: 245 is half the picture's width of
    // 490, which centres the text on it.
    EXPECT_EQ(box->msgLabel->getPosition().x, 245);
    EXPECT_EQ(box->msgLabel->getPosition().y, 206);
    engine::Node* picture = box->msgLabel->getParent();
    EXPECT_EQ(picture->getPosition().x, 512);
    EXPECT_EQ(picture->getContentSize().width, 490);
    EXPECT_EQ(box->okItem->getPosition().y, 284);

    auto* single = engine::Label::createWithSystemFont("first line", "Consolas", 20);
    // A lost line break would make both labels equally high, a ratio of 1; the factor 1.5 still
    // leaves room for differences in line spacing.
    EXPECT_GT(box->msgLabel->getContentSize().height, single->getContentSize().height * 1.5f);
}

TEST_F(MessageBoxTest, MissingPicturesStillShowTheText) {
    // The pictures go after SetUp has built its box, so a second box is needed to meet their
    // absence. It has no button, and code that uses okItem must allow for null.
    fs::remove_all(root / "shipped");
    auto* bare = VeskMessageBox::create();
    ASSERT_NE(bare, nullptr);
    bare->setMsg("text");
    EXPECT_EQ(bare->okItem, nullptr);
    EXPECT_EQ(bare->msgLabel->getString(), "text");
}

using ToastTest = SceneFixture;

TEST_F(ToastTest, FadesInStaysAndFadesOutByItselfThenStaysInvisible) {
    auto& director = engine::Director::instance();
    director.runWithScene(engine::Scene::create());
    auto* toast = CustomToast::create();
    director.getRunningScene()->addChild(toast, 10);
    toast->setToastMsg("Press back again to quit");
    EXPECT_EQ(toast->toastLabel->getName(), "toast_msg");
    EXPECT_EQ(toast->toastBg->getContentSize().width, 500);
    EXPECT_EQ(toast->toastBg->getContentSize().height, 40);
    // With x as the left edge, 262 is (1024 - 500) / 2, a centred bar; with y as the bottom edge
    // it spans 20 to 60, and the label's 40 is its middle.
    EXPECT_EQ(toast->toastBg->getPosition().x, 262);
    EXPECT_EQ(toast->toastBg->getPosition().y, 20);
    EXPECT_EQ(toast->toastLabel->getPosition().y, 40);
    EXPECT_EQ(toast->toastBg->getOpacity(), 0);
    toast->show();
    // At 60 frames a second this is half a second and one frame over, so the fade-in has ended.
    // The later checks fall on frames 120 and 151.
    frames(31);
    EXPECT_EQ(toast->toastBg->getOpacity(), 220);
    EXPECT_EQ(toast->toastLabel->getOpacity(), 255);
    frames(89);  // 2.0 s after show
    EXPECT_EQ(toast->toastBg->getOpacity(), 220);
    frames(31);
    EXPECT_EQ(toast->toastBg->getOpacity(), 0);
    EXPECT_EQ(toast->toastLabel->getOpacity(), 0);
    EXPECT_EQ(toast->getParent(), director.getRunningScene());
}

TEST_F(ToastTest, TwoToastsOneSecondApartFadeEachOnItsOwnSchedule) {
    auto& director = engine::Director::instance();
    director.runWithScene(engine::Scene::create());
    auto* first = CustomToast::create();
    auto* second = CustomToast::create();
    director.getRunningScene()->addChild(first, 10);
    director.getRunningScene()->addChild(second, 10);
    first->show();
    frames(60);
    second->show();
    frames(75);  // 2.25 s after the first: it is half faded, the second is fully shown
    EXPECT_GT(first->toastBg->getOpacity(), 0);
    EXPECT_LT(first->toastBg->getOpacity(), 220);
    EXPECT_EQ(second->toastBg->getOpacity(), 220);
    // Now 165 frames after the first show and 105 after the second: a timer shared by both toasts
    // would have faded the second one too.
    frames(30);
    EXPECT_EQ(first->toastBg->getOpacity(), 0);
    EXPECT_EQ(second->toastBg->getOpacity(), 220);
    frames(60);
    EXPECT_EQ(second->toastBg->getOpacity(), 0);
}

}  // namespace
