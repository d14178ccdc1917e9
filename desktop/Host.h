// Host: the desktop program around the book. runHost parses the command line, sets up the log,
// the directories, the audio device and the drawing target (a window, or the offscreen target
// when headless), lets the executable start its first scene, then runs frames: a script if one is
// given, then the interactive loop of the window. It knows nothing of the book: the executable
// hands it a HostApp.
//
// Options wired here: --log and --verbose (the engine log), --audio-log (AudioEngine), --data-dir
// (the writable directory of FileUtils), --assets (FileUtils' asset directory), --headless (silent
// audio and the offscreen target), --renderer (and ASTRELLE_RENDERER: what draws), --stats (the
// frame and memory figures), --realtime, --script, --seconds, --reset and --yes (with the app's list
// of what it keeps), --lang (checked against the app's languages), --version, --help.
// The others (--package-url, --lang, --offline, --free-mb, --start-scene) are kept in the options
// handed to HostApp::launch and in currentHostOptions() for the parts of the program that answer
// from them.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "desktop/HostOptions.h"

namespace engine {
class Scene;
}

namespace desktop {

struct HostApp {
    /// The program's name in --help and the window's title.
    std::string name = "astrelle";
    std::string title = "Astrelle";
    /// What --version prints after the name.
    std::string version;
    /// Appended to the --help text: what the program itself wants its users to know.
    std::string helpNotes;
    /// The codes --lang accepts; empty accepts any.
    std::vector<std::string> languages;
    /// What the program keeps in the data directory `dataDir` (paths that exist), which --reset
    /// removes; null when --reset has nothing to remove.
    std::function<std::vector<std::string>(const std::string& dataDir)> keptFiles;
    /// The window's icon (a PNG), by the app's asset directory; null or empty for none.
    std::function<std::string(const std::string& assetDir)> iconFile;
    /// The first scene, run by the host; null ends the program with exit 1.
    std::function<engine::Scene*(const HostOptions&)> firstScene;
    /// Instead of firstScene: the application's own launch, which runs its first scene itself;
    /// false ends the program with exit 1.
    std::function<bool(const HostOptions&)> launch;
    /// The window was minimised (the frame loop stops) or restored (it starts again).
    std::function<void()> didEnterBackground;
    std::function<void()> willEnterForeground;
    /// The frame loop has ended; the engine's scenes and director go right after this returns.
    std::function<void()> willTerminate;
};

/// Runs the program; returns its exit status (see the --help text).
int runHost(int argc, const char* const* argv, const HostApp& app);

}  // namespace desktop
