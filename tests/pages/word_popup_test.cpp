// The word pop-up of the planet pages (9 to 16) lying over the navigation bar, the slider and the
// panels: the one touch that hides it does nothing else, even on the next button, whose press is
// taken again from the following touch on.
#include <string>

#include "engine/core/Director.h"
#include "frame/PlanetPage.h"
#include "tests/pages/PlanetPageFixture.h"

namespace {

struct WordPage {
    int number;
    int picturePage;  // the picture panel's page that shows the word
};
const WordPage kWordPages[] = {{9, 0}, {10, 0}, {11, 0}, {12, 0}, {13, 0}, {14, 0}, {15, 1}, {16, 0}};
const engine::Vec2 kNextButton(992, 32);

class WordPopupTest : public planettest::PlanetPageTest {};

TEST_F(WordPopupTest, OneTapOnTheNextButtonOnlyHidesThePopup) {
    for (const WordPage& w : kWordPages) {
        SCOPED_TRACE(w.number);
        engine::Director::instance().reset();
        setSettings(LNG_KR, true, true);
        auto* page = run<PlanetPage>(w.number);
        ASSERT_TRUE(page && page->vbView && page->hbView);
        engine::Node* scene = page->getParent();
        frames(90);  // faded in: the navigation buttons take presses
        page->vbView->goToCurrNode(w.picturePage);
        page->hbView->goToCurrNode(w.picturePage);
        frames(1);
        const engine::Rect& word = page->wordPopup.wordPopRect;
        tap(word.midX(), word.midY());
        frames(22);
        ASSERT_TRUE(page->wordPopup.isWordPopShown);

        frametest::loggedLines().clear();
        tap(kNextButton.x, kNextButton.y);
        frames(2);
        EXPECT_FALSE(page->wordPopup.isWordPopShown);
        EXPECT_FALSE(page->wordPopup.wordPop->isVisible());
        EXPECT_FALSE(logged("NEXT_BUTTON"));
        EXPECT_FALSE(page->sceneGUI->isSceneChanging);
        EXPECT_EQ(engine::Director::instance().getNextScene(), scene) << "the page turned";

        tap(kNextButton.x, kNextButton.y);  // the pop-up gone, the button works again
        EXPECT_TRUE(logged("NEXT_BUTTON"));
        EXPECT_NE(engine::Director::instance().getNextScene(), scene);
    }
}

}  // namespace
