/*
 * Describes page 23 as a table of picture name patterns and coordinates, which the constructor
 * hands to SignBoardPage. Once the base reports that it is initialised, a guide hook gets the
 * callback that shows the tutorial overlay.
 */
#include "pages/P23.h"

#include "engine/core/Scene.h"
#include "frame/GuideHook.h"

SignBoardTable P23::signBoards() {
    SignBoardTable s;
    s.number = 23;
    s.folder = "Images/Scenes/p23/";
    s.background = "%sp23_0.png";
    s.map = "%sP23_Bg%s.png";
    s.label = "%sp23_BG_T_%dtxt%s.png";
    s.light = "%sp23_BG_T_%d.png";
    s.title = "%sP23_title%s.png";
    s.cardPicture = "%sp23_VBI_%d.png";
    s.cardText = "%sp23_VBT_%d%s.png";
    s.lights = {{{65, 246}, {110, 515}, {342, 628}, {486, 436}, {167, 32}}};
    s.labels = {{{252, 335}, {165, 818}, {431, 760}, {600, 433}, {737, 173}}};
    s.otherLabels = s.labels;
    s.offsets = {{{0, 0}, {0, -256}, {-258, -258}, {-380, -184}, {-380, 0}}};
    // Set for this page alone among the four sign-board tables.
    s.firstPage = true;
    return s;
}

engine::Scene* P23::createScene() {
    return engine::createSceneWith<P23>();
}

P23* P23::create() {
    return engine::createAutoreleased<P23>();
}

P23::P23() : SignBoardPage(signBoards()) {}

void P23::onInitialised() {
    // The callback captures the page itself, so it must not outlive it.
    runGuideHook(this, [this] { setGuideLayer(); });
}

void P23::setGuideLayer() {
    guideLayer = showGuideLayer(this, signs().number, langSuffix);
}
