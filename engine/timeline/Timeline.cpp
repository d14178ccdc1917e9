/*
 * Plays keyframe tracks on the nodes below a target. play sets a frame range and a start, step
 * turns elapsed time into a whole frame number, and apply writes each track's value at that frame
 * to the node with the track's id. Ids are attached to nodes beforehand with setNodeId. The track
 * data is shared and read-only, while position, speed and resolved pictures belong to each
 * Timeline. play may come before the target is set, because startWithTarget applies the current
 * frame again.
 */
#include "engine/timeline/Timeline.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"

namespace engine {
using namespace timeline;

namespace {
// The id a timeline file gave a node, kept as the node's user object.
class TimelineNodeId : public Ref {
  public:
    explicit TimelineNodeId(int id) : id(id) {}
    const int id;
};

// Frame sums of 1/60 s * 60 land a hair below whole numbers.
constexpr double kFrameEpsilon = 1e-6;

float eased(Ease ease, float t) {
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::EaseIn:
            return t * t;
        case Ease::EaseOut:
            return 1 - (1 - t) * (1 - t);
        case Ease::EaseInOut:
            return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
        case Ease::Hold:
            return 0;
    }
    return t;
}

Vec2 lerp(Vec2 a, Vec2 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

// The value of a track at a frame: the first key's before it, the last key's after it, eased
// between two keys.
KeyValue valueAt(const Track& track, int frame) {
    const auto& keys = track.keys;
    // Finds the first key strictly after the frame, so a frame exactly on a key starts from that
    // key. The keys must be sorted by frame, and there must be at least one, since the next line
    // may read the front.
    auto after = std::upper_bound(keys.begin(), keys.end(), frame,
                                  [](int f, const Keyframe& k) { return f < k.frame; });
    if (after == keys.begin()) return keys.front().value;
    const Keyframe& from = *(after - 1);
    if (after == keys.end()) return from.value;
    const Keyframe& to = *after;
    // The divisor is above zero because the second key lies strictly after the frame. With keys at
    // 10 and 20, frame 15 gives 0.5, which EaseIn makes 0.25, so a value going from 100 to 200
    // reads 125.
    float t =
        eased(from.ease, static_cast<float>(frame - from.frame) / static_cast<float>(to.frame - from.frame));
    if (from.ease == Ease::Hold) return from.value;
    // Both keys must hold the same type, as std::get throws on a mismatch.
    if (auto* a = std::get_if<Vec2>(&from.value)) return lerp(*a, std::get<Vec2>(to.value), t);
    if (auto* f = std::get_if<float>(&from.value)) return *f + (std::get<float>(to.value) - *f) * t;
    return from.value;  // visibility and pictures hold until the next key
}

void collectNodes(Node* node, std::unordered_map<int, Node*>& out) {
    int id = Timeline::nodeIdOf(node);
    // emplace keeps the first entry, so of two nodes with the same id the one met first, parents
    // before children, is animated.
    if (id >= 0) out.emplace(id, node);
    for (Node* child : node->getChildren()) collectNodes(child, out);
}

}  // namespace

Timeline* Timeline::create(std::shared_ptr<const TimelineDesc> data) {
    return createAutoreleased<Timeline>(std::move(data));
}

bool Timeline::init(std::shared_ptr<const TimelineDesc> data) {
    if (!data) return false;
    data_ = std::move(data);
    return true;
}

// The copy shares the track data and takes the speed, but not the range, the current frame or the
// target; it needs its own play.
Timeline* Timeline::clone() const {
    auto* copy = Timeline::create(data_);
    copy->speed_ = speed_;
    return copy;
}

// Gives -1 for a null node, a node without a user object or one whose user object is of another
// type.
int Timeline::nodeIdOf(const Node* node) {
    auto* id = dynamic_cast<const TimelineNodeId*>(node ? node->getUserObject() : nullptr);
    return id ? id->id : -1;
}

void Timeline::setNodeId(Node* node, int id) {
    auto* tag = new TimelineNodeId(id);
    node->setUserObject(tag);
    // Gives up the reference that came with new, leaving the node to keep the id alive.
    tag->release();
}

void Timeline::play(int first, int last, bool loop) {
    play(first, last, first, loop);
}

void Timeline::play(int first, int last, int current, bool loop) {
    first = std::max(first, 0);
    last = std::max(last, 0);
    current = std::max(current, 0);
    // Only looping needs an ordered range containing the start, because step wraps with the
    // range's length. Played once, a range from 10 to 3 is accepted and jumps to 3 on the first
    // step.
    if (loop && (first > last || current < first || current > last)) {
        logWarning("timeline: loop %d to %d from %d is not a range; playing it once", first, last, current);
        loop = false;
    }
    first_ = first;
    last_ = last;
    loop_ = loop;
    current_ = current;
    // Counted from first and not from the start frame, so it may be negative in a single play:
    // first 10 and current 4 give -6, and step gets back to 4 by adding 10.
    position_ = current - first;
    active_ = true;
    paused_ = false;
    apply();
}

// Leaves the timeline inactive, not just paused, so resume does not set it going again; that takes
// a play.
void Timeline::gotoFrameAndPause(int frame) {
    current_ = std::max(frame, 0);
    active_ = false;
    paused_ = false;
    apply();
}

void Timeline::pause() {
    paused_ = true;
}

void Timeline::resume() {
    if (!paused_) return;
    paused_ = false;
}

void Timeline::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    // An apply made before there was a target did nothing, so the current frame is shown now.
    apply();
}

