// The cloud bands of the giant planets for globes: stripes along the equator, north to south, with
// gently wavy edges, and the planet's great storm where its style puts it.
#include <algorithm>
#include <cmath>

#include "Palette.h"
#include "art/Surfaces.h"

namespace assets {

SurfaceColour cloudBands(const BodyStyle& style, unsigned long seed) {
    const double phase = static_cast<double>(seed % 97);
    return [&style, phase](double lat, double lon) {
        if (style.bands.empty()) return style.light;
        const int n = static_cast<int>(style.bands.size());
        // Bands of equal height on the disc: equal steps in the sine of the latitude.
        double u = (1 - std::sin(lat * M_PI / 180)) / 2 * n;
        u += 0.08 * std::sin((lon * 3 + phase * 7 + u * 40) * M_PI / 180);
        int i = std::clamp(static_cast<int>(std::floor(u)), 0, n - 1);
        double f = u - std::floor(u);
        // Soft edges: blend into the neighbour over the outer tenth of a band.
        Color band = style.bands[i];
        if (f > 0.9 && i + 1 < n) band = band.mix(style.bands[i + 1], (f - 0.9) * 5);
        if (f < 0.1 && i > 0) band = band.mix(style.bands[i - 1], (0.1 - f) * 5);
        Color c = style.light.mix(band, 0.85);
        if (style.spots > 0 && style.spot.a > 0) {
            // The storm: an oval about 20 degrees of longitude wide.
            double dl = (lon - style.spotLon) / 10, db = (lat - style.spotLat) / 6;
            double d = dl * dl + db * db;
            if (d < 1) c = c.mix(style.spot, std::min(1.0, (1 - d) * 3));
            if (d >= 1 && d < 1.5) c = c.mix(style.light, (1.5 - d) * 0.6);  // its pale collar
        }
        return c;
    };
}

}  // namespace assets
