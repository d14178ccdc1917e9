// The whole book end to end, headless, in each language: a first launch from an empty data
// directory installs the package served on loopback and reaches the cover; the next launch presses
// start, watches page 1's film hand over to page 2, and reads every page from 2 to 27 by the
// navigation bar (page 22 by its flight), the ending back to the cover; a last launch flies the
// index map to three stops and returns home with the back key. Pages the book does not build yet
// are passed over, each stretch of built pages started on its own. No file is missing on the way
// and every launch ends cleanly; a screenshot of every scene and a contact sheet of them per
// language are kept in shots/ for review.
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "RunProgram.h"
#include "engine/platform/SettingsStore.h"
#include "engine/render/Image.h"

namespace e2e {
namespace {

#if defined(ASTRELLE_BINARY) && defined(ASTRELLE_PACKAGE_ZIP) && defined(ASTRELLE_APP_ASSETS_DIR)

namespace fs = std::filesystem;

/// Pages whose tutorial overlay shows on the first reading (dismissed by a touch on its picture).
const std::set<int> kGuidedPages = {2, 4, 5, 7, 20, 21, 22, 23};

/// The log lines that tell of a file the book looked for and did not find.
std::vector<std::string> missingFileLines(const std::string& log) {
    const char* signs[] = {"cannot load image",           "sprite frame not found",
                           "cannot load sprite sheet",    "timeline: file not found",
                           "timeline: picture not found", "timeline: sprite frame not cached",
                           "timeline: cannot load",       "audio: cannot load"};
    std::vector<std::string> found;
    std::istringstream in(log);
    for (std::string line; std::getline(in, line);)
        for (const char* sign : signs)
            if (line.find(sign) != std::string::npos) found.push_back(line);
    return found;
}

/// The shots side by side at a quarter of their size, `columns` to a row, on black.
engine::Image contactSheet(const std::vector<engine::Image>& shots, int columns) {
    const int w = 256, h = 192, gap = 4;
    int rows = (static_cast<int>(shots.size()) + columns - 1) / columns;
    engine::Image sheet(columns * (w + gap) + gap, rows * (h + gap) + gap);
    for (size_t i = 0; i < sheet.pixels.size(); i += 4) sheet.pixels[i + 3] = 255;
    for (size_t k = 0; k < shots.size(); ++k) {
        const engine::Image& shot = shots[k];
        int left = gap + static_cast<int>(k % columns) * (w + gap);
        int top = gap + static_cast<int>(k / columns) * (h + gap);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const uint8_t* from = shot.at(x * shot.width / w, y * shot.height / h);
                uint8_t* to = sheet.at(left + x, top + y);
                to[0] = from[0], to[1] = from[1], to[2] = from[2], to[3] = 255;
            }
    }
    return sheet;
}

class BookEndToEnd : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        package = std::make_shared<std::string>(readFile(ASTRELLE_PACKAGE_ZIP));
        fs::path probe = freshFolder("book_probe");
        writeFile(probe / "quit.script", "quit\n");
        for (int n = 1; n <= 27; ++n) {
            ProgramResult r =
                runProgram(ASTRELLE_BINARY,
                           {"--headless", "--start-scene", std::to_string(n), "--script", "quit.script",
                            "--data-dir", (probe / "data").string(), "--assets", ASTRELLE_APP_ASSETS_DIR},
                           probe);
            if (r.stderrText.find("no such scene") == std::string::npos) built.insert(n);
        }
        fs::remove_all(probe);
    }

    void SetUp() override {
        auto body = package;
        server.Get("/astrelle.zip", [body](const httplib::Request&, httplib::Response& res) {
            res.set_content(*body, "application/zip");
        });
        port = server.bind_to_any_port("127.0.0.1");
        listener = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    void TearDown() override {
        server.stop();
        listener.join();
    }

    /// One launch of the book on `data` with a script; its log goes to NAME.log.
    ProgramResult launch(const fs::path& dir, const std::string& name, const std::string& script,
                         std::vector<std::string> extra) {
        writeFile(dir / (name + ".script"), script);
        std::vector<std::string> args = {"--headless",
                                         "--script",
                                         name + ".script",
                                         "--log",
                                         name + ".log",
                                         "--data-dir",
                                         (dir / "data").string(),
                                         "--assets",
                                         ASTRELLE_APP_ASSETS_DIR,
                                         "--package-url",
                                         "http://127.0.0.1:" + std::to_string(port) + "/astrelle.zip"};
        args.insert(args.end(), extra.begin(), extra.end());
        return runProgram(ASTRELLE_BINARY, args, dir);
    }

    /// The script that reads the built pages from `first` on for as long as they follow each other;
    /// `last` becomes the last page read.
    std::string readingScript(int first, int& last, const std::string& shotPrefix,
                              std::vector<std::string>& shots) {
        std::string s;
        auto shot = [&](const std::string& name) {
            shots.push_back(shotPrefix + name + ".png");
            return "shot " + shots.back() + "\n";
        };
        int n = first;
        for (;; ++n) {
            std::string page = "P" + std::to_string(n);
            s += "until-scene " + page + " 60\n";
            if (n == 1) {
                s += "wait 12\n" + shot("p1");
                if (!built.count(2)) break;
                s += "until-scene P2 120             # the film hands over by itself\n";
                continue;
            }
            s += n == 22 || n == 23 ? "wait 1.2\n" : "wait 1.6\n";
            if (kGuidedPages.count(n))
                s += "tap 100 600                    # the guide's picture\nwait 0.8\n";
            if (n == 27) {
                // One shot a statement: the shots list keeps the order of the script.
                s += "wait 30                        # the talk, the ship, the roll\n";
                s += shot("p27");
                s += "tap 76 690                     # home\n"
                     "until-scene CoverScene 30\n"
                     "wait 1\n";
                s += shot("cover_after_ending");
                break;
            }
            s += shot("p" + std::to_string(n));
            if (!built.count(n + 1)) break;
            if (n == 22) continue;  // the flight hands over to page 23 by itself
            s += "tap 1000 30                    # next\n";
        }
        last = n;
        return s;
    }

    static inline std::shared_ptr<std::string> package;
    static inline std::set<int> built;
    httplib::Server server;
    std::thread listener;
    int port = 0;
};

