// DocBuilder: small helpers for describing a timeline document in code: node factories with the
// fields the book uses, and a track set that collects keyframes by node name and property.
#pragma once

#include <map>
#include <string>
#include <utility>

#include "engine/timeline/TimelineDocument.h"

namespace book {

using engine::Size;
using engine::Vec2;
using engine::timeline::Ease;
using engine::timeline::ImageSource;
using engine::timeline::KeyValue;
using engine::timeline::NodeDesc;
using engine::timeline::NodeKind;
using engine::timeline::Property;

/// A plain node (anchor (0, 0)).
NodeDesc plainNode(std::string name, Vec2 position = {}, int tag = -1);
/// A sprite showing a picture file reached by bare name.
NodeDesc spriteNode(std::string name, const std::string& picture, Vec2 position = {},
                    Vec2 anchor = {0.5f, 0.5f});
/// An invisible hit area: a plain node of `size` whose bottom-left corner is at `corner`.
NodeDesc touchArea(std::string name, Vec2 corner, Size size, int tag = -1);
/// A button widget with a normal and a pressed picture.
NodeDesc buttonNode(std::string name, const std::string& normal, const std::string& pressed, Vec2 position);

/// Keyframes of one document, by node name and property; frames may be added in any order.
class TrackSet {
  public:
    void key(const std::string& node, Property property, int frame, KeyValue value, Ease ease = Ease::Linear);
    void position(const std::string& node, int frame, Vec2 p, Ease ease = Ease::Linear) {
        key(node, Property::Position, frame, p, ease);
    }
    void scale(const std::string& node, int frame, Vec2 s, Ease ease = Ease::Linear) {
        key(node, Property::Scale, frame, s, ease);
    }
    void rotation(const std::string& node, int frame, float degrees, Ease ease = Ease::Linear) {
        key(node, Property::Rotation, frame, degrees, ease);
    }
    void opacity(const std::string& node, int frame, float value, Ease ease = Ease::Linear) {
        key(node, Property::Opacity, frame, value, ease);
    }
    void visible(const std::string& node, int frame, bool value) {
        key(node, Property::Visible, frame, value, Ease::Hold);
    }
    void picture(const std::string& node, int frame, const std::string& file) {
        key(node, Property::SpriteFrame, frame, ImageSource::file(file), Ease::Hold);
    }

    /// The document with these tracks, `length` frames long.
    engine::timeline::Document document(NodeDesc root, int length) const;

  private:
    // node name, property -> frame -> key; a later key at the same frame replaces the earlier.
    std::map<std::pair<std::string, int>, std::map<int, engine::timeline::Keyframe>> keys_;
};

}  // namespace book
