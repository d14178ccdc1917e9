// Tutorial pictures: a dimmed screen, the page's instructions and a hand at the thing to touch.
#include "art/Common.h"
#include "art/Icons.h"
#include "art/Widgets.h"

namespace assets {

namespace {

struct GuideSpot {
    int page;
    double handX, handY;  // fingertip, screen pixels from the top-left
    double boxY;          // top of the instruction panel
};

// Fingertips over the thing each page lets the reader touch or drag.
const GuideSpot kSpots[] = {
    {2, 503, 280, 470},  // the Earth on its orbit
    {4, 50, 488, 60},    // the Sun button
    {5, 285, 173, 470},  // Moon A
    {7, 270, 303, 470},  // an object on the line
    {20, 178, 330, 560}, // the first card
    {21, 321, 300, 560}, // the picture strip
    {22, 512, 560, 80},  // tilting the device
    {23, 332, 405, 560}, // a sign board
};

Image guide(const PaintContext& ctx, const GuideSpot& spot) {
    Image img(layout::kScreenW, layout::kScreenH);
    CairoPtr cr = img.context();
    cairo_t* c = cr.get();
    cairo_rectangle(c, 0, 0, layout::kScreenW, layout::kScreenH);
    setColor(c, {0.02, 0.03, 0.12, 0.74});
    cairo_fill(c);
    const std::string key = "guideImage_" + std::to_string(spot.page);
    // A bright ring where the finger goes.
    glow(c, spot.handX, spot.handY, 70, palette().markBg.withAlpha(0.45));
    dashedCircle(c, spot.handX, spot.handY, 46, palette().markBg, 4, 10);
    if (spot.page == 22) {
        // A tablet tilting left and right.
        for (int s : {-1, 1}) {
            cairo_save(c);
            cairo_translate(c, spot.handX + s * 150, spot.handY);
            cairo_rotate(c, s * 0.35);
            fillRounded(c, -80, -52, 160, 104, 14, palette().bubble.withAlpha(0.85));
            fillRounded(c, -68, -42, 136, 84, 8, palette().panelInner);
            cairo_restore(c);
        }
        iconArrow(c, spot.handX - 40, spot.handY, 60, false, palette().markBg);
        iconArrow(c, spot.handX + 40, spot.handY, 60, true, palette().markBg);
    } else {
        iconHand(c, spot.handX, spot.handY, 120, palette().bubble);
    }
    // Instruction panel, away from the check button in the lower right.
    std::string title = content().str(ctx.lang, key, "title");
    std::string text = content().str(ctx.lang, key, "text");
    double boxX = 150, boxW = 724, boxH = 150;
    drawPanel(c, boxX, spot.boxY, boxW, boxH, 26);
    drawTitle(c, ctx.lang, title, boxX + 30, spot.boxY + 18, 30, ctx.log, palette().title);
    TextStyle body{24, false, palette().textOnDark, Align::Left, 1.35};
    drawText(c, ctx.lang, text, body, boxX + 30, spot.boxY + 64, boxW - 60, ctx.log);
    return img;
}

}  // namespace

void registerGuides(Registry& r) {
    for (const GuideSpot& s : kSpots)
        r.add("Images/GuideImage/guideImage_" + std::to_string(s.page) + "{L}.png",
              [s](const PaintContext& ctx) { return guide(ctx, s); });
}

}  // namespace assets
