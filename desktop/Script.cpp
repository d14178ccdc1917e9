/*
 * Reads script text into a list of typed commands, one line at a time. Each line loses its
 * comment, is split into words, is matched against the grammar table for its argument count and
 * types, and then passes the checks particular to its command. Later code can therefore index a
 * command's numbers without testing how many there are. The first bad line ends the parse.
 */
#include "desktop/Script.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

namespace desktop {

namespace {

using Kind = ScriptCommand::Kind;

// What follows each command word: N a number, S a word (name, file or key).
struct Grammar {
    Kind kind;
    // One letter per argument, so the string's length is also the argument count: "SN" means a
    // word, then a number.
    const char* arguments;
};

const std::map<std::string, Grammar>& grammar() {
    static const std::map<std::string, Grammar> table = {
        {"wait", {Kind::Wait, "N"}},
        {"frames", {Kind::Frames, "N"}},
        {"until-scene", {Kind::UntilScene, "SN"}},
        {"down", {Kind::Down, "NN"}},
        {"move", {Kind::Move, "NN"}},
        {"up", {Kind::Up, "NN"}},
        {"tap", {Kind::Tap, "NN"}},
        {"drag", {Kind::Drag, "NNNNN"}},
        {"key", {Kind::Key, "S"}},
        {"accel", {Kind::Accel, "NNN"}},
        {"shot", {Kind::Shot, "S"}},
        {"dump", {Kind::Dump, "S"}},
        {"expect-scene", {Kind::ExpectScene, "S"}},
        {"quit", {Kind::Quit, ""}},
    };
    return table;
}

// Far beyond any screen or run length, and small enough to turn into frame counts and points.
constexpr double kLargestNumber = 1e7;

// The whole word has to be consumed: "12abc" stops at "a" and is refused. strtod also accepts
// "inf" and "nan" and turns 1e999 into infinity, which the finite test refuses.
bool number(const std::string& word, double& out) {
    char* end = nullptr;
    out = std::strtod(word.c_str(), &end);
    return !word.empty() && end && *end == '\0' && std::isfinite(out);
}

// Runs after the grammar check, which guarantees the indexes used here: a drag has five numbers,
// so n[4] is its duration. An empty result means the command is good.
std::string checkCommand(ScriptCommand& command) {
    const double* n = command.numbers.data();
    switch (command.kind) {
        case Kind::Wait:
        case Kind::UntilScene:
            if (n[0] < 0) return "seconds cannot be negative";
            break;
        case Kind::Frames:
            // Comparing with the floor refuses fractions: 2.5 differs from 2, while 3 passes.
            if (n[0] < 0 || n[0] != std::floor(n[0])) return "frames must be a whole number, 0 or more";
            break;
        case Kind::Drag:
            if (n[4] < 0) return "seconds cannot be negative";
            break;
        case Kind::Key:
            if (command.text != "back") return "unknown key '" + command.text + "' (known: back)";
            break;
        case Kind::Shot:
            // Five characters is the shortest name with something before ".png". The size test
            // also comes first so that the subtraction in substr cannot wrap below zero.
            if (command.text.size() < 5 || command.text.substr(command.text.size() - 4) != ".png")
                return "a shot is written as a .png file";
            break;
        default:
            break;
    }
    return "";
}

}  // namespace

// On failure the script keeps the commands read before the bad line, so callers should use it only
// after true.
bool parseScript(const std::string& source, const std::string& name, Script& script, std::string& error) {
    script.name = name;
    script.commands.clear();
    std::istringstream lines(source);
    std::string line;
    int number_ = 0;
    while (std::getline(lines, line)) {
        ++number_;
        // The cut is made at the first "#" wherever it stands, even inside a word, so an argument
        // cannot contain one.
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::vector<std::string> parts;
        // Splitting on whitespace also drops the "\r" of Windows line endings. There is no
        // quoting, so a file name with a space counts as two arguments.
        for (std::string word; words >> word;) parts.push_back(word);
        // Blank and comment lines are skipped after being counted, which keeps the line numbers in
        // messages true to the source.
        if (parts.empty()) continue;
        auto fail = [&](const std::string& what) {
            error = name + ":" + std::to_string(number_) + ": " + what;
            return false;
        };
        auto entry = grammar().find(parts[0]);
        if (entry == grammar().end()) return fail("unknown command '" + parts[0] + "'");
        const std::string expected = entry->second.arguments;
        if (parts.size() - 1 != expected.size())
            return fail("'" + parts[0] + "' takes " + std::to_string(expected.size()) + " argument(s), got " +
                        std::to_string(parts.size() - 1));
        ScriptCommand command;
        command.kind = entry->second.kind;
        command.line = number_;
        for (size_t i = 0; i < expected.size(); ++i) {
            const std::string& word = parts[i + 1];
            if (expected[i] == 'S') {
                // Words go to text and not to numbers, so "until-scene P4 5" gives text "P4" and
                // numbers {5}, with the limit at index 0.
                command.text = word;
                continue;
            }
            double value = 0;
            if (!number(word, value)) return fail("'" + word + "' is not a number");
            if (std::fabs(value) > kLargestNumber) return fail("'" + word + "' is out of range");
            command.numbers.push_back(value);
        }
        if (std::string problem = checkCommand(command); !problem.empty()) return fail(problem);
        script.commands.push_back(std::move(command));
    }
    return true;
}

bool loadScript(const std::string& path, Script& script, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read script '" + path + "'";
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    // The path doubles as the script's name, so messages for bad lines start with it.
    return parseScript(text.str(), path, script, error);
}

}  // namespace desktop
