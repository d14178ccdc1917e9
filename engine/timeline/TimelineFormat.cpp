/*
 * Converts a document to JSON and back, and decides whether a document is sound. Writing walks the
 * tracks and the node tree without checks of its own. Reading goes through one Reader, whose
 * methods return false on a bad field and leave the reason in an error string shared with the
 * caller, so the first failure unwinds the whole read. Once the fields are in, validate() checks
 * what no single field can show, such as repeated ids or tracks that point at no node of the tree.
 */
#include "engine/timeline/TimelineFormat.h"

#include <zlib.h>

#include <cmath>
#include <set>

namespace engine::timeline {
using nlohmann::json;

namespace {
// The tables are indexed by enum value, so their order must match the enumerators: "sprite" sits
// at index 1 because NodeKind::Sprite is 1. The names are stored in files, so renaming one makes
// files with the old name unreadable.
constexpr const char* kKindNames[] = {"node", "sprite", "button"};
constexpr const char* kPropertyNames[] = {"position", "scale",   "rotation",
                                          "opacity",  "visible", "spriteFrame"};
constexpr const char* kEaseNames[] = {"linear", "easeIn", "easeOut", "easeInOut", "hold"};

json vec(Vec2 v) {
    return json::array({v.x, v.y});
}

// Gives an object with one field, {"file": name} or {"frame": name}, the shape imageSource() reads
// back. A source of kind None would come out as a frame, so nodeJson() skips empty sources and
// valueFits() refuses them in tracks.
json image(const ImageSource& source) {
    if (source.kind == ImageSource::Kind::File) return {{"file", source.name}};
    return {{"frame", source.name}};
}

// The anchor is written resolved, so a node with none set comes back with an explicit one: a
// sprite without an anchor is stored as [0.5, 0.5].
json nodeJson(const NodeDesc& n) {
    json j = {{"id", n.id},
              {"type", kKindNames[static_cast<int>(n.kind)]},
              {"name", n.name},
              {"tag", n.tag},
              {"position", vec(n.position)},
              {"anchor", vec(n.anchorOrDefault())},
              {"scale", vec(n.scale)},
              {"rotation", n.rotation},
              {"opacity", n.opacity},
              {"visible", n.visible},
              {"cascadeOpacity", n.cascadeOpacity},
              {"z", n.zOrder}};
    // Optional fields are left out when unset, so that the reader can tell "no size" from a size
    // of 0 by 0.
    if (n.contentSize) j["size"] = json::array({n.contentSize->width, n.contentSize->height});
    if (!n.image.empty()) j["image"] = image(n.image);
    if (!n.pressedImage.empty()) j["pressedImage"] = image(n.pressedImage);
    json children = json::array();
    for (const auto& c : n.children) children.push_back(nodeJson(c));
    j["children"] = std::move(children);
    return j;
}

json valueJson(const KeyValue& value) {
    if (auto* v = std::get_if<Vec2>(&value)) return vec(*v);
    if (auto* f = std::get_if<float>(&value)) return *f;
    if (auto* b = std::get_if<bool>(&value)) return *b;
    return image(std::get<ImageSource>(value));
}

// --- reading: every accessor checks the JSON type and reports the field it looked at ---

struct Reader {
    std::string& error;

    // Keeps the first message and drops later ones, since callers up the chain call it again with
    // a vaguer text. An id of -3 is reported as out of range; "a node has no id" shows when the
    // field is absent.
    bool fail(const std::string& what) {
        if (error.empty()) error = what;
        return false;
    }
    bool finite(double d) { return std::isfinite(d); }

