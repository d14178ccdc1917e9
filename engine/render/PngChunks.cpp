/*
 * Recognises a PNG by its signature, then hops from chunk to chunk by the stated lengths, without
 * checking checksums, until IEND or the first chunk that does not fit.
 */
#include "engine/render/PngChunks.h"

#include <cstring>

namespace engine {
namespace {
constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr uint32_t kMaxChunkLength = 0x7fffffff;
constexpr size_t kChunkFrame = 12;  // length, type and checksum around the data
}  // namespace

bool isPng(const uint8_t* data, size_t size) {
    return data && size >= sizeof kSignature && std::memcmp(data, kSignature, sizeof kSignature) == 0;
}

bool pngChunksLieWhole(const uint8_t* data, size_t size) {
    if (!isPng(data, size)) return false;
    size_t at = sizeof kSignature;
    while (size - at >= kChunkFrame) {
        const uint32_t length = (uint32_t(data[at]) << 24) | (uint32_t(data[at + 1]) << 16) |
                                (uint32_t(data[at + 2]) << 8) | uint32_t(data[at + 3]);
        // Subtracting from what is left avoids overflow in at + length. With size 30 and at 8, 22
        // bytes remain, so the data may take at most 10.
        if (length > kMaxChunkLength || length > size - at - kChunkFrame) return false;
        const bool end = std::memcmp(data + at + 4, "IEND", 4) == 0;
        at += kChunkFrame + length;
        if (end) return true;
    }
    return false;
}

}  // namespace engine
