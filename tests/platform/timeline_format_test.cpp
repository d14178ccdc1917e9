/*
 * Checks the binary timeline format from both ends: documents go through the writer and back
 * through the reader, and damaged or hostile bytes must be refused with a fitting message. Most
 * refusal tests are tables of cases, each pairing an input with a piece of the expected error, so
 * that a refusal for the wrong reason fails too. wrap() puts a valid header around any payload,
 * which lets a case get past the header and checksum to the CBOR shape check or the field checks
 * behind them. The last part runs the dump tool as a separate process and reads its output, and is
 * built only when the tool's path is defined.
 */
#include <cstdio>
#include <nlohmann/json.hpp>

#include "engine/timeline/CborShape.h"
#include "engine/timeline/TimelineFormat.h"
#include "engine/timeline/TimelineReader.h"
#include "engine/timeline/TimelineWriter.h"
#include "tests/platform/PlatformFixture.h"
#include "tests/platform/TimelineSamples.h"

namespace platformtest {
namespace {
using namespace engine::timeline;
using Bytes = std::vector<uint8_t>;

// On failure this records the error and returns no bytes, so the calling test goes on but is
// already marked as failed.
Bytes encoded(const Document& doc) {
    std::string error;
    auto bytes = encodeTimelineFile(doc, error);
    EXPECT_TRUE(bytes.has_value()) << error;
    return bytes ? *bytes : Bytes{};
}

// A file around any payload, with a correct header and checksum.
Bytes wrap(const Bytes& payload, uint16_t version = kFormatVersion) {
    Bytes out(kHeaderSize, 0);
    std::copy(std::begin(kMagic), std::end(kMagic), out.begin());
    // The version is stored low byte first in bytes 4 and 5. Header bytes not set in this function
    // stay zero.
    out[4] = static_cast<uint8_t>(version), out[5] = static_cast<uint8_t>(version >> 8);
    // The checksum covers the payload only. Size and checksum are both written low byte first, at
    // 8 to 11 and 12 to 15: a payload of 5000 bytes (0x1388) gives 0x88, 0x13, 0, 0.
    uint32_t size = static_cast<uint32_t>(payload.size()), crc = crc32Of(payload.data(), payload.size());
    for (int i = 0; i < 4; ++i) out[8 + i] = static_cast<uint8_t>(size >> (8 * i));
    for (int i = 0; i < 4; ++i) out[12 + i] = static_cast<uint8_t>(crc >> (8 * i));
    out.insert(out.end(), payload.begin(), payload.end());
    return out;
}

std::optional<Document> decode(const Bytes& bytes, std::string& error) {
    return decodeTimelineFile(bytes.data(), bytes.size(), error);
}

TEST(TimelineFormat, WhatTheWriterWritesTheReaderReadsBack) {
    Document doc = coverDocument();
    std::string error;
    // The file holds the prepared form of the document, so the result is compared with that and
    // not with the sample itself.
    auto prepared = prepareDocument(doc, error);
    ASSERT_TRUE(prepared) << error;
    auto read = decode(encoded(doc), error);
    ASSERT_TRUE(read) << error;
    // The JSON forms agree field by field (the reader fills anchors and ids explicitly).
    EXPECT_EQ(toJson(*read), toJson(*prepared));
    // These checks look at the fields directly, since something that toJson() left out would be
    // missing from both sides of the comparison above.
    EXPECT_EQ(read->root.children[1].name, "ship");
    EXPECT_EQ(read->root.children[1].anchorOrDefault(), engine::Vec2(0.25f, 0.75f));
    EXPECT_EQ(read->root.children[0].children[0].pressedImage, ImageSource::file("Images/btn_down.png"));
    // The writer looks a track's node up by name, while the track that is read back points to it
    // by id.
    EXPECT_EQ(read->timeline.tracks[0].nodeId, read->root.children[1].id);
    EXPECT_EQ(read->timeline.length, 231);
}

// Covers each prefix from zero bytes to one byte short, so cuts inside the header count too. A cut
// payload would also fail its checksum, but the message must say "truncated", so the length has to
// be compared first.
TEST(TimelineFormat, TheReaderRefusesEveryTruncation) {
    Bytes bytes = encoded(coverDocument());
    std::string error;
    for (size_t size = 0; size < bytes.size(); ++size) {
        EXPECT_FALSE(decodeTimelineFile(bytes.data(), size, error)) << size;
        EXPECT_NE(error.find("truncated"), std::string::npos) << size << ": " << error;
    }
}

TEST(TimelineFormat, TheReaderRefusesCorruptAndNewerFiles) {
    const Bytes good = encoded(coverDocument());
    // Changes one byte and leaves the stored checksum alone. Header bytes are not covered by the
    // checksum, so changes there must be caught by the header's own checks.
    auto patched = [&](size_t at, uint8_t value) {
        Bytes b = good;
        b[at] = value;
        return b;
    };
    Bytes trailing = good;
    trailing.push_back(0);
    // The XOR with 0x40 makes the byte differ whatever it held. Byte 11 is the top byte of the
    // payload size, so 0x7f there claims at least 0x7f000000 bytes, about two gigabytes, and the
    // limit must be tested before the missing bytes are noticed. In the nesting case each 0x81
    // opens an array of one item, giving 5000 levels.
    struct Case {
        const char* what;
        Bytes bytes;
        const char* expected;
    } cases[] = {
        {"bad magic", patched(0, 'X'), "bad magic"},
        {"newer version", patched(4, kFormatVersion + 1), "newer"},
        {"version 0", patched(4, 0), "version 0"},
        {"flipped payload byte", patched(kHeaderSize + 20, good[kHeaderSize + 20] ^ 0x40), "checksum"},
        {"trailing bytes", trailing, "after the payload"},
        {"huge payload size", patched(11, 0x7f), "limit"},
        {"not CBOR", wrap({0xff, 0xff, 0xff}), "not CBOR"},
        {"CBOR but not a document", wrap(nlohmann::json::to_cbor(nlohmann::json::array({1, 2}))), "lacks"},
        {"deep nesting", wrap(Bytes(5000, 0x81)), "nested too deeply"},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(decode(c.bytes, error)) << c.what;
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.what << ": " << error;
    }
}

// CBOR that the JSON library's decoder would recurse into without bound, or trust too far, is
// refused by the shape check before it is decoded.
TEST(TimelineFormat, TheReaderRefusesCborShapesBeforeDecodingThem) {
    // Builds a payload from a few leading bytes, followed by fill copies of one byte for long
    // strings.
    auto bytes = [](std::initializer_list<uint8_t> head, size_t fill = 0, uint8_t with = 0) {
        Bytes b(head);
        b.insert(b.end(), fill, with);
        return b;
    };
    // The top three bits of a first byte give the kind of item, the low five its length or how the
    // length is stored. 0x79 0x10 0x01 is a text of 0x1001 = 4097 bytes, and all of them follow,
    // so only the limit can refuse it. 0xa3 is a map of three pairs, which needs at least six
    // bytes where four are left. The four-gigabyte string is cut short as well, but the limit must
    // speak first.
    struct Case {
        const char* what;
        Bytes payload;
        const char* expected;
    } cases[] = {
        {"indefinite byte string", bytes({0x5f, 0x41, 0x00, 0xff}), "indefinite-length"},
        {"indefinite array", bytes({0x9f, 0x01, 0xff}), "indefinite-length"},
        {"indefinite map", bytes({0xbf, 0x61, 'a', 0x01, 0xff}), "indefinite-length"},
        {"a lone break", bytes({0xff}), "break"},
        {"tagged item", bytes({0xc1, 0x1a, 0, 0, 0, 0}), "tag"},
        {"reserved encoding", bytes({0x1c}), "reserved"},
        {"string longer than the limit", bytes({0x79, 0x10, 0x01}, 4097, 'a'), "longer than the limit"},
        {"string of four gigabytes", bytes({0x7a, 0xff, 0xff, 0xff, 0xff, 'a'}), "longer than the limit"},
        {"string cut short", bytes({0x63, 'a', 'b'}), "cut short"},
        {"array counting more items than bytes",
         bytes({0x9b, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff}), "more items than there are bytes"},
        {"map counting more pairs than bytes", bytes({0xa3, 0x01, 0x02, 0x03, 0x04}),
         "more items than there are bytes"},
        {"argument cut short", bytes({0x19, 0x01}), "cut short"},
        {"nothing at all", bytes({}), "missing"},
        {"two items", bytes({0xa0, 0xa0}), "after the item"},
    };
    for (const auto& c : cases) {
        std::string error;
        // The header and checksum are correct here, so the refusal has to come from the payload.
        EXPECT_FALSE(decode(wrap(c.payload), error)) << c.what;
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.what << ": " << error;
    }
}

TEST(TimelineFormat, TheShapeCheckKeepsWithinItsLimits) {
    // In order: nesting depth, total number of items, and string length. They are small so that
    // short payloads can reach each limit and step one past it.
    const CborLimits limits{3, 6, 4};
    // Containers count as items themselves: 0x85 with five zeros makes six and is accepted, 0x86
    // with six makes seven. Four nested arrays around a zero make only five items, so depth alone
    // refuses them. The bytes of a float belong to its item: 0xf9 takes two more and 0xfa four,
    // which brings the 0x84 case to five items.
    struct Case {
        const char* what;
        Bytes payload;
        const char* expected;  // empty: accepted
    } cases[] = {
        {"three levels", {0x81, 0x81, 0x81, 0x00}, ""},
        {"four levels", {0x81, 0x81, 0x81, 0x81, 0x00}, "nested too deeply"},
        {"levels closed again do not count", {0x83, 0x81, 0x00, 0x81, 0x00, 0x00}, ""},
        {"six items", {0x85, 0x00, 0x00, 0x00, 0x00, 0x00}, ""},
        {"seven items", {0x86, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}, "too many items"},
        {"a string at the limit", {0x64, 'a', 'b', 'c', 'd'}, ""},
        {"a string past the limit", {0x65, 'a', 'b', 'c', 'd', 'e'}, "longer than the limit"},
        {"an item missing", {0x82, 0x81, 0x00}, "missing"},
        {"floats and simple values", {0x84, 0xf5, 0xf6, 0xf9, 0, 0, 0xfa, 0, 0, 0, 0}, ""},
        {"a double cut short", {0x81, 0xfb, 0, 0, 0, 0}, "cut short"},
    };
    for (const auto& c : cases) {
        std::string why = checkCborShape(c.payload.data(), c.payload.size(), limits);
        // Acceptance needs its own comparison, because find() with an empty text matches any
        // message.
        if (std::string(c.expected).empty())
            EXPECT_EQ(why, "") << c.what;
        else
            EXPECT_NE(why.find(c.expected), std::string::npos) << c.what << ": " << why;
    }
}

// Inputs the fuzzer found, kept as files beside its corpus.
TEST(TimelineFormat, TheReaderRefusesTheFuzzersFinds) {
    struct Case {
        const char* file;
        const char* expected;
    } cases[] = {
        {"indefinite-byte-strings-nested.csb", "indefinite-length"},
        {"indefinite-text-key-nested.csb", "indefinite-length"},
    };
    for (const auto& c : cases) {
        std::string error;
        // The text of the error matters here, since a file that could not be opened would be
        // refused as well.
        EXPECT_FALSE(
            readTimelineFile(std::string(ASTRELLE_FUZZ_REGRESSIONS) + "/timeline_reader/" + c.file, error))
            << c.file;
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.file << ": " << error;
    }
}

TEST(TimelineFormat, TheReaderChecksEveryFieldOfAWellFormedPayload) {
    std::string error;
    auto prepared = prepareDocument(coverDocument(), error);
    ASSERT_TRUE(prepared);
    // The cases spoil this JSON form rather than the bytes, so the payload stays valid CBOR and
    // just one thing in it is wrong.
    const nlohmann::json good = toJson(*prepared);
    // Frames run from 0 to length - 1: with a length of 231 the last usable frame is 230, so a key
    // at 231 is outside. A key moved to frame 0 no longer comes after the first key of its track.
    struct Case {
        const char* what;
        std::function<void(nlohmann::json&)> spoil;
        const char* expected;
    } cases[] = {
        {"opacity above 255", [](auto& j) { j["nodes"]["children"][1]["opacity"] = 300; }, "opacity"},
        {"unknown node type", [](auto& j) { j["nodes"]["type"] = "label"; }, "type"},
        {"position not a pair", [](auto& j) { j["nodes"]["position"] = {1}; }, "position"},
        {"name not a text", [](auto& j) { j["nodes"]["name"] = 5; }, "name"},
        {"duplicate ids", [](auto& j) { j["nodes"]["children"][1]["id"] = 0; }, "share the id"},
        {"track of no node", [](auto& j) { j["timeline"]["tracks"][0]["node"] = 999; }, "names no node"},
        {"keys out of order", [](auto& j) { j["timeline"]["tracks"][0]["keys"][1]["frame"] = 0; },
         "out of order"},
        {"key past the end", [](auto& j) { j["timeline"]["tracks"][0]["keys"][1]["frame"] = 231; },
         "outside"},
        {"wrong value kind", [](auto& j) { j["timeline"]["tracks"][3]["keys"][0]["value"] = 1.5; }, "bool"},
        {"unknown ease", [](auto& j) { j["timeline"]["tracks"][0]["keys"][0]["ease"] = "bounce"; }, "ease"},
        {"zero length", [](auto& j) { j["timeline"]["length"] = 0; }, "length"},
        {"picture of a plain node",
         [](auto& j) {
             // The JSON library turns a list of pairs that start with a text into an object, here
             // {"file": "a.png"}.
             j["nodes"]["image"] = {{"file", "a.png"}};
         },
         "picture"},
        {"empty picture name",
         [](auto& j) {
             // This node may have a picture, unlike the root above, so the empty name is the only
             // thing to refuse.
             j["nodes"]["children"][1]["image"] = {{"file", ""}};
         },
         "empty"},
        {"not a number", [](auto& j) { j["nodes"]["rotation"] = "x"; }, "rotation"},
    };
    for (const auto& c : cases) {
        // Each case spoils its own copy, so the changes do not add up.
        nlohmann::json j = good;
        c.spoil(j);
        EXPECT_FALSE(decode(wrap(nlohmann::json::to_cbor(j)), error)) << c.what;
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.what << ": " << error;
    }
}

TEST(TimelineFormat, TheWriterRefusesUnknownOrAmbiguousTrackNodes) {
    std::string error;
    Document unknown = coverDocument();
    // Tracks name their node by text, and no node has this name. The message must repeat it so
    // that the wrong track can be found.
    unknown.timeline.tracks[0].nodeName = "rocket";
    EXPECT_FALSE(encodeTimelineFile(unknown, error));
    EXPECT_NE(error.find("rocket"), std::string::npos) << error;

    Document twice = coverDocument();
    // The first track already aims at children[1], also named "ship", so the name now fits two
    // nodes.
    twice.root.children[2].name = "ship";
    EXPECT_FALSE(encodeTimelineFile(twice, error));
    EXPECT_NE(error.find("not unique"), std::string::npos) << error;

    Document badOpacity = coverDocument();
    // One past the largest opacity, 255. The writer must refuse it itself and not leave it to the
    // reader.
    badOpacity.root.opacity = 256;
    EXPECT_FALSE(encodeTimelineFile(badOpacity, error));
}

#ifdef ASTRELLE_CSB_DUMP
class DumpToolTest : public PlatformTest {};

#ifdef ASTRELLE_TEST_EMULATOR
// The emulator comes first in the command, so the shell starts it and passes the tool's path as
// its argument.
const std::string dumpTool = std::string(ASTRELLE_TEST_EMULATOR) + " " + ASTRELLE_CSB_DUMP;
#else
const std::string dumpTool = ASTRELLE_CSB_DUMP;
#endif

TEST_F(DumpToolTest, PrintsAFileWrittenByTheWriterAsReadableJson) {
    std::string error;
    const std::string file = path("kvob_main_en.csb");
    ASSERT_TRUE(writeTimelineFile(file, coverDocument(), error)) << error;
    // Error output is joined to the pipe, so messages can be checked as well. It also means that
    // any stray message on success would spoil the JSON parsed below.
    std::string command = dumpTool + " " + file + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    char buffer[4096];
    // Read to the end before pclose(), or the tool could be stopped by a closed pipe while still
    // writing.
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
    EXPECT_EQ(pclose(pipe), 0) << output;

    // With exceptions turned off, text that does not parse gives a discarded value, and the test
    // can print what the tool wrote.
    auto json = nlohmann::json::parse(output, nullptr, false);
    ASSERT_FALSE(json.is_discarded()) << output;
    EXPECT_EQ(json["version"], kFormatVersion);
    EXPECT_EQ(json["nodes"]["children"][0]["name"], "main_en_cont");
    EXPECT_EQ(json["nodes"]["children"][0]["children"][0]["type"], "button");
    EXPECT_EQ(json["timeline"]["length"], 231);
    EXPECT_EQ(json["timeline"]["tracks"][0]["property"], "position");
    EXPECT_NE(output.find("\n  "), std::string::npos);  // indented for reading

    // A truncated file: a message and a failing status.
    auto bytes = readFile(file);
    writeFile("cut.csb", bytes.substr(0, bytes.size() / 2));
    command = dumpTool + " " + path("cut.csb") + " 2>&1";
    pipe = popen(command.c_str(), "r");
    // The read loop appends, so the first run's output must be cleared.
    output.clear();
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
    EXPECT_NE(pclose(pipe), 0);
    EXPECT_NE(output.find("truncated"), std::string::npos) << output;
}
#endif

}  // namespace
}  // namespace platformtest
