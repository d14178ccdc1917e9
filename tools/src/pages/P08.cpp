// Page 8: inside the Sun. The slider peels it open: the bright corona fades, then the glowing
// surface, opening the Sun down to its convective zone, then the radiative zone's top, showing the
// whole cross-section: convective zone, radiative zone and core, each with its temperature. The
// page fixes where the four layer pictures and the five names stand; the Sun is drawn inside the
// pictures where every name lies in the layer it names (the middle of the Sun below the core's
// name, the radiative zone's and the convective zone's names further out up the left, the
// corona's name in the corona, the surface's on the rim).
#include <cmath>

#include "art/Bodies.h"
#include "art/Common.h"
#include "art/Widgets.h"

namespace assets {

namespace {
const std::string kDir = "Images/Scenes/p8/", kContent = "Images/Scenes/Content/";
const double kTails[] = {43, 52, 45, 61, 63};

// The Sun on screen (y up) and its layers' outer radii.
const double kSunX = 356, kSunY = 488, kSurfaceR = 226, kRadiativeR = 152, kCoreR = 70;
// How far the corona glows: brightly until it is peeled, faintly round the open Sun after.
const double kCoronaR = kSurfaceR * 1.5, kFaintCoronaR = kSurfaceR * 1.12;
// Where the page puts each layer picture's centre (y up).
struct Placed {
    double x, y;
};
const Placed kCoronaAt{327, 583}, kConvectiveAt{327, 583}, kRadiativeAt{325, 584}, kCoreAt{323, 584};
// Each zone's temperature: centred under the Sun's middle, inside the zone, this far below the
// middle on one line (or on two, for words that need them, a little lower, where the zone is wider).
struct TempPlace {
    double down, downTwoLines, width;
};
const TempPlace kCoreTemp{19, 19, 136}, kRadiativeTemp{96, 110, 220}, kConvectiveTemp{185, 185, 220};
// Where the page puts the names of the convective zone, the radiative zone and the core (labels 2
// to 4, centred, y up). The page lays those labels under the layer pictures, so a picture that
// opens a zone carries the names of what it shows, drawn over the labels exactly.
const Placed kZoneNameAt[] = {{223, 635}, {283, 580}, {320, 513}};

// A layer picture the page centres at `at`, reaching `reach` round the Sun; `paint` draws with
// the Sun's centre at the origin.
Image layer(const Placed& at, double reach, const std::function<void(cairo_t*)>& paint) {
    const double dx = kSunX - at.x, dy = at.y - kSunY;  // from the picture's centre, y down
    int w = static_cast<int>(std::ceil(2 * (std::abs(dx) + reach) + 4));
    int h = static_cast<int>(std::ceil(2 * (std::abs(dy) + reach) + 4));
    Image img(w, h);
    CairoPtr cr = img.context();
    cairo_translate(cr.get(), w / 2.0 + dx, h / 2.0 + dy);
    paint(cr.get());
    return img;
}

void temperature(cairo_t* c, const PaintContext& ctx, const std::string& key, const TempPlace& at) {
    TextStyle st{20, true, {0.35, 0.12, 0.02, 1}, Align::Center, 1.1};
    const std::string text = content().str(ctx.lang, key);
    const bool twoLines = measureText(ctx.lang, text, st, at.width).height > 40;
    const double h = twoLines ? 64 : 32, down = twoLines ? at.downTwoLines : at.down;
    TextLog local;
    drawTextInBox(c, ctx.lang, text, st, -at.width / 2, down - h / 2, at.width, h, 20, &local);
    // The log holds picture coordinates: the origin here is the Sun's centre.
    double ox = 0, oy = 0;
    cairo_user_to_device(c, &ox, &oy);
    if (ctx.log) ctx.log->append(local, ox, oy);
}

// The first `count` zone names, from the convective zone's inwards, where the page puts their labels.
void zoneNames(cairo_t* c, const PaintContext& ctx, int count) {
    for (int i = 0; i < count; ++i) {
        const Image name =
            labelImage(ctx.lang, content().str(ctx.lang, "p8_" + std::to_string(i + 2) + "txt"), nullptr, 22);
        const double x = std::round(kZoneNameAt[i].x - kSunX - name.width() / 2.0);
        const double y = std::round(kSunY - kZoneNameAt[i].y - name.height() / 2.0);
        cairo_set_source_surface(c, name.surface(), x, y);
        cairo_paint(c);
    }
}

void faintCorona(cairo_t* c) {
    glow(c, 0, 0, kFaintCoronaR, palette().corona.withAlpha(0.55));
}

// The surface seen from outside: the glowing disc with its granulation and two prominences.
void surface(cairo_t* c) {
    drawSun(c, 0, 0, kSurfaceR, 88, false);
    for (double a : {-0.6, 2.4}) {
        double x = std::cos(a) * kSurfaceR, y = std::sin(a) * kSurfaceR;
        cairo_new_path(c);
        cairo_arc(c, x, y, 26, a - M_PI / 2, a + M_PI / 2);
        setColor(c, palette().sunEdge.withAlpha(0.9));
        cairo_set_line_width(c, 8);
        cairo_stroke(c);
    }
}

// The convective zone opened: a ring of rising and sinking cells under the bright rim.
void convectiveZone(cairo_t* c, const PaintContext& ctx) {
    fillCircle(c, 0, 0, kSurfaceR, palette().sunEdge);
    fillCircle(c, 0, 0, kSurfaceR - 6, {1.0, 0.55, 0.2, 1});
    Random rnd(8);
    for (int i = 0; i < 110; ++i) {
        double a = rnd.uniform(0, 2 * M_PI), d = rnd.uniform(kRadiativeR + 10, kSurfaceR - 12);
        strokeCircle(c, d * std::cos(a), d * std::sin(a), rnd.uniform(5, 11), {1, 0.8, 0.4, 0.7}, 2);
    }
    temperature(c, ctx, "p8_convective_temp", kConvectiveTemp);
}

// The radiative zone opened: light zig-zagging outwards from the core.
void radiativeZone(cairo_t* c, const PaintContext& ctx) {
    fillCircle(c, 0, 0, kRadiativeR, {1.0, 0.78, 0.3, 1});
    for (int k = 0; k < 10; ++k) {
        double a = k * M_PI / 5 + 0.3;
        cairo_new_path(c);
        for (int s = 0; s <= 6; ++s) {
            double d = kCoreR + 6 + s * (kRadiativeR - kCoreR - 14) / 6.0;
            double off = (s % 2 ? 0.08 : -0.08);
            double x = d * std::cos(a + off), y = d * std::sin(a + off);
            if (s == 0)
                cairo_move_to(c, x, y);
            else
                cairo_line_to(c, x, y);
        }
        setColor(c, {1, 1, 0.8, 0.8});
        cairo_set_line_width(c, 2.5);
        cairo_stroke(c);
    }
    temperature(c, ctx, "p8_radiative_temp", kRadiativeTemp);
}

void coreZone(cairo_t* c, const PaintContext& ctx) {
    glow(c, 0, 0, kCoreR, {1, 1, 0.9, 1});
    fillCircle(c, 0, 0, kCoreR * 0.92, {1, 0.97, 0.8, 1});
    temperature(c, ctx, "p8_core_temp", kCoreTemp);
}

Image coronaLayer() {
    return layer(kCoronaAt, kCoronaR, [](cairo_t* c) {
        glow(c, 0, 0, kCoronaR, palette().corona.withAlpha(0.5));
        drawCorona(c, 0, 0, kSurfaceR, kCoronaR / kSurfaceR - 1, 808);
        surface(c);
    });
}

// Under the corona: the same Sun with only a faint corona left.
Image convectiveLayer(const PaintContext&) {
    return layer(kConvectiveAt, kFaintCoronaR, [](cairo_t* c) {
        faintCorona(c);
        surface(c);
    });
}

// Under the surface: the convective zone open, the radiative zone still closed under its top.
Image radiativeLayer(const PaintContext& ctx) {
    return layer(kRadiativeAt, kFaintCoronaR, [&](cairo_t* c) {
        faintCorona(c);
        convectiveZone(c, ctx);
        cairo_pattern_t* g = cairo_pattern_create_radial(-kRadiativeR * 0.3, -kRadiativeR * 0.3,
                                                         kRadiativeR * 0.1, 0, 0, kRadiativeR);
        cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.93, 0.6, 1);
        cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.66, 0.22, 1);
        cairo_new_path(c);
        cairo_arc(c, 0, 0, kRadiativeR, 0, 2 * M_PI);
        cairo_set_source(c, g);
        cairo_fill(c);
        cairo_pattern_destroy(g);
        zoneNames(c, ctx, 1);
    });
}

