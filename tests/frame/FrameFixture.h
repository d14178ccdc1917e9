// A fixture for the book's frame: a clean director, a temporary data directory (the writable
// directory, where the tests write small pictures) and app directory (search path), fresh settings
// (English, music and effects on), an audio log, an empty scene factory and the music marker at its
// start value. Touches go in through the event dispatcher, frames run on simulated time.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/AppConfig.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/SettingsStore.h"
#include "engine/render/AnimationCache.h"
#include "engine/render/Image.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "frame/BaseScene.h"
#include "frame/SceneRegistry.h"

namespace frametest {

inline std::vector<std::string>& loggedLines() {
    static std::vector<std::string> lines;
    return lines;
}

class FrameTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::setLogToStderr(false);
        loggedLines().clear();
        engine::setLogSink([](const std::string& line) { loggedLines().push_back(line); });
        auto& director = engine::Director::instance();
        director.reset();
        director.setDesignResolution({1024, 768});
        dir_ = std::filesystem::temp_directory_path() /
               ("astrelle_frame_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_ / "data");
        std::filesystem::create_directories(dir_ / "app");
        engine::FileUtils::resetInstance();
        engine::FileUtils::instance().setWritablePath((dir_ / "data").string());
        engine::FileUtils::instance().setSearchPaths({(dir_ / "app").string()});
        engine::SettingsStore::resetInstance();
        AppConfig::resetInstance();
        setSettings(/*language*/ LNG_EN, /*music*/ true, /*effects*/ true);
        engine::AudioEngine::resetInstance();
        engine::AudioEngine::instance().setAudioLog(audioLogPath());
        SceneRegistry::instance().clear();
        BaseScene::_mBGMType = 2;
    }

    void TearDown() override {
        auto& director = engine::Director::instance();
        director.reset();
        engine::SpriteFrameCache::instance().removeSpriteFrames();
        engine::TextureCache::instance().removeAllTextures();
        engine::AnimationCache::destroyInstance();
        engine::AudioEngine::resetInstance();
        SceneRegistry::instance().clear();
        AppConfig::resetInstance();
        engine::SettingsStore::resetInstance();
        engine::FileUtils::resetInstance();
        engine::setLogSink(nullptr);
        engine::setLogToStderr(true);
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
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
        std::filesystem::path path = std::filesystem::path(root.empty() ? dataDir() : root) / relative;
        std::filesystem::create_directories(path.parent_path());
        engine::Image image(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                uint8_t* d = image.at(x, y);
                d[0] = c.r, d[1] = c.g, d[2] = c.b, d[3] = c.a;
            }
        ASSERT_TRUE(image.savePng(path.string()));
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
    bool logged(const std::string& line) const {
        for (const auto& l : loggedLines())
            if (l == line) return true;
        return false;
    }

    static void frames(int n) {
        for (int i = 0; i < n; ++i) engine::Director::instance().stepFrame();
    }
    static engine::EventDispatcher& dispatcher() { return engine::Director::instance().getEventDispatcher(); }
    static void down(float x, float y) { dispatcher().dispatchTouchBegan(1, {x, y}); }
    static void move(float x, float y) { dispatcher().dispatchTouchMoved(1, {x, y}); }
    static void up(float x, float y) { dispatcher().dispatchTouchEnded(1, {x, y}); }
    /// Down, one frame, up, one frame.
    static void tap(float x, float y) {
        down(x, y);
        frames(1);
        up(x, y);
        frames(1);
    }
    /// A running scene to put nodes on stage.
    static engine::Scene* stage() {
        auto& director = engine::Director::instance();
        if (!director.getRunningScene()) {
            director.runWithScene(engine::Scene::create());
            frames(1);
        }
        return director.getRunningScene();
    }

    std::filesystem::path dir_;
};

}  // namespace frametest
