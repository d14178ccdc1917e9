#include "engine/timeline/CborShape.h"

#include <vector>

namespace engine::timeline {
namespace {
constexpr int kMajorUnsigned = 0, kMajorNegative = 1, kMajorBytes = 2, kMajorText = 3, kMajorArray = 4,
              kMajorMap = 5, kMajorTag = 6;
constexpr uint8_t kIndefinite = 31;

std::string at(size_t offset, const std::string& what) {
    return what + " at byte " + std::to_string(offset);
}
}  // namespace

std::string checkCborShape(const uint8_t* data, size_t size, const CborLimits& limits) {
    // Items still expected by each open container, innermost last, below them the one top-level
    // item: the stack holds one entry more than there are containers open.
    std::vector<uint64_t> pending{1};
    size_t pos = 0, items = 0;
    while (!pending.empty()) {
        if (pending.back() == 0) {
            pending.pop_back();
            continue;
        }
        --pending.back();
        const size_t start = pos;
        if (pos >= size) return at(start, "truncated: an item is missing");
        if (++items > limits.maxItems) return at(start, "too many items");
        const uint8_t initial = data[pos++];
        const int major = initial >> 5;
        const uint8_t info = initial & 0x1f;
        if (info == kIndefinite) return at(start, "an indefinite-length item or a break");
        if (info >= 28) return at(start, "a reserved encoding");
        uint64_t argument = info;
        if (info >= 24) {
            const size_t width = size_t{1} << (info - 24);
            if (size - pos < width) return at(start, "truncated: an item's argument is cut short");
            argument = 0;
            for (size_t i = 0; i < width; ++i) argument = (argument << 8) | data[pos++];
        }
        switch (major) {
            case kMajorUnsigned:
            case kMajorNegative:
                break;
            case kMajorBytes:
            case kMajorText:
                if (argument > limits.maxStringSize) return at(start, "a string longer than the limit");
                if (argument > size - pos) return at(start, "truncated: a string is cut short");
                pos += static_cast<size_t>(argument);
                break;
            case kMajorArray:
            case kMajorMap: {
                // Every item takes at least one byte, so a count beyond the bytes left is a lie.
                if (argument > size - pos || (major == kMajorMap && argument > (size - pos) / 2))
                    return at(start, "truncated: a container holds more items than there are bytes");
                if (static_cast<int>(pending.size()) > limits.maxDepth) return at(start, "nested too deeply");
                pending.push_back(major == kMajorMap ? 2 * argument : argument);
                break;
            }
            case kMajorTag:
                return at(start, "a tag");
            default:  // simple values and floats; their argument bytes are all they hold
                break;
        }
    }
    if (pos != size) return at(pos, "bytes after the item");
    return "";
}

}  // namespace engine::timeline
