// HostOptions: the desktop host's command line.
//   astrelle [--headless] [--realtime] [--script FILE] [--seconds S] [--log FILE] [--audio-log FILE]
//            [--data-dir DIR] [--assets DIR] [--package-url URL] [--lang CODE] [--offline]
//            [--free-mb N] [--start-scene NAME] [--renderer gl|sdl|software] [--stats]
//            [--reset [--yes]] [--verbose] [--version]
// Values follow their option as the next argument or after "=". Checks of the outside input say
// what is wrong; nothing is read or opened here.
#pragma once

#include <optional>
#include <string>

namespace desktop {

struct HostOptions {
    bool headless = false;
    bool realtime = false;
    std::string script;
    std::optional<double> seconds;
    std::string logFile;
    std::string audioLog;
    std::string dataDir;
    std::string assets;
    std::string packageUrl;
    std::string lang;
    bool offline = false;
    std::optional<double> freeMb;
    std::string startScene;
    std::string renderer;  // empty: GL in a window when a context can be made, else SDL's renderer
    bool stats = false;
    bool reset = false;
    bool yes = false;
    bool verbose = false;
    bool version = false;
    bool help = false;
};

/// Parses the arguments after the program name; false with a message on a bad command line.
bool parseHostOptions(int argc, const char* const* argv, HostOptions& options, std::string& error);

/// The text of --help: every option, the keys of the window and every script command.
std::string hostHelpText(const std::string& program);

/// The options of this run (set by runHost), for the parts of the program that answer from them,
/// such as the desktop's stand-in for the device (language, network, free storage).
const HostOptions& currentHostOptions();
void setCurrentHostOptions(const HostOptions& options);

}  // namespace desktop
