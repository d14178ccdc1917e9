// The timeline reader on arbitrary bytes: once as they are (the header checks), and once with the
// header's payload size and checksum made to fit the bytes that follow, so that mutations of a
// real file's payload reach the CBOR shape check, the decoder and the field checks instead of
// stopping at the checksum. A document the reader accepts must be sound and must read back the
// same from its own JSON form, which the dump tool prints.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/timeline/TimelineFormat.h"
#include "engine/timeline/TimelineReader.h"

using namespace engine::timeline;

namespace {
void putLE(std::vector<uint8_t>& bytes, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

void checkAccepted(const Document& document) {
    if (!validate(document).empty()) std::abort();
    std::string error;
    const nlohmann::json json = toJson(document);
    auto again = fromJson(json, error);
    if (!again || toJson(*again) != json) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    if (auto document = decodeTimelineFile(data, size, error)) checkAccepted(*document);
    if (size < kHeaderSize) return 0;

    std::vector<uint8_t> file(data, data + size);
    const size_t payloadSize = size - kHeaderSize;
    putLE(file, 8, static_cast<uint32_t>(payloadSize));
    putLE(file, 12, crc32Of(file.data() + kHeaderSize, payloadSize));
    if (auto document = decodeTimelineFile(file.data(), file.size(), error)) checkAccepted(*document);
    return 0;
}
