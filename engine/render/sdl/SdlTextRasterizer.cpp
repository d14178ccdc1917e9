// Text pictures through SDL2_ttf. Opened fonts are kept for the life of the program.
#include <SDL.h>
#include <SDL_ttf.h>

#include <map>
#include <mutex>
#include <tuple>

#include "engine/core/Log.h"
#include "engine/render/TextRasterizer.h"

namespace engine {
namespace {

// Guards the font map and the fonts in it. rasterizeText holds it for its whole drawing work,
// because an SDL_ttf font changes its own glyph cache while it renders.
std::mutex fontMutex;
// Never destroyed: open fonts stay valid (and reachable) until the program ends.
auto& openFonts = *new std::map<std::tuple<std::string, int, int>, TTF_Font*>();

// The caller must hold fontMutex, since the map is read and written here without locking. The
// returned font belongs to the map, so a caller must not close it.
TTF_Font* openFont(const FontFace& face, int pointSize) {
    // Runs once: if SDL_ttf fails to start, later calls don't try again and get null.
    static bool ready = TTF_WasInit() > 0 || TTF_Init() == 0;
    if (!ready) {
        logWarning("cannot start SDL_ttf: %s", TTF_GetError());
        return nullptr;
    }
    auto key = std::make_tuple(face.file, face.index, pointSize);
    auto it = openFonts.find(key);
    if (it != openFonts.end()) return it->second;
    TTF_Font* font = TTF_OpenFontIndex(face.file.c_str(), pointSize, face.index);
    if (!font) logWarning("cannot open font %s (face %d): %s", face.file.c_str(), face.index, TTF_GetError());
    openFonts[key] = font;  // a failure is remembered too, so it is logged once
    return font;
}

}  // namespace

// Works in two passes: the first renders each line to its own surface and finds the widest, the
// second copies them into one image of that width. The result is an empty image when the size is
// not positive, the font did not open or no line produced pixels.
Image rasterizeText(const std::vector<std::string>& lines, const FontFace& face, int pointSize,
                    TextHAlignment alignment) {
    if (pointSize <= 0) return {};
    std::lock_guard lock(fontMutex);
    TTF_Font* font = openFont(face, pointSize);
    if (!font) return {};

    std::vector<SDL_Surface*> rendered;
    int width = 0;
    for (const std::string& line : lines) {
        SDL_Surface* s = nullptr;
        if (!line.empty()) {
            SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, line.c_str(), SDL_Color{255, 255, 255, 255});
            if (glyphs) {
                // RGBA32 fixes the byte order in memory on either endianness, so the copy below
                // can take alpha from byte 3.
                s = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_RGBA32, 0);
                SDL_FreeSurface(glyphs);
            }
        }
        if (s) width = std::max(width, s->w);
        // Null is stored for an empty or failed line too, so the index stays the line number and a
        // blank line keeps its space.
        rendered.push_back(s);
    }
    int lineSkip = TTF_FontLineSkip(font);
    // The last line adds the font's height, not a full skip: three lines with skip 20 and height
    // 18 give 2 * 20 + 18 = 58.
    int height = lines.empty() ? 0 : lineSkip * static_cast<int>(lines.size() - 1) + TTF_FontHeight(font);
    Image image;
    if (width > 0 && height > 0) {
        image = Image(width, height);
        for (size_t i = 0; i < rendered.size(); ++i) {
            SDL_Surface* s = rendered[i];
            if (!s) continue;
            // In a 100 pixel wide image a 61 pixel line starts at 39 when right-aligned and at 19
            // when centred.
            int x0 = alignment == TextHAlignment::Left    ? 0
                     : alignment == TextHAlignment::Right ? width - s->w
                                                          : (width - s->w) / 2;
            int y0 = static_cast<int>(i) * lineSkip;
            SDL_LockSurface(s);
            // Rows are clipped at the image's bottom; columns need no check because the width is
            // that of the widest line.
            for (int y = 0; y < s->h && y0 + y < height; ++y) {
                const uint8_t* src = static_cast<const uint8_t*>(s->pixels) + y * s->pitch;
                for (int x = 0; x < s->w; ++x) {
                    uint8_t* d = image.at(x0 + x, y0 + y);
                    d[0] = d[1] = d[2] = 255;
                    d[3] = src[x * 4 + 3];
                }
            }
            SDL_UnlockSurface(s);
        }
    }
    for (SDL_Surface* s : rendered)
        if (s) SDL_FreeSurface(s);
    return image;
}

}  // namespace engine
