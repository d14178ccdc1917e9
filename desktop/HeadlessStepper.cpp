/*
 * Steps the director frame by frame without a window, checking the end condition before and after
 * each frame so that a finished run draws no extra one.
 */
#include "desktop/HeadlessStepper.h"

#include "engine/core/Director.h"
#include "engine/core/Log.h"

namespace desktop {

// Without `seconds` only an end request stops the run. At 1/60 s a frame and a limit of 1, frame
// 59 gives 0.983 + 0.008 = 0.992 and goes on; frame 60 gives 1.008 and ends it.
bool runIsOver(const std::optional<double>& seconds) {
    auto& director = engine::Director::instance();
    if (director.isEndRequested()) return true;
    // Half a frame of slack so that a whole number of frames meets the limit exactly.
    return seconds && director.getTotalTime() + director.getAnimationInterval() / 2 >= *seconds;
}

HeadlessStepper::HeadlessStepper(engine::OffscreenTarget* target, bool realtime,
                                 std::optional<double> seconds)
    : target_(target),
      realtime_(realtime),
      seconds_(seconds),
      pacer_(engine::Director::instance().getAnimationInterval()) {}

bool HeadlessStepper::step(const std::function<void()>& input) {
    if (runIsOver(seconds_)) return false;
    if (realtime_) pacer_.wait();
    engine::Director::instance().stepFrame(input);
    return !runIsOver(seconds_);
}

bool HeadlessStepper::screenshot(const std::string& path) {
    if (!target_) {
        engine::logWarning("shot: no offscreen target, '%s' not written", path.c_str());
        return false;
    }
    return target_->saveScreenshot(engine::Director::instance().getDrawList(), path);
}

}  // namespace desktop