// At the bottom: the whole cross-section.
Image coreLayer(const PaintContext& ctx) {
    return layer(kCoreAt, kFaintCoronaR, [&](cairo_t* c) {
        faintCorona(c);
        convectiveZone(c, ctx);
        radiativeZone(c, ctx);
        coreZone(c, ctx);
        zoneNames(c, ctx, 3);
    });
}

void sunPicture(cairo_t* c, double w, double h, Lang, TextLog*) {
    drawSun(c, w * 0.45, h * 0.55, std::min(w, h) * 0.32, 17);
    double r = std::min(w, h) * 0.32;
    cairo_new_path(c);
    cairo_arc(c, w * 0.45 + r * 0.8, h * 0.55 - r * 0.75, r * 0.3, M_PI, 2 * M_PI);
    setColor(c, palette().sunEdge);
    cairo_set_line_width(c, 6);
    cairo_stroke(c);
}

void sizePicture(cairo_t* c, double w, double h, Lang lang, TextLog* log) {
    drawSun(c, w * 0.62, h * 0.6, h * 0.7, 19, false);
    drawBody(c, w * 0.14, h * 0.5, 6, "earth", M_PI, 2);
    TextStyle st{22, true, palette().textOnDark, Align::Left, 1.3};
    drawText(c, lang, content().str(lang, "VB_8_2", "label"), st, 14, 16, w * 0.55, log);
}
}  // namespace