    // Accepts integers as well as floats. The limit of 1e9 is tested on the double, before it is
    // narrowed to float; NaN and infinities, which CBOR can carry, are refused.
    bool number(const json& j, const char* field, float& out) {
        if (!j.is_number()) return fail(std::string("\"") + field + "\" is not a number");
        double d = j.get<double>();
        if (!finite(d) || std::fabs(d) > 1e9) return fail(std::string("\"") + field + "\" is out of range");
        out = static_cast<float>(d);
        return true;
    }
    bool integer(const json& j, const char* field, long long lo, long long hi, int& out) {
        if (!j.is_number_integer()) return fail(std::string("\"") + field + "\" is not an integer");
        // An unsigned value above INT64_MAX is capped first, because a plain cast would make it
        // negative: 18446744073709551615 would become -1 and pass as a tag. Capped, it exceeds
        // `hi` and is refused.
        long long v = j.is_number_unsigned()
                          ? static_cast<long long>(std::min<uint64_t>(j.get<uint64_t>(), INT64_MAX))
                          : j.get<long long>();
        if (v < lo || v > hi) return fail(std::string("\"") + field + "\" is out of range");
        out = static_cast<int>(v);
        return true;
    }
    bool pair(const json& j, const char* field, Vec2& out) {
        if (!j.is_array() || j.size() != 2)
            return fail(std::string("\"") + field + "\" is not a pair of numbers");
        return number(j[0], field, out.x) && number(j[1], field, out.y);
    }
    bool text(const json& j, const char* field, std::string& out) {
        if (!j.is_string()) return fail(std::string("\"") + field + "\" is not a text");
        out = j.get<std::string>();
        return true;
    }
    bool flag(const json& j, const char* field, bool& out) {
        if (!j.is_boolean()) return fail(std::string("\"") + field + "\" is not a bool");
        out = j.get<bool>();
        return true;
    }
    bool imageSource(const json& j, const char* field, ImageSource& out) {
        // With exactly one field allowed, begin() below is sure to be the field that contains()
        // found, and a source naming both a file and a frame is refused.
        if (!j.is_object() || j.size() != 1) return fail(std::string("\"") + field + "\" is not an image");
        if (j.contains("file"))
            out.kind = ImageSource::Kind::File;
        else if (j.contains("frame"))
            out.kind = ImageSource::Kind::Frame;
        else
            return fail(std::string("\"") + field + "\" names neither a file nor a frame");
        if (!text(j.begin().value(), field, out.name)) return false;
        if (out.name.empty()) return fail(std::string("\"") + field + "\" has an empty name");
        return true;
    }
    template <size_t N>
    bool enumName(const json& j, const char* field, const char* const (&names)[N], int& out) {
        std::string s;
        if (!text(j, field, s)) return false;
        for (size_t i = 0; i < N; ++i) {
            if (s == names[i]) {
                out = static_cast<int>(i);
                return true;
            }
        }
        return fail(std::string("unknown ") + field + " \"" + s + "\"");
    }

    // Fills `out` from one node object and recurses into its children. `count` runs over the whole
    // tree while `depth` follows the current branch; both are tested before the node's content is
    // read. Absent fields keep NodeDesc's defaults, except that type and id are required.
    bool node(const json& j, int depth, size_t& count, NodeDesc& out) {
        if (depth > kMaxDepth) return fail("the node tree is nested too deeply");
        if (++count > kMaxNodes) return fail("the node tree has too many nodes");
        if (!j.is_object()) return fail("a node is not an object");
        int kind = 0;
        // contains() has to come first: operator[] on a const json must not be asked for a missing
        // key.
        if (!j.contains("type") || !enumName(j["type"], "type", kKindNames, kind))
            return fail("a node has no type");
        out.kind = static_cast<NodeKind>(kind);
        if (!j.contains("id") || !integer(j["id"], "id", 0, INT32_MAX, out.id))
            return fail("a node has no id");
        for (const auto& [key, value] : j.items()) {
            bool ok = true;
            if (key == "id" || key == "type") continue;
            if (key == "name")
                ok = text(value, "name", out.name);
            else if (key == "tag")
                ok = integer(value, "tag", INT32_MIN, INT32_MAX, out.tag);
            else if (key == "position")
                ok = pair(value, "position", out.position);
            else if (key == "anchor") {
                Vec2 a;
                ok = pair(value, "anchor", a);
                out.anchor = a;
            } else if (key == "scale")
                ok = pair(value, "scale", out.scale);
            else if (key == "rotation")
                ok = number(value, "rotation", out.rotation);
            else if (key == "opacity")
                ok = integer(value, "opacity", 0, 255, out.opacity);
            else if (key == "visible")
                ok = flag(value, "visible", out.visible);
            else if (key == "cascadeOpacity")
                ok = flag(value, "cascadeOpacity", out.cascadeOpacity);
            else if (key == "z")
                ok = integer(value, "z", INT32_MIN, INT32_MAX, out.zOrder);
            else if (key == "size") {
                Vec2 s;
                ok = pair(value, "size", s);
                if (ok && (s.x < 0 || s.y < 0)) ok = fail("\"size\" is negative");
                out.contentSize = Size(s.x, s.y);
            } else if (key == "image")
                ok = imageSource(value, "image", out.image);
            else if (key == "pressedImage")
                ok = imageSource(value, "pressedImage", out.pressedImage);
            else if (key == "children") {
                if (!value.is_array()) return fail("\"children\" is not a list");
                out.children.resize(value.size());
                for (size_t i = 0; i < value.size() && ok; ++i)
                    ok = node(value[i], depth + 1, count, out.children[i]);
            }
            // Unknown fields are skipped: a same-version file may carry extras for tools.
            if (!ok) return false;
        }
        return true;
    }

