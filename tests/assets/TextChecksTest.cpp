// The fit, wrap and edition checks of the generator, each shown catching a small bad fixture next
// to the good one it lets through: an overflowing block, a line that begins with a space, a word
// broken inside, a phrase broken against the kinsoku rules, a marked word off its rectangle,
// editions that disagree, and a picture with words in one edition only.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>

#include "AssetsFixture.h"
#include "Content.h"
#include "EditionChecks.h"
#include "Furigana.h"
#include "Generator.h"
#include "LineBreaks.h"
#include "Registry.h"
#include "Text.h"
#include "TextChecks.h"
#include "TextLayout.h"
#include "art/TextColumn.h"

namespace fs = std::filesystem;

namespace {

using assets::Lang;

// Loads the real content once for the suite; each test gets its own blank 400 x 200 scratch
// picture to draw on.
class TextChecks : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { assets::Content::load(assets_test::contentDir()); }
    // Runs `draw` and returns the message of the TextFault it throws, or an empty string when it
    // finishes, so "" in the tests means no fault. Other exceptions pass through and fail the
    // test.
    static std::string faultOf(const std::function<void()>& draw) {
        try {
            draw();
        } catch (const assets::TextFault& f) {
            return f.what();
        }
        return "";
    }
    assets::Image scratch_{400, 200};
};

TEST_F(TextChecks, ABlockThatDoesNotFitItsBoxFailsWithTheOverflowInPixels) {
    assets::CairoPtr cr = scratch_.context();
    assets::TextStyle style{24};
    const std::string fits = "화성은 붉은 행성이에요.";
    const std::string overflows =
        "화성은 붉은 행성이에요. 흙먼지에 녹슨 철이 들어 있어서 붉게 보여요. 태양계에서 가장 큰 화산도 "
        "있어요.";
    // The same box and style serve both texts, so only the length of the text separates the pass
    // from the fault.
    EXPECT_EQ(faultOf([&] { assets::drawTextInBox(cr.get(), Lang::Korean, fits, style, 0, 0, 300, 60, 20); }),
              "");
    std::string fault =
        faultOf([&] { assets::drawTextInBox(cr.get(), Lang::Korean, overflows, style, 0, 0, 300, 60, 20); });
    EXPECT_NE(fault.find("overflows its 300 x 60 box by "), std::string::npos) << fault;
    // The message reports the size given as the last argument, 20, not the style's 24.
    EXPECT_NE(fault.find(" px at 20 px"), std::string::npos) << fault;
}

TEST_F(TextChecks, ALineThatBeginsWithASpaceFails) {
    assets::CairoPtr cr = scratch_.context();
    assets::TextStyle style{24};
    // Three ways to begin with a space: at the start of the text, after a hand line break, and
    // with the full-width Japanese space, which is a different character from the ASCII one.
    for (const auto& [lang, text] : {std::pair{Lang::Korean, " 달은 지구 둘레를 돌아요."},
                                     {Lang::English, "The Moon circles the Earth.\n It takes a month."},
                                     {Lang::Japanese, "　月は地球のまわりを回ります。"}}) {
        std::string fault = faultOf([&] { assets::drawText(cr.get(), lang, text, style, 0, 0, 380); });
        EXPECT_NE(fault.find("begins with a space"), std::string::npos) << text << ": " << fault;
    }
    EXPECT_EQ(faultOf([&] {
                  assets::drawText(cr.get(), Lang::Korean, "달은 지구 둘레를 돌아요.", style, 0, 0, 380);
              }),
              "");
}

// Korean breaks only at spaces: a word too long for its line is a fault, never split quietly.
TEST_F(TextChecks, AKoreanWordBrokenInsideFails) {
    assets::CairoPtr cr = scratch_.context();
    assets::TextStyle style{24};
    std::string fault = faultOf([&] {
        // The second word has no space inside and is wider than 160 px, so no allowed break can
        // make it fit.
        assets::drawText(cr.get(), Lang::Korean, "소행성대는 화성과목성사이에있는돌덩이들의띠예요.", style, 0,
                         0, 160);
    });
    EXPECT_NE(fault.find("a word is broken between lines"), std::string::npos) << fault;
}

