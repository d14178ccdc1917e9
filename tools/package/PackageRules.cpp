#include "PackageRules.h"

#include <fnmatch.h>

#include <vector>

namespace package {

namespace {

// One row of the table. The strings are literals, so a pointer to a row or to its reason stays
// valid for the whole run.
struct Rule {
    const char* pattern;  // fnmatch pattern over the whole name; {L} stands for "", "_kr" or "_jp"
    Side side;
    const char* reason;
};

// First match wins. '*' also crosses '/'.
const Rule kRules[] = {
    // Reached by bare name.
    {"*.csb", Side::App, "timelines are loaded by bare name"},
    {"Images/LoadImage/*", Side::App, "loading scene and message box, shown before any package"},
    {"Images/CoverImages/*", Side::App, "cover, info and settings pictures are plain sprites by name"},
    {"Images/IndexImage/*", Side::App, "index map pictures are plain sprites by relative path"},
    {"Images/GuideImage/*", Side::App, "guide pictures are made from their folder and name"},
    {"Images/GateImage/*", Side::App, "the parental gate's pictures are plain sprites by name"},
    {"Images/common_Btn_L.png", Side::App, "the previous button is a plain sprite by relative path"},
    {"Images/Characters/*", Side::App, "shown by the timelines"},
    // Reached through the helpers.
    {"Sound/*", Side::Package, "sounds play by full path"},
    {"*.plist", Side::Package, "sprite sheets are added by full path"},
    {"Images/Scenes/CommonImages/common_VB_long_close.png", Side::Both, "menu item of the sign-board cards"},
    {"Images/Scenes/CommonImages/*", Side::Package,
     "panel frames, slider, dots and bar buttons through the helpers"},
    {"Images/Scenes/p1/p1_bg_1.png", Side::Package, "closing picture by full path"},
    // Page backgrounds through createBGWithFile (page 2 through CREATE_SPRITE).
    {"Images/Scenes/p2/p2_bg{L}.png", Side::Package, "page background"},
    {"Images/Scenes/p3/p3_bg{L}.png", Side::Package, "page background"},
    {"Images/Scenes/p4/p4_bg{L}.png", Side::Package, "page background"},
    {"Images/Scenes/p5/p_BG.png", Side::Package, "page background"},
    {"Images/Scenes/p6/p6_bg{L}.png", Side::Package, "page background"},
    {"Images/Scenes/p7/p7_0_bg{L}.png", Side::Package, "page background"},
    {"Images/Scenes/p8/p8_bg{L}.png", Side::Package, "page background"},
    {"Images/Scenes/p9/p9{L}.png", Side::Package, "page background"},
    {"Images/Scenes/p10/p10{L}.png", Side::Package, "page background"},
    {"Images/Scenes/p11/p11{L}.png", Side::Package, "page background"},
    {"Images/Scenes/p12/p12{L}.png", Side::Package, "page background"},
    {"Images/Scenes/p13/p13{L}.png", Side::Package, "page background"},
    {"Images/Scenes/p14/p14{L}.png", Side::Package, "page background"},
    {"Images/Scenes/p15/p15{L}.png", Side::Package, "page background"},
    {"Images/Scenes/p16/p16{L}.png", Side::Package, "page background"},
    {"Images/Scenes/p17/17p_bg{L}.png", Side::Package, "page background"},
    {"Images/Scenes/p18/p18_bg{L}.png", Side::Package, "page background"},
    {"Images/Scenes/p19/p19_bg{L}.png", Side::Package, "page background"},
    {"Images/Scenes/p20/p20_bg{L}.png", Side::Package, "page background"},
    {"Images/Scenes/p21/21p_bg{L}.png", Side::Package, "page background"},
    {"Images/Scenes/p22/p_BG.png", Side::Package, "page background"},
    {"Images/Scenes/p23/p23_0.png", Side::Package, "page background"},
    {"Images/Scenes/p24/p24_0.png", Side::Package, "page background"},
    {"Images/Scenes/p25/p25_0.png", Side::Package, "page background"},
    {"Images/Scenes/p26/P26_0.png", Side::Package, "page background"},
    // Named with CREATE_SPRITE, CREATE_TEXTURE2D, a full path or the writable path by their pages.
    {"Images/Scenes/Content/HB_2_*", Side::Package, "page 2's text pages and pop-up texts"},
    {"Images/Scenes/Content/VB_2_?{L}.png", Side::Package, "page 2's pictures"},
    {"Images/Scenes/Content/VB_2_?_txt{L}.png", Side::Package, "page 2's captions"},
    {"Images/Scenes/Content/HB_3{L}.png", Side::Package, "page 3's text page"},
    {"Images/Scenes/Content/VB_3{L}.png", Side::Package, "page 3's picture"},
    {"Images/Scenes/p4/p4_*", Side::Package, "page 4's Earth, Sun and sunshine"},
    {"Images/Scenes/p4/P04_VB_BT_*", Side::Package, "page 4's phase textures"},
    {"Images/Scenes/Content/HB_7{L}.png", Side::Package, "page 7's text page by full path"},
    {"Images/Scenes/Content/VB_8_*", Side::Package, "page 8's pictures, caption and pop-up"},
    {"Images/Scenes/p17/17p_*", Side::Package, "page 17's captions and bubbles"},
    {"Images/Scenes/p20/p20_?{L}.png", Side::Package, "page 20's cards"},
    {"Images/Scenes/p21/21p_?{L}.png", Side::Package, "page 21's strip pictures"},
    {"Images/Scenes/p2?/P2?_title{L}.png", Side::Package, "sign-board titles from the writable path"},
    // Left to the pages: both ways must find it.
    {"Images/*", Side::Both, "how the page reaches it is the page's choice"},
};

// Tests the whole name against one pattern. Flags of 0 let '*' and '?' match a '/' too, so "*.csb"
// catches timelines in any folder. The comparison is case-sensitive, which is why page 26's
// pattern spells its file "P26_0.png".
bool matches(const std::string& pattern, const std::string& name) {
    const std::string::size_type at = pattern.find("{L}");
    if (at == std::string::npos) return fnmatch(pattern.c_str(), name.c_str(), 0) == 0;
    for (const char* suffix : {"", "_kr", "_jp"}) {
        std::string expanded = pattern;
        // The 3 is the length of "{L}". Only the first one in a pattern is expanded, so a pattern
        // may hold at most one.
        expanded.replace(at, 3, suffix);
        if (fnmatch(expanded.c_str(), name.c_str(), 0) == 0) return true;
    }
    return false;
}

const Rule* ruleFor(const std::string& name) {
    for (const Rule& r : kRules)
        if (matches(r.pattern, name)) return &r;
    // Reached by names outside "Images/" that are neither timelines, sounds nor sprite sheets,
    // such as a font.
    return nullptr;
}

}  // namespace

// A name without a rule goes to both sides, so a new kind of asset is found either way at the cost
// of being shipped twice.
Side sideOf(const std::string& name) {
    const Rule* r = ruleFor(name);
    return r ? r->side : Side::Both;
}

// The fallback text mirrors the fallback side in sideOf; change the two together. The result is
// never null and must not be freed.
const char* reasonFor(const std::string& name) {
    const Rule* r = ruleFor(name);
    return r ? r->reason : "no rule: both ways";
}

}  // namespace package
