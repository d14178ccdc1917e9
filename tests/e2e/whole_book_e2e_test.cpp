// The whole book in its executable, headless, in each language, in one launch from an empty data
// directory against a server on loopback that serves the resource package: the installation, the
// cover, its start button, page 1's film handing over to page 2, every page from 2 to 26 left by the
// navigation bar's next button (page 22 by its flight, which hands over to page 23 by itself; the
// tutorial overlays of the guided pages dismissed by a touch on their picture), page 27's home
// button back to the cover, then the index map to three stops (page 12; the group of pages 2 to 6
// with page 3 from its sub-menu; the cover). Every step is checked by the script; the launch ends
// cleanly, with no missing file and no sanitizer report. A screenshot of every scene is kept in
// shots/book_<lang>/ and a contact sheet of them in shots/book_<lang>_contact.png.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "BookRunChecks.h"
#include "InstalledBook.h"
#include "RunProgram.h"
#include "engine/platform/SettingsStore.h"
#include "engine/render/Image.h"
#include "tests/support/PackageServer.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

/// Pages whose tutorial overlay shows on arrival while the tutorial is on (as it is after the
/// first launch); a touch on the picture away from its check button slides it away for this visit.
const std::set<int> kGuidedPages = {2, 4, 5, 7, 20, 21, 22, 23};

/// Touch points, in design points with the origin at the bottom left.
constexpr const char* kCoverStart = "512 280";
constexpr const char* kCoverIndex = "510 708";
constexpr const char* kGuidePicture = "100 600";
constexpr const char* kNavNext = "1000 30";
constexpr const char* kNavIndex = "512 740";
constexpr const char* kEndingHome = "76 690";
constexpr const char* kMapPage12 = "370 298";
constexpr const char* kMapPages2To6 = "148 365";
constexpr const char* kSubmenuPage3 = "110 226";
constexpr const char* kMapCover = "288 90";

/// Writes the run's script: each scene is waited for by name, and each gets a numbered screenshot.
class BookScript {
  public:
    explicit BookScript(fs::path shotsDir) : shotsDir_(std::move(shotsDir)) {}

    BookScript& line(const std::string& text) {
        text_ += text + "\n";
        return *this;
    }
    BookScript& until(const std::string& scene, int seconds = 60) {
        scene_ = scene;
        return line("until-scene " + scene + " " + std::to_string(seconds));
    }
    BookScript& wait(double seconds) { return line("wait " + std::to_string(seconds)); }
    BookScript& tap(const char* at, const std::string& what) {
        return line(std::string("tap ") + at + "  # " + what);
    }
    /// The screenshot of the scene last waited for, as NN_<scene>.png.
    BookScript& shot() {
        char number[8];
        std::snprintf(number, sizeof number, "%02zu_", shots_.size());
        shots_.push_back(shotsDir_ / (number + scene_ + ".png"));
        line("expect-scene " + scene_);
        return line("shot " + shots_.back().string());
    }

    const std::string& text() const { return text_; }
    const std::vector<fs::path>& shots() const { return shots_; }

  private:
    fs::path shotsDir_;
    std::string text_, scene_;
    std::vector<fs::path> shots_;
};

/// From the first launch through every page, home and the index map's three stops.
BookScript wholeBookScript(const fs::path& shotsDir) {
    BookScript s(shotsDir);
    s.line("expect-scene LoadScene").until("LoadScene").wait(0.2).shot();
    s.until("CoverScene", 120).wait(1).shot();  // installed (wall-clock time: the download)
    s.tap(kCoverStart, "start: the ship takes off").until("P1", 30).wait(12).shot();
    s.until("P2", 120);  // the film hands over by itself
    for (int page = 2; page <= 27; ++page) {
        if (page > 2) s.until("P" + std::to_string(page));
        s.wait(page == 22 || page == 23 ? 1.2 : 1.6);  // the bar faded in past opacity 199
        if (kGuidedPages.count(page)) s.tap(kGuidePicture, "the guide slides away").wait(0.8);
        if (page == 22) {
            s.wait(5).shot();  // the flight ends on page 23 by itself
            continue;
        }
        if (page == 27) {
            s.wait(30).shot();  // the talk, the ship, the credit roll; the buttons are live
            s.tap(kEndingHome, "home: a tiled fade to the cover");
            break;
        }
        s.shot().tap(kNavNext, "next");
    }
    s.until("CoverScene", 30).wait(1).shot();

    // The index map: page 12's stop, the group of pages 2 to 6, the cover's stop.
    s.tap(kCoverIndex, "the index map").until("IndexScene", 30).wait(3.2).shot();
    s.tap(kMapPage12, "page 12's stop").until("P12", 30).wait(1.6).shot();
    s.tap(kNavIndex, "the navigation bar's index button").until("IndexScene", 30).wait(3.2).shot();
    s.tap(kMapPages2To6, "the stop of pages 2 to 6: its sub-menu").wait(4).line("expect-scene IndexScene");
    s.tap(kSubmenuPage3, "page 3 in the sub-menu").until("P3", 30).wait(1.6).shot();
    s.tap(kNavIndex, "the navigation bar's index button").until("IndexScene", 30).wait(3.2).shot();
    s.tap(kMapCover, "the cover's stop").until("CoverScene", 30).wait(1).shot();
    return s;
}

