// FramePacer: holds frames to a fixed rate on the wall clock (60 a second for the book), whatever
// the display's refresh rate. A frame that comes late is not made up for by a burst of frames.
#pragma once

#include <chrono>

namespace desktop {

class FramePacer {
  public:
    explicit FramePacer(double intervalSeconds) : interval_(intervalSeconds) {}
    /// Sleeps until the next frame is due.
    void wait();
    /// Starts counting afresh (after a pause such as a minimised window).
    void reset() { started_ = false; }

  private:
    using Clock = std::chrono::steady_clock;
    std::chrono::duration<double> interval_;
    Clock::time_point next_;
    bool started_ = false;
};

}  // namespace desktop
