/*
 * Plays the parsed commands in order, turning each into frames run by the stepper, with touches,
 * keys and tilt sent from inside a frame's input callback. Waiting and input commands advance the
 * book; shots, dumps and scene checks act on the state the last frame left. A false return travels
 * up from the stepper or from fail() and ends the loop, and the outcome tells which of the two it
 * was. Argument counts and ranges are taken as already checked by the parser.
 */
#include "desktop/ScriptRunner.h"

#include <chrono>
#include <cmath>
#include <sstream>

#include "desktop/SceneDumper.h"
#include "engine/core/Director.h"
#include "engine/input/EventDispatcher.h"

namespace desktop {

namespace {

using Kind = ScriptCommand::Kind;

engine::EventDispatcher& dispatcher() {
    return engine::Director::instance().getEventDispatcher();
}

long framesFor(double seconds) {
    return std::lround(seconds / engine::Director::instance().getAnimationInterval());
}

// State of one run. It holds references to the script and the stepper, so both have to outlive it.
class Runner {
  public:
    Runner(const Script& script, FrameStepper& stepper) : script_(script), stepper_(stepper) {}

    ScriptOutcome run() {
        for (const ScriptCommand& command : script_.commands) {
            // Set before the command runs, because fail() takes the line number for its message
            // from it.
            current_ = &command;
            if (!execute(command) || outcome_.runOver || outcome_.exitCode != 0) break;
        }
        return outcome_;
    }

  private:
    // Each frame of a script goes through here, so a stepper that ends the run is recorded in one
    // place. That is not a failure: the exit code stays 0.
    bool frame(const std::function<void()>& input = {}) {
        if (!stepper_.step(input)) {
            outcome_.runOver = true;
            return false;
        }
        return true;
    }
    bool frames(long count) {
        for (long i = 0; i < count; ++i)
            if (!frame()) return false;
        return true;
    }
    // Returns false so that a command can record its error and stop the script in one statement.
    bool fail(int code, const std::string& what) {
        outcome_.exitCode = code;
        outcome_.message = script_.name + ":" + std::to_string(current_->line) + ": " + what;
        return false;
    }
    // Reads two numbers from index first on: a drag's start is at 0 and its end at 2.
    static engine::Vec2 point(const ScriptCommand& c, size_t first = 0) {
        return {static_cast<float>(c.numbers[first]), static_cast<float>(c.numbers[first + 1])};
    }

    bool execute(const ScriptCommand& c) {
        switch (c.kind) {
            case Kind::Wait:
                return frames(framesFor(c.numbers[0]));
            case Kind::Frames:
                // The cast loses nothing, as the parser accepts just whole numbers up to 1e7 here.
                // "frames 0" runs no frame.
                return frames(static_cast<long>(c.numbers[0]));
            case Kind::UntilScene:
                return untilScene(c.text, c.numbers[0]);
            case Kind::Down:
                return frame([p = point(c)] { dispatcher().dispatchTouchBegan(kScriptTouchId, p); });
            case Kind::Move:
                return frame([p = point(c)] { dispatcher().dispatchTouchMoved(kScriptTouchId, p); });
            case Kind::Up:
                return frame([p = point(c)] { dispatcher().dispatchTouchEnded(kScriptTouchId, p); });
            case Kind::Tap:
                // Press and release fall in two separate frames, so the book updates between them.
                // If the run ends on the first, the release is never sent.
                return frame([p = point(c)] { dispatcher().dispatchTouchBegan(kScriptTouchId, p); }) &&
                       frame([p = point(c)] { dispatcher().dispatchTouchEnded(kScriptTouchId, p); });
            case Kind::Drag:
                return drag(point(c, 0), point(c, 2), c.numbers[4]);
            case Kind::Key:
                return frame([] { dispatcher().dispatchKeyReleased(engine::KeyCode::Back); });
            case Kind::Accel: {
                engine::Acceleration reading{c.numbers[0], c.numbers[1], c.numbers[2], 0};
                // The timestamp is filled in when the frame calls the input, not when the command
                // is read, so it carries the director's time at that moment. Changing the captured
                // copy is why the lambda is mutable.
                return frame([reading]() mutable {
                    reading.timestamp = engine::Director::instance().getTotalTime();
                    dispatcher().dispatchAcceleration(reading);
                });
            }
            case Kind::Shot:
                if (!stepper_.screenshot(c.text)) return fail(1, "cannot write the shot '" + c.text + "'");
                return true;
            case Kind::Dump:
                if (!writeSceneDump(c.text)) return fail(1, "cannot write the dump '" + c.text + "'");
                return true;
            case Kind::ExpectScene: {
                std::string running = currentSceneClassName();
                if (running != c.text) return fail(3, "expected scene " + c.text + ", running " + running);
                return true;
            }
            case Kind::Quit:
                // Ends the run with exit code 0; the false return keeps later commands from
                // running.
                outcome_.runOver = true;
                return false;
        }
        return true;
    }

    // The limit is wall-clock time, unlike wait, which counts simulated frames. The scene is
    // tested before the deadline, so a scene already in place succeeds without running a frame,
    // even with a limit of 0.
    bool untilScene(const std::string& name, double wallSeconds) {
        auto& director = engine::Director::instance();
        auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(wallSeconds);
        // The class name already belongs to the incoming scene while a transition runs, so the
        // transition also has to be finished.
        while (!(currentSceneClassName() == name && !director.isInTransition())) {
            if (std::chrono::steady_clock::now() >= deadline) {
                std::ostringstream what;
                what << "scene " << name << " not reached within " << wallSeconds << " s (running "
                     << currentSceneClassName() << ")";
                return fail(3, what.str());
            }
            if (!frame()) return false;
        }
        return true;
    }

    // Uses one frame for the press, one for each move and one for the release: 0.5 s at a 1/60 s
    // interval takes 1 + 30 + 1 = 32 frames.
    bool drag(engine::Vec2 from, engine::Vec2 to, double seconds) {
        // At least one step, so a drag of 0 seconds still moves to its end and the division below
        // never has a zero divisor.
        long steps = std::max(1L, framesFor(seconds));
        if (!frame([from] { dispatcher().dispatchTouchBegan(kScriptTouchId, from); })) return false;
        for (long i = 1; i <= steps; ++i) {
            // Counting from 1 to steps makes the last t exactly 1, so the final move lands on the
            // end point; with 4 steps t is 0.25, 0.5, 0.75 and 1.
            float t = static_cast<float>(i) / static_cast<float>(steps);
            engine::Vec2 p = from + (to - from) * t;
            if (!frame([p] { dispatcher().dispatchTouchMoved(kScriptTouchId, p); })) return false;
        }
        return frame([to] { dispatcher().dispatchTouchEnded(kScriptTouchId, to); });
    }

    const Script& script_;
    FrameStepper& stepper_;
    const ScriptCommand* current_ = nullptr;
    ScriptOutcome outcome_;
};

}  // namespace

ScriptOutcome runScript(const Script& script, FrameStepper& stepper) {
    return Runner(script, stepper).run();
}

}  // namespace desktop
