/*
 * Builds each screen of the book at full size from the image files in the assets folder, shrinks
 * it and pastes it into a labelled grid, one PNG per edition. Two tables drive it: kScreens says
 * which parts a screen has, and kPlaced adds loose pictures, matched by screen name.
 * writeContactSheets walks editions and screens; compose turns file patterns into names with
 * resolve, fetches them through load and paints them from back to front. The tables measure y
 * upwards from the bottom and cairo downwards from the top, so compose converts. A missing image
 * or frame throws and ends the run.
 */
#include "ContactSheet.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "Draw.h"
#include "Image.h"
#include "Layout.h"
#include "Palette.h"
#include "Text.h"

namespace assets {

namespace {

// A picture the page places itself: position from the bottom, anchor as the engine takes it. A
// frame of a sprite sheet is named "sheet.plist#frame". `pinDown` >= 0 anchors the picture that
// many pixels below its top edge (the speech bubbles that grow from their tail).
struct Placed {
    // May hold {L} or {E}, which resolve fills in. The anchors beside it are fractions of the
    // picture from its left and bottom edges: 0, 0 puts the bottom-left corner at x, y, and 1, 1
    // the top-right corner. A pinDown of 0 or more overrides ay.
    const char* file;
    double x, y, ax = 0.5, ay = 0.5, pinDown = -1, scale = 1;
};

// Pictures some pages put on their background, where the pages put them.
const std::vector<std::pair<std::string, std::vector<Placed>>> kPlaced = {
    {"cover", {{"Images/CoverImages/main_title{E}.png", 512, 560}}},
    // Page 2 with the names shown after a tap on the Earth, the Moon a quarter turn on.
    {"2",
     {{"Images/Scenes/p2/p2_texture.plist#p2_sun.png", 313.5, 488},
      {"Images/Scenes/p2/p2_texture.plist#p2_moon_line.png", 503.5, 488},
      {"Images/Scenes/p2/p2_texture.plist#p2_earth.png", 503.5, 488},
      {"Images/Scenes/p2/p2_texture.plist#p2_moon.png", 503.5, 438},
      {"Images/Scenes/p2/p2_texture.plist#p2_sun_txt{L}.png", 313.5, 488},
      {"Images/Scenes/p2/p2_texture.plist#p2_earth_txt{L}.png", 503.5, 488},
      {"Images/Scenes/p2/p2_texture.plist#p2_moon_txt{L}.png", 503.5, 438}}},
    // Page 7 with every name shown and the answer to the first question.
    {"7",
     {{"Images/Scenes/p7/p7_texture.plist#p7_1.png", 120, 410},
      {"Images/Scenes/p7/p7_texture.plist#p7_2.png", 195, 438},
      {"Images/Scenes/p7/p7_texture.plist#p7_3.png", 270, 465},
      {"Images/Scenes/p7/p7_texture.plist#p7_4.png", 355, 480},
      {"Images/Scenes/p7/p7_texture.plist#p7_5.png", 475, 515},
      {"Images/Scenes/p7/p7_texture.plist#p7_6.png", 650, 570},
      {"Images/Scenes/p7/p7_texture.plist#p7_7.png", 780, 610},
      {"Images/Scenes/p7/p7_texture.plist#p7_8.png", 893, 640},
      {"Images/Scenes/p7/p7_texture.plist#p7_9{L}.png", 280, 283},
      {"Images/Scenes/p7/p7_texture.plist#p7_10{L}.png", 745, 425},
      {"Images/Scenes/p7/p7_texture.plist#p7_1_txt{L}.png", 120, 390},
      {"Images/Scenes/p7/p7_texture.plist#p7_2_txt{L}.png", 192, 468},
      {"Images/Scenes/p7/p7_texture.plist#p7_3_txt{L}.png", 280, 430},
      {"Images/Scenes/p7/p7_texture.plist#p7_4_txt{L}.png", 357, 512},
      {"Images/Scenes/p7/p7_texture.plist#p7_5_txt{L}.png", 480, 440},
      {"Images/Scenes/p7/p7_texture.plist#p7_6_txt{L}.png", 650, 633},
      {"Images/Scenes/p7/p7_texture.plist#p7_7_txt{L}.png", 810, 565},
      {"Images/Scenes/p7/p7_texture.plist#p7_8_txt{L}.png", 893, 685},
      {"Images/Scenes/p7/p7_texture.plist#p7_9_txt{L}.png", 869, 423 - 72, 1, 0, 72}}},
    // Page 8 with the slider at its end: the whole cross-section and all five names.
    {"8",
     {{"Images/Scenes/p8/p8_texture.plist#p8_4core{L}.png", 323, 584},
      {"Images/Scenes/p8/p8_texture.plist#p8_1txt{L}.png", 80, 600},
      {"Images/Scenes/p8/p8_texture.plist#p8_2txt{L}.png", 223, 635},
      {"Images/Scenes/p8/p8_texture.plist#p8_3txt{L}.png", 283, 580},
      {"Images/Scenes/p8/p8_texture.plist#p8_4txt{L}.png", 320, 513},
      {"Images/Scenes/p8/p8_texture.plist#p8_5txt{L}.png", 568, 603}}},
    // The sign-board pages as they open (the map's bottom-left corner), with every light on, and
    // the first card slid in.
    {"23",
     {{"Images/Scenes/p23/p23_BG_T_1txt{L}.png", 252, 335, 0, 0},
      {"Images/Scenes/p23/p23_BG_T_2txt{L}.png", 165, 818, 0, 0},
      {"Images/Scenes/p23/p23_BG_T_3txt{L}.png", 431, 760, 0, 0},
      {"Images/Scenes/p23/p23_BG_T_4txt{L}.png", 600, 433, 0, 0},
      {"Images/Scenes/p23/p23_BG_T_5txt{L}.png", 737, 173, 0, 0},
      {"Images/Scenes/p23/p23_BG_T_1.png", 65, 246, 0, 0},
      {"Images/Scenes/p23/p23_BG_T_2.png", 110, 515, 0, 0},
      {"Images/Scenes/p23/p23_BG_T_3.png", 342, 628, 0, 0},
      {"Images/Scenes/p23/p23_BG_T_4.png", 486, 436, 0, 0},
      {"Images/Scenes/p23/p23_BG_T_5.png", 167, 32, 0, 0}}},
    {"24",
     {{"Images/Scenes/p24/p24_BG_T_1txt{L}.png", 162, 825, 0, 0},
      {"Images/Scenes/p24/p24_BG_T_2txt{L}.png", 587, 649, 0, 0},
      {"Images/Scenes/p24/p24_BG_T_3txt{L}.png", 424, 368, 0, 0},
      {"Images/Scenes/p24/p24_BG_T_4txt{L}.png", 264, 135, 0, 0},
      {"Images/Scenes/p24/p24_BG_T_5txt{L}.png", 827, 304, 0, 0},
      {"Images/Scenes/p24/p24_BG_T_1.png", 136, 661, 0, 0},
      {"Images/Scenes/p24/p24_BG_T_2.png", 473, 540, 0, 0},
      {"Images/Scenes/p24/p24_BG_T_3.png", 364, 282, 0, 0},
      {"Images/Scenes/p24/p24_BG_T_4.png", 245, 32, 0, 0},
      {"Images/Scenes/p24/p24_BG_T_5.png", 786, 204, 0, 0}}},
    {"25",
     {{"Images/Scenes/p25/p25_BG_T_1txt{L}.png", 588, 497, 0, 0},
      {"Images/Scenes/p25/p25_BG_T_2txt{L}.png", 386, 722, 0, 0},
      {"Images/Scenes/p25/p25_BG_T_3txt{L}.png", 214, 290, 0, 0},
      {"Images/Scenes/p25/p25_BG_T_4txt{L}.png", 716, 293, 0, 0},
      {"Images/Scenes/p25/p25_BG_T_5txt{L}.png", 328, 425, 0, 0},
      {"Images/Scenes/p25/p25_BG_T_1.png", 441, 391, 0, 0},
      {"Images/Scenes/p25/p25_BG_T_2.png", 282, 569, 0, 0},
      {"Images/Scenes/p25/p25_BG_T_3.png", 77, 164, 0, 0},
      {"Images/Scenes/p25/p25_BG_T_4.png", 546, 155, 0, 0},
      {"Images/Scenes/p25/p25_BG_T_5.png", 209, 338, 0, 0}}},
    {"26",
     {{"Images/Scenes/p26/*#p26_BG_T_1txt{L}.png", 436, 439, 0, 0},
      {"Images/Scenes/p26/*#p26_BG_T_2txt{L}.png", 231, 733, 0, 0},
      {"Images/Scenes/p26/*#p26_BG_T_3txt{L}.png", 476, 119, 0, 0},
      {"Images/Scenes/p26/*#p26_BG_T_4txt{L}.png", 244, 404, 0, 0},
      {"Images/Scenes/p26/*#p26_BG_T_5txt{L}.png", 552, 646, 0, 0},
      {"Images/Scenes/p26/*#p26_BG_T_1.png", 381, 290, 0, 0},
      {"Images/Scenes/p26/*#p26_BG_T_2.png", 136, 556, 0, 0},
      {"Images/Scenes/p26/*#p26_BG_T_3.png", 408, 141, 0, 0},
      {"Images/Scenes/p26/*#p26_BG_T_4.png", 34, 301, 0, 0},
      {"Images/Scenes/p26/*#p26_BG_T_5.png", 477, 528, 0, 0}}},
    {"23 card",
     {{"Images/Scenes/CommonImages/common_VB_long.png", 1007, 748, 1, 1},
      {"Images/Scenes/CommonImages/common_VB_long_close.png", 987, 728, 1, 1},
      {"Images/Scenes/p23/p23_VBI_2.png", 931, 662, 0.92, 1, -1, 0.54},
      {"Images/Scenes/p23/p23_VBT_2{L}.png", 931, 672 - 0.54 * 600 - 40, 0.9, 1}}},
    {"4", {{"Images/Scenes/p4/p4_1_earth.png", 320, 499}, {"Images/Scenes/p4/p4_1_sun.png", 50, 280}}},
    {"5",
     {{"Images/Scenes/p5/p5_R_A_bg.png", 800, 595},
      {"Images/Scenes/p5/p5_R_A_shadow.png", 864, 595},
      {"Images/Scenes/p5/p5_R_A_cover.png", 800, 595},
      {"Images/Scenes/p5/p5_L_bg.png", 20, 595, 0, 0.5},
      {"Images/Scenes/p5/p5_A_title{L}.png", 125, 671},
      {"Images/Scenes/p5/p5_A_bar.png", 295, 595},
      {"Images/Scenes/p5/p5_A_moon.png", 285, 601},
      {"Images/Scenes/p5/p5_A_earth.png", 330, 595},
      {"Images/Scenes/p5/p5_R_B_bg.png", 800, 355},
      {"Images/Scenes/p5/p5_R_B_shadow.png", 884, 355},
      {"Images/Scenes/p5/p5_R_B_cover.png", 800, 355},
      {"Images/Scenes/p5/p5_L_bg.png", 20, 355, 0, 0.5},
      {"Images/Scenes/p5/p5_B_title{L}.png", 125, 431},
      {"Images/Scenes/p5/p5_B_bar.png", 640, 355},
      {"Images/Scenes/p5/p5_B_moon.png", 650, 355},
      {"Images/Scenes/p5/p5_B_earth.png", 560, 355}}},
    {"18",
     {{"Images/Scenes/p18/p18_1.png", 175, 590},
      {"Images/Scenes/p18/p18_2.png", 505, 590},
      {"Images/Scenes/p18/p18_3.png", 170, 360},
      {"Images/Scenes/p18/p18_4.png", 505, 370},
      {"Images/Scenes/p18/p18_3_txt{L}.png", 90, 305}}},
    {"19",
     {{"Images/Scenes/p19/p19_3_asteroid.png", 323, 500},
      {"Images/Scenes/p19/p19_1_sun.png", 323, 500},
      {"Images/Scenes/p19/p19_2_mars.png", 435, 500},
      {"Images/Scenes/p19/p19_5_jupiter.png", 563, 500},
      {"Images/Scenes/p19/p19_4_Trojan1.png", 323, 725},
      {"Images/Scenes/p19/p19_4_Trojan2.png", 323, 275},
      {"Images/Scenes/p19/p19_5_txt{L}.png", 563, 470}}},
    {"20",
     {{"Images/Scenes/p20/p20_1{L}.png", 28, 270, 0, 0},
      {"Images/Scenes/p20/p20_2{L}.png", 360, 270, 0, 0},
      {"Images/Scenes/p20/p20_3{L}.png", 692, 270, 0, 0}}},
    {"21",
     {{"Images/Scenes/p21/21p_bg_1.png", 22, 265, 0, 0},
      {"Images/Scenes/p21/21p_1{L}.png", 87, 265, 0, 0},
      {"Images/Scenes/p21/21p_bg_2.png", 22, 265, 0, 0}}},
};

// How each screen is put together; "{L}" is the edition's suffix. Empty parts are absent.
struct Screen {
    // Serves as the label under the cell and as the key into kPlaced, so both tables must spell it
    // alike.
    const char* name;
    // The one part every screen needs: compose loads it without testing for an empty string.
    const char* background;
    // Like the picture and caption, a bare file name inside the Content folder; compose adds the
    // folder and ".png".
    const char* textPage;
    // Looked at only when vbType is not 0.
    const char* picture;
    // Needs a picture as well, because its position is worked out from the picture's height.
    const char* caption;
    int vbType;  // 0 none, 1 long, 2 short, 3 short with the picture behind
};

// Ends in a slash, so file names are appended to it directly.
const char* kCommon = "Images/Scenes/CommonImages/";
// The order here is the order of the cells, left to right and then down. Two rows may share a
// background, as "23" and "23 card" do, as long as their names differ.
const Screen kScreens[] = {
    {"cover", "Images/LoadImage/lod_bg.png", "", "", "", 0},
    {"index", "Images/IndexImage/map_bg{L}.png", "", "", "", 0},
    {"1", "Images/Scenes/p1/p1_bg_1.png", "", "", "", 0},
    {"2", "Images/Scenes/p2/p2_bg{L}.png", "HB_2_1{L}", "VB_2_1{L}", "VB_2_1_txt{L}", 2},
    {"3", "Images/Scenes/p3/p3_bg{L}.png", "HB_3{L}", "VB_3{L}", "", 2},
    {"4", "Images/Scenes/p4/p4_bg{L}.png", "HB_4{L}", "", "", 3},
    {"5", "Images/Scenes/p5/p_BG.png", "HB_5{L}", "", "", 0},
    {"6", "Images/Scenes/p6/p6_bg{L}.png", "HB_6{L}", "", "", 3},
    {"7", "Images/Scenes/p7/p7_0_bg{L}.png", "HB_7{L}", "", "", 0},
    {"8", "Images/Scenes/p8/p8_bg{L}.png", "HB_8_1{L}", "VB_8_1", "VB_8_1_txt{L}", 2},
    {"9", "Images/Scenes/p9/p9{L}.png", "HB_9{L}", "VB_9{L}", "", 2},
    {"10", "Images/Scenes/p10/p10{L}.png", "HB_10_1{L}", "VB_10_1{L}", "", 2},
    {"11", "Images/Scenes/p11/p11{L}.png", "HB_11{L}", "VB_11{L}", "", 2},
    {"12", "Images/Scenes/p12/p12{L}.png", "HB_12{L}", "VB_12{L}", "", 2},
    {"13", "Images/Scenes/p13/p13{L}.png", "HB_13_1{L}", "VB_13_1{L}", "", 2},
    {"14", "Images/Scenes/p14/p14{L}.png", "HB_14{L}", "VB_14{L}", "", 2},
    {"15", "Images/Scenes/p15/p15{L}.png", "HB_15_1{L}", "VB_15_1{L}", "VB_15_1_txt{L}", 2},
    {"16", "Images/Scenes/p16/p16{L}.png", "HB_16_1{L}", "VB_16_1{L}", "", 2},
    {"17", "Images/Scenes/p17/17p_bg{L}.png", "", "", "", 0},
    {"18", "Images/Scenes/p18/p18_bg{L}.png", "HB_18_1{L}", "VB_18_1{L}", "VB_18_1_txt{L}", 2},
    {"19", "Images/Scenes/p19/p19_bg{L}.png", "HB_19{L}", "VB_19", "VB_19_txt{L}", 2},
    {"20", "Images/Scenes/p20/p20_bg{L}.png", "HB_20{L}", "", "", 0},
    {"21", "Images/Scenes/p21/21p_bg{L}.png", "HB_21{L}", "VB_21{L}", "VB_21_txt{L}", 2},
    {"22", "Images/Scenes/p22/p_BG.png", "", "", "", 0},
    {"23", "Images/Scenes/p23/P23_Bg{L}.png", "", "", "", 0},
    {"24", "Images/Scenes/p24/P24_Bg{L}.png", "", "", "", 0},
    {"25", "Images/Scenes/p25/P25_Bg{L}.png", "", "", "", 0},
    {"26", "Images/Scenes/p26/P26_Bg{L}.png", "", "", "", 0},
    {"23 card", "Images/Scenes/p23/P23_Bg{L}.png", "", "", "", 0},
};

// Takes the pattern by value and edits that copy. Only the first {L} and the first {E} are
// replaced, and a pattern with neither comes back unchanged, which suits pictures shared by the
// editions.
std::string resolve(std::string pattern, Lang lang) {
    size_t at = pattern.find("{L}");
    if (at != std::string::npos) pattern.replace(at, 3, suffixOf(lang));
    // Unlike {L}, this mark gives an underscore and the language code, so "main_title{E}.png"
    // becomes "main_title_kr.png" for the Korean edition.
    at = pattern.find("{E}");
    if (at != std::string::npos) pattern.replace(at, 3, std::string("_") + codeOf(lang));
    return pattern;
}

// Declared ahead because the two loaders call each other: load hands a "sheet#frame" name to
// loadFrame, which calls load again for the sheet's whole texture.
Image load(const std::string& dir, const std::string& name);

// A frame: its rectangle from the sheet's property list, cut out of the sheet's texture. A sheet
// named "folder/*" is any sheet of that folder that holds the frame.
Image loadFrame(const std::string& dir, const std::string& plist, const std::string& frame) {
    std::vector<std::string> sheets;
    if (plist.size() > 1 && plist.substr(plist.size() - 1) == "*") {
        for (const auto& f :
             std::filesystem::directory_iterator(dir + "/" + plist.substr(0, plist.size() - 1)))
            if (f.path().extension() == ".plist")
                sheets.push_back(std::filesystem::relative(f.path(), dir).generic_string());
        // A directory is listed in no fixed order. Sorting makes the same sheet win on every
        // machine if two of them hold the frame.
        std::sort(sheets.begin(), sheets.end());
    } else {
        sheets.push_back(plist);
    }
    for (const std::string& sheet : sheets) {
        // A sheet that can't be opened is not reported here: its text stays empty, the key is not
        // found and the next candidate is tried.
        std::ifstream in(dir + "/" + sheet);
        std::stringstream text;
        text << in.rdbuf();
        const std::string xml = text.str();
        // The tags are part of the search, so a frame name can't match inside a longer one.
        size_t at = xml.find("<key>" + frame + "</key>");
        int x = 0, y = 0, w = 0, h = 0;
        // Takes the first "<string>{{" after the key as the frame's rectangle. The offset of 8
        // skips "<string>", so sscanf starts at the braces: "{{2,4},{100,50}}" gives x 2, y 4, w
        // 100 and h 50. Fewer than four numbers or an empty rectangle moves on to the next sheet.
        // Only the rectangle is read, so frames are taken to be stored upright.
        if (at == std::string::npos || (at = xml.find("<string>{{", at)) == std::string::npos ||
            std::sscanf(xml.c_str() + at + 8, "{{%d,%d},{%d,%d}}", &x, &y, &w, &h) != 4 || w <= 0 || h <= 0)
            continue;
        // The texture is expected beside its property list, under the same name with .png.
        Image atlas = load(dir, sheet.substr(0, sheet.rfind('.')) + ".png");
        Image img(w, h);
        // Shifting the atlas by -x, -y brings the frame's top-left corner to 0, 0. The new image
        // is just w by h, so the neighbouring frames fall outside it.
        img.blit(atlas, -x, -y);
        return img;
    }
    throw std::runtime_error("no frame " + frame + " in " + plist);
}

Image load(const std::string& dir, const std::string& name) {
    // Splits at the first '#': the sheet is on its left, the frame name on its right. Names
    // without one are plain PNG files.
    size_t hash = name.find('#');
    if (hash != std::string::npos) return loadFrame(dir, name.substr(0, hash), name.substr(hash + 1));
    Image img = Image::readPng(dir + "/" + name);
    // readPng signals failure with an empty image. Turning that into an exception here lets the
    // callers use the size of what they get without checking.
    if (img.empty()) throw std::runtime_error("cannot read " + name);
    return img;
}

// One screen at full size, as the engine would place its parts.
Image compose(const std::string& dir, const Screen& s, Lang lang) {
    Image screen(layout::kScreenW, layout::kScreenH);
    // This context and the screen.blit calls below draw on the same image, so the order of the
    // statements decides what covers what.
    CairoPtr cr = screen.context();
    Image bg = load(dir, resolve(s.background, lang));
    // Lines the background up with the bottom-left corner. One that is 100 pixels taller than the
    // screen starts at -100 and loses its top 100 rows; the sign-board pages rely on this to show
    // their map's lower corner.
    cairo_set_source_surface(cr.get(), bg.surface(), 0, layout::kScreenH - bg.height());
    cairo_paint(cr.get());
    for (const auto& [page, placed] : kPlaced) {
        // A screen without an entry simply gets no loose pictures. Within an entry, later pictures
        // cover earlier ones.
        if (page != s.name) continue;
        for (const Placed& p : placed) {
            Image img = load(dir, resolve(p.file, lang));
            // Turns a distance from the top edge into an anchor fraction from the bottom. With
            // pinDown 72, a picture 144 high gets 0.5 and one 288 high gets 0.75, so the point 72
            // pixels below the top stays at p.y whatever the height.
            double ay = p.pinDown >= 0 ? 1 - p.pinDown / img.height() : p.ay;
            double w = img.width() * p.scale, h = img.height() * p.scale;
            cairo_save(cr.get());
            // Finds the top-left corner in cairo's downward y. With ay 0, p.y 300 and a height of
            // 100, the top is 400 above the screen's bottom edge and the bottom edge 300 above it.
            // The shift comes before cairo_scale, so it is in screen pixels, and w and h already
            // include the scale.
            cairo_translate(cr.get(), p.x - p.ax * w, layout::kScreenH - p.y - (1 - ay) * h);
            cairo_scale(cr.get(), p.scale, p.scale);
            cairo_set_source_surface(cr.get(), img.surface(), 0, 0);
            cairo_paint(cr.get());
            cairo_restore(cr.get());
        }
    }
    const std::string content = "Images/Scenes/Content/";
    if (*s.textPage) {
        Image hb = load(dir, std::string(kCommon) + "common_HB.png");
        // The text panel starts 220 pixels above the bottom edge; its page sits 20 pixels in from
        // the panel's left and top.
        double top = layout::kScreenH - 220;
        screen.blit(hb, 17, top);
        Image page = load(dir, content + resolve(s.textPage, lang) + ".png");
        cairo_save(cr.get());
        // A text page may be taller than the panel's window, so only its first kHbWindowH rows are
        // let through. The restore below lifts the clip again before anything else uses the
        // context.
        cairo_rectangle(cr.get(), 37, top + 20, layout::kHbPageW, layout::kHbWindowH);
        cairo_clip(cr.get());
        cairo_set_source_surface(cr.get(), page.surface(), 37, top + 20);
        cairo_paint(cr.get());
        cairo_restore(cr.get());
    }
    // The picture panel sits at the top right, 17 pixels from the side and 20 from the top,
    // whatever the width of its frame.
    if (s.vbType) {
        Image frame =
            load(dir, std::string(kCommon) + (s.vbType == 3 ? "VB_4_6short.png" : "common_VB_short.png"));
        double x = layout::kScreenW - frame.width() - 17, y = 20;
        if (s.vbType == 3) {
            // Of the screens with type 3, only page 4 has a picture for the panel; page 6 shows
            // the bare frame.
            const char* pic = s.name[0] == '4' ? "Images/Scenes/p4/P04_VB_BT_23.png" : nullptr;
            if (pic) {
                Image phase = load(dir, pic);
                // Drawn before the frame so that the frame's border covers its edges.
                screen.blit(phase, x + layout::kVbInset - 20, y + layout::kVbInset);
            }
        }
        screen.blit(frame, x, y);
        // For an ordinary panel the order is the reverse: the picture goes on top of the frame,
        // inset by kVbInset on both axes.
        if (*s.picture) {
            Image pic = load(dir, content + resolve(s.picture, lang) + ".png");
            screen.blit(pic, x + layout::kVbInset, y + layout::kVbInset);
            if (*s.caption) {
                Image cap = load(dir, content + resolve(s.caption, lang) + ".png");
                // The caption starts right where the picture ends: under a picture 300 high it
                // lies 300 pixels below the picture's top.
                screen.blit(cap, x + layout::kVbInset, y + layout::kVbInset + pic.height());
            }
        }
    }
    // The buttons come last so that no panel hides them. Screens with neither panel, such as the
    // cover, the index and the sign boards, get none.
    if (*s.textPage || s.vbType) {
        Image left = load(dir, "Images/common_Btn_L.png"),
              right = load(dir, std::string(kCommon) + "common_Btn_R.png");
        Image index = load(dir, std::string(kCommon) + "common_Index_Button.png");
        screen.blit(left, 0, layout::kScreenH - left.height());
        screen.blit(right, layout::kScreenW - right.width(), layout::kScreenH - right.height());
        screen.blit(index, (layout::kScreenW - index.width()) / 2.0, 0);
    }
    return screen;
}

}  // namespace

void writeContactSheets(const std::string& assetsDir, const std::string& pngPath) {
    const double scale = 0.4;
    // The cast drops the fraction, so a cell can be up to a pixel smaller than the scaled screen:
    // a width of 1024 would give 409.6 and a cell of 409. The gap takes up the difference.
    const int cols = 5, cellW = static_cast<int>(layout::kScreenW * scale),
              cellH = static_cast<int>(layout::kScreenH * scale);
    const int labelH = 34, gap = 12;
    const int count = sizeof(kScreens) / sizeof(kScreens[0]);
    // Rounds up so that a part-filled last row still gets its space: 29 screens in 5 columns give
    // 33 / 5 = 6 rows.
    const int rows = (count + cols - 1) / cols;
    std::filesystem::path base(pngPath);
    for (Lang lang : kAllLangs) {
        // Each cell is followed by a gap, and one more gap opens each direction. The extra 50
        // pixels hold the heading, and the cell positions below must start from the same 50.
        Image sheet(cols * (cellW + gap) + gap, rows * (cellH + labelH + gap) + gap + 50);
        CairoPtr cr = sheet.context();
        cairo_rectangle(cr.get(), 0, 0, sheet.width(), sheet.height());
        setColor(cr.get(), {0.08, 0.08, 0.14, 1});
        cairo_fill(cr.get());
        TextStyle head{28, true, {1, 1, 1, 1}, Align::Left, 1.2};
        // The heading and labels are English in every edition, so they are drawn with the English
        // setting, not with lang.
        drawText(cr.get(), Lang::English,
                 std::string("Astrelle: every screen, edition \"") + suffixOf(lang) + "\"", head, gap, 10);
        for (int i = 0; i < count; ++i) {
            // Only one full-size screen is held at a time. If it throws, this edition's sheet is
            // not written, while those of earlier editions are already on disk.
            Image screen = compose(assetsDir, kScreens[i], lang);
            // Both divisions are on whole numbers: screen 7 lands in column 2 of row 1, counted
            // from 0.
            double x = gap + (i % cols) * (cellW + gap), y = 50 + gap + (i / cols) * (cellH + labelH + gap);
            cairo_save(cr.get());
            cairo_translate(cr.get(), x, y);
            cairo_scale(cr.get(), scale, scale);
            cairo_set_source_surface(cr.get(), screen.surface(), 0, 0);
            // The filter belongs to the current source pattern, so it has to be set after
            // cairo_set_source_surface, which installs a new one.
            cairo_pattern_set_filter(cairo_get_source(cr.get()), CAIRO_FILTER_GOOD);
            cairo_paint(cr.get());
            // Undoes the shift and the scale, so that the label is drawn at its own size and in
            // sheet coordinates, in the strip of labelH pixels below the cell.
            cairo_restore(cr.get());
            TextStyle label{20, true, {0.85, 0.88, 1, 1}, Align::Left, 1.1};
            drawText(cr.get(), Lang::English, std::string("page ") + kScreens[i].name, label, x,
                     y + cellH + 4);
        }
        std::string out =
            (base.parent_path() / (base.stem().string() + "_" + codeOf(lang) + base.extension().string()))
                .string();
        // A bare file name has no parent folder, so there is nothing to create.
        if (!base.parent_path().empty()) std::filesystem::create_directories(base.parent_path());
        if (!sheet.writePng(out)) throw std::runtime_error("cannot write " + out);
    }
}

}  // namespace assets
