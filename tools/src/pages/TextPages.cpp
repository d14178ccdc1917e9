// Text pages of the text panel ("HB_..." pictures) and the captions under picture-panel pictures.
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

// A text page: transparent, exactly the text window's width, at least its height, with the
// page's paragraphs in the book's body style; marked words land on their pins.
Image textPage(const PaintContext& ctx) {
    const std::string stem = stemOf(ctx.key);
    std::vector<std::string> paragraphs = content().lines(ctx.lang, stem);
    TextStyle style{layout::kBodySize, false, palette().textOnDark, Align::Left, layout::kBodySpacing};
    const double width = layout::kHbPageW - 2 * layout::kHbMargin;
    const auto& heights = content().layout().at("pageHeights");
    double height;
    if (heights.contains(stem)) {
        height = heights.at(stem).get<double>();
    } else {
        height = std::max<double>(layout::kHbWindowH,
                                  std::ceil(columnHeight(ctx.lang, paragraphs, style, width) + 14));
    }
    std::vector<Pin> pins = pinsFor(stem, ctx.lang, height);
    Image img(layout::kHbPageW, static_cast<int>(height));
    CairoPtr cr = img.context();
    drawColumn(cr.get(), ctx.lang, paragraphs, style, layout::kHbMargin, 4, width, pins, ctx.log,
               layout::kHbPageW, height);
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
