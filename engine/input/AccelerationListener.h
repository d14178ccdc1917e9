// AccelerationListener: hears accelerometer readings while the device accelerometer is switched
// on (EventDispatcher::setAccelerometerEnabled). Readings are in units of gravity (g).
#pragma once

#include <functional>

#include "engine/input/EventListener.h"

namespace engine {

struct Acceleration {
    double x = 0, y = 0, z = 0;
    /// Seconds of simulated time when the reading was taken.
    double timestamp = 0;
};

class AccelerationListener : public EventListener {
  public:
    static AccelerationListener* create();
    static AccelerationListener* create(std::function<void(const Acceleration&)> handler);

    std::function<void(const Acceleration&)> onAcceleration;

    AccelerationListener() : EventListener(Type::Acceleration) {}
};

}  // namespace engine
