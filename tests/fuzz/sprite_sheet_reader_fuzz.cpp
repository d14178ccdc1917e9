// The sprite-sheet reader on arbitrary bytes as a sheet's property list. A sheet it accepts has
// only frames of positive size that lie inside the atlas, and an atlas that is a bare file name.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "engine/render/SpriteSheetReader.h"
#include "tests/fuzz/ScratchFolder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = fuzz::ScratchFolder::instance().write("sheet.plist", data, size);
    std::string error;
    auto sheet = engine::readSpriteSheet(path, error);
    if (!sheet) return 0;
    const engine::Size atlas = sheet->atlasSize;
    if (atlas.width <= 0 || atlas.height <= 0 || sheet->textureFileName.empty() ||
        sheet->textureFileName.find('/') != std::string::npos)
        std::abort();
    for (const engine::SheetFrame& frame : sheet->frames) {
        const engine::Rect& r = frame.rect;
        const float coveredW = frame.rotated ? r.size.height : r.size.width;
        const float coveredH = frame.rotated ? r.size.width : r.size.height;
        if (frame.name.empty() || r.size.width <= 0 || r.size.height <= 0 || r.origin.x < 0 ||
            r.origin.y < 0 || r.origin.x + coveredW > atlas.width || r.origin.y + coveredH > atlas.height ||
            frame.sourceSize.width <= 0 || frame.sourceSize.height <= 0)
            std::abort();
    }
    return 0;
}
