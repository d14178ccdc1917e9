// Page 27, the ending: the robots' four bubbles and the picture-credits panel.
#include <cmath>
#include <stdexcept>

#include "art/Common.h"
#include "art/Icons.h"
#include "art/Widgets.h"

namespace assets {

namespace {
const std::string kDir = "Images/Scenes/p27/";

Image credits(const PaintContext& ctx) {
    // Tall enough for the roll: the view starts 515 px down it. The column keeps left of the page's
    // heart-and-sparkles panel (x 718 and on, along the bottom edge) and of the close button (top
    // right), which lie over the scrolling text: no line passes under them.
    const int w = 1024, h = 1283;
    const double left = 70, right = 690;
    Image img(w, h);
    CairoPtr cr = img.context();
    TextStyle title{34, true, palette().title, Align::Center, 1.2};
    TextStyle body{24, false, palette().textOnDark, Align::Center, 1.5};
    double y = 120;
    for (const std::string& block : content().lines(ctx.lang, "credits")) {
        bool heading = !block.empty() && block[0] == '#';
        const TextStyle& st = heading ? title : body;
        std::string text = heading ? block.substr(1) : block;
        TextBlock b = drawText(cr.get(), ctx.lang, text, st, left, y, right - left, ctx.log);
        y += b.height + (heading ? 10 : 26);
    }
    if (y > h) throw std::runtime_error("the credits are " + std::to_string(int(y - h)) + " px too tall");
    return img;
}

// The ending's credit roll in one edition: the book's name, the guides, who made it, the fonts and
// a thank-you, from the edition's "credit_roll" words ("#" starts a heading). Short enough that,
// rising from the screen's centre (512, 384) to (512, 500), it stays clear of the buttons along
// the bottom edge (their tops 110 above it) and of the screen's top.
Image creditRoll(const PaintContext& ctx) {
    const int w = 520, pad = 24;
    const double wrap = w - 2 * pad;
    struct Part {
        std::string text;
        TextStyle style;
        double gapAfter;
    };
    std::vector<Part> parts;
    for (const std::string& line : content().lines(ctx.lang, "credit_roll")) {
        const bool heading = !line.empty() && line[0] == '#';
        TextStyle style{parts.empty() ? 40.0
                        : heading     ? 22.0
                                      : 24.0,
                        heading, heading ? palette().title : palette().textOnDark, Align::Center, 1.25};
        parts.push_back({heading ? line.substr(1) : line, style, heading ? 4.0 : 16.0});
    }
    double height = 2 * pad;
    for (const Part& p : parts) height += measureText(ctx.lang, p.text, p.style, wrap).height + p.gapAfter;
    const double kMaxHeight = 2 * (384 - 120);
    if (height > kMaxHeight)
        throw std::runtime_error("the credit roll is " + std::to_string(int(height - kMaxHeight)) +
                                 " px too tall to pass above the buttons");
    Image img(w, static_cast<int>(std::ceil(height)));
    CairoPtr cr = img.context();
    fillRounded(cr.get(), 0, 0, w, img.height(), 26, palette().panel.withAlpha(0.55));
    double y = pad;
    for (const Part& p : parts)
        y += drawText(cr.get(), ctx.lang, p.text, p.style, pad, y, wrap, ctx.log).height + p.gapAfter;
    return img;
}

Image creditFrame() {
    Image img(layout::kScreenW, layout::kScreenH);
    CairoPtr cr = img.context();
    strokeRounded(cr.get(), 10, 10, layout::kScreenW - 20, layout::kScreenH - 20, 30, palette().panelEdge, 8);
    sparkle(cr.get(), 40, 40, 16, palette().title);
    sparkle(cr.get(), layout::kScreenW - 40, layout::kScreenH - 40, 16, palette().title);
    return img;
}
}  // namespace

void registerP27(Registry& r) {
    for (int i = 1; i <= 4; ++i) {
        // Odd bubbles grow from 35 px along their bottom edge (left robot), even ones from 230 px.
        double tail = (i % 2) ? 35 : 230;
        r.add("end_bb_" + std::to_string(i) + "{L}.png", [i, tail](const PaintContext& c) {
            return bubbleImage(c.lang, content().str(c.lang, "end_bb_" + std::to_string(i)), Tail::Bottom,
                               tail, 320, c.log);
        });
    }
    r.add("credit2_close.png", [](const PaintContext&) {
        Image img(60, 60);
        CairoPtr cr = img.context();
        fillCircle(cr.get(), 30, 30, 27, palette().accent);
        strokeCircle(cr.get(), 30, 30, 26, palette().panelEdge, 3);
        iconCross(cr.get(), 30, 30, 38, palette().textOnDark);
        return img;
    });
    r.add("credit1_title.png", [](const PaintContext&) {
        Image img(300, 110);
        CairoPtr cr = img.context();
        drawPanel(cr.get(), 0, 0, 300, 110, 24);
        iconHeart(cr.get(), 60, 55, 60, palette().warning);
        sparkle(cr.get(), 150, 55, 24, palette().title);
        sparkle(cr.get(), 230, 55, 16, palette().star);
        return img;
    });
    r.add(kDir + "credit0_txt_bg.png", [](const PaintContext&) {
        Image img(layout::kScreenW, layout::kScreenH);
        CairoPtr cr = img.context();
        nightSky(cr.get(), layout::kScreenW, layout::kScreenH, 2727);
        cairo_rectangle(cr.get(), 0, 0, layout::kScreenW, layout::kScreenH);
        setColor(cr.get(), {0.02, 0.03, 0.12, 0.55});
        cairo_fill(cr.get());
        return img;
    });
    r.add(kDir + "credit0_txt{L}.png", [](const PaintContext& c) { return credits(c); });
    r.add(kDir + "credit3_box.png", [](const PaintContext&) { return creditFrame(); });
    r.add(kDir + "ending_credits{L}.png", [](const PaintContext& c) { return creditRoll(c); });
}

}  // namespace assets
