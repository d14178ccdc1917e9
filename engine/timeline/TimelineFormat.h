// The timeline file format shared by the writer and the reader: a 16-byte header (magic "ACSB",
// version, payload size, CRC-32 of the payload) followed by the document as CBOR. The JSON
// mapping here is also what the dump tool prints. Layout in docs/timeline-format.md.
#pragma once

#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/timeline/TimelineDocument.h"

namespace engine::timeline {

constexpr uint8_t kMagic[4] = {'A', 'C', 'S', 'B'};
/// The newest version this build reads and the one it writes.
constexpr uint16_t kFormatVersion = 1;
constexpr size_t kHeaderSize = 16;
/// Limits that keep a hostile file from exhausting memory or stack.
constexpr size_t kMaxPayloadSize = 16u * 1024 * 1024;
constexpr int kMaxDepth = 48;  // nested node levels
constexpr size_t kMaxNodes = 20000;
constexpr int kMaxLength = 1000000;    // frames
constexpr size_t kMaxItems = 2000000;  // CBOR items of the payload (room for kMaxNodes full nodes)
constexpr size_t kMaxTextSize = 4096;  // bytes of one name or other text

/// Empty when the document is sound; otherwise what is wrong with it. Checks unique ids, tracks
/// naming existing nodes, value kinds matching their property, frames in order and in range.
std::string validate(const Document& document);

nlohmann::json toJson(const Document& document);
/// Reads the JSON form; checks every field's type. Nothing (and `error` set) on a bad document.
std::optional<Document> fromJson(const nlohmann::json& json, std::string& error);

const char* propertyName(Property property);
const char* easeName(Ease ease);

/// CRC-32 (zlib's polynomial) of a byte range.
uint32_t crc32Of(const uint8_t* data, size_t size);

}  // namespace engine::timeline