void registerP8(Registry& r) {
    r.add(kDir + "p8_bg{L}.png", [](const PaintContext& c) { return sceneBackground(c, 808, "title_8"); });
    for (int n = 1; n <= 5; ++n) {
        std::string k = "p8_" + std::to_string(n);
        r.add(k + "txt{L}.png", [k](const PaintContext& c) {
            return labelImage(c.lang, content().str(c.lang, k + "txt"), c.log, 22);
        });
        double tail = kTails[n - 1];
        r.add(k + "BB{L}.png", [k, tail](const PaintContext& c) {
            return bubbleImage(c.lang, content().str(c.lang, k + "BB"), Tail::Left, tail, 430, c.log);
        });
    }
    r.add("p8_1corona.png", [](const PaintContext&) { return coronaLayer(); });
    r.add("p8_2convective{L}.png", convectiveLayer);
    r.add("p8_3radiative{L}.png", radiativeLayer);
    r.add("p8_4core{L}.png", coreLayer);
    r.add(kContent + "VB_8_1.png", [](const PaintContext& c) {
        return panelPicture(c, layout::kVbPicW, layout::kVbCaptionedPicH, sunPicture);
    });
    r.add(kContent + "VB_8_2{L}.png", [](const PaintContext& c) {
        return panelPicture(c, layout::kVbPicW, layout::kVbPicH, sizePicture);
    });
    r.add(kContent + "VB_8_1_Popup{L}.png",
          [](const PaintContext& c) { return popupPicture(c, sunPicture); });
}

}  // namespace assets
