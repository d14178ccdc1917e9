/*
 * Turns a document into live engine objects: a node tree built from the root down, and a Timeline
 * holding its own copy of the tracks. The load functions read the file first and return null when
 * that fails; the build functions start from a document in memory. The two results meet through
 * the node ids: makeNode() stamps them on the nodes, and tracks name their nodes by them. A
 * missing picture does not stop the tree from being built.
 */
#include "engine/timeline/TimelineLoader.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/timeline/Button.h"
#include "engine/timeline/TimelineReader.h"

namespace engine {
using namespace timeline;

namespace {
// A picture as a frame: a sheet frame by name, or a whole picture file by bare name. Logs the
// name (and the path tried) when it is not there.
SpriteFrame* frameOf(const ImageSource& source) {
    if (source.kind == ImageSource::Kind::Frame) {
        SpriteFrame* frame = SpriteFrameCache::instance().getSpriteFrameByName(source.name);
        if (!frame) logWarning("timeline: sprite frame not cached: %s", source.name.c_str());
        return frame;
    }
    std::string path = FileUtils::instance().fullPathForFilename(source.name);
    if (path.empty()) {
        logWarning("timeline: picture not found: %s", source.name.c_str());
        return nullptr;
    }
    Texture* texture = TextureCache::instance().addImage(path);
    if (!texture) return nullptr;
    return SpriteFrame::createWithTexture(texture, Rect(Vec2(), texture->getContentSize()));
}

Node* makeNode(const NodeDesc& desc) {
    Node* node = nullptr;
    switch (desc.kind) {
        case NodeKind::Node:
            node = Node::create();
            break;
        case NodeKind::Sprite: {
            Sprite* sprite = nullptr;
            if (desc.image.kind == ImageSource::Kind::Frame) {
                sprite = Sprite::createWithSpriteFrameName(desc.image.name);
            } else if (desc.image.kind == ImageSource::Kind::File) {
                std::string path = FileUtils::instance().fullPathForFilename(desc.image.name);
                if (path.empty())
                    logWarning("timeline: picture not found: %s", desc.image.name.c_str());
                else
                    sprite = Sprite::create(path);
            }
            // A missing picture leaves an empty sprite, so the tree keeps its shape and names.
            node = sprite ? sprite : Sprite::create();
            break;
        }
        case NodeKind::Button: {
            SpriteFrame* normal = desc.image.empty() ? nullptr : frameOf(desc.image);
            SpriteFrame* pressed = desc.pressedImage.empty() ? nullptr : frameOf(desc.pressedImage);
            // The pressed frame is passed on only together with a normal one; when the normal
            // picture is missing, the button gets neither.
            node = Button::createWithFrames(normal, normal ? pressed : nullptr);
            break;
        }
    }
    if (!node) return nullptr;
    // Plain nodes are ruled out before the cast, which relies on Button deriving from Sprite. A
    // described size of 100 by 50 is applied to a sprite without a texture and ignored for one
    // that has its picture.
    bool pictured = desc.kind != NodeKind::Node && static_cast<Sprite*>(node)->getTexture() != nullptr;
    if (desc.contentSize && !pictured) node->setContentSize(*desc.contentSize);
    node->setName(desc.name);
    node->setTag(desc.tag);
    node->setAnchorPoint(desc.anchorOrDefault());
    node->setPosition(desc.position);
    node->setScale(desc.scale.x, desc.scale.y);
    node->setRotation(desc.rotation);
    // The cast would wrap values outside 0 to 255 (256 becomes 0); validate() refuses such values,
    // but buildNodeTree() does not call it.
    node->setOpacity(static_cast<uint8_t>(desc.opacity));
    node->setVisible(desc.visible);
    node->setCascadeOpacityEnabled(desc.cascadeOpacity);
    node->setLocalZOrder(desc.zOrder);
    Timeline::setNodeId(node, desc.id);
    // A child that could not be created is left out together with its whole subtree.
    for (const auto& childDesc : desc.children) {
        Node* child = makeNode(childDesc);
        if (child) node->addChild(child, childDesc.zOrder);
    }
    return node;
}
}  // namespace

std::optional<Document> TimelineLoader::read(const std::string& name) {
    std::string path = FileUtils::instance().fullPathForFilename(name);
    if (path.empty()) {
        logWarning("timeline: file not found: %s", name.c_str());
        return std::nullopt;
    }
    std::string error;
    auto document = readTimelineFile(path, error);
    if (!document) logWarning("timeline: cannot load %s: %s", path.c_str(), error.c_str());
    return document;
}

// Reads and decodes the file anew on each call, as loadTimeline() does, so loading both from one
// name reads it twice.
Node* TimelineLoader::loadNodeTree(const std::string& name) {
    auto document = read(name);
    return document ? buildNodeTree(*document) : nullptr;
}

Timeline* TimelineLoader::loadTimeline(const std::string& name) {
    auto document = read(name);
    return document ? buildTimeline(*document) : nullptr;
}

Node* TimelineLoader::buildNodeTree(const Document& document) {
    return makeNode(document.root);
}

// The tracks are copied into a shared constant object, so the timeline does not depend on the
// document's lifetime.
Timeline* TimelineLoader::buildTimeline(const Document& document) {
    return Timeline::create(std::make_shared<const TimelineDesc>(document.timeline));
}

}  // namespace engine
