/*
 * Turns the XML of a sprite sheet into a SpriteSheet, working inwards from the document to single
 * fields. readSpriteSheet loads the XML and finds the two inner dicts, readMetadata gives the
 * atlas size, and readFrame then checks each frame against that size. The helpers below them turn
 * a dict into a map of nodes and text such as "{4,8}" into integers. The first failure fills
 * `error` and ends the read with no sheet, so a caller does not get a partly read one.
 */
#include "engine/render/SpriteSheetReader.h"

#include <sys/stat.h>

#include <pugixml.hpp>

#include <cctype>
#include <cstdlib>
#include <map>

namespace engine {
namespace {

// Reads the integers of "{a,b}" or "{{a,b},{c,d}}" (spaces allowed); false on anything else.
bool parseIntegers(const std::string& text, int count, int* out) {
    // All whitespace is dropped before matching, even inside a number, so "{ 10, -4 }" becomes
    // "{10,-4}" and gives 10 and -4.
    std::string t;
    for (char ch : text)
        if (!std::isspace(static_cast<unsigned char>(ch))) t += ch;
    // The expected text is a template in which # stands for one integer and other characters must
    // match exactly. A count other than 2 takes the four-number form, so `out` then needs room for
    // four.
    const std::string expected = count == 2 ? "{#,#}" : "{{#,#},{#,#}}";
    size_t i = 0;
    int n = 0;
    for (char want : expected) {
        if (want != '#') {
            if (i >= t.size() || t[i] != want) return false;
            ++i;
            continue;
        }
        size_t start = i;
        if (i < t.size() && t[i] == '-') ++i;
        size_t digits = i;
        while (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i]))) ++i;
        // At least one digit and at most six: the limit keeps atoi in range and lets readFrame add
        // two values without int overflow. A refusal here can leave earlier numbers already
        // written to `out`.
        if (i == digits || i - digits > 6) return false;
        out[n++] = std::atoi(t.c_str() + start);
    }
    // Text left over after the template, as in "{1,2}x", is refused.
    return i == t.size();
}

// The <key>/<value> pairs of a plist <dict>, in order; false when the dict is malformed.
bool dictEntries(const pugi::xml_node& dict, std::map<std::string, pugi::xml_node>& out) {
    pugi::xml_node child = dict.first_child();
    while (child) {
        // Nodes that are not elements, such as stray text between the tags, are skipped, here and
        // between a key and its value.
        if (child.type() != pugi::node_element) {
            child = child.next_sibling();
            continue;
        }
        if (std::string(child.name()) != "key") return false;
        pugi::xml_node value = child.next_sibling();
        while (value && value.type() != pugi::node_element) value = value.next_sibling();
        if (!value) return false;
        // A repeated key keeps its last value. The stored nodes are handles into the parsed
        // document, so the map must not be used after the document is gone.
        out[child.child_value()] = value;
        child = value.next_sibling();
    }
    return true;
}

// Leaves `out` alone when the key is missing or its value is not a <string>. An empty <string>
// succeeds with empty text, which the callers refuse by their own checks.
bool readString(const std::map<std::string, pugi::xml_node>& d, const char* key, std::string& out) {
    auto it = d.find(key);
    if (it == d.end() || std::string(it->second.name()) != "string") return false;
    out = it->second.child_value();
    return true;
}

// The metadata dict: format 2, the atlas size, and the atlas file beside the sheet.
bool readMetadata(const pugi::xml_node& dict, SpriteSheet& sheet, std::string& error) {
    std::map<std::string, pugi::xml_node> meta;
    if (!dictEntries(dict, meta)) {
        error = "malformed metadata";
        return false;
    }
    auto formatIt = meta.find("format");
    // The text is compared as it stands, so "02" is refused just as another number would be.
    if (formatIt == meta.end() || std::string(formatIt->second.name()) != "integer" ||
        std::string(formatIt->second.child_value()) != "2") {
        error = "metadata format is not 2";
        return false;
    }
    int atlas[2];
    std::string sizeText;
    if (!readString(meta, "size", sizeText) || !parseIntegers(sizeText, 2, atlas) || atlas[0] <= 0 ||
        atlas[1] <= 0) {
        error = "bad metadata size";
        return false;
    }
    sheet.atlasSize = Size(static_cast<float>(atlas[0]), static_cast<float>(atlas[1]));
    // The atlas is a file beside the sheet: a bare file name, never a path elsewhere.
    if (!readString(meta, "textureFileName", sheet.textureFileName) || sheet.textureFileName.empty() ||
        sheet.textureFileName.find('/') != std::string::npos ||
        sheet.textureFileName.find('\\') != std::string::npos || sheet.textureFileName == "." ||
        sheet.textureFileName == "..") {
        error = "bad textureFileName";
        return false;
    }
    return true;
}

