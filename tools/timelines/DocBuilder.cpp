/*
 * Node descriptions are filled in here for callers to nest into a tree, while TrackSet gathers
 * keyframes in nested maps. Once all keys are in, document() joins the two, writing one track per
 * node and property.
 */
#include "DocBuilder.h"

namespace book {

NodeDesc plainNode(std::string name, Vec2 position, int tag) {
    NodeDesc n;
    n.kind = NodeKind::Node;
    n.name = std::move(name);
    n.position = position;
    n.tag = tag;
    return n;
}

NodeDesc spriteNode(std::string name, const std::string& picture, Vec2 position, Vec2 anchor) {
    NodeDesc n;
    n.kind = NodeKind::Sprite;
    n.name = std::move(name);
    n.image = ImageSource::file(picture);
    n.position = position;
    n.anchor = anchor;
    return n;
}

NodeDesc touchArea(std::string name, Vec2 corner, Size size, int tag) {
    NodeDesc n = plainNode(std::move(name), corner, tag);
    n.contentSize = size;
    return n;
}

NodeDesc buttonNode(std::string name, const std::string& normal, const std::string& pressed, Vec2 position) {
    NodeDesc n;
    n.kind = NodeKind::Button;
    n.name = std::move(name);
    n.image = ImageSource::file(normal);
    n.pressedImage = ImageSource::file(pressed);
    n.position = position;
    return n;
}

void TrackSet::key(const std::string& node, Property property, int frame, KeyValue value, Ease ease) {
    // Indexing creates whatever entry is absent, and assigning overwrites the whole key, ease
    // included. In buildCover, shake ends on frame 80 with a linear key, and the EaseIn key set
    // there afterwards is the one that stays.
    keys_[{node, static_cast<int>(property)}][frame] = {frame, std::move(value), ease};
}

engine::timeline::Document TrackSet::document(NodeDesc root, int length) const {
    engine::timeline::Document doc;
    doc.root = std::move(root);
    doc.timeline.length = length;
    for (const auto& [which, frames] : keys_) {
        engine::timeline::Track track;
        track.nodeName = which.first;
        track.property = static_cast<Property>(which.second);
        // The inner map iterates by ascending frame, so the track's keys come out sorted however
        // they were added.
        for (const auto& [frame, key] : frames) track.keys.push_back(key);
        doc.timeline.tracks.push_back(std::move(track));
    }
    return doc;
}

}  // namespace book
