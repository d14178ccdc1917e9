/*
 * Turns the bytes of a timeline file into a Document, or into nothing plus a reason.
 * readTimelineFile loads the file with a cap on its size and hands the bytes to
 * decodeTimelineFile, which works from the cheapest check to the dearest: header fields, exact
 * length, checksum, CBOR shape, decoding, and last the conversion by fromJson. Each step relies on
 * the ones before it, so the order matters. The header offsets must stay in step with
 * encodeTimelineFile.
 */
#include "engine/timeline/TimelineReader.h"

#include <fstream>
#include <vector>

#include "engine/timeline/CborShape.h"
#include "engine/timeline/TimelineFormat.h"

namespace engine::timeline {
namespace {
// Puts the lowest byte first whatever the host's byte order: the bytes 10 27 (hex) give 0x2710,
// which is 10000. Takes at most 4 bytes, and the caller must know they exist.
uint32_t getLE(const uint8_t* p, int bytes) {
    uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) v |= static_cast<uint32_t>(p[i]) << (8 * i);
    return v;
}

// Each node level takes a node object, its "children" list and the next node object; the document
// and the timeline's tracks, keys and values add a few more.
constexpr CborLimits kPayloadLimits{2 * kMaxDepth + 8, kMaxItems, kMaxTextSize};
}  // namespace

std::optional<Document> decodeTimelineFile(const uint8_t* data, size_t size, std::string& error) {
    error.clear();
    if (size < kHeaderSize) {
        error = "truncated: " + std::to_string(size) + " bytes, shorter than the header";
        return std::nullopt;
    }
    if (!std::equal(std::begin(kMagic), std::end(kMagic), data)) {
        error = "not a timeline file (bad magic)";
        return std::nullopt;
    }
    uint32_t version = getLE(data + 4, 2);
    if (version == 0) {
        error = "corrupt: format version 0";
        return std::nullopt;
    }
    if (version > kFormatVersion) {
        error = "format version " + std::to_string(version) + " is newer than this reader (" +
                std::to_string(kFormatVersion) + ")";
        return std::nullopt;
    }
    uint32_t payloadSize = getLE(data + 8, 4);
    uint32_t crc = getLE(data + 12, 4);
    if (payloadSize > kMaxPayloadSize) {
        error = "the payload size " + std::to_string(payloadSize) + " is beyond the limit";
        return std::nullopt;
    }
    // The subtraction cannot wrap, because anything shorter than the header was turned away above.
    // Together with the next check it makes the payload end exactly where the data ends.
    if (size - kHeaderSize < payloadSize) {
        error = "truncated: " + std::to_string(size - kHeaderSize) + " of " + std::to_string(payloadSize) +
                " payload bytes";
        return std::nullopt;
    }
    if (size - kHeaderSize > payloadSize) {
        error = "corrupt: " + std::to_string(size - kHeaderSize - payloadSize) + " bytes after the payload";
        return std::nullopt;
    }
    const uint8_t* payload = data + kHeaderSize;
    if (crc32Of(payload, payloadSize) != crc) {
        error = "corrupt: the payload checksum does not match";
        return std::nullopt;
    }

    // Runs before from_cbor so that nesting, item counts and text sizes are bounded before the
    // decoder builds a tree from them.
    std::string shape = checkCborShape(payload, payloadSize, kPayloadLimits);
    if (!shape.empty()) {
        error = "corrupt: the payload is not CBOR a timeline can hold (" + shape + ")";
        return std::nullopt;
    }
    // The last two arguments demand that the whole payload is consumed and turn exceptions off, so
    // a parse failure comes back as a discarded value.
    nlohmann::json json = nlohmann::json::from_cbor(payload, payload + payloadSize, true, false);
    if (json.is_discarded()) {
        error = "corrupt: the payload is not CBOR";
        return std::nullopt;
    }
    std::string why;
    auto document = fromJson(json, why);
    if (!document) {
        error = "corrupt: " + why;
        return std::nullopt;
    }
    return document;
}

std::optional<Document> readTimelineFile(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open the file";
        return std::nullopt;
    }
    std::vector<uint8_t> bytes;
    // Read at most one byte beyond the largest file the reader accepts.
    const size_t limit = kHeaderSize + kMaxPayloadSize + 1;
    char buffer[65536];
    while (in && bytes.size() < limit) {
        in.read(buffer, static_cast<std::streamsize>(std::min(sizeof buffer, limit - bytes.size())));
        // The last read usually comes up short and puts the stream in a failed state, so the bytes
        // are taken by gcount before the loop tests the stream again.
        bytes.insert(bytes.end(), buffer, buffer + in.gcount());
    }
    // Reaching the limit means at least one byte too many; a file of exactly header plus largest
    // payload stays below it.
    if (bytes.size() >= limit) {
        error = "the file is larger than any timeline this reader accepts";
        return std::nullopt;
    }
    return decodeTimelineFile(bytes.data(), bytes.size(), error);
}

}  // namespace engine::timeline