TEST_F(TextChecks, KoreanAndEnglishLinesStartOnlyAfterASpace) {
    const std::pair<Lang, const char*> texts[] = {
        {Lang::Korean,
         "화성이 붉게 보이는 것은 흙먼지에 녹슨 철이 들어 있기 때문이에요. 소행성은 140개가 넘는 닐 "
         "암스트롱처럼 부딪혔어요."},
        {Lang::English,
         "Between Mars and Jupiter millions of rocky asteroids circle the Sun: the asteroid belt."}};
    for (const auto& [lang, text] : texts)
        for (double width : {170.0, 230.0, 300.0, 420.0}) {
            assets::LaidText t = assets::layoutText(lang, text, assets::TextStyle{24}, width, false);
            // With a single line the loop below would check nothing and the test would pass for no
            // reason.
            ASSERT_GT(t.lines.size(), 1u);
            // Starts at 1: the first line has no character before it. `start` is a byte offset
            // into `plain`, so start - 1 is the last byte before the line.
            for (size_t i = 1; i < t.lines.size(); ++i)
                EXPECT_EQ(t.plain[t.lines[i].start - 1], ' ') << width << ": " << t.lineText(t.lines[i]);
            EXPECT_EQ(assets::lineBreakFault(t), "");
        }
}

TEST_F(TextChecks, ANumberAndItsUnitStayOnOneLine) {
    const std::string text =
        "땅의 온도는 약 465 °C예요. 바람이 한 시간에 2,000 km 넘게 불어요. 지름은 12,104 km예요.";
    // Steps of 7 px from 120 to 400 try 41 widths, so that the line ends fall at many different
    // places in the text, also between a number and its unit.
    for (double width = 120; width <= 400; width += 7) {
        assets::LaidText t = assets::layoutText(Lang::Korean, text, assets::TextStyle{24}, width, false);
        for (const auto& line : t.lines) {
            std::string s = t.lineText(line);
            // rfind with position 0 looks only at the start of the string, so a result of 0 means
            // the line begins with the unit.
            EXPECT_NE(s.rfind("°C", 0), 0u) << width << ": " << s;
            EXPECT_NE(s.rfind("km", 0), 0u) << width << ": " << s;
        }
    }
}

// Japanese breaks between phrases: names and words stay whole, and no line begins with closing
// punctuation or a small kana.
TEST_F(TextChecks, JapaneseLinesBreakBetweenPhrasesAndKeepTheKinsokuRules) {
    const std::string text =
        "1969年7月21日、アポロ11号のニール・アームストロングが月の上を歩きました。ケレスは小惑星帯にあります"
        "。"
        "宇宙ステーションは、約90分で地球を1周します。金星は逆向きに自転しています。"
        "この本の絵は、すべてこの本のために、この本のプログラムがかきました。";
    for (double width : {300.0, 330.0, 360.0, 390.0, 420.0, 450.0, 480.0}) {
        assets::LaidText t = assets::layoutText(Lang::Japanese, text, assets::TextStyle{22}, width, false);
        ASSERT_GT(t.lines.size(), 2u);
        EXPECT_EQ(assets::lineBreakFault(t), "") << width;
        std::string joined;
        for (const auto& line : t.lines) {
            std::string s = t.lineText(line);
            EXPECT_FALSE(assets::mayNotBeginLine(s, 0)) << width << ": " << s;
            // The bar marks each line's end, so a word split over two lines, such as "ケレ|ス", is no
            // longer found in `joined`.
            joined += s + "|";
        }
        for (const char* whole :
             {"ニール・アームストロング", "ケレス", "宇宙ステーション", "地球", "小惑星帯"})
            EXPECT_NE(joined.find(whole), std::string::npos) << width << ": " << joined;
        // An adnominal stays with its word: この本 three times, never この / 本.
        size_t kept = 0;
        // Resuming one byte on is enough: in UTF-8 a match cannot begin in the middle of a
        // character.
        for (size_t at = joined.find("この本"); at != std::string::npos; at = joined.find("この本", at + 1))
            ++kept;
        EXPECT_EQ(kept, 3u) << width << ": " << joined;
    }
    // Broken anyway (not a phrase boundary): the check names it.
    assets::LaidText t =
        assets::layoutText(Lang::Japanese, "ケレスは小惑星帯にあります。", assets::TextStyle{22}, -1, false);
    // Builds a bad break by hand: the line is doubled, then the first copy is cut short and the
    // second begins at the same place, so the two still cover the text without a gap.
    t.lines.push_back(t.lines[0]);
    // Offsets count bytes, and two kana of three bytes each make 6.
    t.lines[0].end = t.lines[1].start = 6;  // ケレ / ス
    // The copy carries the first line's flag; cleared, it continues the paragraph instead of
    // opening one.
    t.lines[1].paragraphStart = false;
    EXPECT_NE(assets::lineBreakFault(t).find("a phrase is broken"), std::string::npos);
}

