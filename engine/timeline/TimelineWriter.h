// TimelineWriter: writes timeline files (".csb"). The asset generator and the tests describe a
// node tree and its keyframe tracks as a Document (TimelineDocument.h) and write it here.
// Tracks may name their node by `nodeName` (unique in the tree); node ids left at -1 are numbered
// in depth-first order.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/timeline/TimelineDocument.h"

namespace engine::timeline {

/// Numbers the nodes, resolves track names and checks the document; the error says what is wrong.
std::optional<Document> prepareDocument(Document document, std::string& error);
/// The file's bytes: header and CBOR payload. Nothing when the document is not sound.
std::optional<std::vector<uint8_t>> encodeTimelineFile(const Document& document, std::string& error);
/// Writes the file (through a temporary file and a rename). False with `error` set on failure.
bool writeTimelineFile(const std::string& path, const Document& document, std::string& error);

}  // namespace engine::timeline
