// Page 21: a comet's trip around the Sun in a strip of five pictures in a framed window, a text
// page with the word "nucleus" explained in the English edition, and a large comet picture.
#include <cmath>

#include "art/Bodies.h"
#include "art/Common.h"
#include "art/Widgets.h"

namespace assets {

namespace {
const std::string kDir = "Images/Scenes/p21/", kContent = "Images/Scenes/Content/";
// The window is 598 x 430; strip picture n sits at x = 466 n - 401 in the strip, so each
// picture shows at x 65 of the window when its page is current.
const int kFrameW = 598, kFrameH = 430, kStripW = 460, kStripH = 400;
}  // namespace

void iconArrowsHint(cairo_t* cr, double w, double h);

namespace {

Image frameBack() {
    Image img(kFrameW, kFrameH);
    CairoPtr cr = img.context();
    drawPanel(cr.get(), 0, 0, kFrameW, kFrameH, 24);
    stars(cr.get(), 20, 20, kFrameW - 40, kFrameH - 40, 2120, 60, 1.4);
    return img;
}

Image frameFront() {
    Image img(kFrameW, kFrameH);
    CairoPtr cr = img.context();
    strokeRounded(cr.get(), 4, 4, kFrameW - 8, kFrameH - 8, 22, palette().panelEdge, 8);
    strokeRounded(cr.get(), 12, 12, kFrameW - 24, kFrameH - 24, 16, palette().panelEdge.withAlpha(0.35), 2);
    iconArrowsHint(cr.get(), kFrameW, kFrameH);
    return img;
}

void cometStep(cairo_t* c, int n, double h) {
    // The Sun stays on the left; the comet comes in, swings round and leaves.
    drawSun(c, -20, h * 0.45, 70);
    const double xs[] = {0, 380, 260, 150, 250, 380};
    const double ys[] = {0, 120, 150, 200, 270, 300};
    double cx = xs[n], cy = ys[n];
    double away = std::atan2(cy - h * 0.45, cx + 20);  // tails point away from the Sun
    double len = n == 1 ? 0 : n == 2 ? 80 : n == 3 ? 200 : n == 4 ? 160 : 60;
    if (len > 0)
        drawComet(c, cx, cy, 8, away, len);
    else
        drawRock(c, cx, cy, 12, 2101, {0.8, 0.85, 0.95, 1});
    if (n == 5) {
        Random rnd(2105);
        for (int i = 0; i < 30; ++i)
            fillCircle(c, cx - 40 - i * 6, cy - 30 + rnd.uniform(-20, 20), 1.6, {1, 0.9, 0.7, 0.8});
    }
}

Image strip(const PaintContext& ctx, int n) {
    return cardPicture(kStripW, kStripH, 2100 + n, [&](cairo_t* c) {
        cometStep(c, n, kStripH - 80);
        fillRounded(c, 0, kStripH - 86, kStripW, 86, 0, palette().panel.withAlpha(0.85));
        TextStyle st{22, false, palette().textOnDark, Align::Left, 1.3};
        drawTextInBox(c, ctx.lang, content().str(ctx.lang, "21p_" + std::to_string(n)), st, 18, kStripH - 82,
                      kStripW - 36, 78, 20, ctx.log);
    });
}

void cometPicture(cairo_t* c, double w, double h, Lang, TextLog*) {
    drawComet(c, w * 0.7, h * 0.35, 10, 2.5, std::max(w, h) * 0.9);
    stars(c, 0, 0, w, h, 2121, 30, 1.6);
}
}  // namespace

void iconArrowsHint(cairo_t* cr, double w, double h) {
    // Small chevrons at both sides tell that the window pages sideways.
    for (int s : {-1, 1}) {
        double x = s < 0 ? 22 : w - 22, y = h / 2;
        cairo_new_path(cr);
        cairo_move_to(cr, x - s * 6, y - 12);
        cairo_line_to(cr, x + s * 6, y);
        cairo_line_to(cr, x - s * 6, y + 12);
        setColor(cr, palette().panelEdge);
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
    }
}

void registerP21(Registry& r) {
    r.add(kDir + "21p_bg{L}.png", [](const PaintContext& c) { return sceneBackground(c, 2121, "title_21"); });
    r.add(kDir + "21p_bg_1.png", [](const PaintContext&) { return frameBack(); });
    r.add(kDir + "21p_bg_2.png", [](const PaintContext&) { return frameFront(); });
    for (int n = 1; n <= 5; ++n)
        r.add(kDir + "21p_" + std::to_string(n) + "{L}.png",
              [n](const PaintContext& c) { return strip(c, n); });
    // Shown over the word it explains.
    r.add(kContent + "HB_21_pop{L}.png", [](const PaintContext& c) {
        return bubbleImage(c.lang, content().str(c.lang, "HB_21_pop"), Tail::None, 0, 320, c.log);
    });
    r.add(kContent + "VB_21{L}.png", [](const PaintContext& c) {
        return panelPicture(c, layout::kVbPicW, layout::kVbCaptionedPicH, cometPicture);
    });
    r.add(kContent + "VB_21_Popup{L}.png",
          [](const PaintContext& c) { return popupPicture(c, cometPicture); });
}

}  // namespace assets