TEST_F(TextChecks, FuriganaGoOverKanjiBeyondTheSecondGradeOnly) {
    const assets::Furigana& f = assets::Content::get().furigana();
    EXPECT_EQ(f.knownCount(), 240u);  // grade 1: 80 kanji, grade 2: 160
    // `expected` lists the spans in text order; an empty list means that no reading may appear at
    // all.
    struct Case {
        const char* text;
        std::vector<std::pair<std::string, std::string>> expected;  // kanji, reading
    } cases[] = {
        {"月と火星と金星", {}},                                        // grades 1 and 2 only
        {"地球と太陽", {{"地球", "ちきゅう"}, {"太陽", "たいよう"}}},  // 球, 陽: grade 3
        {"惑星の軌道", {{"惑星", "わくせい"}, {"軌道", "きどう"}}},
        {"月が落ちます", {{"落", "お"}}},  // the okurigana stay bare
        {"土星の環", {{"環", "わ"}}},      // the book's reading, not the dictionary's
    };
    for (const Case& c : cases) {
        std::vector<assets::RubySpan> spans = f.spansFor(c.text);
        std::string text = c.text;
        // Must stop on a mismatch, since the loop indexes `expected` by the span's number.
        ASSERT_EQ(spans.size(), c.expected.size()) << c.text;
        for (size_t i = 0; i < spans.size(); ++i) {
            // Spans are byte ranges with an exclusive end: in "月が落ちます" the kanji 落 runs from 6 to
            // 9, after two characters of three bytes.
            EXPECT_EQ(text.substr(spans[i].start, spans[i].end - spans[i].start), c.expected[i].first)
                << c.text;
            EXPECT_EQ(spans[i].reading, c.expected[i].second) << c.text;
        }
    }
}

TEST_F(TextChecks, AMarkedWordOffItsRectangleFails) {
    assets::CairoPtr cr = scratch_.context();
    assets::TextStyle style{24};
    const std::vector<std::string> paragraphs{"The Moon is the Earth's [[satellite]]."};
    assets::ColumnFrame frame{10, 10, 380, 400, 200, 0, false};
    // Measures the same paragraph at the frame's width of 380 to learn where the marked word
    // lands, so the good rectangle follows the font's real metrics instead of fixed numbers.
    assets::TextBlock laid = assets::measureText(Lang::English, paragraphs[0], style, 380, true);
    const assets::MarkBox& word = laid.marks.at(0);
    // The mark's position is relative to the text block, so the frame's origin of 10, 10 is added.
    // `off` keeps clear of the word.
    assets::Pin on{10 + word.x, 10 + word.y, word.w, word.h}, off{20, 150, 20, 20};
    EXPECT_EQ(faultOf([&] {
                  assets::drawColumn(cr.get(), Lang::English, paragraphs, style, frame, {on}, nullptr);
              }),
              "");
    std::string fault = faultOf(
        [&] { assets::drawColumn(cr.get(), Lang::English, paragraphs, style, frame, {off}, nullptr); });
    EXPECT_NE(fault.find("marked word 1 lies at"), std::string::npos) << fault;
}