size_t countLines(const std::string& text, const std::string& line) {
    size_t count = 0;
    for (size_t at = text.find(line + "\n"); at != std::string::npos; at = text.find(line + "\n", at + 1))
        count += at == 0 || text[at - 1] == '\n';
    return count;
}

class WholeBookEndToEnd : public ::testing::TestWithParam<const char*> {
  protected:
    static void SetUpTestSuite() {
        package = std::make_shared<const std::string>(readFile(ASTRELLE_PACKAGE_ZIP));
        ASSERT_GT(package->size(), 1000u);
    }
    static inline std::shared_ptr<const std::string> package;
};

TEST_P(WholeBookEndToEnd, FromTheFirstLaunchThroughEveryPageHomeAndTheIndexMap) {
    const std::string code = GetParam();
    fs::path dir = freshFolder("whole_book_" + code);
    fs::path data = dir / "data";
    fs::create_directories(data);
    fs::path shotsDir = fs::path(ASTRELLE_SHOTS_DIR) / ("book_" + code);
    fs::remove_all(shotsDir);
    fs::create_directories(shotsDir);

    PackageServer server(package);
    BookScript script = wholeBookScript(shotsDir);
    BookRun run =
        launchBook(dir, "", code, script.text(), ASTRELLE_APP_ASSETS_DIR, {"--package-url", server.url()});
    const std::string& log = run.log;
    EXPECT_EQ(run.exitCode, 0) << run.stderrTail();
    EXPECT_EQ(sanitizerReports(run.stderrText), std::vector<std::string>{});
    EXPECT_EQ(missingFileLines(log), std::vector<std::string>{});
    EXPECT_EQ(absentFilePathLines(log), std::vector<std::string>{});

    // Installed once from the server, the way the first launch does.
    EXPECT_EQ(server.requests(), 1);
    EXPECT_EQ(countLines(log, "is_download_res: 1"), 1u);
    engine::SettingsStore settings(data.string());
    EXPECT_TRUE(settings.getBool("isDownloadedRes"));
    EXPECT_EQ(settings.getInt("isPageIndex"), 28);  // the cover, last

    // 24 presses on next (pages 2 to 26 but 22), page 22's flight, two on the bar's index button.
    EXPECT_EQ(countLines(log, "NEXT_BUTTON"), 24u);
    EXPECT_EQ(countLines(log, "PRE_BUTTON"), 0u);
    EXPECT_EQ(countLines(log, "translate done"), 1u);
    EXPECT_EQ(countLines(log, "touch home"), 1u);
    EXPECT_EQ(countLines(log, "INDEX_BUTTON"), 2u);

    std::vector<engine::Image> taken;
    for (const fs::path& shot : script.shots()) {
        auto image = engine::Image::load(shot.string());
        ASSERT_TRUE(image) << shot;
        EXPECT_EQ(image->width, 1024);
        EXPECT_EQ(image->height, 768);
        taken.push_back(std::move(*image));
    }
    // Loading, cover, 27 pages, cover, three map visits, pages 12 and 3, cover.
    EXPECT_EQ(taken.size(), 36u);
    // One picture of the whole run for a reviewer.
    fs::path sheet = fs::path(ASTRELLE_SHOTS_DIR) / ("book_" + code + "_contact.png");
    EXPECT_TRUE(contactSheet(taken, 6).savePng(sheet.string()));
    EXPECT_TRUE(engine::Image::load(sheet.string()));
    if (!HasFailure()) fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(EveryLanguage, WholeBookEndToEnd, ::testing::Values("ko", "en", "ja"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param);
                         });

}  // namespace
}  // namespace e2e
