/*
 * Turns touches into a value, and the value into picture positions. A touch goes to dragTo, which
 * maps the point to the range with valueForLocation and passes the result to setValue; setValue
 * clamps it and calls layout to move the thumb and crop the progress picture. The range setters
 * also end in setValue, so the value and pictures follow a new range. onValueChanged fires from
 * dragTo alone, so values set from code are silent.
 */
#include "engine/ui/Slider.h"

#include "engine/core/Director.h"

namespace engine {

Slider* Slider::create(const std::string& trackPath, const std::string& progressPath,
                       const std::string& thumbPath) {
    // Each picture is tried, so every missing one is logged.
    Sprite* track = Sprite::create(trackPath);
    Sprite* progress = Sprite::create(progressPath);
    Sprite* thumb = Sprite::create(thumbPath);
    return create(track, progress, thumb);
}

Slider* Slider::create(Sprite* track, Sprite* progress, Sprite* thumb) {
    if (!track || !progress || !thumb) return nullptr;
    return createAutoreleased<Slider>(track, progress, thumb);
}

bool Slider::init(Sprite* track, Sprite* progress, Sprite* thumb) {
    if (!track || !progress || !thumb || !Node::init()) return false;
    setAnchorPoint({0.5f, 0.5f});
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    track_ = track;
    progress_ = progress;
    thumb_ = thumb;
    // Keeps the full rectangle because layout shrinks the sprite's own one; cropping from that
    // would never let the bar grow back.
    progressRect_ = progress->getTextureRect();

    const Size size = track->getContentSize();
    setContentSize(size);
    track->setAnchorPoint({0.5f, 0.5f});
    track->setPosition(size.width / 2, size.height / 2);
    // Anchored at its left edge, so a narrower crop shortens the bar from the right.
    progress->setAnchorPoint({0, 0.5f});
    progress->setPosition(0, size.height / 2);
    thumb->setAnchorPoint({0.5f, 0.5f});
    addChild(track);
    addChild(progress);
    addChild(thumb);
    layout();

    auto* listener = TouchListener::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](Touch* t) {
        if (!enabled_ || !touchIsInside(t->getLocation())) return false;
        for (const Node* node = this; node; node = node->getParent())
            if (!node->isVisible()) return false;
        // Set before dragTo, so isSelected() is already true inside the first onValueChanged.
        dragging_ = true;
        dragTo(t->getLocation());
        return true;
    };
    listener->onTouchMoved = [this](Touch* t) {
        if (dragging_ && enabled_) dragTo(t->getLocation());
    };
    listener->onTouchEnded = [this](Touch* t) {
        // The last position counts before the flag clears; a cancelled touch keeps the value of
        // the last move.
        if (dragging_ && enabled_) dragTo(t->getLocation());
        dragging_ = false;
    };
    listener->onTouchCancelled = [this](Touch*) { dragging_ = false; };
    listener_ = Director::instance().getEventDispatcher().listenWithSceneGraphPriority(listener, this);
    return true;
}

void Slider::setValue(float value) {
    value_ = std::min(std::max(value, minimum_), maximum_);
    layout();
}

void Slider::setMinimumValue(float minimum) {
    minimum_ = minimum;
    // From 0 to 1 with value 0.5, a minimum of 5 gives the range 5 to 6 and value 5.
    if (minimum_ >= maximum_) maximum_ = minimum_ + 1;
    setValue(value_);
}

void Slider::setMaximumValue(float maximum) {
    maximum_ = maximum;
    if (maximum_ <= minimum_) minimum_ = maximum_ - 1;
    setValue(value_);
}

float Slider::valueForLocation(const Vec2& local) const {
    float width = getContentSize().width;
    if (width <= 0) return minimum_;
    // On a track 200 wide with range 0 to 50, x = 150 gives 0.75 and so 37.5; x = -10 gives the
    // minimum.
    float fraction = std::min(std::max(local.x / width, 0.0f), 1.0f);
    return minimum_ + fraction * (maximum_ - minimum_);
}

bool Slider::touchIsInside(const Vec2& world) const {
    Vec2 local = convertToNodeSpace(world);
    // At either end half the thumb hangs over the track. With a track of 200 and a thumb of 30, x
    // from -15 to 215 counts.
    float half = thumb_->getContentSize().width / 2;
    const Size& size = getContentSize();
    return Rect(-half, 0, size.width + 2 * half, size.height).containsPoint(local);
}

void Slider::dragTo(const Vec2& world) {
    float before = value_;
    setValue(valueForLocation(convertToNodeSpace(world)));
    // Compared after clamping, so dragging on past an end does not call back again.
    if (value_ != before && onValueChanged) onValueChanged(this);
}

void Slider::layout() {
    // Before init there are no pictures, and the setters then just store their numbers.
    if (!thumb_) return;
    const Size& size = getContentSize();
    float fraction = maximum_ > minimum_ ? (value_ - minimum_) / (maximum_ - minimum_) : 0;
    float x = fraction * size.width;
    thumb_->setPosition(x, size.height / 2);
    Rect shown = progressRect_;
    // Capped at the picture's own width, so the crop never reaches beyond it in the texture.
    shown.size.width = std::min(progressRect_.size.width, x);
    progress_->setTextureRect(shown);
}

}  // namespace engine
