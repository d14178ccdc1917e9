/*
 * Shows a text as one textured quad. Any real change of text, font, size, alignment or box goes
 * through rebuild(), which resolves a font, rasterizes all lines into one picture and uploads it
 * to the texture. draw() only places that picture inside the box and tints it, so moving or fading
 * a label costs no new rasterizing.
 */
#include "engine/render/Label.h"

#include <cmath>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/FontResolver.h"
#include "engine/render/TextRasterizer.h"

namespace engine {
namespace {
// Empty lines are kept: "a\n\nb" gives three lines, a trailing newline adds an empty one, and
// empty text gives a single empty line.
std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (true) {
        size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return lines;
}
}  // namespace

Label::Label() = default;

Label* Label::createWithSystemFont(const std::string& text, const std::string& fontName, float fontSize,
                                   const Size& dimensions, TextHAlignment hAlignment,
                                   TextVAlignment vAlignment) {
    return createAutoreleased<Label>(text, fontName, fontSize, dimensions, hAlignment, vAlignment);
}

bool Label::init(const std::string& text, const std::string& fontName, float fontSize, const Size& dimensions,
                 TextHAlignment hAlignment, TextVAlignment vAlignment) {
    if (!Node::init()) return false;
    setAnchorPoint({0.5f, 0.5f});
    text_ = text;
    fontName_ = fontName;
    fontSize_ = fontSize;
    dimensions_ = dimensions;
    hAlignment_ = hAlignment;
    vAlignment_ = vAlignment;
    // Set once all fields are filled, since rebuild() does nothing before that; the text is thus
    // rasterized once here.
    initialised_ = true;
    rebuild();
    return true;
}

void Label::setString(const std::string& text) {
    // Like the other setters, returns early on an unchanged value, because a rebuild rasterizes
    // the whole text.
    if (text == text_) return;
    text_ = text;
    rebuild();
}

void Label::setSystemFontName(const std::string& fontName) {
    if (fontName == fontName_) return;
    fontName_ = fontName;
    rebuild();
}

void Label::setSystemFontSize(float size) {
    if (size == fontSize_) return;
    fontSize_ = size;
    rebuild();
}

void Label::setHorizontalAlignment(TextHAlignment alignment) {
    setAlignment(alignment, vAlignment_);
}

void Label::setVerticalAlignment(TextVAlignment alignment) {
    setAlignment(hAlignment_, alignment);
}

void Label::setAlignment(TextHAlignment h, TextVAlignment v) {
    if (h == hAlignment_ && v == vAlignment_) return;
    hAlignment_ = h;
    vAlignment_ = v;
    rebuild();
}

void Label::setDimensions(float width, float height) {
    // Negative sizes are clamped before the comparison, so they count as 0, which means no box in
    // that direction.
    Size d(std::max(0.0f, width), std::max(0.0f, height));
    if (d == dimensions_) return;
    dimensions_ = d;
    rebuild();
}

void Label::rebuild() {
    if (!initialised_) return;
    Image picture;
    bool hasInk = false;
    // Text that is empty or only newlines needs no font lookup and leaves the picture empty;
    // spaces do count as ink.
    for (char c : text_) hasInk = hasInk || c != '\n';
    if (hasInk) {
        std::optional<FontFace> face = resolveSystemFont(fontName_, text_);
        if (face) {
            fontFile_ = face->file;
            coversText_ = face->coversText;
            picture = rasterizeText(splitLines(text_), *face, static_cast<int>(std::lround(fontSize_)),
                                    hAlignment_);
        }
    }
    // Read before the picture is moved into the texture. Without ink or a font it becomes 0 x 0.
    textSize_ = Size(static_cast<float>(picture.width), static_cast<float>(picture.height));
    if (picture.empty()) {
        texture_.reset();
    } else if (texture_) {
        // An existing texture object is reused with the new pixels; one is created only when there
        // is none.
        texture_->updateImage(std::move(picture));
    } else {
        texture_ = RefPtr<Texture>::adopt(new Texture());
        if (!texture_->init(std::move(picture), "")) texture_.reset();
    }
    // One positive side is enough for the box to set the content size, even if the other side is
    // 0.
    bool boxed = dimensions_.width > 0 || dimensions_.height > 0;
    setContentSize(boxed ? dimensions_ : textSize_);
}

void Label::draw(DrawList& list, const Affine& transform, uint8_t opacity, const Color3B& color) {
    if (!texture_ || opacity == 0 || textColor_.a == 0) return;
    const Size& box = getContentSize();
    float x = 0, y = 0;
    if (dimensions_.width > 0 || dimensions_.height > 0) {
        // Negative when the text is larger than the box; it then overhangs the side away from its
        // alignment, or both sides when centred.
        float spareX = box.width - textSize_.width, spareY = box.height - textSize_.height;
        x = hAlignment_ == TextHAlignment::Left    ? 0
            : hAlignment_ == TextHAlignment::Right ? spareX
                                                   : spareX / 2;
        // y points up, so the top alignment takes all the spare height and the bottom one takes
        // none.
        y = vAlignment_ == TextVAlignment::Top      ? spareY
            : vAlignment_ == TextVAlignment::Bottom ? 0
                                                    : spareY / 2;
        // Whole offsets keep the text's pixels from falling between design units: a width of 81 in
        // a box of 200 leaves 59.5 when centred, which becomes 60.
        x = std::round(x), y = std::round(y);
    }
    // Adding 127 rounds to the nearest value, and full stays full: 255 * 255 gives 255, 128 * 128
    // gives 64.
    auto mul = [](uint8_t a, uint8_t b) { return static_cast<uint8_t>((a * b + 127) / 255); };
    Color4B c{mul(color.r, textColor_.r), mul(color.g, textColor_.g), mul(color.b, textColor_.b),
              mul(opacity, textColor_.a)};
    float w = textSize_.width, h = textSize_.height;
    // The lower corners get v = 1 because the picture's rows start at the top while y points up.
    DrawVertex v[4] = {{transform.apply({x, y}), {0, 1}, c},
                       {transform.apply({x + w, y}), {1, 1}, c},
                       {transform.apply({x + w, y + h}), {1, 0}, c},
                       {transform.apply({x, y + h}), {0, 0}, c}};
    list.addQuad(texture_.get(), BlendMode::Alpha, v);
}

}  // namespace engine
