// Feeds arbitrary bytes to the timeline reader. The first byte picks the mode: raw bytes as a
// whole file (header checks), or the rest as a payload behind a correct header and checksum, so
// the fuzzer reaches the CBOR decoder and the field checks without having to forge a CRC.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/timeline/TimelineFormat.h"
#include "engine/timeline/TimelineReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace engine::timeline;
    std::string error;
    if (size == 0) return 0;
    if (data[0] & 1) {
        decodeTimelineFile(data + 1, size - 1, error);
        return 0;
    }
    std::vector<uint8_t> file(kHeaderSize, 0);
    std::copy(std::begin(kMagic), std::end(kMagic), file.begin());
    file[4] = kFormatVersion;
    uint32_t payload = static_cast<uint32_t>(size - 1), crc = crc32Of(data + 1, size - 1);
    for (int i = 0; i < 4; ++i) file[8 + i] = static_cast<uint8_t>(payload >> (8 * i));
    for (int i = 0; i < 4; ++i) file[12 + i] = static_cast<uint8_t>(crc >> (8 * i));
    file.insert(file.end(), data + 1, data + size);
    decodeTimelineFile(file.data(), file.size(), error);
    return 0;
}
