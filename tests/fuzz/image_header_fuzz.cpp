// Picture files through the image loader's size limit: the header reader on arbitrary bytes, then
// the loader itself on the same bytes as a file. The header reader never reads past the bytes it
// is given (the sanitizer sees the fuzzer's exact buffer); a picture the loader accepts is within
// the limit and holds exactly its pixels; one it refuses for its size says so.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "engine/render/Image.h"
#include "engine/render/ImageHeader.h"
#include "tests/fuzz/ScratchFolder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto dimensions = engine::readImageDimensions(data, size);
    const bool tooLarge = dimensions && (dimensions->width > engine::Image::kMaxSide ||
                                         dimensions->height > engine::Image::kMaxSide);

    const std::string path = fuzz::ScratchFolder::instance().write("picture", data, size);
    std::string problem;
    auto image = engine::Image::load(path, &problem);
    if (image) {
        if (tooLarge || image->width <= 0 || image->height <= 0 ||
            image->width > static_cast<int>(engine::Image::kMaxSide) ||
            image->height > static_cast<int>(engine::Image::kMaxSide) ||
            image->pixels.size() != static_cast<size_t>(image->width) * image->height * 4)
            std::abort();
    } else if (tooLarge && problem.empty()) {
        std::abort();
    }
    return 0;
}
