// The book read aloud, as the narration stage left it: every text page, robot bubble and word
// pop-up of every edition has its narration in the manifest, its sound decodes through SDL2_mixer
// with the timing file's length, and the timing file holds the text's words in order with the
// boxes the picture generator drew them in. Also the rules that turn the voice's word events into
// intervals, on small cases, and the stage failing on a narration it cannot make.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "WordTimes.h"
#include "frame/NarrationTiming.h"

namespace {

namespace fs = std::filesystem;

// The three folders come from the build as macros. Here the manifest and text-layout.json are read
// from the first, sounds and timing files from the second, and the text_kr, text_en and text_jp
// files from the third.
const fs::path kAssets = ASTRELLE_ASSETS_DIR;
const fs::path kBookAssets = ASTRELLE_BOOK_ASSETS_DIR;
const fs::path kContent = ASTRELLE_CONTENT_DIR;

// A missing or malformed file makes parse throw, which fails the running test instead of leaving
// it with an empty manifest to pass on.
nlohmann::json readJson(const fs::path& path) {
    std::ifstream in(path);
    return nlohmann::json::parse(in);
}

// A file that cannot be opened gives an empty string, so the failure shows up in what the caller
// does with the bytes.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream buf;
    buf << in.rdbuf();
    return buf.str();
}

// The words without the marks and the spaces and line breaks between them.
std::string squeezed(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        // Both characters of a mark are skipped, one here and one by the loop's own step, while a
        // lone bracket is kept. "[[aa]] b" gives "aab".
        if (text.compare(i, 2, "[[") == 0 || text.compare(i, 2, "]]") == 0) {
            ++i;
            continue;
        }
        if (text[i] != ' ' && text[i] != '\n') out += text[i];
    }
    return out;
}

std::vector<nlohmann::json> narrations() {
    std::vector<nlohmann::json> out;
    const nlohmann::json manifest = readJson(kAssets / "manifest.json");
    for (const auto& a : manifest.at("assets"))
        if (a.at("kind") == "narration") out.push_back(a);
    return out;
}

// The pictures the book reads aloud, by name: text pages, bubbles and pop-ups of the words.
bool isReadAloud(const std::string& name) {
    // The search may match anywhere in the name, so the anchors do the narrowing: "(^|/)HB_" needs
    // HB_ at the start of a file name, and "$" rules out other endings.
    // "Images/Scenes/Content/HB_9.png" matches by the first branch and "VB_9_pop_kr.png" by the
    // second. The last branch is tied only to the start, so it takes names without a folder,
    // whatever their ending.
    static const std::regex kRead(
        R"((^|/)HB_[0-9]+(_[0-9]+)?(_kr|_jp)?\.png$|_pop(_kr|_jp)?\.png$|BB(_kr|_jp)?\.png$|_bb(_[0-9]+)?(_kr|_jp)?\.png$|^p7_(9|10)_txt)");
    return std::regex_search(name, kRead);
}

TEST(BookNarration, EveryTextPageBubbleAndPopUpOfEveryEditionIsNarrated) {
    std::set<std::string> narrated;
    std::map<std::string, int> perEdition;
    for (const auto& n : narrations()) {
        // The set keeps a picture once even if two narrations name it, while the count per edition
        // below takes in both.
        narrated.insert(n.at("picture").get<std::string>());
        ++perEdition[n.at("language")];
    }
    int pictures = 0;
    const nlohmann::json manifest = readJson(kAssets / "manifest.json");
    for (const auto& a : manifest.at("assets")) {
        const std::string kind = a.at("kind"), name = a.at("name");
        // Read-aloud pictures may be files of their own or frames inside a sheet, so both kinds
        // count. Other kinds are passed over before their names matter.
        if ((kind != "image" && kind != "frame") || !isReadAloud(name)) continue;
        ++pictures;
        EXPECT_TRUE(narrated.count(name)) << name << " has no narration";
    }
    // The loop shows that each read-aloud picture is narrated; equal counts then show the reverse,
    // that no narration names some other picture. This relies on a picture's name standing once in
    // the manifest.
    EXPECT_EQ(static_cast<size_t>(pictures), narrated.size()) << "a narration of a picture not read aloud";
    EXPECT_EQ(perEdition["kr"], perEdition["en"]);
    EXPECT_EQ(perEdition["en"], perEdition["jp"]);
}

