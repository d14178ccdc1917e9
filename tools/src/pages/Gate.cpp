// The parental gate: the box that stands before every link leaving the book, the number words it
// asks for, the keys of its keypad, the marks of the digits entered and its close button. The box
// is 620 x 460; the book lays the rest out on it (frame/ParentalGate.h): the words centred 200
// below its top, the marks 270 below, two rows of five keys in the lower part, the close button in
// the top-right corner.
#include <algorithm>
#include <cmath>
#include <string>

#include "art/Common.h"
#include "art/Icons.h"
#include "art/Widgets.h"

namespace assets {

namespace {

const Palette& P() {
    return palette();
}

constexpr int kBoxW = 620, kBoxH = 460;
constexpr double kTextX = 40, kTextW = 540;

Image gateBox(const PaintContext& ctx) {
    Image img(kBoxW, kBoxH);
    CairoPtr cr = img.context();
    drawPanel(cr.get(), 0, 0, kBoxW, kBoxH, 30);
    // The title stops short of the close button.
    std::string title = content().str(ctx.lang, "parental_gate", "title");
    TextStyle titleStyle = fitText(ctx.lang, title, {32, true, P().title, Align::Left, 1.2}, 440, 44, 24);
    drawTitle(cr.get(), ctx.lang, title, kTextX, 26, titleStyle.size, ctx.log, P().title);
    // What the button does, then what to do: one line each as far as they go.
    double y = 80;
    for (const char* key : {"notice", "prompt"}) {
        std::string text = content().str(ctx.lang, "parental_gate", key);
        TextStyle body =
            fitText(ctx.lang, text, {23, false, P().textOnDark, Align::Left, 1.35}, kTextW, 42, 20);
        y += drawText(cr.get(), ctx.lang, text, body, kTextX, y, kTextW, ctx.log).height;
    }
    // The band the number words stand on, and the well of the keypad.
    fillRounded(cr.get(), kTextX, 170, kTextW, 60, 20, P().panelInner.withAlpha(0.55));
    fillRounded(cr.get(), 88, 296, 444, 152, 22, P().panelInner.withAlpha(0.4));
    return img;
}

Image numberWord(const PaintContext& ctx, int number) {
    std::string word = content().str(ctx.lang, "parental_gate", "word_" + std::to_string(number));
    TextStyle style{30, true, P().text, Align::Center, 1.1};
    TextBlock b = measureText(ctx.lang, word, style);
    int w = static_cast<int>(std::ceil(std::max(96.0, b.width + 44))), h = 52;
    Image img(w, h);
    CairoPtr cr = img.context();
    fillRounded(cr.get(), 1, 3, w - 2, h - 3, h / 2.0, P().panelShade);
    fillRounded(cr.get(), 0, 0, w, h - 3, h / 2.0, P().bubble);
    strokeRounded(cr.get(), 1.5, 1.5, w - 3, h - 6, h / 2.0 - 1.5, P().bubbleEdge, 2.5);
    drawText(cr.get(), ctx.lang, word, style, 0, (h - 3 - b.height) / 2, w, ctx.log);
    return img;
}

Image key(int digit) {
    const int w = 72, h = 60;
    Image img(w, h);
    CairoPtr cr = img.context();
    fillRounded(cr.get(), 0, 4, w, h - 4, 18, P().panelShade);
    fillRoundedGradient(cr.get(), 0, 0, w, h - 4, 18, P().button.lighter(0.15), P().button.darker(0.15));
    strokeRounded(cr.get(), 1.5, 1.5, w - 3, h - 7, 17, P().panelEdge, 2.5);
    drawTextInBox(cr.get(), Lang::English, std::to_string(digit),
                  {32, true, P().textOnDark, Align::Center, 1}, 0, 0, w, h - 4, 28);
    return img;
}

Image slot(bool filled) {
    Image img(28, 28);
    CairoPtr cr = img.context();
    if (filled) {
        glow(cr.get(), 14, 14, 14, P().markBg.withAlpha(0.6));
        fillCircle(cr.get(), 14, 14, 9, P().markBg);
    } else {
        strokeCircle(cr.get(), 14, 14, 9, P().panelEdge.withAlpha(0.8), 2.5);
    }
    return img;
}

Image closeButton() {
    const int size = 56;
    Image img(size, size);
    CairoPtr cr = img.context();
    double r = size / 2.0 - 2;
    fillCircle(cr.get(), size / 2.0, size / 2.0 + 2, r, P().panelShade);
    fillCircle(cr.get(), size / 2.0, size / 2.0, r, P().accent.darker(0.1));
    strokeCircle(cr.get(), size / 2.0, size / 2.0, r - 1.5, P().panelEdge, 2.5);
    iconCross(cr.get(), size / 2.0, size / 2.0, size * 0.5, P().textOnDark);
    return img;
}

}  // namespace

void registerGate(Registry& r) {
    const std::string dir = "Images/GateImage/";
    r.add(dir + "gate_box{L}.png", gateBox);
    for (int number = 1; number <= 9; ++number)
        r.add(dir + "gate_word_" + std::to_string(number) + "{L}.png",
              [number](const PaintContext& ctx) { return numberWord(ctx, number); });
    for (int digit = 0; digit <= 9; ++digit)
        r.add(dir + "gate_key_" + std::to_string(digit) + ".png",
              [digit](const PaintContext&) { return key(digit); });
    r.add(dir + "gate_slot.png", [](const PaintContext&) { return slot(false); });
    r.add(dir + "gate_slot_on.png", [](const PaintContext&) { return slot(true); });
    r.add(dir + "gate_close.png", [](const PaintContext&) { return closeButton(); });
}

}  // namespace assets
