// The surface of Mars for globes: the rust plains, the dark markings seen from the Earth through
// telescopes (positions from ordinary Mars maps, in degrees), the great canyon and the polar caps.
#include <cmath>

#include "Palette.h"
#include "art/SurfaceRaster.h"
#include "art/Surfaces.h"

namespace assets {

namespace {

struct Marking {
    double lon, lat, halfLon, halfLat;
};

// Syrtis Major, Acidalia, Erythraeum, Meridiani, Sabaeus, Tyrrhenum, Cimmerium, Sirenum, Utopia.
const Marking kDark[] = {{70, 9, 9, 13},    {-30, 46, 16, 11},  {-40, -24, 24, 9},
                         {0, -3, 9, 4},     {22, -8, 20, 4},    {110, -18, 16, 7},
                         {145, -24, 20, 7}, {-150, -32, 22, 6}, {118, 44, 18, 8}};
// Bright basins: Hellas and Argyre.
const Marking kBright[] = {{70, -42, 13, 8}, {-43, -50, 8, 6}};

const SurfaceRaster& marsMap() {
    static const SurfaceRaster map(1024, [](cairo_t* c) {
        const BodyStyle& s = bodyStyle("mars");
        cairo_rectangle(c, -180, -90, 360, 180);
        setColor(c, s.light);
        cairo_fill(c);
        for (const Marking& m : kDark)
            fillOval(c, m.lon, m.lat, m.halfLon, m.halfLat, s.spot.withAlpha(0.75));
        for (const Marking& m : kBright)
            fillOval(c, m.lon, m.lat, m.halfLon, m.halfLat, s.light.lighter(0.25));
        // Valles Marineris: a dark gash along the equator, east of the Tharsis volcanoes.
        cairo_new_path(c);
        cairo_move_to(c, -95, -6);
        cairo_curve_to(c, -80, -9, -65, -11, -45, -14);
        setColor(c, s.dark.withAlpha(0.6));
        cairo_set_line_width(c, 3.5);
        cairo_stroke(c);
        // Olympus Mons and the three Tharsis volcanoes.
        for (const Marking& v : {Marking{-134, 18.6, 4, 4}, Marking{-112, 12, 2.2, 2.2},
                                 Marking{-104, 1, 2.2, 2.2}, Marking{-121, -9, 2.2, 2.2}}) {
            fillOval(c, v.lon, v.lat, v.halfLon, v.halfLat, s.light.lighter(0.12).withAlpha(0.8));
            fillOval(c, v.lon, v.lat, v.halfLon * 0.3, v.halfLat * 0.3, s.dark.withAlpha(0.4));
        }
        // The caps: the north one larger, the south one a little off the pole.
        const Color ice{0.97, 0.97, 1.0, 1};
        cairo_rectangle(c, -180, 80, 360, 10);
        setColor(c, ice);
        cairo_fill(c);
        fillOval(c, -40, -86.5, 60, 3.5, ice);
        cairo_rectangle(c, -180, -90, 360, 3);
        cairo_fill(c);
    });
    return map;
}

}  // namespace

Color marsSurface(double lat, double lon) {
    return marsMap().at(lat, lon);
}

}  // namespace assets