    // The property decides which type the value is read as, so the variant fits its track. The
    // timeline length is not known here, so a frame is tested against kMaxLength and validate()
    // compares it with the real length: with a length of 10, frame 10 passes here and is refused
    // there.
    bool keyframe(const json& j, Property property, Keyframe& out) {
        if (!j.is_object()) return fail("a keyframe is not an object");
        if (!j.contains("frame") || !integer(j["frame"], "frame", 0, kMaxLength, out.frame))
            return fail("a keyframe has no frame");
        if (!j.contains("value")) return fail("a keyframe has no value");
        const json& v = j["value"];
        bool ok = true;
        switch (property) {
            case Property::Position:
            case Property::Scale: {
                Vec2 p;
                ok = pair(v, "value", p);
                out.value = p;
                break;
            }
            case Property::Rotation:
            case Property::Opacity: {
                float f = 0;
                ok = number(v, "value", f);
                out.value = f;
                break;
            }
            case Property::Visible: {
                bool b = false;
                ok = flag(v, "value", b);
                out.value = b;
                break;
            }
            case Property::SpriteFrame: {
                ImageSource s;
                ok = imageSource(v, "value", s);
                out.value = s;
                break;
            }
        }
        if (!ok) return false;
        // 0 is Ease::Linear, so a keyframe without "ease" gets the same default as in Keyframe. An
        // unknown name is an error, not a fallback.
        int ease = 0;
        if (j.contains("ease")) {
            if (!enumName(j["ease"], "ease", kEaseNames, ease)) return false;
        }
        out.ease = static_cast<Ease>(ease);
        return true;
    }

