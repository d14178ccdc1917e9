/*
 * Tries one small parser per format on the leading bytes of a file and returns the first size
 * found. Each parser checks the signature and the available length before it reads a field, and
 * returns nothing when either fails. Sizes are passed on as stated, zero or huge included, so
 * limits are the caller's task.
 */
#include "engine/render/ImageHeader.h"

#include <cstring>

namespace engine {
namespace {

uint32_t bigEndian32(const uint8_t* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}
uint32_t bigEndian16(const uint8_t* p) {
    return (uint32_t(p[0]) << 8) | uint32_t(p[1]);
}
uint32_t littleEndian16(const uint8_t* p) {
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8);
}
uint32_t littleEndian32(const uint8_t* p) {
    return littleEndian16(p) | (littleEndian16(p + 2) << 16);
}

std::optional<ImageDimensions> png(const uint8_t* data, size_t size) {
    // Signature, then the IHDR chunk: length, type, width, height.
    static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // 24 bytes are the 8 of the signature plus four for each of length, type, width and height.
    if (size < 24 || std::memcmp(data, kSignature, 8) != 0 || std::memcmp(data + 12, "IHDR", 4) != 0)
        return std::nullopt;
    return ImageDimensions{bigEndian32(data + 16), bigEndian32(data + 20)};
}

std::optional<ImageDimensions> jpeg(const uint8_t* data, size_t size) {
    if (size < 4 || data[0] != 0xff || data[1] != 0xd8) return std::nullopt;
    // Segments after the start marker until a start-of-frame marker, which holds the size.
    size_t at = 2;
    while (at + 4 <= size) {
        if (data[at] != 0xff) return std::nullopt;
        const uint8_t marker = data[at + 1];
        if (marker == 0xff) {  // fill byte
            ++at;
            continue;
        }
        if (marker == 0xd8 || marker == 0x01 || (marker >= 0xd0 && marker <= 0xd7)) {  // no length
            at += 2;
            continue;
        }
        // The length counts its own two bytes but not the marker, so below 2 is malformed, and the
        // step to the next segment is 2 + length: from offset 2, a length of 16 leads to 20.
        const size_t length = bigEndian16(data + at + 2);
        if (length < 2) return std::nullopt;
        // C4, C8 and CC lie within the start-of-frame range but mark other segments, so they are
        // skipped by length.
        const bool startOfFrame =
            marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
        if (startOfFrame) {
            // The width's last byte is at offset 8 from the marker, beyond what the loop condition
            // guarantees.
            if (at + 9 > size) return std::nullopt;
            // The frame stores height before width, hence the swapped offsets.
            return ImageDimensions{bigEndian16(data + at + 7), bigEndian16(data + at + 5)};
        }
        if (marker == 0xd9 || marker == 0xda) return std::nullopt;  // end of image or scan, no frame seen
        at += 2 + length;
    }
    return std::nullopt;
}

std::optional<ImageDimensions> gif(const uint8_t* data, size_t size) {
    if (size < 10 || (std::memcmp(data, "GIF87a", 6) != 0 && std::memcmp(data, "GIF89a", 6) != 0))
        return std::nullopt;
    return ImageDimensions{littleEndian16(data + 6), littleEndian16(data + 8)};
}

std::optional<ImageDimensions> bmp(const uint8_t* data, size_t size) {
    if (size < 26 || data[0] != 'B' || data[1] != 'M') return std::nullopt;
    const uint32_t headerSize = littleEndian32(data + 14);
    // The 12-byte header holds 16-bit sizes; the others are read as 32-bit.
    if (headerSize == 12) return ImageDimensions{littleEndian16(data + 18), littleEndian16(data + 20)};
    // Rows stored from the top have a negative height.
    const int32_t height = static_cast<int32_t>(littleEndian32(data + 22));
    // Negating as unsigned avoids signed overflow for the lowest value: -2147483648 becomes
    // 2147483648 rows.
    const uint32_t rows = height < 0 ? 0u - static_cast<uint32_t>(height) : static_cast<uint32_t>(height);
    return ImageDimensions{littleEndian32(data + 18), rows};
}

}  // namespace

std::optional<ImageDimensions> readImageDimensions(const uint8_t* data, size_t size) {
    if (!data) return std::nullopt;
    for (auto reader : {png, jpeg, gif, bmp})
        if (auto dimensions = reader(data, size)) return dimensions;
    return std::nullopt;
}

}  // namespace engine
