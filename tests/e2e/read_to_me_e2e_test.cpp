// "Read to me" in the book's executable, headless, in each language: with the switch on, page 2's
// first text page is read once it has faded in. The audio log shows its narration and the words
// in order, the music lowered while it speaks; dumps mid-sentence show the highlight on the box of
// a word the voice has reached; a screenshot per language is kept in shots/ for review.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "InstalledBook.h"
#include "engine/platform/SettingsStore.h"
#include "frame/NarrationTiming.h"

namespace e2e {
namespace {

using nlohmann::json;

struct Language {
    const char* code;    // --lang
    int type;            // "isLanguage"
    const char* suffix;  // in the asset names
};

/// The visible node showing `resource` in a dump, with its parent; nulls when there is none.
std::pair<const json*, const json*> visibleWith(const json& node, const std::string& resource,
                                                const json* parent = nullptr) {
    if (!node.value("visible", true)) return {nullptr, nullptr};
    if (node.value("resource", "").ends_with(resource)) return {parent, &node};
    for (const json& child : node["children"])
        if (auto found = visibleWith(child, resource, &node); found.second) return found;
    return {nullptr, nullptr};
}

std::vector<std::string> linesStartingWith(const std::string& text, const std::string& prefix) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (line.rfind(prefix, 0) == 0) out.push_back(line);
    return out;
}

TEST(ReadToMeEndToEnd, PageTwosFirstTextPageIsReadWithItsWordsLitInEveryLanguage) {
    for (Language language : {Language{"ko", 1, "_kr"}, Language{"en", 2, ""}, Language{"ja", 3, "_jp"}}) {
        SCOPED_TRACE(language.code);
        const auto dir = freshFolder(std::string("read_to_me_") + language.code);
        const auto data = dir / "data";
        linkGeneratedPictures(data);
        std::filesystem::create_directory_symlink(std::filesystem::path(ASTRELLE_BOOK_ASSETS_DIR) / "Sound",
                                                  data / "Sound");
        writeInstalledSettings(data, language.type, language.code, /*tutorial*/ false, std::nullopt);
        {
            engine::SettingsStore settings(data.string());
            settings.setBool("isReadToMe", true);
            ASSERT_TRUE(settings.flush());
        }
        BookRun run = runBookIn(dir, "2", language.code,
                                "expect-scene P2\n"
                                "wait 2.4            # faded in at 1.5 s, then read\n"
                                "dump early.json\n"
                                "shot " +
                                    shot(std::string("read_to_me_") + language.code + ".png") +
                                    "\n"
                                    "wait 1.5\n"
                                    "dump later.json\n"
                                    "shot " +
                                    shot(std::string("read_to_me_later_") + language.code + ".png") +
                                    "\n"
                                    "quit\n");
        const std::string sound = "Sound/Narration/HB_2_1" + std::string(language.suffix);
        std::string error;
        auto timing = parseNarrationTiming(readFile(data / (sound + ".timing")), error);
        ASSERT_TRUE(timing) << error;

        EXPECT_TRUE(hasLine(run.audio, "narration-start " + data.string() + "/" + sound + ".mp3"))
            << run.audio;
        // The words so far, from the first, in order.
        const auto words = linesStartingWith(run.audio, "narration-word ");
        ASSERT_GE(words.size(), 3u) << run.audio;
        for (size_t k = 0; k < words.size(); ++k)
            EXPECT_EQ(words[k], "narration-word " + std::to_string(k) + " " + timing->words[k].text);
        EXPECT_TRUE(hasLine(run.audio, "music-volume 0.3")) << "the music goes down while the voice speaks";

        // Mid-sentence the highlight lies on the box of a word the voice has reached, on the first
        // text page (its sprite's parent), whose picture is measured from its top.
        int lit = 0;
        for (const char* name : {"early.json", "later.json"}) {
            const json dump = run.dump(name);
            auto [page, highlight] = visibleWith(dump["root"], "word_highlight.png");
            if (!highlight) continue;  // between two sentences: nothing lit
            ++lit;
            EXPECT_TRUE(
                (*page).value("resource", "").ends_with("HB_2_1" + std::string(language.suffix) + ".png"));
            const float x = (*highlight)["position"][0], y = (*highlight)["position"][1];
            const float height = (*page)["size"][1];
            bool onAWord = false;
            for (size_t k = 0; k < words.size() && k < timing->words.size(); ++k) {
                const NarrationWord& w = timing->words[k];
                if (std::abs(x - (w.x + w.w / 2)) < 0.5f && std::abs(y - (height - (w.y + w.h / 2))) < 0.5f)
                    onAWord = true;
            }
            EXPECT_TRUE(onAWord) << name << ": the highlight at " << x << ", " << y
                                 << " lies on no word read";
        }
        EXPECT_GT(lit, 0) << "a word is lit mid-sentence";
    }
}

}  // namespace
}  // namespace e2e