TEST(BookNarration, TimingFilesHoldTheTextsWordsInOrderWithTheDrawnBoxes) {
    const nlohmann::json layout = readJson(kAssets / "text-layout.json");
    std::map<std::string, nlohmann::json> texts;
    for (const char* code : {"kr", "en", "jp"})
        texts[code] = readJson(kContent / ("text_" + std::string(code) + ".json"));
    for (const auto& n : narrations()) {
        const std::string sound = n.at("name"), timingName = n.at("timing"), picture = n.at("picture");
        ASSERT_TRUE(fs::exists(kBookAssets / sound)) << sound;
        std::string error;
        auto timing = parseNarrationTiming(readFile(kBookAssets / timingName), error);
        ASSERT_TRUE(timing) << timingName << ": " << error;
        EXPECT_EQ(timing->sound, sound);
        // The words as drawn, in order, with their boxes.
        std::vector<std::string> drawnWords;
        std::vector<std::array<double, 4>> boxes;
        for (const auto& t : layout.at(picture).at("readAloud")) {
            const std::string plain = t.at("plain");
            for (const auto& w : t.at("words")) {
                // A word's first two numbers are its begin and its end, the end not included, as
                // byte offsets into "plain": 3 and 5 in "aa bb" give "bb". Korean and Japanese
                // letters take several bytes, so offsets counted in letters would cut them apart.
                drawnWords.push_back(
                    plain.substr(w.at(0).get<int>(), w.at(1).get<int>() - w.at(0).get<int>()));
                boxes.push_back({w.at(2), w.at(3), w.at(4), w.at(5)});
            }
        }
        // This has to stop the test, because the loop below indexes the timing file's words by the
        // drawn words' count.
        ASSERT_EQ(timing->words.size(), drawnWords.size()) << timingName;
        std::string all;
        for (size_t i = 0; i < drawnWords.size(); ++i) {
            const NarrationWord& w = timing->words[i];
            EXPECT_EQ(w.text, drawnWords[i]) << timingName << " word " << i;
            // The tolerance leaves room for a coordinate rounded to one decimal, which moves it by
            // 0.05 at most: 12.34 against 12.3 passes.
            EXPECT_NEAR(w.x, boxes[i][0], 0.06) << timingName << " word " << i;
            EXPECT_NEAR(w.y, boxes[i][1], 0.06) << timingName << " word " << i;
            EXPECT_GT(w.end, w.start) << timingName << " word " << i;
            all += w.text;
        }
        // The words are the content's text of the picture, whole and in order.
        const std::string stem = fs::path(sound).stem().string();
        const std::string code = n.at("language");
        // The content files use one key for all editions. English sounds carry it bare, the others
        // end in three more characters: "HB_9_kr" becomes "HB_9", and "HB_9" in English stays.
        const std::string key = code == "en" ? stem : stem.substr(0, stem.size() - 3);
        const nlohmann::json& entry = texts[code].at(key);
        std::string text;
        if (entry.is_array())
            for (const auto& p : entry) text += p.get<std::string>();
        else
            text = entry.get<std::string>();
        // The joined words have no spaces between them, and an array's paragraphs are joined
        // without a separator, so both sides are squeezed before they are compared.
        EXPECT_EQ(squeezed(all), squeezed(text)) << timingName;
    }
}

TEST(BookNarration, EverySoundDecodesWithItsTimingFilesLength) {
    // The dummy driver lets the test run on a machine without a sound device. It must be set
    // before SDL_Init, which picks the driver; the 1 replaces a value already in the environment.
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
    Mix_Init(MIX_INIT_MP3);
    ASSERT_EQ(Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024), 0) << Mix_GetError();
    for (const auto& n : narrations()) {
        const std::string sound = n.at("name");
        std::string error;
        auto timing = parseNarrationTiming(readFile(kBookAssets / n.at("timing").get<std::string>()), error);
        ASSERT_TRUE(timing) << error;
        // The whole file is decoded here into the format the mixer was opened with, so the audio
        // must be open first.
        Mix_Chunk* chunk = Mix_LoadWAV((kBookAssets / sound).string().c_str());
        ASSERT_TRUE(chunk) << sound << ": " << Mix_GetError();
        // Bytes to seconds: 2 bytes a sample, 2 channels, 44100 samples a second, so 176400 bytes
        // are one second. These numbers repeat the Mix_OpenAudio call and must change with it.
        const double seconds = chunk->alen / (2.0 * 2 * 44100);
        Mix_FreeChunk(chunk);
        EXPECT_NEAR(seconds, timing->duration, 0.03) << sound;
    }
    Mix_CloseAudio();
    Mix_Quit();
    SDL_Quit();
}

// --- the voice's word events to intervals ---

narration::Utterance utterance(double seconds, std::vector<narration::WordEvent> words,
                               std::vector<double> ends) {
    narration::Utterance u;
    // At 1000 samples a second one sample is one millisecond, so 2.0 seconds make 2000 samples.
    u.sampleRate = 1000;
    u.samples.assign(static_cast<size_t>(seconds * 1000), 1000);  // voice throughout
    u.words = std::move(words);
    u.clauseEnds = std::move(ends);
    return u;
}

