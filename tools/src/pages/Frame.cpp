// The book's frame: loading screen, message box, cover, info and settings boxes, navigation bar,
// panels, slider, page dots, guide buttons, and the robots and ship the timelines animate.
#include <algorithm>
#include <cmath>

#include "art/Bodies.h"
#include "art/Common.h"
#include "art/Icons.h"
#include "art/Robots.h"
#include "art/Widgets.h"

namespace assets {

namespace {

const Palette& P() {
    return palette();
}

// The icon painter gets the centre and a side of 0.62 of the size, and is called last, over the
// finished disc. The disc keeps 2 px free all round and its shade lies 2 px lower, so the shade
// just touches the lower edge: at size 64 the radius is 30, the shade ends at 64 and the icon's
// side is about 40.
Image roundButton(int size, const std::function<void(cairo_t*, double, double, double)>& icon,
                  bool dim = false) {
    Image img(size, size);
    CairoPtr cr = img.context();
    double r = size / 2.0 - 2;
    fillCircle(cr.get(), size / 2.0, size / 2.0 + 2, r, P().panelShade);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, size);
    Color top = P().accent.lighter(0.25), bottom = P().accent.darker(0.2);
    if (dim) {
        top = top.darker(0.3);
        bottom = bottom.darker(0.3);
    }
    cairo_pattern_add_color_stop_rgba(g, 0, top.r, top.g, top.b, 1);
    cairo_pattern_add_color_stop_rgba(g, 1, bottom.r, bottom.g, bottom.b, 1);
    cairo_new_path(cr.get());
    cairo_arc(cr.get(), size / 2.0, size / 2.0, r, 0, 2 * M_PI);
    cairo_set_source(cr.get(), g);
    cairo_fill(cr.get());
    // The context holds its own reference to the pattern, so this only gives up the one made here;
    // without it the pattern would leak.
    cairo_pattern_destroy(g);
    strokeCircle(cr.get(), size / 2.0, size / 2.0, r - 1.5, P().panelEdge, 3);
    icon(cr.get(), size / 2.0, size / 2.0, size * 0.62);
    return img;
}

Image navArrow(bool right) {
    // The arrow sits 2 px off centre, towards the side it points to.
    return roundButton(64, [right](cairo_t* cr, double x, double y, double s) {
        iconArrow(cr, x + (right ? 2 : -2), y, s, right, palette().textOnDark);
    });
}

Image indexButton() {
    Image img(112, 46);
    CairoPtr cr = img.context();
    fillRounded(cr.get(), 0, 0, 112, 46, 20, P().panelShade);
    fillRoundedGradient(cr.get(), 2, 0, 108, 42, 20, P().accent.lighter(0.2), P().accent.darker(0.2));
    strokeRounded(cr.get(), 3, 1, 106, 40, 19, P().panelEdge, 2.5);
    // y 21 is the middle of the 42 px body, not of the 46 px picture, which includes the shade
    // below.
    iconMap(cr.get(), 56, 21, 40, P().textOnDark);
    return img;
}

Image framedHole(int w, int h, double hx, double hy, double hw, double hh) {
    Image img = panelImage(w, h);
    CairoPtr cr = img.context();
    // CLEAR wipes the panel's pixels to transparent inside the hole, so what lies behind the
    // picture shows there. The operator must go back to OVER before the stroke, which would
    // otherwise erase too.
    cairo_set_operator(cr.get(), CAIRO_OPERATOR_CLEAR);
    roundedRectPath(cr.get(), hx, hy, hw, hh, 14);
    cairo_fill(cr.get());
    cairo_set_operator(cr.get(), CAIRO_OPERATOR_OVER);
    strokeRounded(cr.get(), hx - 1.5, hy - 1.5, hw + 3, hh + 3, 15, P().panelEdge, 3);
    return img;
}

Image sliderPart(int w, int h, bool progress) {
    Image img(w, h);
    CairoPtr cr = img.context();
    if (progress) {
        // The fill is inset 2 px at the sides and 3 above and below: at 537 by 24 it is 533 by 18.
        // Laid over a track picture of the same size, it leaves the track's edge line visible.
        fillRoundedGradient(cr.get(), 2, 3, w - 4, h - 6, (h - 6) / 2.0, P().markBg, P().markLine);
    } else {
        fillRounded(cr.get(), 0, 0, w, h, h / 2.0, P().panelShade);
        fillRoundedGradient(cr.get(), 1, 1, w - 2, h - 2, (h - 2) / 2.0, P().panel.darker(0.2),
                            P().panelInner);
        strokeRounded(cr.get(), 1, 1, w - 2, h - 2, (h - 2) / 2.0, P().panelEdge.withAlpha(0.8), 2);
    }
    return img;
}

Image sliderThumb() {
    Image img(44, 44);
    CairoPtr cr = img.context();
    // Painted from the back: shade, glow, disc, ring, sparkle. The glow reaches 21 px, past the
    // disc's 16, so it shows as a halo.
    fillCircle(cr.get(), 22, 24, 19, P().panelShade);
    glow(cr.get(), 22, 22, 21, P().markBg.withAlpha(0.6));
    fillCircle(cr.get(), 22, 22, 16, P().bubble);
    strokeCircle(cr.get(), 22, 22, 16, P().markLine, 3);
    sparkle(cr.get(), 22, 22, 10, P().markLine);
    return img;
}

Image dot(bool lit) {
    // Lit and unlit dots share one picture size and centre, so swapping them keeps the dot in
    // place.
    Image img(16, 16);
    CairoPtr cr = img.context();
    if (lit) {
        glow(cr.get(), 8, 8, 8, P().markBg.withAlpha(0.7));
        fillCircle(cr.get(), 8, 8, 5, P().markBg);
    } else {
        fillCircle(cr.get(), 8, 8, 4.5, P().panelEdge.withAlpha(0.55));
    }
    return img;
}

Image loadingBackground() {
    Image img(layout::kScreenW, layout::kScreenH);
    CairoPtr cr = img.context();
    nightSky(cr.get(), layout::kScreenW, layout::kScreenH, 11);
    drawBody(cr.get(), 820, 600, 70, "earth", M_PI * 0.85, 5);
    drawBody(cr.get(), 905, 540, 16, "moon", M_PI * 0.85, 6);
    drawShip(cr.get(), 230, 560, 110, 0.5, true);
    // The bar's groove: the bar picture sits at (161, 444) from the bottom, 702 x 22.
    fillRounded(cr.get(), 155, 768 - 444 - 22 - 6, 714, 34, 17, P().panelShade);
    // 768 - 444 - 22 turns the distance from the bottom into the bar's top, 302. This panel runs
    // 157..867 by 298..328, which leaves 4 px round the bar at 161..863 by 302..324; the shade
    // behind adds 2 more.
    fillRounded(cr.get(), 157, 768 - 444 - 22 - 4, 710, 30, 15, P().panel);
    strokeRounded(cr.get(), 157, 768 - 444 - 22 - 4, 710, 30, 15, P().panelEdge, 2);
    return img;
}

Image logo() {
    Image img(420, 220);
    CairoPtr cr = img.context();
    glow(cr.get(), 210, 96, 110, P().nebulaA.withAlpha(0.5));
    sparkle(cr.get(), 118, 70, 30, P().title);
    sparkle(cr.get(), 300, 46, 14, P().star);
    TextStyle st{60, true, P().textOnDark, Align::Center, 1.1};
    // Set in English and without a log, so one logo serves every edition.
    drawText(cr.get(), Lang::English, "Morvane", st, 0, 86, 420);
    TextStyle sub{22, false, P().textSoft, Align::Center, 1.1};
    drawText(cr.get(), Lang::English, "picture books for curious minds", sub, 0, 168, 420);
    return img;
}

Image coverTitle(Lang lang, TextLog* log) {
    Image img(640, 230);
    CairoPtr cr = img.context();
    glow(cr.get(), 320, 110, 260, P().nebulaA.withAlpha(0.45));
    std::string title = content().str(lang, "cover_title");
    std::string sub = content().str(lang, "cover_subtitle");
    TextStyle big{lang == Lang::Japanese ? 76.0 : 88.0, true, P().title, Align::Center, 1.05};
    // Saturn sits just after the title's last letter and the sparkle just before its first, both
    // clear of the letters in every edition: the title moves left where Saturn would leave the picture.
    constexpr double kWidth = 640, kSaturnRadius = 34, kGap = 12;
    const double saturnReach = bodyReach("saturn").x * kSaturnRadius;
    const double titleWidth = measureText(lang, title, big).width;
    // For a reach of 70, a title 300 wide puts Saturn at 320 + 150 + 12 + 70 = 552 and stays
    // centred on 320. One 400 wide asks for 602, is held at 640 - 70 - 2 = 568, and the title's
    // centre moves to 568 - 70 - 12 - 200 = 286.
    const double saturnX =
        std::min(std::max(540.0, kWidth / 2 + titleWidth / 2 + kGap + saturnReach), kWidth - saturnReach - 2);
    const double titleCentre = std::min(kWidth / 2, saturnX - saturnReach - kGap - titleWidth / 2);
    drawBody(cr.get(), saturnX, 70, kSaturnRadius, "saturn", M_PI * 0.8, 3);
    // With the 400 px title the sparkle moves to 286 - 200 - 24 = 62; with the 300 px one it stays
    // at 84.
    sparkle(cr.get(), std::min(84.0, titleCentre - titleWidth / 2 - 24), 52, 20, P().title);
    TextStyle shadow = big;
    shadow.color = {0.02, 0.02, 0.1, 0.6};
    // drawText centres in a box of the full width, so moving the centre means moving the box: a
    // centre of 286 gives -34.
    const double titleX = titleCentre - kWidth / 2;
    // The shadow goes first, to lie under the letters, and without the log, so the title is passed
    // to it only once.
    drawText(cr.get(), lang, title, shadow, titleX + 4, 34, kWidth);
    drawText(cr.get(), lang, title, big, titleX, 30, kWidth, log);
    TextStyle small{30, true, P().textOnDark, Align::Center, 1.1};
    drawText(cr.get(), lang, sub, small, 0, 160, 640, log);
    return img;
}

Image popupBox() {
    Image img(490, 300);
    CairoPtr cr = img.context();
    drawPanel(cr.get(), 0, 0, 490, 300, 26);
    sparkle(cr.get(), 40, 36, 14, P().title);
    sparkle(cr.get(), 452, 260, 10, P().star);
    return img;
}

// Both states keep the same outline; pressing changes only the fill and the check's colour. The
// check is centred on the 54 px body, above the 4 px of shade.
Image okButton(bool pressed) {
    Image img(150, 58);
    CairoPtr cr = img.context();
    Color fill = pressed ? P().buttonOn : P().button;
    fillRounded(cr.get(), 0, 4, 150, 54, 26, P().panelShade);
    fillRoundedGradient(cr.get(), 0, 0, 150, 54, 26, fill.lighter(0.15), fill.darker(0.15));
    strokeRounded(cr.get(), 1.5, 1.5, 147, 51, 25, P().panelEdge, 3);
    iconCheck(cr.get(), 75, 27, 40, pressed ? P().text : P().textOnDark);
    return img;
}

// Info box: a tab on the left for the button, the book's notes, and room for the three links.
Image infoBox(const PaintContext& ctx) {
    // Full screen height; the info button sits on the tab, 440 above the bottom.
    const int h = layout::kScreenH;
    Image img(940, h);
    CairoPtr cr = img.context();
    // Opaque, so that the cover's title does not show through behind the words.
    fillRounded(cr.get(), 0, 0, 940, h - 2, 30, P().panel.withAlpha(1));
    // The panel goes over the opaque fill; the other way round the fill would hide its edge lines.
    drawPanel(cr.get(), 0, 0, 940, h, 30);
    fillRounded(cr.get(), 12, h - 440 - 50, 74, 100, 20, P().panelInner);
    drawBot1(cr.get(), 690, 500, 150, {true, false, true});
    drawBot2(cr.get(), 820, 500, 150, {true, true, false});
    drawTitle(cr.get(), ctx.lang, content().str(ctx.lang, "info_box", "title"), 130, 48, 34, ctx.log,
              P().title);
    TextStyle body{24, false, P().textOnDark, Align::Left, 1.4};
    drawText(cr.get(), ctx.lang, content().str(ctx.lang, "info_box", "text"), body, 130, 110, 740, ctx.log);
    // Labels above the link buttons, which hang from 179 above the bottom.
    TextStyle label{22, true, P().textSoft, Align::Center, 1.2};
    const double xs[] = {245, 453, 662};
    const char* keys[] = {"contact", "more", "social"};
    // Each label box is 200 wide from x - 20, so its middle is x + 80, which is half the width of
    // a linkButton picture further on: 325, 533 and 742. keys and xs run in step.
    for (int i = 0; i < 3; ++i)
        drawText(cr.get(), ctx.lang, content().str(ctx.lang, "info_box", keys[i]), label, xs[i] - 20,
                 h - 179 - 42, 200, ctx.log);
    return img;
}

// 0 gives iconMail, 1 iconApps and anything else iconHeart. The icon's colour changes along with
// the fill.
Image linkButton(int which, bool pressed) {
    Image img(160, 120);
    CairoPtr cr = img.context();
    Color fill = pressed ? P().buttonOn : P().button;
    fillRounded(cr.get(), 0, 4, 160, 116, 24, P().panelShade);
    fillRoundedGradient(cr.get(), 0, 0, 160, 114, 24, fill.lighter(0.15), fill.darker(0.15));
    strokeRounded(cr.get(), 1.5, 1.5, 157, 111, 23, P().panelEdge, 3);
    Color ic = pressed ? P().text : P().textOnDark;
    if (which == 0)
        iconMail(cr.get(), 80, 57, 80, ic);
    else if (which == 1)
        iconApps(cr.get(), 80, 57, 72, ic);
    else
        iconHeart(cr.get(), 80, 60, 80, ic);
    return img;
}

Image settingsBox(Lang lang, TextLog* log) {
    // Full screen height; the settings button sits on the tab, 330 above the bottom.
    const int h = layout::kScreenH;
    Image img(484, h);
    CairoPtr cr = img.context();
    fillRounded(cr.get(), 0, 0, 484, h - 2, 30, P().panel.withAlpha(1));  // opaque behind the words
    drawPanel(cr.get(), 0, 0, 484, h, 30);
    fillRounded(cr.get(), 12, h - 330 - 50, 74, 100, 20, P().panelInner);
    drawTitle(cr.get(), lang, content().str(lang, "setting_box", "title"), 110, 40, 32, log, P().title);
    // Row labels to the left of the option buttons (their centres at 640, 532, 426, 320 and 214
    // from the bottom).
    const char* keys[] = {"language", "tutorial", "music", "effects", "readToMe"};
    // Heights are measured up from the bottom, so each is subtracted from h. The order must match
    // keys.
    const double rows[] = {640, 532, 426, 320, 214};
    TextStyle st{22, true, P().textOnDark, Align::Left, 1.15};
    for (int i = 0; i < 5; ++i) {
        std::string text = content().str(lang, "setting_box", keys[i]);
        // The label is first fitted to 200 by 60, then measured at the same width to find its
        // height, so one line or several sit centred on the row: a 40 px block on row 532 starts
        // at h - 552.
        TextStyle fitted = fitText(lang, text, st, 200, 60, 20);
        TextBlock b = measureText(lang, text, fitted, 200);
        drawText(cr.get(), lang, text, fitted, 110, h - rows[i] - b.height / 2, 200, log);
    }
    // The note wraps at 340 from x 110, ending 34 px before the right edge, and starts below the
    // last row at 214.
    drawText(cr.get(), lang, content().str(lang, "setting_box", "note"),
             {20, false, P().textSoft, Align::Left, 1.3}, 110, h - 160, 340, log);
    return img;
}

Image toggle(bool on, bool music) {
    Image img(128, 50);
    CairoPtr cr = img.context();
    Color track = on ? P().buttonOn : P().panelInner.darker(0.2);
    fillRounded(cr.get(), 0, 3, 128, 47, 23, P().panelShade);
    fillRounded(cr.get(), 0, 0, 128, 46, 23, track);
    strokeRounded(cr.get(), 1.5, 1.5, 125, 43, 21.5, P().panelEdge, 2.5);
    // The knob's two places mirror each other, 23 px from the right end or from the left. The word
    // keeps to the side left free: on, the knob covers 87..123 and the word's box 8..82; off, they
    // take 5..41 and 46..120.
    double kx = on ? 105 : 23;
    fillCircle(cr.get(), kx, 23, 18, P().bubble);
    if (music) iconNote(cr.get(), kx, 23, 26, on ? P().markLine : P().panelInner);
    TextStyle st{20, true, on ? P().text : P().textSoft, Align::Center, 1.1};
    drawText(cr.get(), Lang::English, on ? "ON" : "OFF", st, on ? 8 : 46, 10, 74);
    return img;
}

// The name is set in the language passed in, not the edition's, so the picture is the same in each
// edition; no log is given.
Image langButton(Lang lang, const std::string& text, bool on) {
    return buttonImage(lang, text, 74, 46, on, nullptr, 20);
}

Image guideButton(const PaintContext& ctx, bool checked) {
    // English gets a wider button. The label's box starts at 56, past the check box, and ends 12
    // px before the right edge, which leaves 252 px for English and 194 for the others.
    int w = ctx.lang == Lang::English ? 320 : 262;
    Image img(w, 60);
    CairoPtr cr = img.context();
    fillRounded(cr.get(), 0, 3, w, 57, 26, P().panelShade);
    fillRoundedGradient(cr.get(), 0, 0, w, 56, 26, P().button.lighter(0.1), P().button.darker(0.15));
    strokeRounded(cr.get(), 1.5, 1.5, w - 3, 53, 25, P().panelEdge, 2.5);
    fillRounded(cr.get(), 14, 12, 32, 32, 8, P().bubble);
    if (checked) iconCheck(cr.get(), 30, 28, 30, P().markLine);
    TextStyle st{22, true, P().textOnDark, Align::Left, 1.1};
    drawTextInBox(cr.get(), ctx.lang, content().str(ctx.lang, "guidebutton"), st, 56, 0, w - 68, 56, 20,
                  ctx.log);
    return img;
}

// Both robots and all poses use the same picture size and position, so one pose can replace
// another without a jump. Any number but 1 draws the second robot.
Image character(int which, RobotPose pose) {
    Image img(200, 250);
    CairoPtr cr = img.context();
    if (which == 1)
        drawBot1(cr.get(), 100, 244, 214, pose);
    else
        drawBot2(cr.get(), 100, 244, 214, pose);
    return img;
}

Image shipPicture(bool flame) {
    // The flame gets 60 px more below, while the ship stays at (65, 95). Pictures lined up by
    // their top edge keep the ship in place; lined up by their middle they would shift it by 30.
    Image img(130, flame ? 250 : 190);
    CairoPtr cr = img.context();
    drawShip(cr.get(), 65, 95, 170, 0, flame);
    return img;
}

}  // namespace

