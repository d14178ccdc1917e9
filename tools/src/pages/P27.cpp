// Page 27, the ending: the robots' four bubbles and the picture-credits panel.
#include "art/Common.h"
#include "art/Icons.h"
#include "art/Widgets.h"

namespace assets {

namespace {
const std::string kDir = "Images/Scenes/p27/";

Image credits(const PaintContext& ctx) {
    // Tall enough for the roll: the view starts 515 px down it.
    const int w = 1024, h = 1283;
    Image img(w, h);
    CairoPtr cr = img.context();
    TextStyle title{34, true, palette().title, Align::Center, 1.2};
    TextStyle body{24, false, palette().textOnDark, Align::Center, 1.5};
    double y = 120;
    for (const std::string& block : content().lines(ctx.lang, "credits")) {
        bool heading = !block.empty() && block[0] == '#';
        const TextStyle& st = heading ? title : body;
        std::string text = heading ? block.substr(1) : block;
        TextBlock b = drawText(cr.get(), ctx.lang, text, st, 120, y, w - 240, ctx.log);
        y += b.height + (heading ? 10 : 26);
    }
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
}

}  // namespace assets
