// Page 3: the Earth, the water planet. The slider tints the big caption picture: first the
// oceans in blue, then the land in green over it.
#include <algorithm>
#include <cmath>

#include "art/Bodies.h"
#include "art/Common.h"
#include "art/Globe.h"
#include "art/Surfaces.h"
#include "art/Widgets.h"

namespace assets {

namespace {
const std::string kDir = "Images/Scenes/p3/", kContent = "Images/Scenes/Content/";
// The caption frames are 614 x 530: placed with their bottom-left corner at (10, 260) and centred
// at (317, 525) they cover each other exactly; the top 22 rows lie above the screen.
const int kW = 614, kH = 530, kTopHidden = 22;
const double kGlobeX = 300, kGlobeY = 240, kGlobeR = 175;

// The globe turned to show the Atlantic between the Americas and Africa: a lot of water and
// the land around it.
const GlobeView kGlobeView{15, -30, 0};
const GlobeLight kEven{0, 0, true};

enum class Part { Water, Land, Ice };

// One part of the globe in one colour: the seas (sea ice counts as water), the land free of ice,
// or the ice.
void globeTint(cairo_t* c, Part part, const Color& colour) {
    drawGlobe(
        c, kGlobeX, kGlobeY, kGlobeR, kGlobeView,
        [part, colour](double lat, double lon) {
            double land = earthLand(lat, lon), ice = earthIce(lat, lon);
            double share = part == Part::Water ? 1 - land : part == Part::Land ? land - ice : ice;
            return colour.withAlpha(colour.a * std::max(0.0, share));
        },
        kEven);
}

Image layer(const PaintContext& ctx, int which) {
    Image img(kW, kH);
    CairoPtr cr = img.context();
    cairo_t* c = cr.get();
    if (which == 1) {
        globeTint(c, Part::Water, {0.20, 0.55, 0.95, 0.92});
    } else if (which == 2) {
        globeTint(c, Part::Land, {0.33, 0.75, 0.38, 0.95});
    } else {
        // The outline picture: the globe in a light line, its lands lightly shaded, its ice white.
        globeTint(c, Part::Land, palette().textSoft.withAlpha(0.35));
        globeTint(c, Part::Ice, {0.96, 0.98, 1, 0.9});
        strokeCircle(c, kGlobeX, kGlobeY, kGlobeR, palette().textOnDark, 4);
    }
    // The caption's words: the heading, and the word each tint brings out.
    std::string key = which == 0 ? "p3_txt" : which == 1 ? "p3_txt_blue" : "p3_txt_green";
    std::string text = content().str(ctx.lang, key);
    TextStyle st{which == 0 ? 30.0 : 28.0, true,
                 which == 0   ? palette().title
                 : which == 1 ? Color{0.55, 0.8, 1, 1}
                              : Color{0.55, 0.95, 0.55, 1},
                 Align::Left, 1.25};
    double y = which == 0 ? 432 : which == 1 ? 70 : 126;
    if (which == 0) {
        drawText(c, ctx.lang, text, st, 20, y, 580, ctx.log);
    } else {
        fillRounded(c, 420, y - 6, 190, 50, 20, palette().panel.withAlpha(0.8));
        drawTextInBox(c, ctx.lang, text, st, 428, y - 6, 176, 50, 20, ctx.log);
    }
    (void)kTopHidden;
    return img;
}

void waterPicture(cairo_t* c, double w, double h, Lang lang, TextLog* log) {
    drawBody(c, w * 0.5, h * 0.45, std::min(w, h) * 0.3, "earth", M_PI * 0.8, 13);
    std::string label = content().str(lang, "VB_3", "label");
    TextStyle st{24, true, palette().title, Align::Center, 1.2};
    drawText(c, lang, label, st, 0, h - 70, w, log);
}
}  // namespace

void registerP3(Registry& r) {
    r.add(kDir + "p3_bg{L}.png", [](const PaintContext& c) { return sceneBackground(c, 303, "title_3"); });
    r.add("p3_txt{L}.png", [](const PaintContext& c) { return layer(c, 0); });
    r.add("p3_txt_blue{L}.png", [](const PaintContext& c) { return layer(c, 1); });
    r.add("p3_txt_green{L}.png", [](const PaintContext& c) { return layer(c, 2); });
    r.add(kContent + "VB_3{L}.png", [](const PaintContext& c) {
        return panelPicture(c, layout::kVbPicW, layout::kVbPicH, waterPicture);
    });
}

}  // namespace assets
