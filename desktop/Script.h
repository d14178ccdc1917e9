// Script: the commands of a scripted run, one a line ("#" starts a comment), checked when read so
// a bad line stops the run before it starts. The command list is in HostOptions.cpp's help text.
#pragma once

#include <string>
#include <vector>

namespace desktop {

struct ScriptCommand {
    enum class Kind {
        Wait,
        Frames,
        UntilScene,
        Down,
        Move,
        Up,
        Tap,
        Drag,
        Key,
        Accel,
        Shot,
        Dump,
        ExpectScene,
        Quit
    };
    Kind kind = Kind::Quit;
    int line = 0;
    std::vector<double> numbers;
    std::string text;  // the scene name, file name or key name
};

struct Script {
    std::string name;  // where it came from, for messages
    std::vector<ScriptCommand> commands;
};

/// Reads the commands of `source`; false with "NAME:LINE: what is wrong" on the first bad line.
bool parseScript(const std::string& source, const std::string& name, Script& script, std::string& error);
/// Reads a script file; false with a message when it cannot be read or has a bad line.
bool loadScript(const std::string& path, Script& script, std::string& error);

}  // namespace desktop
