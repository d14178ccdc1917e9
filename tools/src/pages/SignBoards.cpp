// Pages 23 to 26: maps with five sign boards each. A sign's board (the label) stands on the map;
// its light is a glowing ring round the place the sign is about; a dotted path joins the two.
// The Moon and Mars pages are maps of the body itself, drawn as a globe with the places where
// they really are; places the globe cannot show (the far side, a place beyond its rim) are pinned
// to the map as round pictures. The far-corners page and the space-travel page are views of space.
#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>

#include "art/Bodies.h"
#include "art/Common.h"
#include "art/Globe.h"
#include "art/Surfaces.h"
#include "art/Widgets.h"
#include "pages/SignPlaces.h"

namespace assets {

namespace {
struct Point {
    double x, y;  // map coordinates, y up from the map's bottom
};

// How the map shows a sign's place: on the map's globe at a latitude and longitude; pinned to the
// map in a round picture of its own; or free, drawn in the open where its ring is.
enum class PlaceKind { OnGlobe, Pinned, Free };
struct PlaceSpec {
    PlaceKind kind = PlaceKind::Free;
    double lat = 0, lon = 0;   // on the globe
    double drawing = 0.5;      // scale of the place's drawing on the map (0: the globe shows it)
    Color ground{0, 0, 0, 0};  // behind a pinned place's drawing
};

// The body a map shows as a globe: its view and where its disc lies on the map (y up).
struct MapGlobe {
    GlobeView view;
    double x = 0, y = 0, r = 0;
};

struct SignPage {
    int page;
    std::string dir, prefix, upper;  // folder, "p23", "P23"
    Point lights[5];
    Point labels[5];
    Point otherLabels[5];  // the second set of label positions (pages 25 and 26), else the same
    PlaceSpec places[5];
    MapGlobe globe;  // r 0: no globe
};

const Color kMareGrey{0.42, 0.42, 0.45, 1}, kRust{0.62, 0.3, 0.17, 1}, kSpace{0.03, 0.04, 0.12, 1};

// Positions as the pages give them. The Moon map is the Moon's southern near side seen from above
// it, north up: Tycho (43 S, 11 W) and Amundsen crater by the south pole are where they are, the
// Apollo 11 site (far to the north) and the far side are pinned pictures. Mars is the whole planet,
// north up: Olympus Mons, Valles Marineris and the south polar cap where they are; Jezero crater
// (on the far hemisphere) and a dust storm are pinned.
const SignPage kPages[] = {
    {23,
     "Images/Scenes/p23/",
     "p23",
     "P23",
     {{65, 246}, {110, 515}, {342, 628}, {486, 436}, {167, 32}},
     {{252, 335}, {165, 818}, {431, 760}, {600, 433}, {737, 173}},
     {{252, 335}, {165, 818}, {431, 760}, {600, 433}, {737, 173}},
     {{PlaceKind::Pinned, 0, 0, 0.55, kMareGrey},
      {PlaceKind::OnGlobe, -43.31, -11.36, 0},
      {PlaceKind::Pinned, 0, 0, 0.55, kSpace},
      {PlaceKind::OnGlobe, -44, 33, 0.55},
      {PlaceKind::OnGlobe, -84.5, 82.8, 0.45}},
     {{-30, -11.36, 0}, 175, 755, 760}},
    {24,
     "Images/Scenes/p24/",
     "p24",
     "P24",
     {{136, 661}, {473, 540}, {364, 282}, {245, 32}, {786, 204}},
     {{162, 825}, {587, 649}, {424, 368}, {264, 135}, {827, 304}},
     {{162, 825}, {587, 649}, {424, 368}, {264, 135}, {827, 304}},
     {{PlaceKind::OnGlobe, 18.65, -133.8, 0.45},
      {PlaceKind::OnGlobe, -12, -70, 0},
      {PlaceKind::OnGlobe, -88, 0, 0},
      {PlaceKind::Pinned, 0, 0, 0.5, kRust},
      {PlaceKind::Pinned, 0, 0, 0.5, kRust}},
     {{-10.14, -83.65, -1.32}, 418, 621.6, 282.7}},
    {25,
     "Images/Scenes/p25/",
     "p25",
     "P25",
     {{441, 391}, {282, 569}, {77, 164}, {546, 155}, {209, 338}},
     {{588, 497}, {386, 722}, {214, 290}, {716, 293}, {328, 425}},
     {{582, 497}, {383, 722}, {211, 290}, {715, 293}, {324, 424}},
     {{}, {}, {}, {}, {}},
     {}},
    {26,
     "Images/Scenes/p26/",
     "p26",
     "P26",
     {{381, 290}, {136, 556}, {408, 141}, {34, 301}, {477, 528}},
     {{436, 439}, {231, 733}, {476, 119}, {244, 404}, {552, 646}},
     {{432, 439}, {227, 733}, {472, 120}, {240, 404}, {550, 646}},
     {{}, {}, {}, {}, {PlaceKind::Pinned, 0, 0, 0.5, kMareGrey}},
     {}},
};

// Page 25 uses its second label set outside the Korean edition, page 26 in the English one.
const Point* labelsFor(const SignPage& p, Lang lang) {
    bool other = (p.page == 25 && lang != Lang::Korean) || (p.page == 26 && lang == Lang::English);
    return other ? p.otherLabels : p.labels;
}

const int kBoardW = 176, kBoardH = 58;         // sign board (label) size
const double kRingR = 58, kSmallestRing = 30;  // the light's ring round a place
const int kCardPicW = 600, kCardPicH = 600;    // card picture, shown at scale 0.54
const int kCardTextW = 350, kCardTextH = 228;  // card text under it, down to the panel's bottom
const double kScreenTop = layout::kScreenH;    // the map opens on its bottom-left corner

double down(double y) {
    return layout::kSignMapH - y;
}

struct Rect {
    double left, bottom, right, top;  // y up
    bool hits(const Rect& o, double margin = 0) const {
        return left < o.right + margin && o.left < right + margin && bottom < o.top + margin &&
               o.bottom < top + margin;
    }
};

// The map opens showing its bottom-left 1024 x 768, under the navigation buttons (the index
// button at the top's middle). A board the page puts across the screen's top edge or under the
// index button is drawn higher in its picture, wholly above the screen: the reader finds it by
// scrolling, as the boards further up.
double boardLift(const Point& at) {
    const double top = at.y + kBoardH;
    const bool acrossTop = at.y < kScreenTop && top > kScreenTop;
    const bool underIndex = at.x < 568 && at.x + kBoardW > 456 && top > kScreenTop - 46 && at.y < kScreenTop;
    return acrossTop || underIndex ? kScreenTop - at.y + 6 : 0;
}

Rect boardRect(const Point& at) {
    double y = at.y + boardLift(at);
    return {at.x, y, at.x + kBoardW, y + kBoardH};
}

// Where a sign's place lies on the map, if the map fixes it (a place on the globe).
bool fixedPlace(const SignPage& p, int i, Point& out) {
    const PlaceSpec& s = p.places[i];
    if (s.kind != PlaceKind::OnGlobe || p.globe.r <= 0) return false;
    GlobePoint g = projectOnGlobe(p.globe.view, s.lat, s.lon);
    out = {p.globe.x + p.globe.r * g.x, p.globe.y - p.globe.r * g.y};
    return true;
}

// A light's ring: centred on the place, as large as it can be up to kRingR, inside the part of the
// map the light's picture covers (it grows up and to the right from the light's position), and
// clear of every board of every edition.
struct Ring {
    Point centre;
    double r;
    Point place;  // what the ring is round
};

Ring ringFor(const SignPage& p, int i) {
    const Point light = p.lights[i];
    Point wanted{light.x + kRingR, light.y + kRingR};
    const bool fixed = fixedPlace(p, i, wanted);
    std::vector<Rect> boards;
    for (const Point* set : {p.labels, p.otherLabels})
        for (int j = 0; j < 5; ++j) boards.push_back(boardRect(set[j]));
    Ring best{wanted, 0, wanted};
    double bestShift = 1e9;
    for (double r = kRingR; r >= kSmallestRing && best.r == 0; r -= 2) {
        // A fixed place stays inside the ring (the ring may move off it a little).
        const double slack = fixed ? r * 0.45 : 0;
        for (double dy = -slack; dy <= slack + 80; dy += 2)
            for (double dx = -slack; dx <= slack + 80; dx += 2) {
                if (fixed && std::hypot(dx, dy) > slack) continue;
                Point c{wanted.x + dx, wanted.y + dy};
                if (c.x < light.x + r || c.y < light.y + r) continue;
                Rect ring{c.x - r, c.y - r, c.x + r, c.y + r};
                if (ring.right > layout::kSignMapW || ring.top > layout::kSignMapH) continue;
                bool clear = std::none_of(boards.begin(), boards.end(),
                                          [&](const Rect& b) { return ring.hits(b, 4); });
                double shift = std::hypot(dx, dy);
                if (clear && shift < bestShift) best = {c, r, fixed ? wanted : c}, bestShift = shift;
            }
    }
    if (best.r == 0) best.r = kSmallestRing;  // no room: a small ring where the page puts it
    return best;
}

const Ring& ringOf(const SignPage& p, int i) {
    static std::mutex lock;
    static std::map<int, Ring> rings;
    std::lock_guard<std::mutex> hold(lock);
    auto it = rings.find(p.page * 10 + i);
    if (it == rings.end()) it = rings.emplace(p.page * 10 + i, ringFor(p, i)).first;
    return it->second;
}

// The map's grounds.

// The Moon's near side, flat-lit as on a map: grey highlands and the dark maria (circles of
// their size on ordinary Moon maps), with craters, Tycho's bright rays and a faint grid of
// parallels and meridians that meet at the south pole.
Color moonSurface(double lat, double lon) {
    struct Mare {
        double lat, lon, radius;
    };
    static const Mare maria[] = {{-21.3, -16.6, 8}, {-24.4, -38.6, 5}, {-15.2, 35.5, 5.5},
                                 {-7.8, 53.7, 9},   {-10, -23, 4.5},   {8.5, 31.4, 11},
                                 {-3, -30, 10},     {10, -50, 18},     {-18, -26, 3}};
    Color c{0.72, 0.71, 0.69, 1};
    for (const Mare& m : maria) {
        double d = std::acos(std::clamp(std::sin(lat * M_PI / 180) * std::sin(m.lat * M_PI / 180) +
                                            std::cos(lat * M_PI / 180) * std::cos(m.lat * M_PI / 180) *
                                                std::cos((lon - m.lon) * M_PI / 180),
                                        -1.0, 1.0)) *
                   180 / M_PI;
        if (d < m.radius) c = c.mix({0.43, 0.43, 0.46, 1}, std::min(1.0, (m.radius - d) / 1.5));
    }
    return c;
}

void moonMapFeatures(cairo_t* c, const MapGlobe& g) {
    const double x = g.x, y = down(g.y);
    Random rnd(2323);
    for (int i = 0; i < 260; ++i) {
        double lat = std::asin(rnd.uniform(-1, -0.05)) * 180 / M_PI, lon = rnd.uniform(-100, 80);
        double size = rnd.uniform(0.4, 3.2);
        globeCirclePath(c, x, y, g.r, g.view, lat, lon, size);
        setColor(c, {0.35, 0.35, 0.38, 0.35});
        cairo_fill_preserve(c);
        setColor(c, {0.9, 0.9, 0.88, 0.4});
        cairo_set_line_width(c, 1.5);
        cairo_stroke(c);
    }
    // Tycho: a young crater whose bright rays reach far across the Moon.
    Random rays(1968);
    for (int k = 0; k < 14; ++k) {
        double bearing = k * 2 * M_PI / 14 + rays.uniform(-0.15, 0.15), length = rays.uniform(12, 38);
        std::vector<std::pair<double, double>> line;
        const double la = -43.31 * M_PI / 180, lo = -11.36 * M_PI / 180;
        for (double d = 1.5; d <= length; d += 0.5) {
            double dr = d * M_PI / 180;
            double plat =
                std::asin(std::sin(la) * std::cos(dr) + std::cos(la) * std::sin(dr) * std::cos(bearing));
            double plon = lo + std::atan2(std::sin(bearing) * std::sin(dr) * std::cos(la),
                                          std::cos(dr) - std::sin(la) * std::sin(plat));
            line.emplace_back(plat * 180 / M_PI, plon * 180 / M_PI);
        }
        globeLinePath(c, x, y, g.r, g.view, line);
        setColor(c, {1, 1, 1, 0.32});
        cairo_set_line_width(c, rays.uniform(3, 7));
        cairo_set_line_cap(c, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(c);
    }
    globeCirclePath(c, x, y, g.r, g.view, -43.31, -11.36, 1.45);
    setColor(c, {0.3, 0.3, 0.33, 1});
    cairo_fill_preserve(c);
    setColor(c, {1, 1, 1, 0.95});
    cairo_set_line_width(c, 4);
    cairo_stroke(c);
}

void graticule(cairo_t* c, const MapGlobe& g) {
    const double x = g.x, y = down(g.y);
    double dash[2] = {6, 8};
    cairo_set_dash(c, dash, 2, 0);
    setColor(c, {1, 1, 1, 0.25});
    cairo_set_line_width(c, 2);
    for (int lat = -75; lat <= 75; lat += 15) {
        std::vector<std::pair<double, double>> line;
        for (int lon = -180; lon <= 180; lon += 2) line.emplace_back(lat, lon);
        globeLinePath(c, x, y, g.r, g.view, line);
        cairo_stroke(c);
    }
    for (int lon = -180; lon < 180; lon += 30) {
        std::vector<std::pair<double, double>> line;
        for (int lat = -90; lat <= 90; lat += 2) line.emplace_back(lat, lon);
        globeLinePath(c, x, y, g.r, g.view, line);
        cairo_stroke(c);
    }
    cairo_set_dash(c, nullptr, 0, 0);
}

// A globe map's ground: the night sky, the Moon or Mars with its features, the graticule.
void globeGround(cairo_t* c, const SignPage& p) {
    nightSky(c, layout::kSignMapW, layout::kSignMapH, seedOf(p.prefix), 1.2);
    const MapGlobe& g = p.globe;
    if (p.page == 23) {
        drawGlobe(c, g.x, down(g.y), g.r, g.view, moonSurface, {0, 0, true});
        moonMapFeatures(c, g);
    } else {
        glow(c, g.x, down(g.y), g.r * 1.08, bodyStyle("mars").atmosphere);
        drawGlobe(c, g.x, down(g.y), g.r, g.view, marsSurface, {0, 0, true});
    }
    graticule(c, g);
}

// The far corners of the solar system: deep space, the Sun a bright star far away, a faint band
// of icy bodies beyond Neptune.
void farSpace(cairo_t* c) {
    verticalGradient(c, 0, 0, layout::kSignMapW, layout::kSignMapH, {0.01, 0.01, 0.05, 1},
                     {0.06, 0.04, 0.14, 1});
    stars(c, 0, 0, layout::kSignMapW, layout::kSignMapH, 2525, 700, 1.6);
    glow(c, 60, 120, 90, {1, 0.95, 0.8, 0.8});
    sparkle(c, 60, 120, 18, {1, 1, 0.9, 1});
    Random rnd(25);
    for (int i = 0; i < 500; ++i) {
        double t = rnd.uniform(0, 1), spread = rnd.uniform(-70, 70);
        double x = t * layout::kSignMapW, y = 820 - 520 * t + spread + 60 * std::sin(t * 4);
        fillCircle(c, x, y, rnd.uniform(0.6, 2), {0.75, 0.85, 1, rnd.uniform(0.2, 0.55)});
    }
}

// Around the Earth: dark space over the Earth's blue rim at the bottom.
void nearEarth(cairo_t* c) {
    nightSky(c, layout::kSignMapW, layout::kSignMapH, 2626, 1.0);
    const double r = 1500, x = 520, y = layout::kSignMapH + r - 190;
    glow(c, x, y, r + 60, bodyStyle("earth").atmosphere);
    drawGlobe(c, x, y, r, {62, -40, 0}, earthSurface, {-M_PI / 2, 0.2});
}

// A map's backdrop is the same in every edition: drawn once a page.
const Image& backdrop(const SignPage& p) {
    static std::mutex lock;
    static std::map<int, Image> drawn;
    std::lock_guard<std::mutex> hold(lock);
    auto it = drawn.find(p.page);
    if (it != drawn.end()) return it->second;
    Image img(layout::kSignMapW, layout::kSignMapH);
    CairoPtr cr = img.context();
    if (p.globe.r > 0)
        globeGround(cr.get(), p);
    else if (p.page == 25)
        farSpace(cr.get());
    else
        nearEarth(cr.get());
    return drawn.emplace(p.page, std::move(img)).first->second;
}

// A place pinned to the map: its drawing in a round picture with a white rim.
void pinnedPlace(cairo_t* c, const SignPage& p, int i, const Ring& ring) {
    const double x = ring.centre.x, y = down(ring.centre.y), r = ring.r - 10;
    cairo_save(c);
    cairo_new_path(c);
    cairo_arc(c, x, y, r, 0, 2 * M_PI);
    cairo_clip(c);
    setColor(c, p.places[i].ground);
    cairo_paint(c);
    stars(c, x - r, y - r, 2 * r, 2 * r, seedOf(p.prefix) + i, 14, 1.2);
    cairo_translate(c, x, y);
    cairo_scale(c, p.places[i].drawing, p.places[i].drawing);
    placePainter(p.page, i + 1)(c, 0, 0);
    cairo_restore(c);
    strokeCircle(c, x, y, r, {0.96, 0.97, 1, 1}, 4);
}

Image map(const PaintContext& ctx, const SignPage& p) {
    Image img(layout::kSignMapW, layout::kSignMapH);
    img.blit(backdrop(p), 0, 0);
    CairoPtr cr = img.context();
    cairo_t* c = cr.get();
    const Point* labels = labelsFor(p, ctx.lang);
    for (int i = 0; i < 5; ++i) {
        const Ring& ring = ringOf(p, i);
        const PlaceSpec& s = p.places[i];
        // Dotted path from the board's foot to its ring, and the signpost.
        const Rect b = boardRect(labels[i]);
        double bx = b.left + kBoardW / 2.0, by = down(b.bottom);
        double ax = ring.centre.x - bx, ay = down(ring.centre.y) - by, len = std::hypot(ax, ay);
        double dash[2] = {6, 8};
        cairo_set_dash(c, dash, 2, 0);
        cairo_new_path(c);
        cairo_move_to(c, bx, by);
        if (len > ring.r) cairo_line_to(c, bx + ax * (1 - ring.r / len), by + ay * (1 - ring.r / len));
        setColor(c, {1, 1, 1, 0.55});
        cairo_set_line_width(c, 3);
        cairo_stroke(c);
        cairo_set_dash(c, nullptr, 0, 0);
        fillRounded(c, bx - 4, by - 4, 8, 30, 3, {0.5, 0.34, 0.22, 1});
        if (s.kind == PlaceKind::Pinned) {
            pinnedPlace(c, p, i, ring);
        } else if (s.drawing > 0 || s.kind == PlaceKind::Free) {
            double scale = s.kind == PlaceKind::Free ? (ring.r - 6) / 60 : s.drawing;
            cairo_save(c);
            cairo_translate(c, ring.place.x, down(ring.place.y));
            cairo_scale(c, scale, scale);
            placePainter(p.page, i + 1)(c, 0, 0);
            cairo_restore(c);
        }
    }
    return img;
}

// A light: the glowing ring round its place, drawn where the ring lies in the light's picture
// (the page puts the picture's bottom-left corner at the light's position).
Image light(const SignPage& p, int i) {
    const Ring& ring = ringOf(p, i);
    const Point at = p.lights[i];
    int w = static_cast<int>(std::ceil(ring.centre.x - at.x + ring.r)),
        h = static_cast<int>(std::ceil(ring.centre.y - at.y + ring.r));
    Image img(w, h);
    CairoPtr cr = img.context();
    const double x = ring.centre.x - at.x, y = h - (ring.centre.y - at.y);
    glow(cr.get(), x, y, ring.r, palette().markBg.withAlpha(0.65));
    dashedCircle(cr.get(), x, y, ring.r - 8, palette().markBg, 4, 9);
    return img;
}

// A board drawn at the bottom of its picture, or higher by its lift (see boardLift).
Image board(const PaintContext& ctx, const std::string& key, double lift) {
    const int h = static_cast<int>(std::ceil(kBoardH + lift));
    Image img(kBoardW, h);
    CairoPtr cr = img.context();
    cairo_t* c = cr.get();
    fillRounded(c, 0, 4, kBoardW, kBoardH - 4, 12, palette().panelShade);
    fillRoundedGradient(c, 0, 0, kBoardW, kBoardH - 4, 12, {0.86, 0.66, 0.42, 1}, {0.66, 0.46, 0.28, 1});
    strokeRounded(c, 2, 2, kBoardW - 4, kBoardH - 8, 10, {0.45, 0.3, 0.18, 1}, 3);
    TextStyle st{22, true, {0.2, 0.12, 0.05, 1}, Align::Center, 1.1};
    drawTextInBox(c, ctx.lang, content().str(ctx.lang, key), st, 8, 0, kBoardW - 16, kBoardH - 4, 20,
                  ctx.log);
    return img;
}

Image title(const PaintContext& ctx, const std::string& key) {
    Image img(620, 84);
    CairoPtr cr = img.context();
    drawPanel(cr.get(), 0, 0, 620, 84, 24);
    TextStyle st{32, true, palette().title, Align::Left, 1.1};
    drawTextInBox(cr.get(), ctx.lang, content().str(ctx.lang, key), st, 26, 0, 568, 80, 22, ctx.log);
    return img;
}

Image cardPictureOf(const SignPage& p, int n) {
    return cardPicture(kCardPicW, kCardPicH, seedOf(p.prefix) + n, [&](cairo_t* c) {
        cairo_save(c);
        cairo_translate(c, kCardPicW / 2.0, kCardPicH / 2.0 + 20);
        cairo_scale(c, 3.2, 3.2);
        glow(c, 0, 0, 70, palette().nebulaB.withAlpha(0.5));
        placePainter(p.page, n)(c, 0, 0);
        cairo_restore(c);
    });
}

Image cardText(const PaintContext& ctx, const std::string& key) {
    Image img(kCardTextW, kCardTextH);
    CairoPtr cr = img.context();
    TextStyle title{26, true, palette().title, Align::Left, 1.2};
    TextBlock t =
        drawText(cr.get(), ctx.lang, content().str(ctx.lang, key, "title"), title, 0, 0, kCardTextW, ctx.log);
    TextStyle body{22, false, palette().textOnDark, Align::Left, 1.38};
    std::string text = content().str(ctx.lang, key, "text");
    TextStyle fitted = fitText(ctx.lang, text, body, kCardTextW, kCardTextH - t.height - 10, 20);
    drawText(cr.get(), ctx.lang, text, fitted, 0, t.height + 10, kCardTextW, ctx.log);
    return img;
}
}  // namespace

void registerSignBoards(Registry& r) {
    for (const SignPage& p : kPages) {
        // Page 26 keeps its small pictures in two sheets, so they go by frame name.
        bool sheet = p.page == 26;
        std::string dir = sheet ? "" : p.dir;
        std::string bg = (p.page == 26 ? p.dir + p.upper : p.dir + p.prefix) + "_0.png";
        r.add(bg, [](const PaintContext&) {
            Image img(layout::kScreenW, layout::kScreenH);
            CairoPtr cr = img.context();
            nightSky(cr.get(), layout::kScreenW, layout::kScreenH, 2300);
            return img;
        });
        const SignPage* page = &p;
        r.add(p.dir + p.upper + "_Bg{L}.png", [page](const PaintContext& c) { return map(c, *page); });
        r.add(dir + p.upper + "_title{L}.png",
              [page](const PaintContext& c) { return title(c, page->upper + "_title"); });
        for (int n = 1; n <= 5; ++n) {
            std::string base = dir + p.prefix + "_";
            std::string k = p.prefix + "_BG_T_" + std::to_string(n);
            r.add(base + "BG_T_" + std::to_string(n) + "txt{L}.png", [page, k, n](const PaintContext& c) {
                return board(c, k + "txt", boardLift(labelsFor(*page, c.lang)[n - 1]));
            });
            r.add(base + "BG_T_" + std::to_string(n) + ".png",
                  [page, n](const PaintContext&) { return light(*page, n - 1); });
            r.add(base + "VBI_" + std::to_string(n) + ".png",
                  [page, n](const PaintContext&) { return cardPictureOf(*page, n); });
            std::string t = p.prefix + "_VBT_" + std::to_string(n);
            r.add(base + "VBT_" + std::to_string(n) + "{L}.png",
                  [t](const PaintContext& c) { return cardText(c, t); });
        }
    }
}

}  // namespace assets
