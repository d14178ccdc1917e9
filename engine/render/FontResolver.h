// FontResolver: finds the installed font file for a system font name through fontconfig, falling
// back to a font that covers every character of the text when the named one does not (Noto CJK for
// Korean and Japanese). Names of monospace fonts that are not installed ("Consolas", ...) resolve
// to the nearest installed monospace font. Results are cached.
#pragma once

#include <optional>
#include <string>

namespace engine {

struct FontFace {
    std::string file;
    int index = 0;  // face index inside a collection (.ttc)
    std::string family;
    bool coversText = true;  // false when no installed font has every character
};

/// The font to draw `utf8Text` with; nothing when fontconfig finds no font at all.
std::optional<FontFace> resolveSystemFont(const std::string& fontName, const std::string& utf8Text);

/// The code points of UTF-8 text; malformed bytes become U+FFFD.
std::u32string decodeUtf8(const std::string& text);

}  // namespace engine
