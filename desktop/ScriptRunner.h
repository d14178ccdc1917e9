// ScriptRunner: carries out a script against the running book, frame by frame, through a
// FrameStepper that the host provides (a window or headless). Input commands hand their event to
// the engine's dispatcher in the input phase of the frame they run.
#pragma once

#include <functional>
#include <string>

#include "desktop/Script.h"

namespace desktop {

class FrameStepper {
  public:
    virtual ~FrameStepper() = default;
    /// Runs one frame, with `input` called in its input phase. False once the run is over (the
    /// book ended, the window closed, the time given by --seconds passed): no frame more is run.
    virtual bool step(const std::function<void()>& input) = 0;
    /// Writes the current frame as a PNG; false (and a log line) when it cannot.
    virtual bool screenshot(const std::string& path) = 0;
};

struct ScriptOutcome {
    int exitCode = 0;      // 0 done, 1 a file not written, 3 a failed expectation
    bool runOver = false;  // the run ended before or at the end of the script
    std::string message;   // why it failed, with the script line
};

/// The touch id scripted touches use.
inline constexpr int kScriptTouchId = 9;

ScriptOutcome runScript(const Script& script, FrameStepper& stepper);

}  // namespace desktop
