// The contents of a timeline file (".csb"), as plain values: a node tree and one timeline of
// keyframe tracks. The writer turns a document into bytes and the reader turns bytes back into a
// document (TimelineFormat.h); the loader builds engine nodes and a Timeline from it
// (TimelineLoader.h). The file layout is described in docs/timeline-format.md.
// Header-only values; depends on the engine's geometry types alone, so tools can use it freely.
#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Geometry.h"

namespace engine::timeline {

enum class NodeKind { Node, Sprite, Button };

/// Where a picture comes from: a file reached by bare name through the search paths, or a frame
/// of the sprite-frame cache.
struct ImageSource {
    enum class Kind { None, File, Frame };
    Kind kind = Kind::None;
    std::string name;

    static ImageSource file(std::string n) { return {Kind::File, std::move(n)}; }
    static ImageSource frame(std::string n) { return {Kind::Frame, std::move(n)}; }
    bool empty() const { return kind == Kind::None; }
    bool operator==(const ImageSource&) const = default;
};

struct NodeDesc {
    /// Unique within the file; tracks name their node by it. The writer numbers nodes in
    /// depth-first order (root 0) when they are left at -1.
    int id = -1;
    NodeKind kind = NodeKind::Node;
    std::string name;
    int tag = -1;
    Vec2 position;
    /// Plain nodes default to (0, 0), sprites and buttons to (0.5, 0.5) (see defaultAnchor).
    std::optional<Vec2> anchor;
    Vec2 scale{1, 1};
    float rotation = 0;  // degrees, clockwise
    int opacity = 255;   // 0 to 255
    bool visible = true;
    bool cascadeOpacity = true;  // children fade with their parent
    int zOrder = 0;
    /// Plain nodes and buttons without a picture use it; sprites keep their picture's size and
    /// use it only when the picture is missing.
    std::optional<Size> contentSize;
    ImageSource image;         // sprites; a button's normal look
    ImageSource pressedImage;  // a button's look while pressed
    std::vector<NodeDesc> children;

    static Vec2 defaultAnchor(NodeKind kind) {
        return kind == NodeKind::Node ? Vec2(0, 0) : Vec2(0.5f, 0.5f);
    }
    Vec2 anchorOrDefault() const { return anchor ? *anchor : defaultAnchor(kind); }
};

enum class Property { Position, Scale, Rotation, Opacity, Visible, SpriteFrame };

/// How a value moves from a keyframe to the next one. Visibility and sprite frames always hold.
enum class Ease { Linear, EaseIn, EaseOut, EaseInOut, Hold };

/// Position and scale take Vec2, rotation and opacity float, visibility bool, sprite frames an image.
using KeyValue = std::variant<Vec2, float, bool, ImageSource>;

struct Keyframe {
    int frame = 0;
    KeyValue value;
    Ease ease = Ease::Linear;  // towards the next keyframe
};

struct Track {
    /// The node by id; the writer fills it from `nodeName` when it is -1.
    int nodeId = -1;
    /// Writer convenience: the node with this name (it must be unique in the tree).
    std::string nodeName;
    Property property = Property::Position;
    std::vector<Keyframe> keys;  // strictly increasing frames
};

struct TimelineDesc {
    int length = 1;  // frames 0 to length - 1
    std::vector<Track> tracks;
};

struct Document {
    NodeDesc root;
    TimelineDesc timeline;
};

}  // namespace engine::timeline
