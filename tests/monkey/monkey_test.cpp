// The random-input runner itself: scripts made from their seeds alone, with every kind of event and
// the way out, and the judge on stand-in books (small shell programs) that end well, exit badly, die
// of a signal, hang, trip a sanitizer, miss a file, trap the reader on a page or keep the cover
// from ending the book, or end early by the reader's two backs on the cover.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "MonkeyRun.h"
#include "MonkeyScript.h"
#include "engine/platform/FileUtils.h"

namespace {

namespace fs = std::filesystem;

// Compares whole script texts: the same plan twice must match to the last character, and a seed
// one higher must not.
TEST(MonkeyScript, ASeedGivesOneScriptAndOtherSeedsOthers) {
    monkey::MonkeyScript a = monkey::makeScript({"6", 42, 200}), again = monkey::makeScript({"6", 42, 200}),
                         other = monkey::makeScript({"6", 43, 200});
    EXPECT_EQ(a.text, again.text);
    EXPECT_NE(a.text, other.text);
    EXPECT_EQ(a.events, 200);
    // Index, scene and campaign seed are changed one at a time, which shows that each of them
    // reaches the run's seed.
    EXPECT_NE(monkey::runSeed(1, "6", 0), monkey::runSeed(1, "6", 1));
    EXPECT_NE(monkey::runSeed(1, "6", 0), monkey::runSeed(1, "7", 0));
    EXPECT_NE(monkey::runSeed(1, "6", 0), monkey::runSeed(2, "6", 0));
}

// The seed is fixed, so the 2000 events are the same each time and a kind of event found once is
// found again.
TEST(MonkeyScript, EveryKindOfEventComesAndTheWayOutEndsTheScript) {
    std::string text = monkey::makeScript({"cover", 7, 2000}).text;
    // The leading newline ties each command to the start of a line, so the same word further along
    // a line does not count.
    for (const char* command : {"\ntap ", "\ndrag ", "\ndown ", "\nmove ", "\nup ", "\nkey back\nkey back\n",
                                "\naccel ", "\nframes ", "\nwait "})
        EXPECT_NE(text.find(command), std::string::npos) << command;
    // Tilts far beyond a device's few g.
    double largest = 0;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("accel ", 0) == 0) {
            std::istringstream words(line.substr(6));
            // Reads numbers until the line has no more, however many there are; fabs lets a strong
            // tilt in the negative direction count too.
            for (double g; words >> g;) largest = std::max(largest, std::fabs(g));
        }
    EXPECT_GT(largest, 1000);
    size_t out = text.find("# the way out");
    ASSERT_NE(out, std::string::npos);
    // Cut at the marker, so that a random tap or back key earlier in the script cannot satisfy the
    // checks below.
    std::string tail = text.substr(out);
    EXPECT_NE(tail.find("dump before.json"), std::string::npos);
    EXPECT_NE(tail.find("tap 992 32"), std::string::npos);
    EXPECT_NE(tail.find("dump after-nav.json"), std::string::npos);
    // The bar's result must be dumped before the first back key, or the dump would show where that
    // key led.
    EXPECT_LT(tail.find("dump after-nav.json"), tail.find("key back"));
    // Nothing may follow this dump: it is reached only by a book that the back keys did not end.
    EXPECT_TRUE(tail.ends_with("dump trapped.json\n"));
}

TEST(MonkeyDice, DrawsStayInTheirRange) {
    monkey::Dice dice(3);
    for (int i = 0; i < 1000; ++i) {
        // The bound itself is excluded here, while between() below may return either of its ends.
        ASSERT_LT(dice.below(6), 6u);
        double v = dice.between(-2, 5);
        ASSERT_GE(v, -2);
        ASSERT_LE(v, 5);
    }
    EXPECT_EQ(dice.below(0), 0u);
}

