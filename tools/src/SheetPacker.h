// SheetPacker: places a sheet's frames on one atlas picture.
#pragma once
#include <string>
#include <vector>

namespace assets {

struct PackRect {
    std::string name;
    int w = 0, h = 0;
    int x = 0, y = 0;  // filled by pack()
};

struct PackResult {
    int width = 0, height = 0;
    std::vector<PackRect> rects;  // in the order given
};

// Shelf packing, tallest first, with `padding` pixels around every frame; the atlas width is the
// smallest power of two from 256 to 4096 that keeps the atlas no taller than it is wide.
PackResult pack(std::vector<PackRect> rects, int padding = 2);

}  // namespace assets
