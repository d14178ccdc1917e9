/*
 * Supplies the picture patterns, sprite sheets and coordinates for page 26 to SignBoardPage, which
 * does the rest.
 */
#include "pages/P26.h"

#include "engine/core/Scene.h"

SignBoardTable P26::signBoards() {
    SignBoardTable s;
    s.number = 26;
    s.folder = "Images/Scenes/p26/";
    s.background = "%sP26_0.png";
    s.map = "%sP26_Bg%s.png";
    // Frames of the page's sheets.
    s.sheets = {"Images/Scenes/p26/p26_texture_0.plist", "Images/Scenes/p26/p26_texture_1.plist"};
    // No leading folder placeholder from here on, because these are frame names; the background
    // and the map above are still files in the folder.
    s.label = "p26_BG_T_%dtxt%s.png";
    s.light = "p26_BG_T_%d.png";
    s.title = "P26_title%s.png";
    s.cardPicture = "p26_VBI_%d.png";
    s.cardText = "p26_VBT_%d%s.png";
    s.lights = {{{381, 290}, {136, 556}, {408, 141}, {34, 301}, {477, 528}}};
    s.labels = {{{436, 439}, {231, 733}, {476, 119}, {244, 404}, {552, 646}}};       // Korean, Japanese
    s.otherLabels = {{{432, 439}, {227, 733}, {472, 120}, {240, 404}, {550, 646}}};  // English
    // Japanese shares the Korean places here, unlike on page 25, so the first label moves from x
    // 436 to 432 only in English.
    s.labelPlaces = SignBoardTable::LabelPlaces::NonEnglishFirst;
    s.offsets = {{{-222, -95}, {0, -258}, {0, 0}, {0, 0}, {-380, -258}}};
    return s;
}

engine::Scene* P26::createScene() {
    return engine::createSceneWith<P26>();
}

P26* P26::create() {
    return engine::createAutoreleased<P26>();
}

P26::P26() : SignBoardPage(signBoards()) {}
