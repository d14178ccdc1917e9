// Pages 22 to 27 with nothing installed: every picture, sheet and timeline is missing. Each page is
// still built, logs what it looked for, runs its time and takes touches and tilts without harm.
#include <string>

#include "frame/SceneGUI.h"
#include "pages/BookPages.h"
#include "pages/P22.h"
#include "pages/P23.h"
#include "pages/P27.h"
#include "tests/frame/FrameFixture.h"

namespace {

// Links no asset folder into the app or data directories, so what the factory builds has to cope
// with failed loads; the tests read those failures back from the log.
class LatePagesUninstalledTest : public frametest::FrameTest {
  protected:
    void SetUp() override {
        FrameTest::SetUp();
        registerBookPages();
    }
    bool loggedContaining(const std::string& part) const {
        for (const std::string& line : frametest::loggedLines())
            if (line.find(part) != std::string::npos) return true;
        return false;
    }
};

TEST_F(LatePagesUninstalledTest, EachPageIsBuiltAndRunsWithoutItsFiles) {
    for (int number = 22; number <= 27; ++number) {
        SCOPED_TRACE(number);
        engine::Director::instance().reset();
        // Emptied for each page, so the check at the end of the round can't be met by a line an
        // earlier page logged.
        frametest::loggedLines().clear();
        engine::Scene* scene = SceneGUI::createSceneByIndex(SceneIndex(number));
        ASSERT_TRUE(scene);
        ASSERT_EQ(scene->getChildrenCount(), 1u);
        engine::Director::instance().runWithScene(scene);
        // Thirty rounds of one second: the tap moves from (300, 200) to (880, 635) and the tilt
        // changes sign each round, so both reach the page in many states.
        for (int second = 0; second < 30; ++second) {
            frames(60);
            tap(300 + 20 * second, 200 + 15 * second);
            dispatcher().dispatchAcceleration({second % 2 ? 0.7 : -0.7, 0, -1, 0});
        }
        EXPECT_TRUE(loggedContaining("cannot load image") || loggedContaining("sprite frame not found") ||
                    loggedContaining("timeline: file not found"));
    }
}

TEST_F(LatePagesUninstalledTest, TheFlightStillKeepsItsTimeAndHandsOver) {
    engine::Scene* scene = SceneGUI::createSceneByIndex(SceneIndex(22));
    ASSERT_TRUE(scene);
    engine::Director::instance().runWithScene(scene);
    frames(1);
    auto* page = dynamic_cast<P22*>(scene->getChildren()[0]);
    ASSERT_TRUE(page);
    EXPECT_FALSE(page->ship);
    // With the opening frame this comes to 46 seconds, and the planet counter must still read 0.
    frames(60 * 45 + 60);
    EXPECT_EQ(page->planetCounter, 0);
    // Now 53 seconds in. From here page is not read again, since its scene may have been replaced
    // by the next one.
    frames(60 * 7);
    engine::Scene* now = engine::Director::instance().getRunningScene();
    ASSERT_TRUE(now && !now->getChildren().empty());
    EXPECT_TRUE(dynamic_cast<P23*>(now->getChildren()[0]));
}

}  // namespace
