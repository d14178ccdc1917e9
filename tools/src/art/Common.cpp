/*
 * Builds the frames that pictures share: the full-screen scene, the rounded card, the pop-up with
 * its text column, and labels set off from a body. Pictures are painted back to front, sky, then
 * the caller's scenery, then border or words. Pop-ups and panels seed their sky from the key's
 * stem, so it does not depend on the language. Words go into the picture's log only with their
 * place in the finished picture; shadows and inner pictures are drawn without a log.
 */
#include "art/Common.h"

#include <cmath>
#include <stdexcept>

namespace assets {

// "pages/moon{L}.png" gives "moon". Without a slash, npos + 1 wraps to 0 and the whole key is
// kept. Only the first {L} is removed.
std::string stemOf(const std::string& key) {
    std::string s = key.substr(key.find_last_of('/') + 1);
    size_t l = s.find("{L}");
    if (l != std::string::npos) s.erase(l, 3);
    size_t dot = s.rfind('.');
    return dot == std::string::npos ? s : s.substr(0, dot);
}

std::vector<Pin> pinsFor(const std::string& stem, Lang lang, double pictureHeight) {
    const auto& pins = content().layout().at("pins");
    std::vector<Pin> out;
    if (!pins.contains(stem) || !pins.at(stem).contains(codeOf(lang))) return out;
    const auto& entry = pins.at(stem);
    bool screen = entry.at("space").get<std::string>() == "screen";
    for (const auto& r : entry.at(codeOf(lang))) {
        double x = r[0], y = r[1], w = r[2], h = r[3];
        if (screen) {
            // Screen (y up) to the VB picture's own coordinates (y down).
            out.push_back(
                {x - layout::kVbPicScreenX, (layout::kScreenH - (y + h)) - layout::kVbPicScreenTop, w, h});
        } else {
            // Turns the box's upper edge from y up to y down: in a picture 300 high, y = 20 and h
            // = 40 give 240.
            out.push_back({x, pictureHeight - (y + h), w, h});
        }
    }
    return out;
}

uint64_t seedOf(const std::string& name) {
    uint64_t h = 1469598103934665603ull;
    // Read as unsigned, bytes beyond ASCII hash alike whether char is signed or not; a changed
    // hash would change the pictures seeded from it.
    for (unsigned char c : name) h = (h ^ c) * 1099511628211ull;
    return h;
}

double drawTitle(cairo_t* cr, Lang lang, const std::string& text, double x, double y, double size,
                 TextLog* log, const Color& color) {
    TextStyle shadow{size, true, {0, 0, 0.05, 0.55}, Align::Left, 1.2};
    // The shadow goes unlogged, or the words would be recorded twice.
    drawText(cr, lang, text, shadow, x + 2, y + 2, -1, nullptr);
    TextStyle style{size, true, color, Align::Left, 1.2};
    return drawText(cr, lang, text, style, x, y, -1, log).width;
}

Image sceneBackground(const PaintContext& ctx, uint64_t seed, const std::string& titleKey,
                      const std::function<void(cairo_t*)>& scenery) {
    Image img(layout::kScreenW, layout::kScreenH);
    CairoPtr cr = img.context();
    nightSky(cr.get(), layout::kScreenW, layout::kScreenH, seed);
    if (scenery) scenery(cr.get());
    if (!titleKey.empty()) {
        std::string title = content().str(ctx.lang, titleKey);
        TextStyle st{26, true, palette().title, Align::Left, 1.2};
        // Must be measured in the style drawTitle() draws with, or the panel won't fit. A title
        // 200 wide gets a panel from 12 to 248 and lies from 30 to 230, 18 clear on either side.
        TextBlock b = measureText(ctx.lang, title, st);
        fillRounded(cr.get(), 12, 10, b.width + 36, b.height + 14, 18, palette().panel.withAlpha(0.55));
        drawTitle(cr.get(), ctx.lang, title, 30, 17, 26, ctx.log, palette().title);
    }
    return img;
}

Image cardPicture(int w, int h, uint64_t seed, const std::function<void(cairo_t*)>& scene, bool sky) {
    Image img(w, h);
    CairoPtr cr = img.context();
    cairo_t* c = cr.get();
    roundedRectPath(c, 0, 0, w, h, 16);
    cairo_clip(c);
    if (sky) nightSky(c, w, h, seed, 1.6);
    scene(c);
    // Lifts the rounded clip, and any the scene left behind, so that the border is drawn whole.
    cairo_reset_clip(c);
    strokeRounded(c, 1, 1, w - 2, h - 2, 15, palette().panelEdge.withAlpha(0.7), 2);
    return img;
}

}  // namespace assets

