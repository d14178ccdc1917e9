// Label: a node that draws text in a system font (resolved through fontconfig, see FontResolver.h)
// at a size in points (one point a design pixel). Lines split at "\n" are aligned horizontally
// within the widest line; with dimensions set, the text block is aligned horizontally and
// vertically inside them, otherwise the content size is the text's own size. The picture is made
// again whenever the text, font, size or alignment changes; colour and opacity apply at drawing.
// The anchor is the centre by default.
#pragma once

#include <string>

#include "engine/core/Node.h"
#include "engine/core/RefPtr.h"
#include "engine/render/TextAlignment.h"
#include "engine/render/Texture.h"

namespace engine {

class Label : public Node {
  public:
    static Label* createWithSystemFont(const std::string& text, const std::string& fontName, float fontSize,
                                       const Size& dimensions = Size(0, 0),
                                       TextHAlignment hAlignment = TextHAlignment::Left,
                                       TextVAlignment vAlignment = TextVAlignment::Top);
    bool init(const std::string& text, const std::string& fontName, float fontSize, const Size& dimensions,
              TextHAlignment hAlignment, TextVAlignment vAlignment);

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setSystemFontName(const std::string& fontName);
    const std::string& getSystemFontName() const { return fontName_; }
    void setSystemFontSize(float size);
    float getSystemFontSize() const { return fontSize_; }
    void setHorizontalAlignment(TextHAlignment alignment);
    void setVerticalAlignment(TextVAlignment alignment);
    void setAlignment(TextHAlignment h, TextVAlignment v);
    TextHAlignment getHorizontalAlignment() const { return hAlignment_; }
    TextVAlignment getVerticalAlignment() const { return vAlignment_; }
    /// A box for the text (0 x 0: the text's own size).
    void setDimensions(float width, float height);
    const Size& getDimensions() const { return dimensions_; }
    /// The glyphs' colour (alpha included), multiplied by the node's displayed colour and opacity.
    void setTextColor(const Color4B& color) { textColor_ = color; }
    const Color4B& getTextColor() const { return textColor_; }

    /// The font file the text is drawn with, and whether it has every character (for dumps, tests).
    const std::string& getFontFile() const { return fontFile_; }
    bool fontCoversText() const { return coversText_; }
    /// The text's picture (null while there is nothing to draw).
    Texture* getTexture() const { return texture_.get(); }

    const char* kind() const override { return "Label"; }
    void draw(DrawList& list, const Affine& transform, uint8_t opacity, const Color3B& color) override;

    Label();

  private:
    void rebuild();

    std::string text_;
    std::string fontName_;
    float fontSize_ = 12;
    Size dimensions_;
    TextHAlignment hAlignment_ = TextHAlignment::Left;
    TextVAlignment vAlignment_ = TextVAlignment::Top;
    Color4B textColor_{255, 255, 255, 255};
    RefPtr<Texture> texture_;
    Size textSize_;
    std::string fontFile_;
    bool coversText_ = true;
    bool initialised_ = false;
};

}  // namespace engine
