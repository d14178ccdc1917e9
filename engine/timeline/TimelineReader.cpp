#include "engine/timeline/TimelineReader.h"

#include <fstream>
#include <vector>

#include "engine/timeline/TimelineFormat.h"

namespace engine::timeline {
namespace {
uint32_t getLE(const uint8_t* p, int bytes) {
    uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) v |= static_cast<uint32_t>(p[i]) << (8 * i);
    return v;
}

// A first pass over the CBOR that only bounds nesting; the decoder itself recurses once per level.
class DepthCheck : public nlohmann::json_sax<nlohmann::json> {
  public:
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return enter(); }
    bool key(string_t&) override { return true; }
    bool end_object() override { return leave(); }
    bool start_array(std::size_t) override { return enter(); }
    bool end_array() override { return leave(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override {
        message = e.what();
        return false;
    }
    bool tooDeep = false;
    std::string message;

  private:
    bool enter() {
        // Each node level takes a node object, its "children" list and the next node object.
        if (++depth_ > 2 * kMaxDepth + 8) {
            tooDeep = true;
            return false;
        }
        return true;
    }
    bool leave() {
        --depth_;
        return true;
    }
    int depth_ = 0;
};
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

    DepthCheck check;
    bool wellFormed = nlohmann::json::sax_parse(payload, payload + payloadSize, &check,
                                                nlohmann::json::input_format_t::cbor, true);
    if (!wellFormed) {
        error = check.tooDeep ? std::string("corrupt: the payload is nested too deeply")
                              : "corrupt: the payload is not CBOR (" + check.message + ")";
        return std::nullopt;
    }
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
        bytes.insert(bytes.end(), buffer, buffer + in.gcount());
    }
    if (bytes.size() >= limit) {
        error = "the file is larger than any timeline this reader accepts";
        return std::nullopt;
    }
    return decodeTimelineFile(bytes.data(), bytes.size(), error);
}

}  // namespace engine::timeline
