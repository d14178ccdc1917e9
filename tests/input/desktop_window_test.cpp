// The desktop host's window and command-line pieces that need no display: the window's first size
// for the screen it opens on, the video drivers a window may use, and --reset's question.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "desktop/DataReset.h"
#include "desktop/DisplayChoice.h"
#include "desktop/WindowPlacement.h"

namespace {

namespace fs = std::filesystem;
using desktop::WindowSize;

// A multiple fits when the window and its borders both stay within the usable area, in width and
// in height. At 2560 x 1570, twice the design needs 1536 + 37 = 1573 rows, three too many, so the
// size drops to 1024 x 768; without decorations 2048 x 1536 fits. When not even 1024 x 768 fits,
// as with 768 + 30 rows on a 768 row screen, the window takes half the design size, which is also
// the smallest it may have.
TEST(WindowPlacement, TheLargestWholeMultipleThatFitsWithItsBordersElseHalfSize) {
    struct Case {
        const char* screen;
        int usableW, usableH, borderW, borderH;
        WindowSize expected;
    };
    const Case cases[] = {
        {"1366 x 768 laptop, a panel", 1366, 741, 0, 0, {512, 384}},
        {"1366 x 768 without a panel, a title bar", 1366, 768, 2, 30, {512, 384}},
        {"1280 x 1024 with a title bar", 1280, 1024, 0, 37, {1024, 768}},
        {"exactly the design size, no borders", 1024, 768, 0, 0, {1024, 768}},
        {"1920 x 1080 with a panel", 1920, 1053, 2, 37, {1024, 768}},
        {"2560 x 1600 with a panel and a title bar", 2560, 1570, 2, 37, {1024, 768}},
        {"2560 x 1600 without decorations", 2560, 1600, 0, 0, {2048, 1536}},
        {"3840 x 2160 with a panel", 3840, 2120, 2, 37, {2048, 1536}},
        {"a tiny screen", 640, 480, 0, 0, {512, 384}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        EXPECT_EQ(desktop::windowSizeFor(c.usableW, c.usableH, c.borderW, c.borderH, 1024, 768), c.expected);
    }
    EXPECT_EQ(desktop::minimumWindowSize(1024, 768), (WindowSize{512, 384}));
}

// The result is a driver list in the form SDL reads, comma separated and in order of preference,
// with x11 first when both displays are named. An empty result has two causes: no display is
// named, or the user already chose a driver.
TEST(DisplayChoice, AWindowUsesOnlyTheDisplaysTheEnvironmentNames) {
    struct Case {
        const char *chosen, *display, *wayland, *expected;
    };
    const Case cases[] = {
        {nullptr, ":0", nullptr, "x11"},
        {nullptr, nullptr, "wayland-0", "wayland"},
        {nullptr, ":0", "wayland-0", "x11,wayland"},
        {nullptr, "", "", ""},             // set but empty is not set
        {nullptr, nullptr, nullptr, ""},   // no display: no driver at all, not SDL's offscreen one
        {"kmsdrm", nullptr, nullptr, ""},  // the user's choice stands, SDL reads it itself
        {"x11", ":0", "wayland-0", ""},
    };
    // The message swaps null for "-", since streaming a null C string is undefined.
    for (const Case& c : cases)
        EXPECT_EQ(desktop::videoDriversFor(c.chosen, c.display, c.wayland), c.expected)
            << (c.display ? c.display : "-") << " " << (c.wayland ? c.wayland : "-");
}

// Works on a real folder under the system's temporary directory. The process id in its name keeps
// test programs running at the same time out of each other's files.
class DataResetTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("astrelle_reset_" + std::to_string(::getpid()));
        fill();
    }
    void TearDown() override {
        if (messages) std::fclose(messages);
        fs::remove_all(dir);
    }
    /// The data directory with the settings and a package folder, and nothing said yet.
    void fill() {
        // Starting from an empty folder and a new message file lets a test call this again between
        // cases: what an earlier case removed is back, and said() returns only the current case's
        // text.
        fs::remove_all(dir);
        fs::create_directories(dir / "Images");
        std::ofstream(dir / "settings.xml") << "<settings/>";
        kept = {(dir / "settings.xml").string(), (dir / "Images").string()};
        if (messages) std::fclose(messages);
        messages = std::tmpfile();
    }
    /// A terminal that answers `answer`.
    static std::FILE* answering(const std::string& answer) {
        std::FILE* file = std::tmpfile();
        std::fputs(answer.c_str(), file);
        std::rewind(file);
        return file;
    }
    // Reads the whole text written since the last fill(). Reading stops at the end of the file, so
    // later messages are appended after it and a second call returns old and new text together.
    std::string said() const {
        std::rewind(messages);
        std::string text;
        for (int c; (c = std::fgetc(messages)) != EOF;) text += static_cast<char>(c);
        return text;
    }
    // This and noneKept() are not opposites: after a partial removal both are false, so such a
    // result fails whichever one a test expects.
    bool allKept() const { return fs::exists(dir / "settings.xml") && fs::exists(dir / "Images"); }
    bool noneKept() const { return !fs::exists(dir / "settings.xml") && !fs::exists(dir / "Images"); }

