// The book's executable as a desktop program, run as a real process: the language codes it takes,
// --reset, an unwritable data directory, no display, a window on a virtual display, the assets it
// finds by itself, what its console shows, --version and --help.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "BookRunChecks.h"
#include "InstalledBook.h"
#include "RunProgram.h"
#include "engine/platform/SettingsStore.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// A window must not open on this machine's display, whatever the test runs under.
const Environment kNoDisplay = {{"DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt}};

class DesktopEndToEnd : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = freshFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
        data = dir / "data";
    }
    void TearDown() override {
        if (!HasFailure()) fs::remove_all(dir);
    }
    /// The book headless on `data`, installing from the built package, with `script` and `more`.
    ProgramResult runHeadless(const std::string& script, std::vector<std::string> more = {}) {
        writeFile(dir / "run.script", script);
        std::vector<std::string> args = {"--headless",  "--script",      "run.script",
                                         "--log",       "run.log",       "--data-dir",
                                         data.string(), "--package-url", ASTRELLE_PACKAGE_ZIP};
        args.insert(args.end(), more.begin(), more.end());
        return runProgram(ASTRELLE_BINARY, args, dir, kNoDisplay);
    }
    /// `data` as a finished installation leaves it, with the settings of an English reader.
    void install() {
        ASSERT_TRUE(unpack(ASTRELLE_PACKAGE_ZIP, data));
        writeInstalledSettings(data, 2, "en", false, 28);
    }
    fs::path dir, data;
};

TEST_F(DesktopEndToEnd, AnUnknownLanguageCodeExitsWithTwoNamingTheThreeAndTouchesNothing) {
    for (const char* code : {"xx", "fr", "KO", "한국어", "e"}) {
        SCOPED_TRACE(code);
        ProgramResult r = runHeadless("frames 1\n", {"--lang", code});
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_NE(r.stderrText.find(std::string("'") + code + "'"), std::string::npos) << r.stderrText;
        EXPECT_NE(r.stderrText.find("use ko, en or ja"), std::string::npos) << r.stderrText;
        EXPECT_FALSE(fs::exists(data / "settings.xml"));
    }
}

TEST_F(DesktopEndToEnd, TheLanguageIsTakenAtTheFirstRunAndAgainAfterAReset) {
    const std::string script = "frames 5\nquit\n";
    ASSERT_EQ(runHeadless(script, {"--lang", "ja", "--offline"}).exitCode, 0);
    ASSERT_EQ(runHeadless(script, {"--lang", "en", "--offline"}).exitCode, 0);
    EXPECT_EQ(engine::SettingsStore(data.string()).getInt("isLanguage"), 3);
    EXPECT_EQ(engine::SettingsStore(data.string()).getString("isDeviceLanguage"), "ja");

    ProgramResult reset = runHeadless(script, {"--lang", "en", "--offline", "--reset", "--yes"});
    ASSERT_EQ(reset.exitCode, 0) << reset.stderrText;
    EXPECT_EQ(engine::SettingsStore(data.string()).getInt("isLanguage"), 2);
    EXPECT_EQ(engine::SettingsStore(data.string()).getString("isDeviceLanguage"), "en");
}

TEST_F(DesktopEndToEnd, ResetRemovesTheInstallationAndTheSettingsAndNothingElse) {
    install();
    writeFile(data / "astrelle.zip", "a download cut short");
    fs::create_directories(data / ".astrelle-staging" / "Images");
    writeFile(data / "notes.txt", "the reader's own");
    fs::create_directories(data / "Pictures");

    // Off a terminal --reset asks for --yes, and nothing goes.
    ProgramResult asked = runHeadless("frames 1\n", {"--reset"});
    EXPECT_EQ(asked.exitCode, 2);
    EXPECT_NE(asked.stderrText.find("--yes"), std::string::npos) << asked.stderrText;
    for (const char* kept : {"settings.xml", "Images", "Sound", "astrelle.zip", ".astrelle-staging"})
        EXPECT_TRUE(fs::exists(data / kept)) << kept;

    // With --yes it goes, and the run that follows is a first run again.
    ProgramResult reset = runHeadless("frames 5\nquit\n", {"--reset", "--yes", "--offline"});
    ASSERT_EQ(reset.exitCode, 0) << reset.stderrText;
    EXPECT_NE(reset.stderrText.find("removed the installation and the settings"), std::string::npos);
    for (const char* gone : {"Images", "Sound", "astrelle.zip", ".astrelle-staging"})
        EXPECT_FALSE(fs::exists(data / gone)) << gone;
    EXPECT_TRUE(fs::exists(data / "notes.txt"));
    EXPECT_TRUE(fs::is_directory(data / "Pictures"));
    engine::SettingsStore settings(data.string());
    EXPECT_TRUE(settings.getBool("isExist"));
    EXPECT_FALSE(settings.getBool("isDownloadedRes"));
}

