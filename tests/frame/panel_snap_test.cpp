// The paged panels' step and snap arithmetic, case by case (no engine, no pictures).
#include <gtest/gtest.h>

#include "frame/PanelSnap.h"

using namespace panelsnap;

namespace {

struct SidewaysCase {
    const char* what;
    int ox;
    float d;
    int curPage;
    int expectPage;
    float expectDuration;
};

// Three pages of a 700-pixel window; the previous duration is 9 so "unchanged" shows.
constexpr SidewaysCase kSnapCases[] = {
    {"at offset 0 the page is 0, duration kept", 0, -500, 1, 0, 9},
    {"long drag left past a fifth turns the page", -300, -250, 0, 1, 400.0f / 1400},
    {"drag of exactly 210 is short", -300, -210, 0, 0, 400.0f / 1400},
    {"a fifth of the window or less snaps back", -140, -400, 0, 0, 560.0f / 1400},
    {"last page does not turn further", -1400, -400, 2, 2, 700.0f / 1400},
    {"remainder counts within the current page", -1000, -300, 1, 2, 400.0f / 1400},
    {"long drag right turns back", -400, 250, 1, 0, 400.0f / 1400},
    {"first page does not turn back", -400, 250, 0, 0, 400.0f / 1400},
    {"no travel keeps page and duration", -400, 0, 1, 1, 9},
};

TEST(PanelSnap, SidewaysSnapTable) {
    for (const auto& c : kSnapCases) {
        SidewaysSnap s = snapSideways(c.ox, c.d, c.curPage, 3, 700, 9);
        EXPECT_EQ(s.page, c.expectPage) << c.what;
        EXPECT_FLOAT_EQ(s.duration, c.expectDuration) << c.what;
    }
}

TEST(PanelSnap, SidewaysStepsAreFixedAndClamped) {
    EXPECT_EQ(sidewaysStep(0, -20, 3, 700), -30.0f);
    EXPECT_EQ(sidewaysStep(-30, 400, 3, 700), 0.0f);        // 30 per event however far the finger went
    EXPECT_EQ(sidewaysStep(0, 25, 3, 700), 0.0f);           // never right of 0
    EXPECT_EQ(sidewaysStep(-1390, -25, 3, 700), -1400.0f);  // never left of the last page
    EXPECT_FALSE(sidewaysStep(0, -19.9f, 3, 700));
    EXPECT_FALSE(sidewaysStep(1, -25, 3, 700));
    EXPECT_FALSE(sidewaysStep(-1401, 25, 3, 700));
    EXPECT_EQ(sidewaysStep(0, -25, 1, 700), 0.0f);  // one page: nowhere to go
}

TEST(PanelSnap, VerticalStepsOnlyOnTallPages) {
    // Window 200 high, page 320: the overflow is 120.
    EXPECT_EQ(verticalStep(0, 3, 200, 320), 5.0f);
    EXPECT_EQ(verticalStep(118, 3, 200, 320), 120.0f);
    EXPECT_EQ(verticalStep(3, -1, 200, 320), 0.0f);
    EXPECT_FALSE(verticalStep(-1, 3, 200, 320));
    EXPECT_FALSE(verticalStep(0, 3, 200, 150));  // shorter than the window
    EXPECT_EQ(verticalStep(0, 3, 200, 200), 0.0f);
}

TEST(PanelSnap, VerticalSnapAfterAThirdOfTheOverflow) {
    EXPECT_EQ(snapVertical(40, 2, 200, 320), 40.0f);  // a third exactly stays put
    EXPECT_EQ(snapVertical(41, 2, 200, 320), 120.0f);
    EXPECT_EQ(snapVertical(41, -2, 200, 320), 0.0f);
    EXPECT_EQ(snapVertical(41, 0, 200, 320), 120.0f);
}

TEST(PanelSnap, SlideSoundWindow) {
    EXPECT_FALSE(slideSoundWindow(0));
    EXPECT_TRUE(slideSoundWindow(-1));
    EXPECT_TRUE(slideSoundWindow(-1899));
    EXPECT_FALSE(slideSoundWindow(-1900));
}

}  // namespace