/// A stand-in book: a shell program that does what the case says in the run's folder (its
/// arguments are the book's: the log file follows --log).
class StandInBooks : public ::testing::Test {
  protected:
    // Starts from an empty folder, even if an earlier process with the same id left one. The
    // marker file plays the installed package's content, which is looked for in a run's data
    // folder later, and the 2 s limit keeps the hang case short.
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("astrelle-monkey-test-" + std::to_string(getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "installed");
        std::ofstream(dir_ / "installed" / "marker") << "x";
        campaign_.appAssets = dir_;
        campaign_.installed = dir_ / "installed";
        campaign_.work = dir_ / "work";
        campaign_.openerStubs = dir_ / "bin";
        campaign_.timeoutSeconds = 2;
        campaign_.events = 5;
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Writes the book anew for each call and runs it with one fixed scene and seed, so only the
    // body differs between cases. The shell loop shifts through the arguments and keeps the one
    // after --log in $log for the body to write to.
    monkey::RunResult runBook(const std::string& body) {
        fs::path book = dir_ / "book";
        // The stream is a temporary, closed at the end of this statement; Linux refuses to execute
        // a file that is still open for writing.
        std::ofstream(book) << "#!/bin/sh\n"
                               "log=/dev/null\n"
                               "while [ $# -gt 0 ]; do [ \"$1\" = --log ] && log=$2; shift; done\n"
                            << body << "\n";
        fs::permissions(book, fs::perms::owner_all);
        campaign_.book = book.string();
        return monkey::runOnce(campaign_, "6", 1);
    }
    // A shell line that writes a dump: dump("before.json", "P6") prints {"scene": "P6",
    // "transition": false} into before.json in the folder the book runs in.
    static std::string dump(const char* file, const char* scene, bool transition = false) {
        return std::string("printf '{\"scene\": \"") + scene +
               "\", \"transition\": " + (transition ? "true" : "false") + "}' > " + file + "\n";
    }

    fs::path dir_;
    monkey::Campaign campaign_;
};

TEST_F(StandInBooks, EachFaultIsFoundAndACleanRunLeavesNothing) {
    // What a good run leaves: the bar's next button led from P6 to P7. Cases about something else
    // begin with it, so that the navigation adds no finding of its own.
    const std::string turnsThePage = dump("before.json", "P6") + dump("after-nav.json", "P7");
    // Each body is a book with one kind of behaviour. The hang uses exec, so the kill by process
    // id reaches sleep itself and not just a shell around it. A book that exits with 0 and leaves
    // no dumps counts as ended early, and staying on P6 is no fault when before.json shows a
    // transition under way.
    struct Case {
        const char* name;
        std::string body;
        std::vector<std::string> findings;
        bool endedEarly = false;
    } cases[] = {
        {"a clean run", turnsThePage + "exit 0", {}},
        {"an exit status", turnsThePage + "exit 3", {"exit status 3"}},
        {"a signal", turnsThePage + "kill -SEGV $$", {"killed by signal 11"}},
        {"a hang", "exec sleep 30", {"hang: the book did not end within 2 s"}},
        {"a sanitizer report",
         turnsThePage + "echo '==12==ERROR: AddressSanitizer: heap-use-after-free on address' >&2; exit 1",
         {"exit status 1", "sanitizer: ==12==ERROR: AddressSanitizer: heap-use-after-free on address"}},
        {"undefined behaviour",
         turnsThePage + "echo 'a.cpp:3:5: runtime error: signed integer overflow' >&2",
         {"sanitizer: a.cpp:3:5: runtime error: signed integer overflow"}},
        {"a missing file",
         turnsThePage + "echo 'sprite frame not found: P06_VB_Images_9.png' > $log",
         {"missing file: sprite frame not found: P06_VB_Images_9.png"}},
        {"a page the bar cannot leave",
         dump("before.json", "P6") + dump("after-nav.json", "P6"),
         {"trapped: the navigation bar's next button does not leave P6"}},
        {"a screen the back key cannot leave",
         turnsThePage + dump("trapped.json", "P1"),
         {"trapped: the back key does not lead out and end the book (from P7, it stayed on P1)"}},
        {"the reader's two backs on the cover", "exit 0", {}, true},
        {"a page still sliding in when the bar was pressed",
         dump("before.json", "P6", true) + dump("after-nav.json", "P6"),
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        monkey::RunResult result = runBook(c.body);
        // The whole list is compared, in order, so an extra finding fails the case as much as a
        // missing one.
        EXPECT_EQ(result.findings, c.findings);
        EXPECT_EQ(result.endedEarly, c.endedEarly);
        EXPECT_EQ(fs::exists(result.dir), !c.findings.empty()) << "faulty runs are kept, clean ones removed";
        if (!c.findings.empty()) {
            EXPECT_TRUE(fs::exists(result.dir / "run.script"));
            // The run's data are links into the installed folder and not copies.
            EXPECT_TRUE(fs::is_symlink(result.dir / "data" / "marker"));
        }
    }
}

// The book writes down what it sees and exits with 9 on purpose: only a faulty run's folder is
// kept, and the test reads its files afterwards.
TEST_F(StandInBooks, TheBookGetsItsScriptSettingsAndAHarmlessOpenerFirstOnThePath) {
    ASSERT_TRUE(monkey::writeOpenerStub(campaign_.openerStubs));
    monkey::RunResult result = runBook("command -v xdg-open > opener.txt; ls data > data.txt; exit 9");
    ASSERT_EQ(result.findings, std::vector<std::string>{"exit status 9"});
    auto read = [&](const char* name) {
        std::ifstream in(result.dir / name);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    // `command -v` prints the first match on PATH, so the exact path shows that the stub's folder
    // comes before the system's.
    EXPECT_EQ(read("opener.txt"), (campaign_.openerStubs / "xdg-open").string() + "\n");
    EXPECT_NE(read("data.txt").find("settings.xml"), std::string::npos);
    EXPECT_NE(read("run.script").find("# the way out"), std::string::npos);
}

// The runner's workers run side by side: each run's data directory gets its settings whole, with
// no two workers inside the engine's settings store at once.
TEST_F(StandInBooks, RunsOnWorkersSideBySideEachGetTheirOwnSettings) {
    fs::path book = dir_ / "book";
    // Missing or incomplete settings make grep fail and show up as the finding "exit status 4";
    // otherwise the book ends with 0 and no dumps, which is no fault.
    std::ofstream(book) << "#!/bin/sh\ngrep -q isDownloadedRes data/settings.xml || exit 4\n";
    fs::permissions(book, fs::perms::owner_all);
    campaign_.book = book.string();
    // Each round drops the shared instance and lets 16 workers meet at making it again, which
    // gives a clash between them ten chances to show.
    for (int round = 0; round < 10; ++round) {
        engine::FileUtils::resetInstance();  // made anew by the first worker that needs it
        std::vector<monkey::RunResult> results(16);
        std::vector<std::thread> workers;
        // i is captured by value because the loop changes it while the threads run; each worker
        // has its own seed, 100 to 115, and its own element of results.
        for (size_t i = 0; i < results.size(); ++i)
            workers.emplace_back([&, i] { results[i] = monkey::runOnce(campaign_, "cover", 100 + i); });
        for (std::thread& worker : workers) worker.join();
        for (const monkey::RunResult& result : results)
            EXPECT_EQ(result.findings, std::vector<std::string>{}) << result.seed;
    }
}

}  // namespace