TEST_F(DesktopEndToEnd, ResetLeavesAFolderThatIsNotTheBooksAlone) {
    fs::create_directories(data / "Images");
    writeFile(data / "Images" / "holiday.png", "someone else's");
    ProgramResult r = runHeadless("frames 1\nquit\n", {"--reset", "--yes", "--offline"});
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    EXPECT_NE(r.stderrText.find("nothing to remove"), std::string::npos) << r.stderrText;
    EXPECT_TRUE(fs::exists(data / "Images" / "holiday.png"));
}

/// A data directory the book cannot write. Root writes everywhere a mode allows, so for root it is
/// a read-only tmpfs where mounting is allowed, and otherwise the book runs as nobody.
class UnwritableDataTest : public DesktopEndToEnd {
  protected:
    void TearDown() override {
        if (mounted) ::umount2(data.c_str(), MNT_DETACH);
        DesktopEndToEnd::TearDown();
    }
    /// Makes `data` unwritable and `program` with `args` the way to start the book on it; false
    /// with `why` when this machine allows neither way.
    bool prepare(std::string& program, std::vector<std::string>& args, std::string& why) {
        fs::create_directories(data);
        if (geteuid() != 0) return chmod(data.c_str(), 0555) == 0;
        if (::mount("tmpfs", data.c_str(), "tmpfs", MS_RDONLY, "size=64k") == 0) return mounted = true;
        why = std::string("no read-only tmpfs (") + std::strerror(errno) + ")";
        // As nobody, in a folder nobody may write; the book and its assets must be within reach.
        const std::string setpriv = "/usr/bin/setpriv";
        std::vector<std::string> asNobody = {"--reuid=65534", "--regid=65534", "--clear-groups", "--"};
        ProgramResult reach = runProgram(setpriv,
                                         {asNobody[0], asNobody[1], asNobody[2], asNobody[3], "/bin/sh", "-c",
                                          "test -x \"$0\" && test -r \"$1\"", program,
                                          std::string(ASTRELLE_APP_ASSETS_DIR) + "/package-manifest.txt"},
                                         dir);
        if (reach.exitCode != 0) {
            why += ", and nobody cannot reach the book in the build tree";
            return false;
        }
        chmod(dir.c_str(), 0777);  // its logs and dumps
        for (const std::string& word : emulatorWords(program)) asNobody.push_back(word);
        asNobody.push_back(program);
        args.insert(args.begin(), asNobody.begin(), asNobody.end());
        program = setpriv;
        return true;
    }
    bool mounted = false;
};

TEST_F(UnwritableDataTest, AnUnwritableDataDirectoryIsSaidToBeUnwritable) {
    writeFile(dir / "run.script", "wait 2\ndump box.json\nquit\n");
    std::string program = ASTRELLE_BINARY;
    std::vector<std::string> args = {"--headless", "--script",      "run.script",        "--log",
                                     "run.log",    "--data-dir",    data.string(),       "--lang",
                                     "en",         "--package-url", ASTRELLE_PACKAGE_ZIP};
    std::string why;
    if (!prepare(program, args, why)) GTEST_SKIP() << "no unwritable data directory here: " << why;
    ProgramResult r = runProgram(program, args, dir, kNoDisplay);
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    EXPECT_NE(r.stderrText.find("the data directory " + data.string() + "/ cannot be written"),
              std::string::npos)
        << r.stderrText;

    // The loading scene's final box says so too, not that the download failed.
    std::vector<std::string> texts;
    forEach(json::parse(readFile(dir / "box.json"))["root"], [&](const json& node) {
        if (node.value("kind", "") == "Label") texts.push_back(node.value("text", ""));
    });
    EXPECT_NE(std::find(texts.begin(), texts.end(), "The book cannot write to its data folder"), texts.end())
        << testing::PrintToString(texts);
    EXPECT_EQ(std::find(texts.begin(), texts.end(), "The resource download failed"), texts.end());
}