#include "art/Widgets.h"

namespace assets {
Image popupPicture(const PaintContext& ctx, const Illustration& illustration) {
    const int w = 760, h = 520;
    Image img(w, h);
    CairoPtr cr = img.context();
    drawPanel(cr.get(), 0, 0, w, h, 30);
    const std::string stem = stemOf(ctx.key);
    Image pic(440, 440);
    {
        CairoPtr pc = pic.context();
        roundedRectPath(pc.get(), 0, 0, 440, 440, 18);
        cairo_clip(pc.get());
        nightSky(pc.get(), 440, 440, seedOf(stem), 1.5);
        // No log here: the illustration's coordinates belong to the 440 square, not to the card.
        illustration(pc.get(), 440, 440, ctx.lang, nullptr);
    }
    img.blit(pic, 28, 40);
    strokeRounded(cr.get(), 28, 40, 440, 440, 18, palette().panelEdge.withAlpha(0.7), 2);
    TextStyle title{30, true, palette().title, Align::Left, 1.2};
    TextStyle body{23, false, palette().textOnDark, Align::Left, 1.4};
    std::string t = content().str(ctx.lang, stem, "title");
    TextStyle fittedTitle = fitText(ctx.lang, t, title, 250, 90, 24);
    TextBlock tb = drawText(cr.get(), ctx.lang, t, fittedTitle, 488, 48, 250, ctx.log);
    std::string text = content().str(ctx.lang, stem, "text");
    // The body gets the height the title left. It starts at 64 + tb.height and may take 430 -
    // tb.height, so its room ends at 494 of 520.
    TextStyle fitted = fitText(ctx.lang, text, body, 250, h - 90 - tb.height, 20);
    drawText(cr.get(), ctx.lang, text, fitted, 488, 64 + tb.height, 250, ctx.log);
    return img;
}

Image panelPicture(const PaintContext& ctx, int w, int h, const Illustration& illustration) {
    return cardPicture(w, h, seedOf(stemOf(ctx.key)),
                       [&](cairo_t* cr) { illustration(cr, w, h, ctx.lang, ctx.log); });
}

// The image's centre stands for the point being labelled, and the size grows by twice the offset
// so that the pill still fits. An 80 x 30 pill with dy = 40 gives an 80 x 110 image with the pill
// at its bottom, from 80 to 110.
Image shiftedLabel(const PaintContext& ctx, const std::string& text, double dx, double dy) {
    Image pill = labelImage(ctx.lang, text, nullptr, 22);
    int w = static_cast<int>(std::ceil(2 * std::abs(dx) + pill.width()));
    int h = static_cast<int>(std::ceil(2 * std::abs(dy) + pill.height()));
    Image img(w, h);
    double left = w / 2.0 + dx - pill.width() / 2.0, top = h / 2.0 + dy - pill.height() / 2.0;
    img.blit(pill, left, top);
    // Log the words where they land in this picture.
    TextLog local;
    // Drawn again only to collect the words in the pill's own coordinates, which append() then
    // moves to the pill's place.
    Image scratch = labelImage(ctx.lang, text, &local, 22);
    if (ctx.log) ctx.log->append(local, left, top);
    return img;
}

Image bodyLabel(const PaintContext& ctx, const std::string& text, LabelSide side, double clearance) {
    // The pill's size decides how far its centre lies from the body's.
    Image pill = labelImage(ctx.lang, text, nullptr, 22);
    // Half the pill is added so that the clearance runs from the body's centre to the pill's near
    // edge: 40 with a pill 30 high gives an offset of 55.
    return side == LabelSide::Below ? shiftedLabel(ctx, text, 0, clearance + pill.height() / 2.0)
                                    : shiftedLabel(ctx, text, clearance + pill.width() / 2.0, 0);
}
}  // namespace assets
