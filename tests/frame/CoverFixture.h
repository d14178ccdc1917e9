// A fixture for the cover, the index map and the info layer: the frame fixture plus small
// stand-ins of their pictures and timelines (sizes chosen so that every position the screens
// depend on can be touched), a host that records what it was asked to open, and stub scenes for
// the pages they lead to.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "FrameFixture.h"
#include "app/VeskJNICalls.h"
#include "engine/core/Layer.h"
#include "engine/core/Transition.h"
#include "engine/timeline/TimelineWriter.h"
#include "frame/CoverScene.h"
#include "frame/IndexScene.h"
#include "frame/InfoLayer.h"

namespace covertest {

/// Records the mails and web pages the book asks for.
struct RecordingHost : HostBridge {
    std::vector<std::string> opened;
    std::string language = "en";
    void sendMail(const std::string& a, const std::string& s, const std::string& b) override {
        opened.push_back("mail|" + a + "|" + s + "|" + b);
    }
    void openWeb(const std::string& url) override { opened.push_back("web|" + url); }
    std::string deviceLanguage() override { return language; }
    bool isInternetConnected() override { return true; }
    int64_t availableStorageMB() override { return 1000; }
};

/// Scenes built by stub pages, by number.
inline std::vector<int>& builtPages() {
    static std::vector<int> pages;
    return pages;
}

/// A page stand-in: one full-screen colour layer, so its displacement shows in the draw list.
template <int N>
engine::Scene* stubPage() {
    builtPages().push_back(N);
    engine::Scene* scene = engine::Scene::create();
    engine::ColorLayer* layer = engine::ColorLayer::create({10, 20, 30, 255});
    layer->setTag(N);
    scene->addChild(layer);
    return scene;
}

class CoverTest : public frametest::FrameTest {
  protected:
    static constexpr float kMapWidth = 1536;
    // Where the cover's start button stands: main_en_cont at (512, 384), the button 200 lower.
    static constexpr engine::Vec2 kStart{512, 184};
    // The index button: bottom-left corner at (430, 668), 160 x 80.
    static constexpr engine::Vec2 kIndexButton{510, 708};
    static constexpr engine::Vec2 kInfoButton{985, 440}, kSettingButton{984, 330};

    void SetUp() override {
        FrameTest::SetUp();
        builtPages().clear();
        auto host = std::make_unique<RecordingHost>();
        host_ = host.get();
        VeskJNICalls::setBridge(std::move(host));
        engine::SettingsStore::instance().setString("isDeviceLanguage", "en");
        engine::SettingsStore::instance().setBool("isTutorial", true);
        engine::SettingsStore::instance().flush();
        writeCoverPictures();
        writeInfoPictures();
        writeMapPictures();
        writeCoverTimeline();
        writeShipTimeline();
    }
    /// A picture reached by bare name (the app's own assets).
    void shipped(const std::string& name, int w, int h, engine::Color4B c = {200, 120, 40, 255}) const {
        writePicture(name, w, h, c, appDir());
    }

    void writeCoverPictures() const {
        shipped("Images/CoverImages/main_title_en.png", 400, 100);
        shipped("Images/CoverImages/main_title_jp.png", 420, 110, {40, 120, 200, 255});
        shipped("Images/CoverImages/main_title_kr.png", 410, 105, {200, 120, 40, 255});
        shipped("Images/CoverImages/home_index.png", 160, 80);
        shipped("Images/CoverImages/main_btn_start01.png", 200, 80);
        shipped("Images/CoverImages/main_btn_start02.png", 200, 80);
        shipped("Images/CoverImages/main_btn_start_down.png", 200, 80);
    }

    void writeInfoPictures() const {
        const std::string info = "Images/CoverImages/Info/", settings = "Images/CoverImages/Settings/";
        for (const char* suffix : {"_kr", "", "_jp"}) shipped(info + "info_box" + suffix + ".png", 950, 20);
        shipped(info + "info_btn.png", 60, 60);
        for (int i = 0; i < 3; ++i) {
            shipped(info + "info_2_" + std::to_string(i) + ".png", 120, 120);
            shipped(info + "info_2_" + std::to_string(i) + "_2.png", 120, 120);
        }
        for (const char* box : {"setting_box_Kr.png", "setting_box_jp.png", "setting_box_Kr_eng.png"})
            shipped(settings + box, 480, 20);
        shipped(settings + "setting_btn.png", 60, 60);
        for (const char* button :
             {"setting_btn_language_jp", "setting_btn_language_kr", "setting_btn_language_eng"}) {
            shipped(settings + button + ".png", 70, 40);
            shipped(settings + button + "_on.png", 70, 40);
        }
        for (const char* button :
             {"setting_btn_on", "setting_btn_off", "setting_btn_bgm_on", "setting_btn_bgm_off"})
            shipped(settings + button + ".png", 90, 40);
    }

