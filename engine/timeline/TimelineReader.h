// TimelineReader: reads timeline files (".csb"). All input is treated as untrusted: the header's
// magic, version, size and checksum are checked, the CBOR's shape (no indefinite lengths or tags,
// bounded nesting, item count and string sizes) before it is decoded, and every field for type
// and range. A truncated, corrupt or newer-version file gives
// nothing and an error saying why.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/timeline/TimelineDocument.h"

namespace engine::timeline {

std::optional<Document> decodeTimelineFile(const uint8_t* data, size_t size, std::string& error);
/// Reads a file by absolute path (no search paths here: the loader resolves names).
std::optional<Document> readTimelineFile(const std::string& path, std::string& error);

}  // namespace engine::timeline