TEST_F(BookEndToEnd, FromTheFirstLaunchThroughEveryPageToTheIndexMapAndHomeInEveryLanguage) {
    struct Language {
        const char* code;
    } languages[] = {{"ko"}, {"en"}, {"ja"}};
    fs::path shotsDir = fs::path(ASTRELLE_SHOTS_DIR) / "book";
    fs::create_directories(shotsDir);
    for (const Language& language : languages) {
        const std::string code = language.code;
        SCOPED_TRACE(code);
        fs::path dir = freshFolder("book_" + code);
        std::vector<std::string> shots;
        std::string prefix = (shotsDir / (code + "_")).string();
        std::vector<std::string> logs;

        // The first launch installs the package and reaches the cover.
        shots.push_back(prefix + "cover.png");
        ProgramResult install = launch(dir, "install",
                                       "until-scene CoverScene 120\n"
                                       "wait 1\n"
                                       "shot " +
                                           shots.back() + "\n",
                                       {"--realtime", "--lang", code});
        ASSERT_EQ(install.exitCode, 0) << install.stderrText;
        ASSERT_TRUE(engine::SettingsStore((dir / "data").string()).getBool("isDownloadedRes"));
        logs.push_back("install.log");

        // Reading: start on the cover, then every stretch of built pages.
        int next = built.count(1) ? 1 : 2;
        int stretch = 0;
        while (next <= 27) {
            while (next <= 27 && !built.count(next)) ++next;
            if (next > 27) break;
            int last = next;
            std::string script;
            std::vector<std::string> extra = {"--lang", code};
            if (next == 1) {
                script = "until-scene CoverScene 60\nwait 1\ntap 512 280                    # start\n";
            } else {
                extra.insert(extra.end(), {"--start-scene", std::to_string(next)});
            }
            script += readingScript(next, last, prefix, shots);
            std::string name = "reading" + std::to_string(++stretch);
            ProgramResult r = launch(dir, name, script, extra);
            ASSERT_EQ(r.exitCode, 0) << name << " from page " << next << ": " << r.stderrText;
            logs.push_back(name + ".log");
            next = last + 1;
        }

        // The index map: three stops, each page arriving, and the back key home.
        std::string map = "until-scene CoverScene 60\nwait 1\n";
        struct MapStop {
            int page;
            const char* at;
        } stops[] = {{12, "370 298"}, {9, "170 625"}, {14, "780 365"}};
        for (const MapStop& stop : stops) {
            map +=
                "tap 510 708                    # the index button\n"
                "until-scene IndexScene 30\n"
                "wait 3.2\n";
            if (stop.page == 12) {
                shots.push_back(prefix + "index.png");
                map += "shot " + shots.back() + "\n";
            }
            map += std::string("tap ") + stop.at + "\n";
            if (built.count(stop.page)) {
                shots.push_back(prefix + "index_p" + std::to_string(stop.page) + ".png");
                map += "until-scene P" + std::to_string(stop.page) + " 30\nwait 1.6\nshot " + shots.back() +
                       "\n";
            } else {
                map += "wait 4\nexpect-scene IndexScene\n";
            }
            map += "key back\nuntil-scene CoverScene 30\nwait 1\n";
        }
        ProgramResult r = launch(dir, "map", map, {"--lang", code});
        ASSERT_EQ(r.exitCode, 0) << r.stderrText;
        logs.push_back("map.log");

        for (const std::string& log : logs)
            EXPECT_EQ(missingFileLines(readFile(dir / log)), std::vector<std::string>{}) << log;
        std::vector<engine::Image> taken;
        for (const std::string& shot : shots) {
            auto image = engine::Image::load(shot);
            ASSERT_TRUE(image) << shot;
            EXPECT_EQ(image->width, 1024);
            EXPECT_EQ(image->height, 768);
            taken.push_back(std::move(*image));
        }
        EXPECT_TRUE(contactSheet(taken, 6).savePng(
            (fs::path(ASTRELLE_SHOTS_DIR) / ("book_sheet_" + code + ".png")).string()));
        if (!HasFailure()) fs::remove_all(dir);
    }
    // Which pages the run could not read yet.
    std::string missing;
    for (int n = 1; n <= 27; ++n)
        if (!built.count(n)) missing += " " + std::to_string(n);
    if (!missing.empty()) std::cout << "pages not built yet:" << missing << "\n";
}

#else

TEST(BookEndToEnd, NeedsTheBookAndItsPackage) {
    GTEST_SKIP() << "astrelle or its resource package is not built";
}

#endif

}  // namespace
}  // namespace e2e
