// Page 1, the opening film: the closing picture and the robots' six speech bubbles.
#include "art/Bodies.h"
#include "art/Common.h"
#include "art/Robots.h"
#include "art/Widgets.h"

namespace assets {

namespace {
// Bubble widths and tail offsets (pixels along the bottom edge) of the six bubbles.
struct BubbleSpec {
    double width, tail;
};
const BubbleSpec kBubbles[] = {{330, 34}, {280, 79}, {330, 34}, {330, 133}, {330, 34}, {340, 141}};

Image closing() {
    Image img(layout::kScreenW, layout::kScreenH);
    CairoPtr cr = img.context();
    cairo_t* c = cr.get();
    nightSky(c, layout::kScreenW, layout::kScreenH, 101);
    drawBody(c, 820, 170, 90, "earth", M_PI * 0.9, 2);
    // The Moon's grey ground where the ship stood, with its footprints.
    cairo_new_path(c);
    cairo_move_to(c, 0, 600);
    cairo_curve_to(c, 300, 560, 700, 580, 1024, 610);
    cairo_line_to(c, 1024, 768);
    cairo_line_to(c, 0, 768);
    cairo_close_path(c);
    setColor(c, {0.55, 0.56, 0.62, 1});
    cairo_fill(c);
    for (int i = 0; i < 6; ++i)
        fillCircle(c, 180 + i * 120, 650 + (i % 2) * 40, 18 + i * 3, {0.45, 0.46, 0.52, 1});
    drawShip(c, 512, 330, 230, 0, true);
    glow(c, 512, 520, 120, {1, 0.8, 0.5, 0.35});
    return img;
}
}  // namespace

void registerP1(Registry& r) {
    r.add("Images/Scenes/p1/p1_bg_1.png", [](const PaintContext&) { return closing(); });
    for (int i = 1; i <= 6; ++i) {
        BubbleSpec b = kBubbles[i - 1];
        r.add("p2_bb_" + std::to_string(i) + "{L}.png", [i, b](const PaintContext& ctx) {
            return bubbleImage(ctx.lang, content().str(ctx.lang, "p2_bb_" + std::to_string(i)), Tail::Bottom,
                               b.tail, b.width, ctx.log);
        });
    }
}

}  // namespace assets
