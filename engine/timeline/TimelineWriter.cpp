/*
 * Turns a Document into the bytes of a timeline file and puts them on disk. writeTimelineFile
 * calls encodeTimelineFile, which calls prepareDocument first, so what is encoded has its nodes
 * numbered, its tracks resolved to node ids and its content validated. A failure at any stage
 * leaves its reason in the shared error string and stops the stages after it.
 */
#include "engine/timeline/TimelineWriter.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>

#include "engine/timeline/TimelineFormat.h"

namespace engine::timeline {
namespace {
// Walks parents before children. A repeated name overwrites its entry in byName, so uses counts
// the occurrences and lets prepareDocument refuse a track that names an ambiguous node.
void numberNodes(NodeDesc& node, int& next, std::map<std::string, int>& byName,
                 std::map<std::string, int>& uses) {
    if (node.id < 0) node.id = next;
    // Moves on past explicit ids too, so numbers can have gaps: with a root of id 3 and one
    // unnumbered child, next starts at 4, becomes 5 at the root, and the child gets 5.
    next = std::max(next, node.id) + 1;
    if (!node.name.empty()) {
        byName[node.name] = node.id;
        ++uses[node.name];
    }
    for (auto& child : node.children) numberNodes(child, next, byName, uses);
}

// Overwrites bytes that out must already hold; 0x0102 in 2 bytes is stored as 02 01, the order
// getLE in the reader expects.
void putLE(std::vector<uint8_t>& out, size_t at, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out[at + i] = static_cast<uint8_t>(value >> (8 * i));
}
}  // namespace

std::optional<Document> prepareDocument(Document document, std::string& error) {
    error.clear();
    int next = 0;
    std::map<std::string, int> byName, uses;
    // Explicit ids first, so automatic numbering never collides with them.
    std::function<void(const NodeDesc&)> highest = [&](const NodeDesc& n) {
        // An unset id of -1 gives 0 here and so never raises next; a tree without explicit ids is
        // numbered from 0.
        next = std::max(next, n.id + 1);
        for (const auto& c : n.children) highest(c);
    };
    highest(document.root);
    numberNodes(document.root, next, byName, uses);
    for (auto& track : document.timeline.tracks) {
        // A track that already has an id keeps it, and its name is not looked up.
        if (track.nodeId >= 0) continue;
        auto it = byName.find(track.nodeName);
        if (track.nodeName.empty() || it == byName.end()) {
            error = "a track names the node \"" + track.nodeName + "\", which the tree does not hold";
            return std::nullopt;
        }
        if (uses[track.nodeName] > 1) {
            error = "a track names the node \"" + track.nodeName + "\", which is not unique in the tree";
            return std::nullopt;
        }
        track.nodeId = it->second;
    }
    // Comes after numbering and name resolution so that validate sees the final ids; an empty
    // string means it found nothing wrong.
    error = validate(document);
    if (!error.empty()) return std::nullopt;
    return document;
}

std::optional<std::vector<uint8_t>> encodeTimelineFile(const Document& input, std::string& error) {
    auto document = prepareDocument(input, error);
    if (!document) return std::nullopt;
    std::vector<uint8_t> payload = nlohmann::json::to_cbor(toJson(*document));
    if (payload.size() > kMaxPayloadSize) {
        error = "the document is too large";
        return std::nullopt;
    }
    // The payload has to be complete by now, since the header records its size and checksum.
    std::vector<uint8_t> out(kHeaderSize, 0);
    std::copy(std::begin(kMagic), std::end(kMagic), out.begin());
    putLE(out, 4, kFormatVersion, 2);
    putLE(out, 6, 0, 2);  // flags, none defined
    putLE(out, 8, static_cast<uint32_t>(payload.size()), 4);
    putLE(out, 12, crc32Of(payload.data(), payload.size()), 4);
    out.insert(out.end(), payload.begin(), payload.end());
    return out;
}

bool writeTimelineFile(const std::string& path, const Document& document, std::string& error) {
    auto bytes = encodeTimelineFile(document, error);
    if (!bytes) return false;
    // The temporary file sits beside the target, so the rename stays within one directory and a
    // failed write leaves an earlier file at path as it was.
    std::string temp = path + ".tmp";
    FILE* f = std::fopen(temp.c_str(), "wb");
    if (!f) {
        error = "cannot open " + temp + ": " + std::strerror(errno);
        return false;
    }
    bool ok = std::fwrite(bytes->data(), 1, bytes->size(), f) == bytes->size();
    // fclose stands first so that the file is closed even after a short write. Its result counts
    // because buffered bytes may reach the disk only then.
    ok = (std::fclose(f) == 0) && ok;
    if (!ok || std::rename(temp.c_str(), path.c_str()) != 0) {
        error = "cannot write " + path + ": " + std::strerror(errno);
        ::unlink(temp.c_str());
        return false;
    }
    return true;
}

}  // namespace engine::timeline
