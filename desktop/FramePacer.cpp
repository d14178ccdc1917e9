/*
 * Sleeps to a schedule of due times, and starts a new schedule when a frame comes over one step
 * late.
 */
#include "desktop/FramePacer.h"

#include <thread>

namespace desktop {

void FramePacer::wait() {
    auto step = std::chrono::duration_cast<Clock::duration>(interval_);
    auto now = Clock::now();
    if (!started_ || now > next_ + step) {
        started_ = true;
        next_ = now + step;
        return;
    }
    std::this_thread::sleep_until(next_);
    next_ += step;
}

}  // namespace desktop
