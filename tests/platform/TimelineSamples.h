// A cover-like timeline document used by the timeline tests: a container with three button looks,
// a ship whose x position equals the frame number, a hit area without a picture.
#pragma once

#include "engine/timeline/TimelineDocument.h"

namespace platformtest {

// Inline because it is defined in a header: several test files can include it without clashing at
// link time. Each call builds a fresh document, so a test may change its copy freely.
inline engine::timeline::Document coverDocument() {
    using namespace engine::timeline;
    using engine::Size;
    using engine::Vec2;
    // Sets just the kind, name and tag; everything else keeps the NodeDesc defaults until it is
    // assigned below.
    auto node = [](NodeKind kind, const std::string& name, int tag) {
        NodeDesc n;
        n.kind = kind;
        n.name = name;
        n.tag = tag;
        return n;
    };
    Document doc;
    doc.root = node(NodeKind::Node, "kvob_main_en", -1);
    doc.root.contentSize = Size(1024, 768);

    NodeDesc cont = node(NodeKind::Node, "main_en_cont", 5);
    cont.position = Vec2(512, 384);
    NodeDesc start01 = node(NodeKind::Button, "main_btn_start01", 11);
    start01.image = ImageSource::file("Images/btn.png");
    start01.pressedImage = ImageSource::file("Images/btn_down.png");
    start01.position = Vec2(100, 0);
    NodeDesc start02 = node(NodeKind::Sprite, "main_btn_start02", 12);
    start02.image = ImageSource::frame("btn_a.png");
    start02.zOrder = 2;
    NodeDesc down = node(NodeKind::Sprite, "main_btn_start_down", 13);
    down.image = ImageSource::file("Images/btn_down.png");
    down.visible = false;
    // The braces copy the descriptions, so a child must be complete before it is put into its
    // parent. A later change to `start01` would not reach the document.
    cont.children = {start01, start02, down};

    NodeDesc ship = node(NodeKind::Sprite, "ship", 363);
    ship.image = ImageSource::file("Images/ship.png");
    ship.zOrder = 3;
    // Anchor and scale differ between x and y, so code that swaps the axes gives a visibly wrong
    // result.
    ship.anchor = Vec2(0.25f, 0.75f);
    ship.scale = Vec2(2, 0.5f);
    ship.rotation = 30;
    ship.opacity = 128;
    NodeDesc flame = node(NodeKind::Sprite, "flame", 364);
    flame.image = ImageSource::file("Images/not_there.png");
    flame.contentSize = Size(10, 20);
    ship.children = {flame};

    NodeDesc touch = node(NodeKind::Node, "s10_touch", 9000);
    touch.position = Vec2(40, 50);
    touch.contentSize = Size(100, 50);
    touch.visible = false;
    doc.root.children = {cont, ship, touch};

    // Frames 0 to 230 make 231, so the ship's last position key falls on the last frame.
    doc.timeline.length = 231;
    // Tracks are tied to nodes by name alone, so the name given here must match a node above
    // exactly.
    auto track = [&](const std::string& name, Property p, std::vector<Keyframe> keys) {
        Track t;
        t.nodeName = name;
        t.property = p;
        t.keys = std::move(keys);
        doc.timeline.tracks.push_back(t);
    };
    // Linear between the keys, x equals the frame and y is twice the frame: frame 115 gives (115,
    // 230).
    track("ship", Property::Position, {{0, Vec2(0, 0), Ease::Linear}, {230, Vec2(230, 460), Ease::Linear}});
    track("ship", Property::Opacity, {{0, 0.0f, Ease::EaseIn}, {100, 200.0f, Ease::Linear}});
    track("ship", Property::Rotation, {{0, 0.0f, Ease::Hold}, {50, 90.0f, Ease::Linear}});
    track("flame", Property::Visible, {{0, true, Ease::Hold}, {41, false, Ease::Hold}});
    track("main_en_cont", Property::Scale,
          {{0, Vec2(1, 1), Ease::EaseInOut}, {40, Vec2(3, 2), Ease::Linear}});
    // The first key repeats the picture the node already has, so the look changes at frame 20 and
    // not at the start.
    track("main_btn_start02", Property::SpriteFrame,
          {{0, ImageSource::frame("btn_a.png"), Ease::Hold},
           {20, ImageSource::frame("btn_b.png"), Ease::Hold}});
    return doc;
}

}  // namespace platformtest
