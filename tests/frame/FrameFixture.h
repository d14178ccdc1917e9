// A fixture for the book's frame: the shared book fixture with a data directory (the writable
// directory, where the tests write small pictures) and an app directory (search path) in the
// test's folder, fresh settings (English, music and effects on) and an audio log. Touches go in
// through the event dispatcher, frames run on simulated time.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/AppConfig.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/SettingsStore.h"
#include "frame/BaseScene.h"
#include "frame/SceneRegistry.h"
#include "tests/support/BookFixture.h"
#include "tests/support/Pictures.h"

namespace frametest {

using support::loggedLines;

class FrameTest : public support::BookFixture {
  protected:
    void SetUp() override {
        BookFixture::SetUp();
        dir_ = folder;
        std::filesystem::create_directories(dir_ / "data");
        std::filesystem::create_directories(dir_ / "app");
        engine::FileUtils::instance().setWritablePath((dir_ / "data").string());
        engine::FileUtils::instance().setSearchPaths({(dir_ / "app").string()});
        setSettings(/*language*/ LNG_EN, /*music*/ true, /*effects*/ true);
        engine::AudioEngine::instance().setAudioLog(audioLogPath());
    }

    static void setSettings(int language, bool music, bool effects) {
        auto& settings = engine::SettingsStore::instance();
        settings.setInt("isLanguage", language);
        settings.setBool("isBGM", music);
        settings.setBool("isEffect", effects);
        settings.flush();
    }

    std::string dataDir() const { return (dir_ / "data").string() + "/"; }
    std::string appDir() const { return (dir_ / "app").string() + "/"; }
    std::string audioLogPath() const { return (dir_ / "audio.log").string(); }

    /// A w x h picture of one colour under the data directory (or another root).
    void writePicture(const std::string& relative, int w, int h, engine::Color4B c = {200, 120, 40, 255},
                      const std::string& root = "") const {
        support::writeSolidPicture(std::filesystem::path(root.empty() ? dataDir() : root) / relative, w, h,
                                   c);
    }

    /// The frames shared by every page, small but with the sizes the layout depends on.
    void writeCommonPictures() const {
        const std::string common = "Images/Scenes/CommonImages/";
        writePicture(common + "common_HB.png", 990, 180);
        writePicture(common + "common_VB_short.png", 380, 380);
        writePicture(common + "common_VB_long.png", 380, 500);
        writePicture(common + "VB_4_6short.png", 380, 380);
        writePicture(common + "point_normal.png", 16, 16, {90, 90, 90, 255});
        writePicture(common + "point_select.png", 16, 16, {250, 250, 250, 255});
        writePicture(common + "sliderTrack.png", 200, 20);
        writePicture(common + "sliderProgress.png", 200, 20);
        writePicture(common + "sliderThumb.png", 30, 30);
        writePicture(common + "common_Btn_R.png", 100, 80);
        writePicture(common + "common_Index_Button.png", 200, 60);
        writePicture("Images/common_Btn_L.png", 100, 80, {200, 120, 40, 255}, appDir());
    }

    std::vector<std::string> audioLines() const {
        std::vector<std::string> lines;
        std::ifstream in(audioLogPath());
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
    int audioCount(const std::string& line) const {
        int n = 0;
        for (const auto& l : audioLines()) n += l == line;
        return n;
    }
    static void down(float x, float y) { dispatcher().dispatchTouchBegan(1, {x, y}); }
    static void move(float x, float y) { dispatcher().dispatchTouchMoved(1, {x, y}); }
    static void up(float x, float y) { dispatcher().dispatchTouchEnded(1, {x, y}); }
    /// A running scene that has had its first frame, as every screen of the book has when its
    /// pieces are added.
    static engine::Scene* stage() {
        if (!engine::Director::instance().getRunningScene()) {
            EngineFixture::stage();
            frames(1);
        }
        return engine::Director::instance().getRunningScene();
    }
    /// Down, one frame, up, one frame.
    static void tap(float x, float y) {
        down(x, y);
        frames(1);
        up(x, y);
        frames(1);
    }

    std::filesystem::path dir_;
};

}  // namespace frametest
