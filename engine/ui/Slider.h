// Slider: a horizontal control made of three pictures: the track (which gives the control its size),
// the progress bar drawn over the track from its left end to the thumb, and the thumb. The value
// runs from the minimum at the track's left end to the maximum at its right end and places the
// thumb. While enabled, a touch that begins on the control (the track, widened by half a thumb on
// each side) is claimed and hidden from later listeners, and dragging sets the value under the
// finger, held to the range. Cascades opacity and colour to its pictures.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Node.h"
#include "engine/core/RefPtr.h"
#include "engine/input/ListenerHandle.h"
#include "engine/input/TouchListener.h"
#include "engine/render/Sprite.h"

namespace engine {

class Slider : public Node {
  public:
    /// Null (and a log line for each picture that cannot load) unless all three pictures load.
    static Slider* create(const std::string& trackPath, const std::string& progressPath,
                          const std::string& thumbPath);
    static Slider* create(Sprite* track, Sprite* progress, Sprite* thumb);
    bool init(Sprite* track, Sprite* progress, Sprite* thumb);

    /// Held to [minimum, maximum]; moves the thumb.
    void setValue(float value);
    float getValue() const { return value_; }
    /// A minimum at or above the maximum pushes the maximum to minimum + 1 (and the other way round).
    void setMinimumValue(float minimum);
    float getMinimumValue() const { return minimum_; }
    void setMaximumValue(float maximum);
    float getMaximumValue() const { return maximum_; }

    /// A disabled slider takes no touches and does not move under a drag already begun.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    /// Whether a finger is on the thumb.
    bool isSelected() const { return dragging_; }

    /// Called whenever a drag changes the value.
    std::function<void(Slider*)> onValueChanged;

    Sprite* getTrackSprite() const { return track_.get(); }
    Sprite* getProgressSprite() const { return progress_.get(); }
    Sprite* getThumbSprite() const { return thumb_.get(); }
    /// The value for a point in the slider's own space.
    float valueForLocation(const Vec2& local) const;

    const char* kind() const override { return "Slider"; }

  private:
    bool touchIsInside(const Vec2& world) const;
    void dragTo(const Vec2& world);
    void layout();

    RefPtr<Sprite> track_, progress_, thumb_;
    Rect progressRect_;  // the whole progress picture, in texture pixels
    float minimum_ = 0, maximum_ = 1, value_ = 0;
    bool enabled_ = true;
    bool dragging_ = false;
    ListenerHandle<TouchListener> listener_;
};

}  // namespace engine
