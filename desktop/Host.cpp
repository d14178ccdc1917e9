/*
 * Carries a run from the command line to the exit status. runHost checks the options and loads the
 * script before it sets up the log file and the directories, then hands over to runHeadless or
 * runWindowed. Each of these makes a drawing target, gives the director a bare pointer to it,
 * calls launch and lets runFrames drive a stepper. Once launch has been tried, both end in the
 * same order: shutDown, the director's backend cleared, the target destroyed. The director, file
 * utilities, audio engine and prefetcher are shared instances, so later steps depend on what
 * earlier ones set in them.
 */
#include "desktop/Host.h"

#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "desktop/DataReset.h"
#include "desktop/DisplayChoice.h"
#include "desktop/HeadlessStepper.h"
#include "desktop/RendererChoice.h"
#include "desktop/Script.h"
#include "desktop/ScriptRunner.h"
#include "desktop/StatsStepper.h"
#include "desktop/WindowIcon.h"
#include "desktop/WindowPlacement.h"
#include "desktop/WindowStepper.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/sdl_mixer/SdlMixerAudio.h"
#include "engine/render/ImagePrefetcher.h"

namespace desktop {

namespace {

// Not the full set of exit statuses: runFrames passes a failed script's own code through
// unchanged.
constexpr int kExitOk = 0;
constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;

int usageError(const HostApp& app, const std::string& message) {
    std::fprintf(stderr, "%s: %s (see --help)\n", app.name.c_str(), message.c_str());
    return kExitUsage;
}

/// Applies the options that belong to engine modules; false with a message when one cannot be used.
bool applyOptions(const HostOptions& options, std::string& error) {
    if (!options.logFile.empty() && !engine::setLogFile(options.logFile)) {
        error = "cannot open the log file '" + options.logFile + "'";
        return false;
    }
    auto& files = engine::FileUtils::instance();
    if (!options.assets.empty()) files.setAssetPath(options.assets);
    if (!options.dataDir.empty() && !files.setWritablePath(options.dataDir)) {
        error = "cannot use the data directory '" + options.dataDir + "'";
        return false;
    }
    auto& audio = engine::AudioEngine::instance();
    // The backend is cleared for both kinds of run; a headless one never sets another and so stays
    // silent.
    audio.setBackend(nullptr);  // silent; a window opens the sound device once it is there
    if (!options.audioLog.empty() && !audio.setAudioLog(options.audioLog)) {
        error = "cannot open the audio log '" + options.audioLog + "'";
        return false;
    }
    return true;
}

// Must run before a stepper is built, because HeadlessStepper copies the animation interval into
// its pacer on construction. When the app supplies both callbacks, its own launch wins and
// firstScene is not called.
bool launch(const HostApp& app, const HostOptions& options) {
    auto& director = engine::Director::instance();
    director.setDesignResolution({1024, 768});
    director.setAnimationInterval(1.0 / 60.0);
    if (app.launch) return app.launch(options);
    if (!app.firstScene) return false;
    engine::Scene* first = app.firstScene(options);
    if (!first) return false;
    director.runWithScene(first);
    return true;
}

/// The script first, then (in a window, or headless with --seconds) frames until the run is over.
int runFrames(FrameStepper& frames, const Script* script, bool keepRunning, bool stats) {
    // The script and the loop after it go through the same stepper, so the figures cover both. The
    // wrapper is built either way but used only with --stats.
    StatsStepper counted(frames);
    FrameStepper& stepper = stats ? static_cast<FrameStepper&>(counted) : frames;
    if (script) {
        ScriptOutcome outcome = runScript(*script, stepper);
        if (outcome.exitCode != 0) {
            std::fprintf(stderr, "%s\n", outcome.message.c_str());
            engine::log("script: %s", outcome.message.c_str());
            return outcome.exitCode;
        }
        // A run that ended during the script stops here even in a window. Headless, a script
        // without --seconds also ends the program; with --seconds 10 and a script that took 4, the
        // loop below runs the remaining 6.
        if (outcome.runOver || !keepRunning) return kExitOk;
    }
    // The empty function means that the host adds no input of its own to these frames.
    while (stepper.step({})) {
    }
    return kExitOk;
}

// The app is told first, while its scenes and the director are still there to be used. Callers
// clear the render backend only after this returns, so the target outlives the scenes. It also
// runs when launch failed, to undo whatever had been set up by then.
void shutDown(const HostApp& app) {
    if (app.willTerminate) app.willTerminate();
    engine::Director::instance().reset();
    engine::ImagePrefetcher::instance().setEnabled(false);
    engine::AudioEngine::instance().setAudioLog("");
    engine::AudioEngine::instance().setBackend(nullptr);
}

int runHeadless(const HostApp& app, const HostOptions& options, const Script* script) {
    auto& director = engine::Director::instance();
    auto target = makeOffscreenTarget(options.renderer, 1024, 768);
    // Only an explicit request for gl makes a missing target fatal. Otherwise the run goes on with
    // a null target, and the stepper reports each shot as failed.
    if (!target && options.renderer == "gl") {
        std::fprintf(stderr, "%s: cannot draw with GL offscreen (is there a display?)\n", app.name.c_str());
        return kExitFailure;
    }
    if (!target) engine::logWarning("host: no offscreen target, shots cannot be taken");
    director.setRenderBackend(target.get());
    director.setPresentEveryFrame(false);
    director.setFrameSize({1024, 768});
    int status = kExitFailure;
    if (launch(app, options)) {
        HeadlessStepper stepper(target.get(), options.realtime, options.seconds);
        // Without a script the run goes on until the book ends or --seconds passes.
        status = runFrames(stepper, script, !script || options.seconds.has_value(), options.stats);
    } else {
        std::fprintf(stderr, "%s: the first scene could not be started\n", app.name.c_str());
    }
    shutDown(app);
    // The target is a local that is destroyed on return, so the director must not keep the
    // pointer.
    director.setRenderBackend(nullptr);
    return status;
}

int runWindowed(const HostApp& app, const HostOptions& options, const Script* script) {
    std::string error;
    if (!startVideoForWindow(error)) {
        std::fprintf(stderr, "%s: %s; run with --headless to go on without a window\n", app.name.c_str(),
                     error.c_str());
        SDL_Quit();
        return kExitFailure;
    }
    SDL_InitSubSystem(SDL_INIT_SENSOR);  // optional: arrow keys tilt without one
    // The window is created hidden and shown by placeAndShowWindow once its icon and place are
    // set, so that it does not appear and then jump.
    DrawnWindow drawn =
        openDrawnWindow(app.title, 1024, 768, SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN, options.renderer);
    SDL_Window* window = drawn.window;
    if (!window) {
        std::fprintf(stderr, "%s: cannot open a window: %s (try --headless)\n", app.name.c_str(),
                     SDL_GetError());
        SDL_Quit();
        return kExitFailure;
    }
    // A reference into `drawn`, so the reset further down releases the target held there. A window
    // without a target is possible and skips straight to the clean-up, with the failure status
    // still in place.
    auto& target = drawn.target;
    int status = kExitFailure;
    if (!target) {
        std::fprintf(stderr, "%s: cannot draw into the window\n", app.name.c_str());
    } else {
        if (app.iconFile) {
            std::string icon = app.iconFile(engine::FileUtils::instance().getAssetPath());
            if (!icon.empty()) setWindowIcon(window, icon);
        }
        placeAndShowWindow(window, 1024, 768);
        // Replaces the silent backend that applyOptions set, before launch, so that the first
        // scene can already be heard.
        engine::AudioEngine::instance().setBackend(engine::SdlMixerAudio::create());  // null: silent
        auto& director = engine::Director::instance();
        director.setRenderBackend(target.get());
        director.setPresentEveryFrame(true);
        director.setFrameSize({1024, 768});
        if (launch(app, options)) {
            WindowStepper stepper(window, target.get(), app, options.seconds);
            status = runFrames(stepper, script, true, options.stats);
        } else {
            std::fprintf(stderr, "%s: the first scene could not be started\n", app.name.c_str());
        }
        shutDown(app);
        director.setRenderBackend(nullptr);
    }
    // The target draws into the window, so it goes before the window, and the window before SDL
    // itself.
    target.reset();
    SDL_DestroyWindow(window);
    SDL_Quit();
    return status;
}

/// --lang against the codes the program knows; false with the message when it is not one of them.
bool checkLanguage(const HostApp& app, const HostOptions& options, std::string& error) {
    // An empty --lang passes, as does any code when the app lists none.
    const auto& known = app.languages;
    if (options.lang.empty() || known.empty() ||
        std::find(known.begin(), known.end(), options.lang) != known.end())
        return true;
    // The separator depends on how many codes are still to come. For ko, en, ja: i = 0 gives 2 < 3
    // and a comma, i = 1 gives 3 == 3 and " or ", i = 2 adds nothing, which reads "ko, en or ja".
    error = "unknown language '" + options.lang + "' for --lang: use ";
    for (size_t i = 0; i < known.size(); ++i)
        error += known[i] + (i + 2 < known.size() ? ", " : i + 2 == known.size() ? " or " : "");
    return false;
}

/// --reset in the data directory of the run, with the assets it ships with known.
ResetOutcome reset(const HostApp& app, bool yes) {
    const std::string& dataDir = engine::FileUtils::instance().getWritablePath();
    std::vector<std::string> kept = app.keptFiles ? app.keptFiles(dataDir) : std::vector<std::string>{};
    // Standard input is passed only when it is a terminal; null tells the callee that there is
    // nobody to ask.
    return resetDataDirectory(app.name, dataDir, kept, yes, isatty(STDIN_FILENO) ? stdin : nullptr, stderr);
}

/// Says so when the data directory takes no files: nothing can be installed or kept then.
void warnIfDataDirectoryIsUnwritable(const HostApp& app) {
    auto& files = engine::FileUtils::instance();
    std::string why;
    // Only a warning: the run goes on, since the book can still be shown.
    if (files.canWriteTo(files.getWritablePath(), why)) return;
    engine::logWarning(
        "%s: the data directory %s cannot be written (%s): the book can neither install its "
        "package nor keep its settings",
        app.name.c_str(), files.getWritablePath().c_str(), why.c_str());
}

}  // namespace

int runHost(int argc, const char* const* argv, const HostApp& app) {
    HostOptions options;
    std::string error;
    // Read before the command line, so that --renderer overwrites the environment's choice.
    if (const char* renderer = std::getenv("ASTRELLE_RENDERER")) options.renderer = renderer;
    if (!parseHostOptions(argc > 0 ? argc - 1 : 0, argv + (argc > 0 ? 1 : 0), options, error))
        return usageError(app, error);
    // The parser has already refused a bad --renderer, so a wrong name that gets this far came
    // from the environment. A valid --renderer hides a bad variable, because it has replaced it by
    // now.
    if (!options.renderer.empty() && options.renderer != "gl" && options.renderer != "sdl" &&
        options.renderer != "software")
        return usageError(app, "bad renderer '" + options.renderer + "' in ASTRELLE_RENDERER");
    if (options.help) {
        std::fputs((hostHelpText(app.name) + app.helpNotes).c_str(), stdout);
        return kExitOk;
    }
    if (options.version) {
        std::printf("%s %s\n", app.name.c_str(), app.version.c_str());
        return kExitOk;
    }
    if (!checkLanguage(app, options, error)) return usageError(app, error);
    if (options.yes && !options.reset) return usageError(app, "--yes goes with --reset");
    Script script;
    // Loaded early so that a mistake in the script is reported before any directory is changed or
    // window opened.
    if (!options.script.empty() && !loadScript(options.script, script, error)) {
        std::fprintf(stderr, "%s: %s\n", app.name.c_str(), error.c_str());
        return kExitUsage;
    }
    engine::setConsoleVerbose(options.verbose);
    // Has to come before the reset, which takes its directory from FileUtils: with --data-dir
    // given, that is the directory to be emptied, not the default one.
    if (!applyOptions(options, error)) return usageError(app, error);
    if (options.reset) {
        ResetOutcome outcome = reset(app, options.yes);
        if (!outcome.goOn) return outcome.exitStatus;
    }
    warnIfDataDirectoryIsUnwritable(app);
    // Published before either kind of run starts, so that code called from launch already finds
    // the options of this run.
    setCurrentHostOptions(options);
    // Pictures of the screens ahead are decoded on a worker, so that page turns do not wait for them.
    engine::ImagePrefetcher::instance().setEnabled(true);
    const Script* scripted = options.script.empty() ? nullptr : &script;
    int status = options.headless ? runHeadless(app, options, scripted) : runWindowed(app, options, scripted);
    engine::setLogFile("");
    return status;
}

}  // namespace desktop