// One entry of the frames dict, which must lie inside the atlas.
std::optional<SheetFrame> readFrame(const std::string& name, const pugi::xml_node& node, const Size& atlas,
                                    std::string& error) {
    std::map<std::string, pugi::xml_node> f;
    if (name.empty() || std::string(node.name()) != "dict" || !dictEntries(node, f)) {
        error = "frame \"" + name + "\" is not a dict";
        return std::nullopt;
    }
    SheetFrame frame;
    frame.name = name;
    // Only the offset has a default, because it is the only one of the three that a frame may
    // leave out.
    int r[4], o[2] = {0, 0}, s[2];
    std::string text;
    if (!readString(f, "frame", text) || !parseIntegers(text, 4, r) || r[0] < 0 || r[1] < 0 || r[2] <= 0 ||
        r[3] <= 0) {
        error = "frame \"" + name + "\" has a bad rectangle";
        return std::nullopt;
    }
    auto rotatedIt = f.find("rotated");
    // The flag is the element's own name, <true/> or <false/>, not text inside it; a missing flag
    // means not rotated.
    if (rotatedIt != f.end()) {
        std::string kind = rotatedIt->second.name();
        if (kind != "true" && kind != "false") {
            error = "frame \"" + name + "\" has a bad rotated flag";
            return std::nullopt;
        }
        frame.rotated = kind == "true";
    }
    // The count test comes first so that a missing offset keeps {0,0}, while one that is present
    // but unreadable fails the frame.
    if (f.count("offset") && (!readString(f, "offset", text) || !parseIntegers(text, 2, o))) {
        error = "frame \"" + name + "\" has a bad offset";
        return std::nullopt;
    }
    if (!readString(f, "sourceSize", text) || !parseIntegers(text, 2, s) || s[0] <= 0 || s[1] <= 0) {
        error = "frame \"" + name + "\" has a bad sourceSize";
        return std::nullopt;
    }
    // The rectangle stores the size as drawn, so a rotated frame covers its height across the
    // atlas and its width down. With {{90,0},{30,50}} in an atlas 128 wide, the unrotated frame
    // ends at 120 and fits; the rotated one ends at 140 and is refused.
    int coveredW = frame.rotated ? r[3] : r[2], coveredH = frame.rotated ? r[2] : r[3];
    int atlasW = static_cast<int>(atlas.width), atlasH = static_cast<int>(atlas.height);  // whole pixels
    if (r[0] + coveredW > atlasW || r[1] + coveredH > atlasH) {
        error = "frame \"" + name + "\" lies outside the atlas";
        return std::nullopt;
    }
    frame.rect = Rect(static_cast<float>(r[0]), static_cast<float>(r[1]), static_cast<float>(r[2]),
                      static_cast<float>(r[3]));
    frame.offset = Vec2(static_cast<float>(o[0]), static_cast<float>(o[1]));
    frame.sourceSize = Size(static_cast<float>(s[0]), static_cast<float>(s[1]));
    return frame;
}

}  // namespace

std::optional<SpriteSheet> readSpriteSheet(const std::string& plistFullPath, std::string& error) {
    // The XML library sizes its buffer from the file, which for a folder is exabytes.
    struct stat info {};
    // A failed stat is let through, so that a missing file is reported by the load below.
    if (::stat(plistFullPath.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
        error = "not a regular file";
        return std::nullopt;
    }
    pugi::xml_document doc;
    pugi::xml_parse_result parsed = doc.load_file(plistFullPath.c_str());
    if (parsed.status == pugi::status_file_not_found || parsed.status == pugi::status_io_error) {
        error = "cannot read the file";
        return std::nullopt;
    }
    if (!parsed) {
        error = std::string("broken XML (") + parsed.description() + ")";
        return std::nullopt;
    }
    // A missing <plist> gives a null node whose child is null too, so one test of root covers both
    // levels.
    pugi::xml_node root = doc.child("plist").child("dict");
    std::map<std::string, pugi::xml_node> top;
    if (!root || !dictEntries(root, top)) {
        error = "not a property list with a root dict";
        return std::nullopt;
    }
    auto framesIt = top.find("frames");
    auto metaIt = top.find("metadata");
    if (framesIt == top.end() || std::string(framesIt->second.name()) != "dict" || metaIt == top.end() ||
        std::string(metaIt->second.name()) != "dict") {
        error = "no frames or metadata dict";
        return std::nullopt;
    }

    SpriteSheet sheet;
    // Must come before the frames, whose bounds check needs sheet.atlasSize.
    if (!readMetadata(metaIt->second, sheet, error)) return std::nullopt;
    std::map<std::string, pugi::xml_node> frames;
    if (!dictEntries(framesIt->second, frames)) {
        error = "malformed frames dict";
        return std::nullopt;
    }
    // Keep the sheet's order for the frames (the map is sorted by name, which is as good).
    for (const auto& [name, node] : frames) {
        std::optional<SheetFrame> frame = readFrame(name, node, sheet.atlasSize, error);
        // One bad frame rejects the whole sheet, including the frames already read.
        if (!frame) return std::nullopt;
        sheet.frames.push_back(std::move(*frame));
    }
    // An empty frames dict is accepted and gives a sheet without frames.
    return sheet;
}

}  // namespace engine