TEST(BookNarration, WordTimesFollowTheEventsAndShareTheRunTogetherWords) {
    // "aa bb, cc dd." -> words at code points [0,2) [3,6) [7,9) [10,13)
    const narration::SpeechText speech{"aa bb, cc dd.", {{0, 2}, {3, 6}, {7, 9}, {10, 13}}};
    // An event pairs a code point in the speech with its second in the sound. The clause ends cut
    // words short: "bb," stops at 1.0, although cc is heard only at 1.2. In the last case cc and
    // dd divide 1.0 to 2.0 by their 2 and 3 code points, the full stop included, so the border is
    // 1.0 + 2/5 = 1.4.
    struct Case {
        const char* what;
        std::vector<narration::WordEvent> events;
        std::vector<double> clauseEnds;
        std::vector<std::pair<double, double>> expected;
    } cases[] = {
        {"an event for every word",
         {{0, 0.0}, {3, 0.5}, {7, 1.2}, {10, 1.6}},
         {1.0, 2.0},
         {{0.0, 0.5}, {0.5, 1.0}, {1.2, 1.6}, {1.6, 2.0}}},
        {"the voice ran cc into bb: cc starts after the clause's pause, shares up to dd",
         {{0, 0.0}, {3, 0.5}, {10, 1.6}},
         {1.0, 2.0},
         {{0.0, 0.5}, {0.5, 1.0}, {1.0, 1.6}, {1.6, 2.0}}},
        {"no event for the first word: it starts with the sound",
         {{3, 0.6}, {7, 1.2}, {10, 1.6}},
         {1.0, 2.0},
         {{0.0, 0.6}, {0.6, 1.0}, {1.2, 1.6}, {1.6, 2.0}}},
        {"an event no later than the word before is a run-together word's",
         {{0, 0.0}, {3, 0.5}, {7, 0.5}, {10, 1.6}},
         {1.0, 2.0},
         {{0.0, 0.5}, {0.5, 1.0}, {1.0, 1.6}, {1.6, 2.0}}},
        {"no event after bb: cc and dd share the rest by length",
         {{0, 0.0}, {3, 0.5}},
         {1.0, 2.0},
         {{0.0, 0.5}, {0.5, 1.0}, {1.0, 1.4}, {1.4, 2.0}}},
    };
    for (const Case& c : cases) {
        // The sound lasts 2.0 seconds in each case, the same as the last clause end.
        auto times = narration::wordTimes(speech, utterance(2.0, c.events, c.clauseEnds));
        ASSERT_EQ(times.size(), c.expected.size()) << c.what;
        for (size_t i = 0; i < times.size(); ++i) {
            EXPECT_NEAR(times[i].start, c.expected[i].first, 1e-6) << c.what << ", word " << i;
            EXPECT_NEAR(times[i].end, c.expected[i].second, 1e-6) << c.what << ", word " << i;
        }
    }
}

// The stage fails, naming the narration, when the manifest lists one whose words it cannot find.
TEST(BookNarration, TheStageFailsOnANarrationWithoutWords) {
    // The process id keeps test runs at the same time out of each other's folder; what an earlier
    // run left under the same id is removed first.
    const fs::path dir = fs::temp_directory_path() / ("astrelle-narration-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "in");
    // The stream is a temporary, closed at the end of the statement, so the file is complete
    // before the tool starts.
    std::ofstream(dir / "in" / "manifest.json")
        << R"({"format": 1, "assets": [{"name": "Sound/Narration/HB_9.mp3", "kind": "narration",
              "timing": "Sound/Narration/HB_9.timing", "picture": "Images/Scenes/Content/HB_9.png",
              "language": "en", "scenes": ["p9"]}]})";
    // The picture is in the layout, but without "readAloud", the list the words are taken from.
    std::ofstream(dir / "in" / "text-layout.json") << R"({"Images/Scenes/Content/HB_9.png": {"lines": []}})";
    const std::string command = std::string(ASTRELLE_NARRATION_TOOL) + " --content " + kContent.string() +
                                " --assets " + (dir / "in").string() + " --out " + (dir / "out").string() +
                                " 2>" + (dir / "err.txt").string();
    EXPECT_NE(std::system(command.c_str()), 0);
    // A nonzero status alone could also mean that the tool never started; the narration's name in
    // its error output shows that it got as far as this entry.
    EXPECT_NE(readFile(dir / "err.txt").find("HB_9.mp3"), std::string::npos) << readFile(dir / "err.txt");
    EXPECT_FALSE(fs::exists(dir / "out" / "Sound/Narration/HB_9.mp3"));
    fs::remove_all(dir);
}

}  // namespace