void Timeline::stop() {
    Action::stop();
    // Without a target apply returns at once, so later play or goto calls leave the old nodes
    // alone.
    target_ = nullptr;
}

void Timeline::step(double dt) {
    if (!active_ || paused_) return;
    // dt is in seconds and the timeline runs at 60 frames per second, scaled by the speed. The
    // fraction stays in position_, so short steps add up.
    position_ += dt * 60.0 * speed_;
    // The epsilon lifts 2.9999999 to frame 3 instead of 2. It is not stored in position_, so it
    // cannot build up.
    long long whole = static_cast<long long>(std::floor(position_ + kFrameEpsilon));
    int before = current_;
    if (loop_) {
        // Both ends are played, hence the + 1: frames 0 to 9 make a period of 10.
        long long period = static_cast<long long>(last_) - first_ + 1;
        if (whole >= period) {
            // Removes all full rounds at once, so a long step cannot overrun. With period 10,
            // position 23.5 becomes 3.5 and whole becomes 3, keeping the fraction.
            long long wraps = whole / period;
            position_ -= static_cast<double>(wraps * period);
            whole -= wraps * period;
        }
        current_ = first_ + static_cast<int>(whole);
    } else if (first_ >= last_ || whole >= static_cast<long long>(last_) - first_) {
        // The end is reached or passed, or the range has no length. The last frame is set exactly,
        // however far the step overshot, and is still applied below.
        current_ = last_;
        active_ = false;
    } else {
        current_ = first_ + static_cast<int>(whole);
    }
    // Steps within one frame skip the tree walk.
    if (current_ != before) apply();
}

void Timeline::apply() {
    if (!target_ || !data_ || data_->tracks.empty()) return;
    std::unordered_map<int, Node*> nodes;
    // The ids are collected anew on each apply, so nodes added or removed since are picked up and
    // no node pointers are kept.
    collectNodes(target_, nodes);
    for (const Track& track : data_->tracks) {
        auto it = nodes.find(track.nodeId);
        // A track whose node is not under the target is skipped without stopping the others.
        if (it == nodes.end()) continue;
        Node* node = it->second;
        KeyValue value = valueAt(track, current_);
        switch (track.property) {
            case Property::Position:
                node->setPosition(std::get<Vec2>(value));
                break;
            case Property::Scale: {
                Vec2 s = std::get<Vec2>(value);
                node->setScale(s.x, s.y);
                break;
            }
            case Property::Rotation:
                node->setRotation(std::get<float>(value));
                break;
            case Property::Opacity:
                // Rounded and clamped before the cast, which would otherwise wrap: 255.6 rounds to
                // 256 and is held at 255, not turned into 0.
                node->setOpacity(
                    static_cast<uint8_t>(std::clamp(std::lround(std::get<float>(value)), 0L, 255L)));
                break;
            case Property::Visible:
                node->setVisible(std::get<bool>(value));
                break;
            case Property::SpriteFrame:
                applyPicture(node, std::get<ImageSource>(value));
                break;
        }
    }
}

void Timeline::applyPicture(Node* node, const ImageSource& source) {
    auto* sprite = dynamic_cast<Sprite*>(node);
    if (!sprite) return;
    // Resolved once per name: pictures change on many frames, their files do not move.
    auto found = pictures_.find(source.name);
    if (found == pictures_.end()) {
        std::string resolved;
        if (source.kind == ImageSource::Kind::Frame) {
            if (SpriteFrameCache::instance().getSpriteFrameByName(source.name))
                resolved = source.name;
            else
                logWarning("timeline: sprite frame not cached: %s", source.name.c_str());
        } else {
            resolved = FileUtils::instance().fullPathForFilename(source.name);
            if (resolved.empty()) logWarning("timeline: picture not found: %s", source.name.c_str());
        }
        // A failed lookup is stored as an empty string, so its warning is logged once and not on
        // each frame.
        found = pictures_.emplace(source.name, resolved).first;
    }
    const std::string& resolved = found->second;
    // An unresolved picture leaves the sprite as it is, and one already showing is not set again,
    // since apply comes here on each new frame.
    if (resolved.empty() || sprite->getResourceName() == resolved) return;
    if (source.kind == ImageSource::Kind::Frame)
        sprite->setSpriteFrame(resolved);
    else
        sprite->setTexture(resolved);
}

}  // namespace engine
