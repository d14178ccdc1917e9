// The parental gate in the book's executable, headless, in each language: the cover's info box, a
// tap on the more-apps link and the gate over the screen with its question in the edition's words,
// closed by its close button; the contact link and the gate closed by a touch beside it. The
// desktop's opener program (xdg-open, a stand-in here) never runs. A screenshot of the gate per
// edition is kept in shots/ for review.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "BookRunChecks.h"
#include "InstalledBook.h"
#include "RunProgram.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

void collect(const json& node, const std::function<void(const json&)>& visit) {
    visit(node);
    for (const json& child : node["children"]) collect(child, visit);
}

struct Language {
    const char* code;
    int stored;
    const char* suffix;
};

TEST(GateEndToEnd, TheInfoBoxsLinksStopAtTheGateInEveryLanguage) {
    fs::path installed = freshFolder("gate_installed");
    ASSERT_TRUE(unpack(ASTRELLE_PACKAGE_ZIP, installed));
    // A stand-in for the desktop's opener: it would leave a note of every address it was given.
    fs::path bin = freshFolder("gate_bin");
    std::ofstream(bin / "xdg-open") << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> \"$0.log\"\n";
    fs::permissions(bin / "xdg-open", fs::perms::owner_all);
    std::string path = std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin:/bin";
    setenv("PATH", (bin.string() + ":" + path).c_str(), 1);

    for (const Language& language :
         {Language{"ko", 1, "_kr"}, Language{"en", 2, ""}, Language{"ja", 3, "_jp"}}) {
        SCOPED_TRACE(language.code);
        const std::string code = language.code;
        fs::path dir = freshFolder("gate_" + code);
        fs::copy(installed, dir / "data", fs::copy_options::recursive);
        writeInstalledSettings(dir / "data", language.stored, code, false, 28);
        const std::string screen = shot("gate_" + code + ".png");
        BookRun run = launchBook(dir, "cover", code,
                                 "expect-scene CoverScene\n"
                                 "wait 1\n"
                                 "tap 985 440                   # the info button\n"
                                 "wait 0.6\n"
                                 "tap 572 119                   # more apps\n"
                                 "wait 0.3\n"
                                 "dump gate.json\n"
                                 "shot " +
                                     screen +
                                     "\n"
                                     "tap 778 570                   # the gate's close button\n"
                                     "wait 0.3\n"
                                     "dump closed.json\n"
                                     "tap 364 119                   # the contact mail\n"
                                     "wait 0.3\n"
                                     "tap 100 700                   # beside the box\n"
                                     "wait 0.3\n");
        ASSERT_EQ(run.exitCode, 0) << run.stderrTail();
        EXPECT_EQ(linesEndingWith(run.log, "parental gate: open"), 2) << run.log;
        EXPECT_EQ(linesEndingWith(run.log, "parental gate: closed"), 2);
        EXPECT_FALSE(hasLine(run.log, "parental gate: passed"));
        EXPECT_EQ(missingFileLines(run.log), std::vector<std::string>{});

        // The box of the edition, three of its words, ten keys.
        json gate = run.dump("gate.json");
        int boxes = 0, words = 0, keys = 0;
        collect(gate["root"], [&](const json& n) {
            std::string resource = n.value("resource", "");
            boxes += resource.ends_with(std::string("/gate_box") + language.suffix + ".png");
            for (int digit = 1; digit <= 9; ++digit)
                words += resource.ends_with("/gate_word_" + std::to_string(digit) + language.suffix + ".png");
            keys += resource.find("/gate_key_") != std::string::npos;
        });
        EXPECT_EQ(boxes, 1);
        EXPECT_EQ(words, 3);
        EXPECT_EQ(keys, 10);
        int after = 0;
        collect(run.dump("closed.json")["root"],
                [&](const json& n) { after += n.value("name", "") == "parental gate"; });
        EXPECT_EQ(after, 0);
        expectScreen(screen);
        if (!::testing::Test::HasFailure()) fs::remove_all(dir);
    }
    setenv("PATH", path.c_str(), 1);
    EXPECT_FALSE(fs::exists(bin / "xdg-open.log")) << "the opener ran";
    fs::remove_all(bin);
    fs::remove_all(installed);
}

}  // namespace
}  // namespace e2e