TEST_F(DesktopEndToEnd, WithoutADisplayAWindowIsAnErrorThatSaysSo) {
    // No X server answers on display 97 here (its socket is checked), and no Wayland one by that name.
    ASSERT_FALSE(fs::exists("/tmp/.X11-unix/X97"));
    struct Case {
        const char* name;
        Environment environment;
    };
    const Case cases[] = {
        {"neither variable set", {{"DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt}}},
        {"an X display nobody serves", {{"DISPLAY", ":97"}, {"WAYLAND_DISPLAY", std::nullopt}}},
        {"a Wayland display nobody serves",
         {{"DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", "astrelle-no-such-display"}}},
    };
    for (Case c : cases) {
        SCOPED_TRACE(c.name);
        c.environment.push_back({"SDL_VIDEODRIVER", std::nullopt});
        // The display libraries SDL tries leak on their own and are unloaded before a leak check
        // could name them; memory errors are still caught.
        c.environment.push_back({"ASAN_OPTIONS", "detect_leaks=0:abort_on_error=1"});
        ProgramResult r =
            runProgram(ASTRELLE_BINARY, {"--data-dir", data.string(), "--seconds", "1"}, dir, c.environment);
        EXPECT_EQ(r.exitCode, 1);
        EXPECT_NE(r.stderrText.find("no display"), std::string::npos) << r.stderrText;
        EXPECT_NE(r.stderrText.find("--headless"), std::string::npos) << r.stderrText;
    }
}

TEST_F(DesktopEndToEnd, AWindowOnAVirtualDisplaySaysNoMoreThanOneLineAboutSound) {
    const char* xvfbRun = "/usr/bin/xvfb-run";
    if (!fs::exists(xvfbRun)) GTEST_SKIP() << "xvfb-run is not installed (scripts/bootstrap installs it)";
    // The machine may have a sound device or not; without one the sound libraries' own noise stays
    // off the console and one line says so.
    std::vector<std::string> args = {"-a", "-s", "-screen 0 1366x741x24"};
    for (const std::string& word : emulatorWords(ASTRELLE_BINARY)) args.push_back(word);
    args.insert(args.end(), {ASTRELLE_BINARY, "--data-dir", data.string(), "--lang", "en", "--offline",
                             "--seconds", "2"});
    ProgramResult r = runProgram(xvfbRun, args, dir, {{"ASAN_OPTIONS", "detect_leaks=0:abort_on_error=1"}});
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    EXPECT_EQ(r.stderrText.find("ALSA lib"), std::string::npos) << r.stderrText;
    int soundLines = 0;
    std::istringstream lines(r.stderrText);
    for (std::string line; std::getline(lines, line);) soundLines += line.find("sound") != std::string::npos;
    EXPECT_LE(soundLines, 1) << r.stderrText;
}

TEST_F(DesktopEndToEnd, TheBuiltProgramFindsTheAppsOwnAssetsWithoutBeingTold) {
    install();
    writeFile(dir / "run.script", "frames 40\ndump cover.json\nquit\n");
    ProgramResult r = runProgram(ASTRELLE_BINARY,
                                 {"--headless", "--script", "run.script", "--log", "run.log", "--data-dir",
                                  data.string(), "--start-scene", "cover"},
                                 dir, kNoDisplay);
    ASSERT_EQ(r.exitCode, 0) << r.stderrText;
    std::string log = readFile(dir / "run.log");
    EXPECT_EQ(missingFileLines(log), std::vector<std::string>{});
    // The cover's timeline was found: its content node stands in the scene.
    bool timeline = false;
    forEach(json::parse(readFile(dir / "cover.json"))["root"],
            [&](const json& node) { timeline = timeline || node.value("name", "") == "main_en_cont"; });
    EXPECT_TRUE(timeline);
}

TEST_F(DesktopEndToEnd, TheConsoleShowsWarningsAndTheDebugLogOnlyWhenVerbose) {
    const std::string script = "until-scene CoverScene 60\nquit\n";
    ProgramResult quiet = runHeadless(script, {"--lang", "en"});
    ASSERT_EQ(quiet.exitCode, 0) << quiet.stderrText;
    EXPECT_EQ(quiet.stderrText.find("file path:"), std::string::npos) << quiet.stderrText;
    EXPECT_NE(readFile(dir / "run.log").find("file path: "), std::string::npos);

    ProgramResult verbose = runHeadless(script, {"--verbose"});
    ASSERT_EQ(verbose.exitCode, 0) << verbose.stderrText;
    EXPECT_NE(verbose.stderrText.find("file path: "), std::string::npos);

    // A missing file is a warning: the console shows it without --verbose.
    fs::create_directories(dir / "no-assets");
    ProgramResult missing =
        runHeadless("frames 2\nquit\n", {"--start-scene", "cover", "--assets", "no-assets"});
    ASSERT_EQ(missing.exitCode, 0) << missing.stderrText;
    EXPECT_NE(missing.stderrText.find("timeline: file not found: kvob_main_en.csb"), std::string::npos)
        << missing.stderrText;
}

TEST_F(DesktopEndToEnd, VersionAndHelpSayWhatAReaderNeeds) {
    ProgramResult version = runProgram(ASTRELLE_BINARY, {"--version"}, dir);
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.stdoutText, std::string("astrelle ") + ASTRELLE_VERSION + "\n");

    ProgramResult help = runProgram(ASTRELLE_BINARY, {"--help"}, dir);
    ASSERT_EQ(help.exitCode, 0);
    for (const char* words :
         {"--reset", "--yes", "--verbose", "--version", "--lang CODE", "Escape, Backspace", "Left, Right",
          "F11", "Ctrl+Q", "at its first run only", "settings box"})
        EXPECT_NE(help.stdoutText.find(words), std::string::npos) << words;
}

}  // namespace
}  // namespace e2e