// Ties each asset name to the function that paints it. Painters of names with braces read the
// language from the context; the others ignore it and give the same picture for each edition.
void registerFrame(Registry& r) {
    // info and set are built from cover, so cover has to come before them in the declaration.
    const std::string load = "Images/LoadImage/", cover = "Images/CoverImages/", info = cover + "Info/",
                      set = cover + "Settings/", common = "Images/Scenes/CommonImages/";
    r.add(load + "MorvaneLogo.png", [](const PaintContext&) { return logo(); });
    r.add(load + "lod_bg.png", [](const PaintContext&) { return loadingBackground(); });
    r.add(load + "lod_bar1.png", [](const PaintContext&) { return sliderPart(702, 22, true); });
    r.add(load + "popup_box.png", [](const PaintContext&) { return popupBox(); });
    r.add(load + "popup_btn_normal.png", [](const PaintContext&) { return okButton(false); });
    r.add(load + "popup_btn_select.png", [](const PaintContext&) { return okButton(true); });

    r.add(cover + "main_title{E}.png", [](const PaintContext& c) { return coverTitle(c.lang, c.log); });
    r.add(cover + "home_index.png", [](const PaintContext&) {
        Image img(168, 64);
        CairoPtr cr = img.context();
        fillRounded(cr.get(), 0, 4, 168, 60, 28, palette().panelShade);
        fillRoundedGradient(cr.get(), 0, 0, 168, 58, 28, palette().accent.lighter(0.2),
                            palette().accent.darker(0.2));
        strokeRounded(cr.get(), 1.5, 1.5, 165, 55, 27, palette().panelEdge, 3);
        iconMap(cr.get(), 84, 29, 52, palette().textOnDark);
        sparkle(cr.get(), 140, 16, 9, palette().title);
        return img;
    });

    r.add(info + "info_box{L}.png", infoBox);
    r.add(info + "info_btn.png", [](const PaintContext&) {
        return roundButton(76, [](cairo_t* cr, double x, double y, double s) {
            iconInfo(cr, x, y, s, palette().textOnDark);
        });
    });
    for (int i = 0; i < 3; ++i) {
        // The lambdas copy i, so each keeps its own number after the loop has gone on.
        r.add(info + "info_2_" + std::to_string(i) + ".png",
              [i](const PaintContext&) { return linkButton(i, false); });
        r.add(info + "info_2_" + std::to_string(i) + "_2.png",
              [i](const PaintContext&) { return linkButton(i, true); });
    }
    r.add(set + "setting_box{E:_Kr,_Kr_eng,_jp}.png",
          [](const PaintContext& c) { return settingsBox(c.lang, c.log); });
    r.add(set + "setting_btn.png", [](const PaintContext&) {
        return roundButton(76, [](cairo_t* cr, double x, double y, double s) {
            iconGear(cr, x, y, s, palette().textOnDark);
        });
    });
    // One pass for each state: the same flag picks the name's ending and the look, so the two
    // cannot differ.
    for (bool on : {false, true}) {
        std::string tail = on ? "_on.png" : ".png";
        r.add(set + "setting_btn_language_jp" + tail,
              [on](const PaintContext&) { return langButton(Lang::Japanese, "日本語", on); });
        r.add(set + "setting_btn_language_kr" + tail,
              [on](const PaintContext&) { return langButton(Lang::Korean, "한국어", on); });
        r.add(set + "setting_btn_language_eng" + tail,
              [on](const PaintContext&) { return langButton(Lang::English, "ENG", on); });
    }
    // The first flag turns the switch on, the second puts the music note on its knob.
    r.add(set + "setting_btn_on.png", [](const PaintContext&) { return toggle(true, false); });
    r.add(set + "setting_btn_off.png", [](const PaintContext&) { return toggle(false, false); });
    r.add(set + "setting_btn_bgm_on.png", [](const PaintContext&) { return toggle(true, true); });
    r.add(set + "setting_btn_bgm_off.png", [](const PaintContext&) { return toggle(false, true); });

    // Both arrows and the index button are added under two names each, drawn by the same call so
    // that the copies match.
    r.add("Images/common_Btn_L.png", [](const PaintContext&) { return navArrow(false); });
    r.add(common + "common_Btn_R.png", [](const PaintContext&) { return navArrow(true); });
    r.add(common + "common_Index_Button.png", [](const PaintContext&) { return indexButton(); });
    r.add("common_Btn_L.png", [](const PaintContext&) { return navArrow(false); });
    r.add("common_Btn_R.png", [](const PaintContext&) { return navArrow(true); });
    r.add("common_Index_Button.png", [](const PaintContext&) { return indexButton(); });
    r.add(common + "common_HB.png",
          [](const PaintContext&) { return panelImage(layout::kHbW, layout::kHbH, 26); });
    r.add(common + "common_VB_short.png",
          [](const PaintContext&) { return panelImage(layout::kVbW, layout::kVbH); });
    // The sign-board pages slide this panel over their map: opaque, so the map never shows
    // through the cards.
    r.add(common + "common_VB_long.png", [](const PaintContext&) {
        Image img(layout::kVbLongW, layout::kVbLongH);
        CairoPtr cr = img.context();
        const Palette& p = palette();
        // The height and the radius of 22 match drawPanel's own body and default radius, so no
        // opaque corner shows outside the card.
        fillRounded(cr.get(), 0, 0, layout::kVbLongW, layout::kVbLongH - 2, 22,
                    p.panel.mix(p.panelInner, 0.3).withAlpha(1));
        drawPanel(cr.get(), 0, 0, layout::kVbLongW, layout::kVbLongH);
        return img;
    });
    // The phase and tide pictures of pages 4 and 6 show through this frame's window.
    r.add(common + "VB_4_6short.png", [](const PaintContext&) {
        // The 325 by 332 window is cleared, not painted, so the picture it shows has to lie behind
        // this one.
        return framedHole(layout::kVbW, layout::kVbH, layout::kVbInset, layout::kVbInset, 325, 332);
    });
    r.add(common + "common_VB_long_close.png", [](const PaintContext&) {
        return roundButton(layout::kVbLongCloseSize, [](cairo_t* cr, double x, double y, double s) {
            iconCross(cr, x, y, s, palette().textOnDark);
        });
    });
    // 537 wide: with its right end at x 607 the track starts at x 70, under the first magnifier strip.
    r.add(common + "sliderTrack.png", [](const PaintContext&) { return sliderPart(537, 24, false); });
    r.add(common + "sliderProgress.png", [](const PaintContext&) { return sliderPart(537, 24, true); });
    r.add(common + "sliderThumb.png", [](const PaintContext&) { return sliderThumb(); });
    r.add(common + "point_normal.png", [](const PaintContext&) { return dot(false); });
    r.add(common + "point_select.png", [](const PaintContext&) { return dot(true); });

    r.add("Images/GuideImage/guidebutton{L}.png",
          [](const PaintContext& c) { return guideButton(c, false); });
    r.add("Images/GuideImage/guidebutton_chek{L}.png",
          [](const PaintContext& c) { return guideButton(c, true); });
}

void registerCharacters(Registry& r) {
    const std::string dir = "Images/Characters/";
    // An empty pose takes RobotPose's own defaults; the blink pictures set its flags to false and
    // the talk pictures to true.
    r.add(dir + "bot1.png", [](const PaintContext&) { return character(1, {}); });
    r.add(dir + "bot1_blink.png", [](const PaintContext&) { return character(1, {false, false, false}); });
    r.add(dir + "bot1_talk.png", [](const PaintContext&) { return character(1, {true, true, true}); });
    r.add(dir + "bot2.png", [](const PaintContext&) { return character(2, {}); });
    r.add(dir + "bot2_blink.png", [](const PaintContext&) { return character(2, {false, false, false}); });
    r.add(dir + "bot2_talk.png", [](const PaintContext&) { return character(2, {true, true, true}); });
    r.add(dir + "ship.png", [](const PaintContext&) { return shipPicture(false); });
    r.add(dir + "ship_flame.png", [](const PaintContext&) { return shipPicture(true); });
}

}  // namespace assets
