// The host's script runner and command line, without a process: frames each command takes, where
// scripted touches land, how a run that ends early stops the script, and what the parsers refuse.
#include <string>
#include <vector>

#include "InputFixture.h"
#include "desktop/HostOptions.h"
#include "desktop/Script.h"
#include "desktop/ScriptRunner.h"

namespace inputtest {
namespace {

/// Steps the director like the headless host, and stops after `limit` frames.
struct CountingStepper : desktop::FrameStepper {
    bool step(const std::function<void()>& input) override {
        // Once the limit is reached no further frame is stepped and `input` is not run.
        if (frames >= limit) return false;
        engine::Director::instance().stepFrame(input);
        // False already comes with the frame that reaches the limit: with limit 10, the tenth call
        // steps its frame and reports that the run is over.
        return ++frames < limit;
    }
    bool screenshot(const std::string&) override { return true; }
    // Counts over the stepper's whole life, not per script, so a second run() in the same test
    // goes on from where the first stopped.
    long frames = 0;
    // High enough that only a test that lowers it sees a run end early.
    long limit = 1000000;
};

class HostScriptTest : public InputTest {
  protected:
    void SetUp() override {
        InputTest::SetUp();
        auto* listener = engine::TouchListener::create();
        // record() returns true, which claims the touch; without the claim the moves and the end
        // would not reach this listener.
        listener->onTouchBegan = [this](engine::Touch* t) { return record("down", t); };
        listener->onTouchMoved = [this](engine::Touch* t) { record("move", t); };
        listener->onTouchEnded = [this](engine::Touch* t) { record("up", t); };
        dispatcher().addEventListenerWithFixedPriority(listener, -1);
    }
    bool record(const char* phase, engine::Touch* t) {
        // Input is delivered before the director counts the frame, so the count still equals
        // `start` during the first one, and the + 1 makes that "@1". Coordinates are cut to whole
        // numbers to keep the expected strings short.
        events.push_back(std::string(phase) + " " + std::to_string(static_cast<int>(t->getLocation().x)) +
                         "," + std::to_string(static_cast<int>(t->getLocation().y)) + " @" +
                         std::to_string(director().getFrameCount() - start + 1));
        return true;
    }
    desktop::ScriptOutcome run(const std::string& text) {
        desktop::Script script;
        std::string error;
        EXPECT_TRUE(desktop::parseScript(text, "t", script, error)) << error;
        // Taken just before the script runs, so that frame numbers and framesRun() are relative to
        // this script even when one test runs several.
        start = director().getFrameCount();
        return desktop::runScript(script, stepper);
    }
    long framesRun() const { return static_cast<long>(director().getFrameCount() - start); }
    CountingStepper stepper;
    std::vector<std::string> events;
    unsigned long long start = 0;
};

TEST_F(HostScriptTest, CommandsTakeTheirFramesAndTouchesLandInThem) {
    struct Case {
        const char* script;
        long frames;
        std::vector<std::string> events;  // "@n": delivered in the script's n-th frame
    };
    // A second is 60 frames, so 0.25 s gives 15, and 3 more make 18. The drag of 0.05 s moves for
    // 3 frames, a third of the way each: (20, 10), (40, 20), (60, 30). Its down and up take a
    // frame each, which makes 5. Comments and blank lines take none.
    const Case cases[] = {
        {"wait 1\n", 60, {}},
        {"wait 0.25\nframes 3\n", 18, {}},
        {"tap 10 20\n", 2, {"down 10,20 @1", "up 10,20 @2"}},
        {"down 1 2\nmove 3 4\nup 5 6\n", 3, {"down 1,2 @1", "move 3,4 @2", "up 5,6 @3"}},
        {"drag 0 0 60 30 0.05\n",
         5,
         {"down 0,0 @1", "move 20,10 @2", "move 40,20 @3", "move 60,30 @4", "up 60,30 @5"}},
        {"# only a comment\n\n   \n", 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        events.clear();
        desktop::ScriptOutcome outcome = run(c.script);
        EXPECT_EQ(outcome.exitCode, 0);
        EXPECT_EQ(framesRun(), c.frames);
        EXPECT_EQ(events, c.events);
    }
}

TEST_F(HostScriptTest, AnEndedRunSkipsTheRestOfTheScript) {
    // The wait asks for 60 frames, so the run ends inside it. Had the next command been reached,
    // the unknown scene would have given exit code 3 instead of 0.
    stepper.limit = 10;
    desktop::ScriptOutcome outcome = run("wait 1\nexpect-scene Nowhere\n");
    EXPECT_EQ(outcome.exitCode, 0);
    EXPECT_TRUE(outcome.runOver);
    EXPECT_EQ(framesRun(), 10);

    outcome = run("quit\ntap 1 1\n");
    EXPECT_TRUE(outcome.runOver);
    EXPECT_TRUE(events.empty());
}

TEST_F(HostScriptTest, ExpectSceneNamesTheLineAndBothScenes) {
    desktop::ScriptOutcome outcome = run("frames 1\n\nexpect-scene CoverScene\n");
    EXPECT_EQ(outcome.exitCode, 3);
    EXPECT_EQ(outcome.message, "t:3: expected scene CoverScene, running ");  // the scene has no layer
}

TEST_F(HostScriptTest, ParserRefusesBadLinesWithTheirNumbers) {
    const std::pair<const char*, const char*> cases[] = {
        {"jump 1 2", "t:1: unknown command 'jump'"},
        {"wait", "t:1: 'wait' takes 1 argument(s), got 0"},
        {"wait 1 # fine\nwait -1", "t:2: seconds cannot be negative"},
        {"tap 1 2 3", "t:1: 'tap' takes 2 argument(s), got 3"},
        {"move x 2", "t:1: 'x' is not a number"},
        {"wait nan", "t:1: 'nan' is not a number"},
        {"frames 1e30", "t:1: '1e30' is out of range"},
        {"tap 1 -99999999", "t:1: '-99999999' is out of range"},
        {"shot picture.jpg", "t:1: a shot is written as a .png file"},
        {"key escape", "t:1: unknown key 'escape' (known: back)"},
        {"\n\n\nfinish", "t:4: unknown command 'finish'"},
    };
    for (auto [text, message] : cases) {
        desktop::Script script;
        std::string error;
        EXPECT_FALSE(desktop::parseScript(text, "t", script, error)) << text;
        EXPECT_EQ(error, message);
    }
}

TEST_F(HostScriptTest, CommandLineOptionsAndTheirErrors) {
    desktop::HostOptions options;
    std::string error;
    // Mixes the two ways to give a value, "--name=value" and "--name value". The array holds
    // arguments only, with no program name in front, and the 10 passed below must match its
    // length.
    const char* good[] = {"--headless", "--seconds=2.5", "--script",  "a.txt", "--lang",
                          "ja",         "--offline",     "--free-mb", "12",    "--start-scene=P10"};
    ASSERT_TRUE(desktop::parseHostOptions(10, good, options, error)) << error;
    EXPECT_TRUE(options.headless);
    EXPECT_TRUE(options.offline);
    EXPECT_FALSE(options.realtime);
    EXPECT_EQ(options.seconds, 2.5);
    EXPECT_EQ(options.script, "a.txt");
    EXPECT_EQ(options.lang, "ja");
    EXPECT_EQ(options.freeMb, 12);
    EXPECT_EQ(options.startScene, "P10");
    // An option that was not given keeps its default, here an empty string.
    EXPECT_EQ(options.renderer, "");
    EXPECT_FALSE(options.stats);
    for (const char* renderer : {"gl", "sdl", "software"}) {
        // Fresh options for each renderer, so nothing set by the previous round can satisfy the
        // checks.
        desktop::HostOptions o;
        const char* args[] = {"--renderer", renderer, "--stats"};
        ASSERT_TRUE(desktop::parseHostOptions(3, args, o, error)) << error;
        EXPECT_EQ(o.renderer, renderer);
        EXPECT_TRUE(o.stats);
    }

    // Refused here are an unknown option, a missing or empty value, a negative time, a number with
    // trailing text, a renderer not in the list, and a value given to a plain switch.
    const std::vector<std::vector<const char*>> bad = {
        {"--fast"},        {"--seconds"}, {"--seconds", "-1"},      {"--seconds", "2s"},
        {"--offline=yes"}, {"--log="},    {"--renderer", "vulkan"}, {"--renderer"},
        {"--stats=1"},
    };
    for (const auto& args : bad) {
        desktop::HostOptions o;
        EXPECT_FALSE(desktop::parseHostOptions(static_cast<int>(args.size()), args.data(), o, error))
            << args[0];
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
}  // namespace inputtest
