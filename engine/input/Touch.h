// Touch: one finger (or the mouse) on the screen, in design coordinates (origin bottom-left, y up).
// The dispatcher keeps one Touch per finger from its start to its end and updates it with every
// move, so a handler can compare where the finger is, where it was at the previous event and where
// it started.
#pragma once

#include "engine/core/Geometry.h"

namespace engine {

class Touch {
  public:
    Touch() = default;
    /// A touch that starts at `location`.
    Touch(int id, const Vec2& location)
        : id_(id), location_(location), previous_(location), start_(location) {}

    int getId() const { return id_; }
    /// Where the finger is now.
    const Vec2& getLocation() const { return location_; }
    /// Where the finger was at the previous event of this touch (the start at the first event).
    const Vec2& getPreviousLocation() const { return previous_; }
    /// Where the touch began.
    const Vec2& getStartLocation() const { return start_; }
    /// The step since the previous event.
    Vec2 getDelta() const { return location_ - previous_; }

    /// The finger moved to `location`; the old location becomes the previous one.
    void moveTo(const Vec2& location) {
        previous_ = location_;
        location_ = location;
    }

  private:
    int id_ = 0;
    Vec2 location_;
    Vec2 previous_;
    Vec2 start_;
};

}  // namespace engine
