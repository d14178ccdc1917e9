/*
 * Supplies the picture patterns and coordinates for page 25, with two sets of label places, and
 * leaves the behaviour to SignBoardPage.
 */
#include "pages/P25.h"

#include "engine/core/Scene.h"

SignBoardTable P25::signBoards() {
    SignBoardTable s;
    s.number = 25;
    s.folder = "Images/Scenes/p25/";
    s.background = "%sp25_0.png";
    s.map = "%sP25_Bg%s.png";
    s.label = "%sp25_BG_T_%dtxt%s.png";
    s.light = "%sp25_BG_T_%d.png";
    s.title = "%sP25_title%s.png";
    s.cardPicture = "%sp25_VBI_%d.png";
    s.cardText = "%sp25_VBT_%d%s.png";
    s.lights = {{{441, 391}, {282, 569}, {77, 164}, {546, 155}, {209, 338}}};
    s.labels = {{{588, 497}, {386, 722}, {214, 290}, {716, 293}, {328, 425}}};       // Korean
    s.otherLabels = {{{582, 497}, {383, 722}, {211, 290}, {715, 293}, {324, 424}}};  // English, Japanese
    // Tells the base which list belongs to which edition: the first label stands at x 588 in
    // Korean and at x 582 in the others.
    s.labelPlaces = SignBoardTable::LabelPlaces::KoreanFirst;
    s.offsets = {{{-202, -236}, {-108, -236}, {0, 0}, {-380, 0}, {0, 0}}};
    return s;
}

engine::Scene* P25::createScene() {
    return engine::createSceneWith<P25>();
}

P25* P25::create() {
    return engine::createAutoreleased<P25>();
}

P25::P25() : SignBoardPage(signBoards()) {}
