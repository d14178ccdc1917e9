/*
 * Reads the command line into a HostOptions and keeps one copy of it for the whole process.
 * parseHostOptions looks each argument up in two tables, one of flags that are simply switched on
 * and one of options whose setter checks and stores a value. It stops at the first problem with a
 * message for the user. The caller then publishes the result through setCurrentHostOptions; until
 * that happens currentHostOptions returns the defaults. The help text is written by hand,
 * separately from the tables.
 */
#include "desktop/HostOptions.h"

#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>

namespace desktop {

namespace {

// A local static is built on first use, so the options can be asked for at any time, even during
// the start-up of other globals.
HostOptions& stored() {
    static HostOptions options;
    return options;
}

// The whole text must be a finite number. "5s" fails because strtod stops at the s, "1e999"
// because it overflows to infinity, and "nan" because it is not finite. The empty string needs its
// own test: strtod would return 0 with `end` on the terminator, which looks like success.
bool parseNumber(const std::string& text, double& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    return end && *end == '\0' && std::isfinite(out);
}

}  // namespace

const HostOptions& currentHostOptions() {
    return stored();
}

// Assigns into the one stored object, so references obtained earlier from currentHostOptions stay
// valid and show the new values.
void setCurrentHostOptions(const HostOptions& options) {
    stored() = options;
}

// Writes straight into `options`: fields that no argument names keep what the caller put there,
// which is how a default renderer survives. On failure the arguments before the bad one have
// already been applied, so the result should not be used. When an option is repeated, the last
// value wins.
bool parseHostOptions(int argc, const char* const* argv, HostOptions& options, std::string& error) {
    using Setter = std::function<bool(const std::string&)>;
    // The setter keeps a reference to the field itself, not a copy, so it must not outlive
    // `options`; the tables are locals and satisfy this. The value is stored before it is judged,
    // so an empty one clears the field and then fails the parse.
    auto text = [](std::string& field) -> Setter {
        return [&field](const std::string& v) {
            field = v;
            return !v.empty();
        };
    };
    // Zero is accepted and only negative numbers are refused. The optional is filled only after
    // the check, so an absent option stays distinct from 0: without --seconds there is no limit,
    // while --seconds 0 is over before its first frame.
    auto positive = [](std::optional<double>& field) -> Setter {
        return [&field](const std::string& v) {
            double n = 0;
            if (!parseNumber(v, n) || n < 0) return false;
            field = n;
            return true;
        };
    };
    const std::map<std::string, Setter> valued = {
        {"--script", text(options.script)},
        {"--seconds", positive(options.seconds)},
        {"--log", text(options.logFile)},
        {"--audio-log", text(options.audioLog)},
        {"--data-dir", text(options.dataDir)},
        {"--assets", text(options.assets)},
        {"--package-url", text(options.packageUrl)},
        {"--lang", text(options.lang)},
        {"--free-mb", positive(options.freeMb)},
        {"--start-scene", text(options.startScene)},
        {"--renderer",
         [&options](const std::string& v) {
             // Stored first and judged after, like the text options; runHost repeats this list of
             // names for the environment's value, so a new renderer has to be added in both
             // places.
             options.renderer = v;
             return v == "gl" || v == "sdl" || v == "software";
         }},
    };
    // Flags can only be switched on, so repeating one changes nothing. Both spellings of help
    // point at the same field.
    const std::map<std::string, bool*> flags = {
        {"--headless", &options.headless}, {"--realtime", &options.realtime},
        {"--offline", &options.offline},   {"--stats", &options.stats},
        {"--reset", &options.reset},       {"--yes", &options.yes},
        {"--verbose", &options.verbose},   {"--version", &options.version},
        {"--help", &options.help},         {"-h", &options.help},
    };

    // The program's name is not expected here: runHost passes argv from its second entry on.
    for (int i = 0; i < argc; ++i) {
        std::string arg = argv[i];
        std::string value;
        bool inlineValue = false;
        // Splits "--name=value" at the first equals sign only, so a value may contain more of
        // them: "--package-url=u?a=b" gives the value "u?a=b". A single-dash argument is not
        // split, which makes "-h=1" an unknown option.
        if (auto eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
            inlineValue = true;
        }
        if (auto flag = flags.find(arg); flag != flags.end()) {
            // Refuses "--headless=0", which would otherwise turn the flag on.
            if (inlineValue) {
                error = "option " + arg + " takes no value";
                return false;
            }
            *flag->second = true;
            continue;
        }
        auto setter = valued.find(arg);
        if (setter == valued.end()) {
            error = "unknown option '" + arg + "'";
            return false;
        }
        // Tests the marker and not whether `value` is empty: "--log=" did carry a value, an empty
        // one, which the setter refuses. Testing for emptiness would swallow the next argument
        // instead.
        if (!inlineValue) {
            if (i + 1 >= argc) {
                error = "option " + arg + " needs a value";
                return false;
            }
            // Steps past the value so that the loop does not read it as an option. It is taken
            // whatever it looks like: "--log --verbose" names a log file "--verbose" and leaves
            // the flag off.
            value = argv[++i];
        }
        if (!setter->second(value)) {
            error = "bad value '" + value + "' for " + arg;
            return false;
        }
    }
    return true;
}

// Nothing ties this text to the parser, so an option added to the tables above needs its line here
// too. It ends with a newline because runHost appends the app's own notes directly and prints the
// result as it is.
std::string hostHelpText(const std::string& program) {
    return "usage: " + program +
           " [options]\n"
           "\n"
           "Runs the book in a window, or headless. The window opens at the largest multiple of\n"
           "1024 x 768 that fits the screen (half size on small screens); it can be resized and\n"
           "keeps the picture letterboxed. Simulated time always advances 1/60 s a frame.\n"
           "\n"
           "options:\n"
           "  --headless          draw to an offscreen target with a silent audio device, as fast as\n"
           "                      the CPU allows; only frames a 'shot' needs are rasterized\n"
           "  --realtime          pace headless frames to the wall clock (60 a second)\n"
           "  --script FILE       run the script commands in FILE (see below)\n"
           "  --seconds S         end the run after S seconds of simulated time\n"
           "  --log FILE          append the whole debug log to FILE\n"
           "  --verbose           show the debug log on the console too (it shows warnings and\n"
           "                      errors only)\n"
           "  --audio-log FILE    write every audio call to FILE\n"
           "  --data-dir DIR      the writable directory (settings, the installed package); by\n"
           "                      default $XDG_DATA_HOME/astrelle, else ~/.local/share/astrelle\n"
           "  --assets DIR        the directory of the assets that ship with the program\n"
           "  --package-url URL   where the resource package is downloaded from\n"
           "  --lang CODE         the device language the book sees (ko, en or ja; by default the\n"
           "                      locale's)\n"
           "  --offline           the device reports no network\n"
           "  --free-mb N         the device reports N megabytes of free storage\n"
           "  --start-scene NAME  the scene to start with, instead of the loading scene\n"
           "  --renderer R        gl, sdl (SDL's 2D renderer) or software (SDL's software renderer);\n"
           "                      by default a window draws with gl when a GL context can be made,\n"
           "                      else with sdl, and --headless with software; headless gl draws\n"
           "                      into a GL framebuffer and needs a display (ASTRELLE_RENDERER in\n"
           "                      the environment sets the default)\n"
           "  --stats             print a line of frame, draw-call and memory figures every second\n"
           "                      of simulated time and whenever the scene changes\n"
           "  --reset             remove the installed package and the settings from the data\n"
           "                      directory (after asking, on a terminal), then start afresh\n"
           "  --yes               with --reset: remove without asking\n"
           "  --version           print the version\n"
           "  --help, -h          print this text\n"
           "\n"
           "keys in the window (the left mouse button is the finger):\n"
           "  Escape, Backspace   the back key\n"
           "  Left, Right         tilt the device while held (over any accelerometer)\n"
           "  F11                 full screen on and off\n"
           "  Ctrl+Q              quit\n"
           "\n"
           "script commands, one a line ('#' starts a comment; coordinates are design points,\n"
           "origin at the bottom left, y up). down, move, up, key and accel each deliver their\n"
           "event in one frame:\n"
           "  wait SECONDS                  run frames for that much simulated time\n"
           "  frames N                      run N frames\n"
           "  until-scene NAME SECONDS      run frames until the running scene is NAME and no\n"
           "                                transition runs; fails after SECONDS of wall-clock time\n"
           "  down X Y                      a finger touches the screen\n"
           "  move X Y                      the finger moves\n"
           "  up X Y                        the finger lifts\n"
           "  tap X Y                       down, one frame, up, one frame\n"
           "  drag X1 Y1 X2 Y2 SECONDS      down, a move every frame along the line, up\n"
           "  key back                      the Android back key\n"
           "  accel X Y Z                   an accelerometer reading in g\n"
           "  shot FILE.png                 write the current frame as a 1024 x 768 PNG\n"
           "  dump FILE.json                write the running scene's node tree as JSON\n"
           "  expect-scene NAME             fail unless the running scene's layer is NAME (while a\n"
           "                                transition runs, the incoming scene is compared)\n"
           "  quit                          end the run\n"
           "\n"
           "A run ends when the script ends (headless; a window stays open), at --seconds, when the\n"
           "window is closed or when the book ends by itself.\n"
           "\n"
           "exit status: 0 success, 1 a run-time failure (no display for the window, a data\n"
           "directory that cannot be reset, a shot or dump not written), 2 a bad command line or\n"
           "script (with the line number), 3 a failed expectation or an until-scene that ran out\n"
           "of time.\n";
}

}  // namespace desktop
