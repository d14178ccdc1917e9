// HeadlessStepper: frames without a window. Every frame builds its draw list; only a shot
// rasterizes one, on the offscreen target. Runs as fast as the CPU allows unless paced to the
// wall clock (--realtime).
#pragma once

#include <memory>
#include <optional>

#include "desktop/FramePacer.h"
#include "desktop/ScriptRunner.h"
#include "engine/render/OffscreenTarget.h"

namespace desktop {

class HeadlessStepper : public FrameStepper {
  public:
    /// `target` may be null (no pictures: shots fail); `seconds` ends the run.
    HeadlessStepper(engine::OffscreenTarget* target, bool realtime, std::optional<double> seconds);
    bool step(const std::function<void()>& input) override;
    bool screenshot(const std::string& path) override;

  private:
    engine::OffscreenTarget* target_;
    bool realtime_;
    std::optional<double> seconds_;
    FramePacer pacer_;
};

/// Whether the run is over: the book ended, or the simulated time reached `seconds`.
bool runIsOver(const std::optional<double>& seconds);

}  // namespace desktop
