// Text pages of the text panel ("HB_..." pictures) and the captions under picture-panel pictures.
#include <algorithm>
#include <cmath>

#include "art/Common.h"
#include "art/Widgets.h"

namespace assets {

namespace {

const std::string kContent = "Images/Scenes/Content/";

bool startsWith(const std::string& s, const std::string& prefix) {
    return s.compare(0, prefix.size(), prefix) == 0;
}
bool endsWith(const std::string& s, const std::string& suffix) {
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// A text page: transparent, exactly the text window's width and at least its height, with the
// page's paragraphs in the book's body style. Its words fit the window, set smaller down to the
// book's smallest size if need be, except on the pages that scroll by design, whose marked words
// land on the page's rectangles further down and which show a cue that more text follows. The book
// reads its words aloud.
Image textPage(const PaintContext& ctx) {
    const std::string stem = stemOf(ctx.key);
    std::vector<std::string> paragraphs = content().lines(ctx.lang, stem);
    TextStyle style{layout::kBodySize, false, palette().textOnDark, Align::Left, layout::kBodySpacing};
    style.reserveRuby = true;
    const double width = layout::kHbPageW - 2 * layout::kHbMargin;
    const auto& heights = content().layout().at("pageHeights");
    const double height = heights.contains(stem) ? heights.at(stem).get<double>() : layout::kHbWindowH;
    bool scrolls = false;
    for (const auto& s : content().layout().value("scrollingPages", nlohmann::json::array()))
        if (s == stem) scrolls = true;
    std::vector<Pin> pins = pinsFor(stem, ctx.lang, height);
    ColumnFrame frame{layout::kHbMargin,
                      layout::kHbTextTop,
                      width,
                      layout::kHbPageW,
                      scrolls ? height : std::min<double>(height, layout::kHbWindowH),
                      scrolls ? double(layout::kHbWindowH) : 0.0,
                      false};
    if (!scrolls) {
        if (ctx.lang == Lang::Japanese) style.size = layout::kBodySizeJapanese;
        // Set tighter until the words fit the window; the column reports the overflow if even
        // the smallest size is too large.
        while (style.size > layout::kMinTextSize &&
               frame.top + columnHeight(ctx.lang, paragraphs, style, width) > frame.limitH + 0.5)
            style.size -= 1;
    }
    Image img(layout::kHbPageW, static_cast<int>(height));
    CairoPtr cr = img.context();
    drawColumn(cr.get(), ctx.lang, paragraphs, style, frame, pins, ctx.log);
    if (ctx.log) ctx.log->markReadAloud();
    return img;
}

// The soft light laid over the word being read aloud (the book stretches it to the word's box):
// warm and translucent, so the word stays readable through it, fading out at its rounded edge.
Image wordHighlight() {
    const int w = 96, h = 48, feather = 8;
    Image img(w, h);
    CairoPtr cr = img.context();
    const Color warm{1.0, 0.86, 0.32, 1};
    // Layers of 9.5 % each, one pixel further in every time: 55 % in the middle.
    for (int i = 0; i < feather; ++i)
        fillRounded(cr.get(), i, i, w - 2.0 * i, h - 2.0 * i, h / 2.0 - i, warm.withAlpha(0.095));
    return img;
}

Image caption(const PaintContext& ctx) {
    const std::string stem = stemOf(ctx.key);
    // Pages 4 and 6 put their caption over the bottom of the phase and tide pictures.
    bool overlay = stem == "VB_4_txt" || stem == "VB_6_txt";
    int w = overlay ? 340 : layout::kVbPicW, h = overlay ? 62 : layout::kVbCaptionH;
    return captionImage(ctx.lang, content().str(ctx.lang, stem), w, h, ctx.log, 22);
}

}  // namespace

void registerTextPages(Registry& r) {
    r.add("Images/Scenes/CommonImages/word_highlight.png",
          [](const PaintContext&) { return wordHighlight(); });
    r.addFallback(
        [](const std::string& key) {
            return startsWith(key, kContent + "HB_") && endsWith(key, "{L}.png") &&
                   key.find("_pop") == std::string::npos;
        },
        textPage);
    r.addFallback(
        [](const std::string& key) {
            return startsWith(key, kContent + "VB_") && endsWith(key, "_txt{L}.png");
        },
        caption);
}

}  // namespace assets