    void writeMapPictures() const {
        const std::string map = "Images/IndexImage/";
        for (const char* suffix : {"_kr", "", "_jp"}) shipped(map + "map_bg" + suffix + ".png", 1536, 8);
        shipped(map + "map_1Light.png", 60, 60);
        shipped(map + "map_17Light.png", 60, 60);
        shipped(map + "blankImg.png", 256, 256, {0, 0, 0, 0});
        shipped(map + "map_0Light_large.png", 40, 40);
        shipped(map + "map_0Light_basics.png", 30, 30);
        shipped(map + "map_15Light.png", 30, 30);
        // Boxes 250 x 260: five 40-point buttons 10 apart fit inside.
        for (const char* suffix : {"_kr", "", "_jp"}) {
            std::string s = suffix;
            shipped(map + "map_2Btn_0box" + s + ".png", 250, 260);
            shipped(map + "map_14Btn_0box" + s + ".png", 250, 260);
            for (int n = 1; n <= 5; ++n) {
                for (const char* group : {"map_2Btn_", "map_14Btn_", "map_16Btn_"}) {
                    if (std::string(group) == "map_16Btn_" && n == 5) continue;
                    shipped(map + group + std::to_string(n) + s + ".png", 200, 40);
                    shipped(map + group + std::to_string(n) + "on" + s + ".png", 200, 40);
                }
            }
        }
        shipped(map + "map_16Btn_0box.png", 250, 260);
    }

    void writeTimeline(const std::string& name, const engine::timeline::Document& doc) const {
        std::string error;
        ASSERT_TRUE(engine::timeline::writeTimelineFile(appDir() + name, doc, error)) << error;
    }

    /// The cover's tree: main_en_cont at the centre holding the start button's three looks.
    void writeCoverTimeline() const {
        using namespace engine::timeline;
        Document doc;
        doc.root.name = "kvob_main_en";
        doc.root.contentSize = engine::Size(1024, 768);
        NodeDesc content;
        content.name = "main_en_cont";
        content.position = {512, 384};
        for (const char* look : {"main_btn_start01", "main_btn_start02", "main_btn_start_down"}) {
            NodeDesc button;
            button.kind = NodeKind::Sprite;
            button.name = look;
            button.position = {0, -200};
            button.image = ImageSource::file(std::string("Images/CoverImages/") + look + ".png");
            button.visible = std::string(look) != "main_btn_start_down";
            content.children.push_back(button);
        }
        doc.root.children = {content};
        doc.timeline.length = 231;
        writeTimeline("kvob_main_en.csb", doc);
    }

    /// The map's ship: tag 16 at (500, 400) under the tree's root.
    void writeShipTimeline() const {
        using namespace engine::timeline;
        Document doc;
        doc.root.name = "KVOB_ship";
        NodeDesc ship;
        ship.kind = NodeKind::Node;
        ship.name = "ship";
        ship.tag = 16;
        ship.position = {500, 400};
        ship.contentSize = engine::Size(40, 60);
        doc.root.children = {ship};
        doc.timeline.length = 60;
        writeTimeline("KVOB_ship.csb", doc);
    }

    /// Runs the cover as the first scene and lets it enter the stage.
    CoverScene* runCover() {
        engine::Scene* scene = CoverScene::createScene();
        engine::Director::instance().runWithScene(scene);
        frames(1);
        return scene->getChildrenCount() ? dynamic_cast<CoverScene*>(scene->getChildren()[0]) : nullptr;
    }
    /// Runs the index map as the first scene with "isPageIndex" set to `page`.
    IndexScene* runMap(int page) {
        engine::SettingsStore::instance().setInt("isPageIndex", page);
        engine::Scene* scene = IndexScene::createScene();
        engine::Director::instance().runWithScene(scene);
        frames(1);
        return scene->getChildrenCount() ? dynamic_cast<IndexScene*>(scene->getChildren()[0]) : nullptr;
    }

    static engine::TransitionScene* transition() {
        return dynamic_cast<engine::TransitionScene*>(engine::Director::instance().getRunningScene());
    }
    /// The corner of the last quad drawn: the incoming scene's displacement during a transition.
    static engine::Vec2 lastQuadCorner() {
        const auto& quads = engine::Director::instance().getDrawList().quads();
        return quads.empty() ? engine::Vec2(0, 0) : quads.back().vertices[0].position;
    }
    static void framesFor(double seconds) { frames(static_cast<int>(seconds * 60 + 0.5)); }
    static void tapAt(const engine::Vec2& p) { tap(p.x, p.y); }
    /// Where a node's anchor lies on the screen.
    static engine::Vec2 onScreen(const engine::Node* node) {
        return node->getParent()->convertToWorldSpace(node->getPosition());
    }
    RecordingHost* host_ = nullptr;
};

}  // namespace covertest