    bool track(const json& j, Track& out) {
        if (!j.is_object()) return fail("a track is not an object");
        if (!j.contains("node") || !integer(j["node"], "node", 0, INT32_MAX, out.nodeId))
            return fail("a track names no node");
        // The property must be known before the keys are read, because keyframe() uses it to
        // choose the type of each value.
        int property = 0;
        if (!j.contains("property") || !enumName(j["property"], "property", kPropertyNames, property))
            return fail("a track has no property");
        out.property = static_cast<Property>(property);
        if (!j.contains("keys") || !j["keys"].is_array()) return fail("a track has no keys");
        const json& keys = j["keys"];
        out.keys.resize(keys.size());
        for (size_t i = 0; i < keys.size(); ++i)
            if (!keyframe(keys[i], out.property, out.keys[i])) return false;
        return true;
    }
};

// An image must also be non-empty, as a source of kind None has no JSON form of its own.
bool valueFits(Property property, const KeyValue& value) {
    switch (property) {
        case Property::Position:
        case Property::Scale:
            return std::holds_alternative<Vec2>(value);
        case Property::Rotation:
        case Property::Opacity:
            return std::holds_alternative<float>(value);
        case Property::Visible:
            return std::holds_alternative<bool>(value);
        case Property::SpriteFrame:
            return std::holds_alternative<ImageSource>(value) && !std::get<ImageSource>(value).empty();
    }
    return false;
}

// Walks the tree depth first and gathers the ids for the track check; once `error` is set, the
// remaining calls return at once. Depth and node count are tested here as well as in the Reader,
// because validate() can also be given a document that was not read from JSON.
void collectIds(const NodeDesc& n, int depth, std::set<int>& ids, std::string& error, size_t& count) {
    if (!error.empty()) return;
    if (depth > kMaxDepth) {
        error = "the node tree is nested too deeply";
        return;
    }
    if (++count > kMaxNodes) {
        error = "the node tree has too many nodes";
        return;
    }
    // An id left at -1 counts as missing, so nodes have to be numbered before validation. insert()
    // records a new id and detects a duplicate in one step.
    if (n.id < 0)
        error = "node \"" + n.name + "\" has no id";
    else if (!ids.insert(n.id).second)
        error = "two nodes share the id " + std::to_string(n.id);
    else if (n.opacity < 0 || n.opacity > 255)
        error = "node \"" + n.name + "\" has an opacity outside 0 to 255";
    else if (n.kind == NodeKind::Node && (!n.image.empty() || !n.pressedImage.empty()))
        error = "plain node \"" + n.name + "\" has a picture";
    else if (n.kind == NodeKind::Sprite && !n.pressedImage.empty())
        error = "sprite \"" + n.name + "\" has a pressed picture";
    for (const auto& c : n.children) collectIds(c, depth + 1, ids, error, count);
}
}  // namespace

const char* propertyName(Property property) {
    return kPropertyNames[static_cast<int>(property)];
}
const char* easeName(Ease ease) {
    return kEaseNames[static_cast<int>(ease)];
}

uint32_t crc32Of(const uint8_t* data, size_t size) {
    uLong crc = ::crc32(0L, Z_NULL, 0);
    while (size > 0) {
        // zlib takes the length as uInt, which can be narrower than size_t, so the range is fed in
        // pieces of at most 1 GiB. Each call continues from the previous checksum: 2.5 GiB takes
        // three calls and gives the same result as one pass. An empty range makes no call here and
        // yields 0.
        uInt chunk = static_cast<uInt>(std::min<size_t>(size, 1u << 30));
        crc = ::crc32(crc, data, chunk);
        data += chunk;
        size -= chunk;
    }
    return static_cast<uint32_t>(crc);
}

std::string validate(const Document& document) {
    std::string error;
    std::set<int> ids;
    size_t count = 0;
    collectIds(document.root, 0, ids, error, count);
    if (!error.empty()) return error;
    const auto& t = document.timeline;
    if (t.length < 1 || t.length > kMaxLength)
        return "the timeline length is outside 1 to " + std::to_string(kMaxLength);
    for (const auto& track : t.tracks) {
        std::string where = std::string("the ") + propertyName(track.property) + " track of node " +
                            std::to_string(track.nodeId);
        if (!ids.count(track.nodeId)) return where + " names no node of the tree";
        if (track.keys.empty()) return where + " has no keyframes";
        // Starting at -1 lets the first key sit on frame 0. Each later key must be greater than
        // the one before, so frames 0, 10, 10 are refused just as 0, 10, 5 are.
        int previous = -1;
        for (const auto& key : track.keys) {
            if (key.frame < 0 || key.frame >= t.length) return where + " has a keyframe outside the timeline";
            if (key.frame <= previous) return where + " has keyframes out of order";
            previous = key.frame;
            if (!valueFits(track.property, key.value)) return where + " has a value of the wrong kind";
            if (auto* f = std::get_if<float>(&key.value); f && !std::isfinite(*f))
                return where + " has a value that is not a number";
        }
    }
    return "";
}

json toJson(const Document& document) {
    json tracks = json::array();
    for (const auto& track : document.timeline.tracks) {
        json keys = json::array();
        for (const auto& key : track.keys)
            keys.push_back(
                {{"frame", key.frame}, {"value", valueJson(key.value)}, {"ease", easeName(key.ease)}});
        tracks.push_back(
            {{"node", track.nodeId}, {"property", propertyName(track.property)}, {"keys", keys}});
    }
    return {{"nodes", nodeJson(document.root)},
            {"timeline", {{"length", document.timeline.length}, {"tracks", tracks}}}};
}

std::optional<Document> fromJson(const json& j, std::string& error) {
    // Has to be empty before reading, because fail() does not overwrite a message already there; a
    // leftover from an earlier call would hide the real reason.
    error.clear();
    Reader r{error};
    Document document;
    if (!j.is_object() || !j.contains("nodes") || !j.contains("timeline")) {
        error = "the document lacks \"nodes\" or \"timeline\"";
        return std::nullopt;
    }
    size_t count = 0;
    if (!r.node(j["nodes"], 0, count, document.root)) return std::nullopt;
    const json& t = j["timeline"];
    if (!t.is_object() || !t.contains("length") ||
        !r.integer(t["length"], "length", 1, kMaxLength, document.timeline.length)) {
        r.fail("the timeline has no length");
        return std::nullopt;
    }
    if (t.contains("tracks")) {
        if (!t["tracks"].is_array()) {
            r.fail("\"tracks\" is not a list");
            return std::nullopt;
        }
        for (const auto& tj : t["tracks"]) {
            Track track;
            if (!r.track(tj, track)) return std::nullopt;
            document.timeline.tracks.push_back(std::move(track));
        }
    }
    // Runs last because it needs the complete tree and all tracks. On success it returns the empty
    // string, so `error` stays empty beside a returned document.
    error = validate(document);
    if (!error.empty()) return std::nullopt;
    return document;
}

}  // namespace engine::timeline