    fs::path dir;
    std::vector<std::string> kept;
    std::FILE* messages = nullptr;
};

// Case and a carriage return before the newline do not matter, but the word must be "y" or "yes":
// "yeah" counts as no. So do a bare Enter and an empty file, which reads as end of input. A no
// ends the run with status 0, as it is a choice and not an error.
TEST_F(DataResetTest, OnATerminalOnlyAYesRemoves) {
    struct Case {
        const char* answer;
        bool removed;
    };
    const Case cases[] = {{"y\n", true}, {"yes\n", true}, {"Y\r\n", true},  {"n\n", false},
                          {"\n", false}, {"", false},     {"yeah\n", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        fill();
        std::FILE* terminal = answering(c.answer);
        desktop::ResetOutcome outcome =
            desktop::resetDataDirectory("astrelle", dir.string(), kept, false, terminal, messages);
        std::fclose(terminal);
        EXPECT_EQ(outcome.goOn, c.removed);
        EXPECT_EQ(outcome.exitStatus, 0);
        EXPECT_TRUE(c.removed ? noneKept() : allKept());
        EXPECT_NE(said().find("Remove them? [y/N]"), std::string::npos) << said();
        EXPECT_NE(said().find(dir.string() + "/Images/"), std::string::npos) << said();
    }
}

// A null terminal means nobody can be asked. Without the yes flag the call removes nothing and
// ends with status 2; with it the files go without a question.
TEST_F(DataResetTest, OffATerminalItTakesYes) {
    desktop::ResetOutcome refused =
        desktop::resetDataDirectory("astrelle", dir.string(), kept, false, nullptr, messages);
    EXPECT_FALSE(refused.goOn);
    EXPECT_EQ(refused.exitStatus, 2);
    EXPECT_TRUE(allKept());
    EXPECT_NE(said().find("add --yes"), std::string::npos) << said();

    desktop::ResetOutcome removed =
        desktop::resetDataDirectory("astrelle", dir.string(), kept, true, nullptr, messages);
    EXPECT_TRUE(removed.goOn);
    EXPECT_TRUE(noneKept());
}

// An empty list is no error, and the run goes on. A failed removal gives status 1, which sets it
// apart from the 2 of a missing answer and the 0 of a no.
TEST_F(DataResetTest, NothingToRemoveGoesOnAndAFailedRemovalEndsTheRun) {
    desktop::ResetOutcome nothing =
        desktop::resetDataDirectory("astrelle", dir.string(), {}, true, nullptr, messages);
    EXPECT_TRUE(nothing.goOn);
    EXPECT_NE(said().find("nothing to remove"), std::string::npos);

    // A path whose parent is a file cannot be removed: the run ends and says which one.
    std::string unremovable = (dir / "settings.xml" / "inside").string();
    desktop::ResetOutcome failed =
        desktop::resetDataDirectory("astrelle", dir.string(), {unremovable}, true, nullptr, messages);
    EXPECT_FALSE(failed.goOn);
    EXPECT_EQ(failed.exitStatus, 1);
    EXPECT_NE(said().find("cannot remove " + unremovable), std::string::npos) << said();
}

}  // namespace