TEST(EditionChecks, TheThreeEditionsMustAgree) {
    using nlohmann::json;
    // In nlohmann's list syntax a list of pairs that each begin with a string becomes an object,
    // while a list of plain strings stays an array; so "HB_1" holds two paragraphs here.
    const json kr = {{"title", "달"}, {"HB_1", {"[[궤도]]는 길이에요.", "달이 돌아요."}}};
    const json en = {{"title", "Moon"}, {"HB_1", {"An [[orbit]] is a path.", "The Moon goes round."}}};
    const json jp = {{"title", "月"}, {"HB_1", {"[[軌道]]は道です。", "月が回ります。"}}};
    // The untouched editions must agree first; then a fault in a case below can only come from
    // that case's Japanese edition.
    EXPECT_TRUE(assets::editionFaults(kr, en, jp).empty());
    struct Case {
        const char* what;
        json japanese;
        // A part of the expected message, not the whole of it.
        const char* fault;
    } cases[] = {
        {"a missing entry", {{"HB_1", jp.at("HB_1")}}, "text_jp.json: no entry 'title'"},
        {"an extra entry", {{"title", "月"}, {"HB_1", jp.at("HB_1")}, {"more", "x"}}, "no entry 'more'"},
        {"a marked word missing",
         {{"title", "月"}, {"HB_1", {"軌道は道です。", "月が回ります。"}}},
         "'HB_1' marks 1 word(s)"},
        {"a hand line break",
         {{"title", "月"}, {"HB_1", {"[[軌道]]は\n道です。", "月が回ります。"}}},
         "hand line break"},
        {"a paragraph broken by hand",
         {{"title", "月"}, {"HB_1", {"[[軌道]]は", "道です。"}}},
         "stops mid-sentence"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> faults = assets::editionFaults(kr, en, c.japanese);
        ASSERT_FALSE(faults.empty()) << c.what;
        bool named = false;
        // One change may raise several faults in any order, so it is enough that one of them
        // contains the text.
        for (const std::string& f : faults) named |= f.find(c.fault) != std::string::npos;
        EXPECT_TRUE(named) << c.what << ": " << faults.front();
    }
}

// The generator as a whole: the book's words pass; bad words and a one-edition picture fail the run
// with the asset's or the entry's name.
class GeneratorChecks : public ::testing::Test {
  protected:
    // Gives each test its own copy of the content, which it may edit without touching the real
    // one. The process id keeps runs in parallel processes apart, and the folder is cleared first
    // in case an earlier run left it behind.
    void SetUp() override {
        root_ = fs::temp_directory_path() / ("astrelle-checks-test-" + std::to_string(::getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_ / "content");
        // Of the .txt files only the kanji list is copied; run() writes the manifest itself.
        for (const auto& f : fs::directory_iterator(assets_test::contentDir()))
            if (f.path().extension() != ".txt" || f.path().filename() == "kanji_early_grades.txt")
                fs::copy_file(f.path(), root_ / "content" / f.path().filename());
        // A picture with words, registered under a one-edition name and under an edition pattern.
        auto words = [](const assets::PaintContext& c) {
            // Draws in the language of the context, so one painter serves every edition, and
            // passes on the log that records the drawn lines.
            assets::Image img(300, 60);
            assets::CairoPtr cr = img.context();
            assets::drawText(cr.get(), c.lang, assets::Content::get().str(c.lang, "p2_sun_txt"),
                             assets::TextStyle{24}, 0, 0, 300, c.log);
            return img;
        };
        // The registry is shared by the whole process while SetUp runs before each test, so the
        // flag keeps the names from being added twice.
        static bool registered = false;
        if (!registered) {
            assets::Registry::get().add("Images/Checks/title_en.png", words);
            assets::Registry::get().add("Images/Checks/title{E}.png", words);
            registered = true;
        }
    }
    void TearDown() override {
        fs::remove_all(root_);
        // Content is shared by the process too, so the real words are loaded again for the tests
        // that follow.
        assets::Content::load(assets_test::contentDir());
    }
    // Writes the manifest, runs the generator on the test's own folders and returns its exit code
    // with what it wrote to stderr. The output folder is not emptied between calls, so pictures
    // from an earlier call in the same test stay there.
    std::pair<int, std::string> run(const std::string& manifest) {
        // The temporary stream closes at the end of the statement, so the manifest is on disk
        // before the generator starts.
        std::ofstream(root_ / "content" / "manifest.txt") << manifest;
        assets::GeneratorOptions options;
        options.contentDir = (root_ / "content").string();
        options.outDir = (root_ / "out").string();
        options.jobs = 2;
        testing::internal::CaptureStderr();
        int rc = assets::runGenerator(options);
        return {rc, testing::internal::GetCapturedStderr()};
    }
    // Call it before run(). The reading stream is closed once parsing ends, so the same file can
    // then be overwritten.
    void editJapanese(const std::function<void(nlohmann::json&)>& edit) {
        auto words = nlohmann::json::parse(std::ifstream(root_ / "content" / "text_jp.json"));
        edit(words);
        std::ofstream(root_ / "content" / "text_jp.json") << words.dump();
    }
    fs::path root_;
};

TEST_F(GeneratorChecks, APictureWithWordsInOneEditionOnlyFailsTheRun) {
    // {E} gives every edition a suffix, English included, which makes the three names checked
    // below.
    auto [ok, okLog] = run("scene cover\nimage Images/Checks/title{E}.png\n");
    EXPECT_EQ(ok, 0) << okLog;
    for (const char* name : {"title_kr.png", "title_en.png", "title_jp.png"})
        EXPECT_TRUE(fs::exists(root_ / "out" / "Images/Checks" / name)) << name;
    // The painter is the same as above; only the fixed name makes this a one-edition picture. The
    // first run's files are still in the folder, so the exit code and the log are checked, not the
    // files.
    auto [rc, log] = run("scene cover\nimage Images/Checks/title_en.png\n");
    EXPECT_EQ(rc, 1);
    EXPECT_NE(log.find("Images/Checks/title_en.png: a picture with words in one edition only"),
              std::string::npos)
        << log;
}

TEST_F(GeneratorChecks, EditionsThatDisagreeFailTheRunBeforeAnyPicture) {
    // The new second paragraph has no [[ ]], which takes the Japanese count of marked words from 1
    // to 0.
    editJapanese([](nlohmann::json& w) { w["HB_2_3"][1] = "惑星のまわりを回る天体を衛星といいます。"; });
    auto [rc, log] = run("scene p2\nimage Images/Scenes/Content/HB_2_2{L}.png\n");
    EXPECT_EQ(rc, 1);
    EXPECT_NE(log.find("'HB_2_3' marks 1 word(s) in text_kr.json, 1 in text_en.json and 0 in text_jp.json"),
              std::string::npos)
        << log;
    // {L} leaves English without a suffix, so this is the English picture. Its own entry was not
    // edited: its absence shows that the run stopped before drawing.
    EXPECT_FALSE(fs::exists(root_ / "out" / "Images/Scenes/Content/HB_2_2.png"));
}

TEST_F(GeneratorChecks, ATextPageThatOverflowsItsWindowFailsWithItsNameAndTheOverflow) {
    editJapanese([](nlohmann::json& w) {
        // Copied out first, because the next line replaces the array it comes from. Three copies
        // make the text too tall for its window.
        std::string para = w["HB_9"][0];
        w["HB_9"] = {para, para, para};
    });
    auto [rc, log] = run("scene p9\nimage Images/Scenes/Content/HB_9{L}.png\n");
    EXPECT_EQ(rc, 1);
    EXPECT_NE(log.find("Images/Scenes/Content/HB_9_jp.png: text overflows its picture by "),
              std::string::npos)
        << log;
    // The Korean words are unchanged, and one failed picture does not keep the others from being
    // written.
    EXPECT_TRUE(fs::exists(root_ / "out" / "Images/Scenes/Content/HB_9_kr.png"));
}

}  // namespace
