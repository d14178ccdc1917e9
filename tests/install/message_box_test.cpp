// The message box: it swallows every touch, and its button ends the app.
#include "SceneFixture.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/TouchListener.h"

namespace {

// A node of the full 1024 by 768 size listens behind the box and counts what reaches it. The box
// is added to the scene after it and so lies in front. With scene-graph priority the front node is
// asked first, so a count of 0 means the box kept the touch.
class MessageBoxTest : public SceneFixture {
  protected:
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
    // The third point lies 81 to the right of the button's centre, just past its edge; the press
    // 70 to the left and 25 up in the next test still hits it.
    for (auto [x, y] : {std::pair{10.f, 10.f}, {512.f, 384.f}, {512.f + 81, 284.f}, {1000.f, 700.f}}) {
        touch(x, y);
        EXPECT_FALSE(engine::Director::instance().isEndRequested()) << x << "," << y;
    }
    EXPECT_EQ(touchesBehind, 0);
}

TEST_F(MessageBoxTest, TouchOnTheButtonEndsTheAppAtOnce) {
    ASSERT_NE(box->okItem, nullptr);
    EXPECT_EQ(box->okItem->getTag(), 1001);
    // Only the start of the touch is sent, so the app is asked to end on the press, without
    // waiting for the finger to lift.
    engine::Director::instance().getEventDispatcher().dispatchTouchBegan(1, engine::Vec2(512 - 70, 284 + 25));
    EXPECT_TRUE(engine::Director::instance().isEndRequested());
    EXPECT_EQ(touchesBehind, 0);
}

TEST_F(MessageBoxTest, OnlyTheButtonsTagEnds) {
    auto* other = engine::Node::create();
    other->setTag(5);
    // The callback acts on the sender's tag: 5 is not the button's 1001 and a null sender has
    // none, so neither asks for the end.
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
    // The label's place is measured inside the picture: 245 is half of its width of 490, which
    // centres the text.
    EXPECT_EQ(box->msgLabel->getPosition().x, 245);
    EXPECT_EQ(box->msgLabel->getPosition().y, 206);
    engine::Node* picture = box->msgLabel->getParent();
    EXPECT_EQ(picture->getPosition().x, 512);
    EXPECT_EQ(picture->getContentSize().width, 490);
    EXPECT_EQ(box->okItem->getPosition().y, 284);

    // One line in the same size gives the measure, so the check for two lines needs no fixed
    // height in pixels.
    auto* single = engine::Label::createWithSystemFont("first line", "Consolas", 20);
    EXPECT_GT(box->msgLabel->getContentSize().height, single->getContentSize().height * 1.5f);
}

TEST_F(MessageBoxTest, MissingPicturesStillShowTheText) {
    // The box from SetUp already has its pictures, so they are removed first and a second box is
    // made without them. It has no button then, and okItem is null.
    fs::remove_all(root / "shipped");
    auto* bare = VeskMessageBox::create();
    ASSERT_NE(bare, nullptr);
    bare->setMsg("text");
    EXPECT_EQ(bare->okItem, nullptr);
    EXPECT_EQ(bare->msgLabel->getString(), "text");
}

}  // namespace
