// NarrationEntries: the narrations the pictures ask for, listed in the generated manifest.
#pragma once
// Every picture whose words the book reads aloud (a text page, a robot's bubble, a word's pop-up)
// gets a spoken sound and a timing file under "Sound/Narration/", named by the picture's stem and
// edition ("HB_2_1_kr.mp3", "HB_2_1.timing"). The generated manifest lists them for the narration
// stage, which writes them.
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "Manifest.h"

namespace assets {

inline constexpr const char* kNarrationFolder = "Sound/Narration/";

struct NarrationNames {
    std::string sound;   // "Sound/Narration/HB_2_1_kr.mp3"
    std::string timing;  // "Sound/Narration/HB_2_1_kr.timing"
};

// The narration of a picture read aloud; throws when the picture has no edition placeholder, since
// each edition is read in its own language.
NarrationNames narrationNamesFor(const ManifestEntry& picture);

// The manifest entry of a picture's narration: name (the sound), kind "narration", timing,
// picture, language, editionOf and the picture's scenes.
nlohmann::json narrationEntry(const ManifestEntry& picture);

}  // namespace assets
