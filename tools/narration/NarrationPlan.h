// NarrationPlan: what the narration stage makes, from the picture stage's output: every narration
// the generated manifest lists, with the words of its picture as the picture generator laid them
// out and drew them (text-layout.json), so that the timing file's boxes are the drawn ones.
#pragma once

#include <string>
#include <vector>

#include "Lang.h"
#include "TextLog.h"

namespace narration {

struct NarrationJob {
    std::string sound;    // "Sound/Narration/HB_2_1_kr.mp3"
    std::string timing;   // "Sound/Narration/HB_2_1_kr.timing"
    std::string picture;  // the picture whose words are read
    std::string stem;     // "HB_2_1": the picture's name without folder, edition and extension
    assets::Lang lang = assets::Lang::English;
    std::vector<assets::DrawnText> texts;  // in reading order
};

/// The jobs of ASSETS/manifest.json with the words of ASSETS/text-layout.json. Throws, naming the
/// narration, when a file cannot be read or a listed narration's picture has no words.
std::vector<NarrationJob> readPlan(const std::string& assetsDir);

}  // namespace narration
