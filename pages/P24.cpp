/*
 * Supplies the picture patterns and coordinates for page 24 and leaves the page's behaviour to
 * SignBoardPage. The constructor passes the table from signBoards() straight to the base class.
 */
#include "pages/P24.h"

#include "engine/core/Scene.h"

SignBoardTable P24::signBoards() {
    SignBoardTable s;
    s.number = 24;
    s.folder = "Images/Scenes/p24/";
    s.background = "%sp24_0.png";
    s.map = "%sP24_Bg%s.png";
    s.label = "%sp24_BG_T_%dtxt%s.png";
    s.light = "%sp24_BG_T_%d.png";
    s.title = "%sP24_title%s.png";
    s.cardPicture = "%sp24_VBI_%d.png";
    s.cardText = "%sp24_VBT_%d%s.png";
    s.lights = {{{136, 661}, {473, 540}, {364, 282}, {245, 32}, {786, 204}}};
    s.labels = {{{162, 825}, {587, 649}, {424, 368}, {264, 135}, {827, 304}}};
    // Both label lists are the same, because no edition needs places of its own here.
    s.otherLabels = s.labels;
    s.offsets = {{{0, -258}, {-244, -258}, {-128, -96}, {0, 0}, {-380, -19}}};
    return s;
}

engine::Scene* P24::createScene() {
    return engine::createSceneWith<P24>();
}

P24* P24::create() {
    return engine::createAutoreleased<P24>();
}

P24::P24() : SignBoardPage(signBoards()) {}
