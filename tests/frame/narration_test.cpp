// "Read to me" on simulated time: the timing file's reader, the narrator lighting each word exactly
// during its interval with its audio log lines, the music lowered and raised, a tapped word read
// alone, a missing narration; on a page: the text page read once it has faded in, paging and
// leaving stopping the voice and the highlight in that frame, and the switch stored and read back.
#include "FrameFixture.h"
#include "engine/core/Transition.h"
#include "engine/render/Sprite.h"
#include "engine/ui/MenuItem.h"
#include "frame/ContentPage.h"
#include "frame/InfoLayer.h"
#include "frame/Narrator.h"
#include "frame/ReadAlong.h"

namespace frametest {
namespace {

// Three words: [0, 0.5) [0.5, 0.9), a pause, [1.2, 1.6); the sound lasts 2 s.
NarrationTiming threeWords(const std::string& sound) {
    NarrationTiming t;
    t.sound = sound;
    t.duration = 2.0;
    t.words = {{0.0, 0.5, 20, 4, 60, 30, "Round"},
               {0.5, 0.9, 90, 4, 40, 30, "and"},
               {1.2, 1.6, 140, 80, 70, 30, "round."}};
    return t;
}

class NarrationTest : public FrameTest {
  protected:
    void SetUp() override {
        FrameTest::SetUp();
        engine::SettingsStore::instance().setBool(AppConfig::KEY_READ_TO_ME, true);
    }
    /// A narration of `stem` in English: its timing file and a sound file (the silent backend only
    /// looks for it).
    void writeNarration(const std::string& stem, const NarrationTiming& timing) const {
        const std::string folder = dataDir() + Narrator::kFolder;
        std::filesystem::create_directories(folder);
        std::ofstream(folder + stem + ".timing") << formatNarrationTiming(timing);
        std::ofstream(dataDir() + timing.sound) << "mp3";
    }
    std::string sound(const std::string& stem) const { return dataDir() + Narrator::kFolder + stem + ".mp3"; }
    Narrator* onStage() {
        engine::Scene* scene = stage();  // first: its first frame empties the autorelease pool
        Narrator* n = Narrator::create("");
        scene->addChild(n);
        return n;
    }
    /// The lines of the audio log that begin with "narration" or "music-volume".
    std::vector<std::string> narrationLines() const {
        std::vector<std::string> out;
        for (const std::string& l : audioLines())
            if (l.rfind("narration", 0) == 0 || l.rfind("music-volume", 0) == 0) out.push_back(l);
        return out;
    }
};

TEST_F(NarrationTest, TimingFilesReadBackAndBadOnesAreRefused) {
    std::string error;
    auto back = parseNarrationTiming(formatNarrationTiming(threeWords("Sound/Narration/x.mp3")), error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->sound, "Sound/Narration/x.mp3");
    ASSERT_EQ(back->words.size(), 3u);
    EXPECT_EQ(back->words[2].text, "round.");
    EXPECT_DOUBLE_EQ(back->words[1].end, 0.9);
    EXPECT_FLOAT_EQ(back->words[2].y, 80);
    const std::string head = "narration 1\nsound s.mp3\nduration 2\n";
    struct Case {
        const char* what;
        std::string text;
    } bad[] = {
        {"empty", ""},
        {"another file", "hello 1\n"},
        {"a later format", "narration 2\nsound s.mp3\nduration 2\n"},
        {"no sound", "narration 1\nduration 2\n"},
        {"a word without its text", head + "word 0 0.5 1 2 3 4\n"},
        {"a word ending before it starts", head + "word 0.5 0.2 1 2 3 4 a\n"},
        {"words overlapping", head + "word 0 0.5 1 2 3 4 a\nword 0.4 0.8 1 2 3 4 b\n"},
        {"a word past the sound's end", head + "word 1.5 2.5 1 2 3 4 a\n"},
        {"a box of negative width", head + "word 0 0.5 1 2 -3 4 a\n"},
        {"an unknown line", head + "colour red\n"},
    };
    for (const Case& c : bad) {
        error.clear();
        EXPECT_FALSE(parseNarrationTiming(c.text, error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
}

TEST_F(NarrationTest, EachWordIsLitExactlyDuringItsIntervalAndLoggedAsItStarts) {
    writeNarration("HB_t", threeWords("Sound/Narration/HB_t.mp3"));
    Narrator* narrator = onStage();
    ASSERT_TRUE(narrator->read("HB_t"));
    // Frame f is 1/60 s * f into the sound.
    for (int f = 0; f <= 130; ++f) {
        const double t = f / 60.0;
        const int expected = t < 0.5 ? 0 : t < 0.9 ? 1 : t < 1.2 ? -1 : t < 1.6 ? 2 : -1;
        EXPECT_EQ(narrator->litWord(), expected) << "frame " << f;
        frames(1);
    }
    EXPECT_FALSE(narrator->isReading()) << "the sound ended at 2 s";
    EXPECT_EQ(narrationLines(),
              (std::vector<std::string>{"narration-start " + sound("HB_t"), "music-volume 0.3",
                                        "narration-word 0 Round", "narration-word 1 and",
                                        "narration-word 2 round.", "narration-stop", "music-volume 1"}));
}

TEST_F(NarrationTest, MusicGoesDownWhileTheVoiceSpeaksAndBackUpAfterwards) {
    writeNarration("p10_BB", threeWords("Sound/Narration/p10_BB.mp3"));
    writeNarration("VB_9_pop", threeWords("Sound/Narration/VB_9_pop.mp3"));
    auto& audio = engine::AudioEngine::instance();
    audio.setBackgroundMusicVolume(0.8f);
    Narrator* narrator = onStage();
    ASSERT_TRUE(narrator->read("p10_BB"));
    EXPECT_FLOAT_EQ(audio.getBackgroundMusicVolume(), 0.8f * Narrator::kMusicShare);
    frames(10);
    // Another reading replaces the first and keeps the music down, not lower.
    ASSERT_TRUE(narrator->read("VB_9_pop"));
    EXPECT_FLOAT_EQ(audio.getBackgroundMusicVolume(), 0.8f * Narrator::kMusicShare);
    narrator->stopReading("p10_BB");  // a bubble closing while the pop-up speaks leaves it
    EXPECT_TRUE(narrator->isReading());
    frames(120);
    EXPECT_FALSE(narrator->isReading()) << "the sound ended at 2 s";
    EXPECT_FLOAT_EQ(audio.getBackgroundMusicVolume(), 0.8f * Narrator::kMusicShare);
    frames(1);  // the next frame's update ends the reading and raises the music
    EXPECT_FLOAT_EQ(audio.getBackgroundMusicVolume(), 0.8f);
    ASSERT_TRUE(narrator->read("p10_BB"));
    narrator->stopReading("p10_BB");
    EXPECT_FLOAT_EQ(audio.getBackgroundMusicVolume(), 0.8f);
    EXPECT_EQ(audioCount("narration-stop"), 3);
}

TEST_F(NarrationTest, ATappedWordIsReadAloneForItsInterval) {
    writeNarration("HB_t", threeWords("Sound/Narration/HB_t.mp3"));
    Narrator* narrator = onStage();
    ASSERT_TRUE(narrator->readWord("HB_t", 2));
    EXPECT_EQ(narrationLines().front(), "narration-start " + sound("HB_t") + " 1.2 1.6");
    for (int f = 0; f < 24; ++f) {  // 0.4 s
        EXPECT_EQ(narrator->litWord(), 2) << "frame " << f;
        frames(1);
    }
    EXPECT_EQ(narrator->litWord(), -1);
    EXPECT_FALSE(narrator->isReading());
    EXPECT_FALSE(narrator->readWord("HB_t", 3)) << "no such word";
}

TEST_F(NarrationTest, OffOrWithoutANarrationTheVoiceStaysSilentWithOneLogLine) {
    writeNarration("HB_t", threeWords("Sound/Narration/HB_t.mp3"));
    Narrator* narrator = onStage();
    EXPECT_FALSE(narrator->read("HB_missing"));
    EXPECT_FALSE(narrator->read("HB_missing"));
    EXPECT_EQ(logCount("narration: no narration " + dataDir() + "Sound/Narration/HB_missing.timing"), 1);
    std::ofstream(dataDir() + "Sound/Narration/HB_bad.timing") << "narration 1\nsound s.mp3\n";
    EXPECT_FALSE(narrator->read("HB_bad"));
    narrator->setOn(false);
    EXPECT_FALSE(narrator->read("HB_t"));
    EXPECT_TRUE(narrationLines().empty());
    // Off is the first run's value.
    engine::SettingsStore::instance().remove(AppConfig::KEY_READ_TO_ME);
    engine::SettingsStore::instance().remove(AppConfig::KEY_EXIST);
    AppConfig::getInstance()->initUserDefault();
    EXPECT_FALSE(Narrator::create("")->isOn());
}

// A content page with two text pages of 950 x 300 (the window shows 140 of their height).
class ReadingPage : public ContentPage {
  public:
    static ContentPageSpec makeSpec() {
        ContentPageSpec spec;
        spec.number = 5;
        spec.textPages = {"%sHB_t%s.png", "%sHB_u%s.png"};
        spec.picturePages = {"%sVB_t%s.png", "%sVB_u%s.png"};
        spec.syncPanels = true;
        return spec;
    }
    ReadingPage() : ContentPage(makeSpec()) {}
    void loadRes() override {}
    bool init() override {
        if (!ContentPage::init()) return false;
        initGUI();
        initHBView();
        initVBView();
        initListener();
        startFadeIn();
        scheduleUpdate();
        return true;
    }
};

class ReadingPageTest : public NarrationTest {
  protected:
    void SetUp() override {
        NarrationTest::SetUp();
        writeCommonPictures();
        for (const char* p : {"HB_t", "HB_u"})
            writePicture(std::string(ContentPage::kContentImages) + p + ".png", 950, 300);
        for (const char* p : {"VB_t", "VB_u"})
            writePicture(std::string(ContentPage::kContentImages) + p + ".png", 300, 300);
        writePicture(ReadAlong::kHighlightPicture, 96, 48, {255, 220, 80, 110});
        writeNarration("HB_t", threeWords("Sound/Narration/HB_t.mp3"));
        NarrationTiming u = threeWords("Sound/Narration/HB_u.mp3");
        u.words[2].y = 200;  // below the window
        writeNarration("HB_u", u);
    }
    ReadingPage* run() {
        engine::Scene* scene = engine::Scene::create();
        auto* page = engine::createAutoreleased<ReadingPage>();
        scene->addChild(page);
        engine::Director::instance().runWithScene(scene);
        return page;
    }
    /// Frames until the page has faded in and begun to read.
    static void untilRead(ReadingPage* page) {
        for (int f = 0; f < 200 && !page->narrator->isReading(); ++f) frames(1);
    }
};

TEST_F(ReadingPageTest, TheTextPageInViewIsReadOnceItHasFadedInWithTheWordLit) {
    ReadingPage* page = run();
    frames(60);
    EXPECT_FALSE(page->narrator->isReading()) << "still fading in";
    untilRead(page);
    ASSERT_EQ(page->narrator->readingStem(), "HB_t");
    frames(1);
    engine::Sprite* highlight = page->readAlong->highlightOf(0);
    ASSERT_TRUE(highlight);
    EXPECT_TRUE(highlight->isVisible());
    // Word 0's box (20, 4, 60, 30) on a 300-high picture: centre (50, 300 - 19).
    EXPECT_FLOAT_EQ(highlight->getPositionX(), 50);
    EXPECT_FLOAT_EQ(highlight->getPositionY(), 281);
    EXPECT_FLOAT_EQ(highlight->getScaleX(), (60 + 2 * ReadAlong::kHighlightPad) / 96);
    frames(36);  // 0.62 s: word 1
    EXPECT_FLOAT_EQ(highlight->getPositionX(), 110);
    frames(24);  // 1.02 s: between words
    EXPECT_FALSE(highlight->isVisible());
    frames(120);
    EXPECT_FALSE(page->narrator->isReading());
    frames(60);
    EXPECT_EQ(audioCount("narration-start " + sound("HB_t")), 1) << "read once while it stays in view";
}

TEST_F(ReadingPageTest, PagingStopsTheVoiceAndTheHighlightInThatFrameAndReadsTheNewPage) {
    ReadingPage* page = run();
    untilRead(page);
    frames(1);
    ASSERT_TRUE(page->readAlong->highlightOf(0)->isVisible());
    page->hbView->goToCurrNode(1);
    frames(1);
    EXPECT_FALSE(page->readAlong->highlightOf(0)->isVisible());
    EXPECT_EQ(page->narrator->readingStem(), "HB_u");
    EXPECT_TRUE(page->readAlong->highlightOf(1)->isVisible());
    const auto lines = narrationLines();
    const auto stop = std::find(lines.begin(), lines.end(), "narration-stop");
    ASSERT_NE(stop, lines.end());
    EXPECT_EQ(*(stop + 1), "narration-start " + sound("HB_u"));
    // The last word lies below the window: the panel scrolls to it.
    frames(75);  // 1.25 s
    frames(30);
    EXPECT_GT(page->hbView->getScrollView()->getContentOffset().y, 100);
}

TEST_F(ReadingPageTest, LeavingThePageStopsTheVoiceInThatFrameAndRaisesTheMusic) {
    ReadingPage* page = run();
    untilRead(page);
    ASSERT_TRUE(page->narrator->isReading());
    EXPECT_FLOAT_EQ(engine::AudioEngine::instance().getBackgroundMusicVolume(), Narrator::kMusicShare);
    engine::Director::instance().replaceScene(engine::slideInFromRight(0.5, engine::Scene::create()));
    frames(1);
    EXPECT_FALSE(page->narrator->isReading());
    EXPECT_EQ(narrationLines().back(), "music-volume 1");
    EXPECT_EQ(audioCount("narration-stop"), 1);
}

TEST_F(ReadingPageTest, ATapOnAWordReadsThatWord) {
    ReadingPage* page = run();
    untilRead(page);
    frames(130);  // the page has been read
    ASSERT_FALSE(page->narrator->isReading());
    // Word 1's box (90, 4, 40, 30): the text page's top-left corner is at (37, 200) on the screen.
    engine::Sprite* text = page->readAlong->pageSprite(0);
    const engine::Vec2 at = text->convertToWorldSpace({110, 300 - 19});
    tap(at.x, at.y);
    EXPECT_EQ(audioCount("narration-start " + sound("HB_t") + " 0.5 0.9"), 1);
    EXPECT_EQ(page->readAlong->wordAt(at), 1);
}

TEST_F(NarrationTest, TheSwitchIsStoredAndReadBack) {
    engine::SettingsStore::instance().setBool(AppConfig::KEY_READ_TO_ME, false);
    InfoLayer* layer = InfoLayer::create();
    ASSERT_TRUE(layer);
    EXPECT_FALSE(layer->getIsReadToMe());
    auto* item = engine::MenuItem::create();
    item->setTag(InfoLayer::kReadToMeTag);
    layer->optionMenuCallback(item);
    EXPECT_TRUE(layer->getIsReadToMe());
    EXPECT_TRUE(engine::SettingsStore(dataDir()).getBool(AppConfig::KEY_READ_TO_ME, false))
        << "flushed at once";
    EXPECT_TRUE(InfoLayer::create()->getIsReadToMe());
    EXPECT_TRUE(Narrator::create("")->isOn());
    layer->optionMenuCallback(item);
    EXPECT_FALSE(engine::SettingsStore(dataDir()).getBool(AppConfig::KEY_READ_TO_ME, true));
}

}  // namespace
}  // namespace frametest
