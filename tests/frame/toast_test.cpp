// The self-fading toast at the bottom of the screen.
#include "FrameFixture.h"
#include "frame/CustomToast.h"

namespace {

using ToastTest = frametest::FrameTest;

// One call to show() sets off the whole cycle. At 60 frames a second the background has risen from
// 0 to 220 by frame 31 (about 0.52 s), still holds at frame 120, and is back at 0 by frame 151
// (about 2.52 s).
TEST_F(ToastTest, FadesInStaysAndFadesOutByItselfThenStaysInvisible) {
    auto& director = engine::Director::instance();
    director.runWithScene(engine::Scene::create());
    auto* toast = CustomToast::create();
    director.getRunningScene()->addChild(toast, 10);
    toast->setToastMsg("Press back again to quit");
    EXPECT_EQ(toast->toastLabel->getName(), "toast_msg");
    EXPECT_EQ(toast->toastBg->getContentSize().width, 500);
    EXPECT_EQ(toast->toastBg->getContentSize().height, 40);
    EXPECT_EQ(toast->toastBg->getPosition().x, 262);
    EXPECT_EQ(toast->toastBg->getPosition().y, 20);
    EXPECT_EQ(toast->toastLabel->getPosition().y, 40);
    EXPECT_EQ(toast->toastBg->getOpacity(), 0);
    toast->show();
    frames(31);
    EXPECT_EQ(toast->toastBg->getOpacity(), 220);
    // The label reaches the full 255 while the background stops at 220, so the two fade to
    // different peaks.
    EXPECT_EQ(toast->toastLabel->getOpacity(), 255);
    frames(89);  // 2.0 s after show
    EXPECT_EQ(toast->toastBg->getOpacity(), 220);
    frames(31);
    EXPECT_EQ(toast->toastBg->getOpacity(), 0);
    EXPECT_EQ(toast->toastLabel->getOpacity(), 0);
    // Fading out only hides the toast; it stays a child of the scene.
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
    // The first toast is now at frame 165 (2.75 s) and gone, the second only at frame 105 (1.75 s)
    // and still holding. The last 60 frames bring the second to 165 as well.
    frames(30);
    EXPECT_EQ(first->toastBg->getOpacity(), 0);
    EXPECT_EQ(second->toastBg->getOpacity(), 220);
    frames(60);
    EXPECT_EQ(second->toastBg->getOpacity(), 0);
}

}  // namespace
