/*
 * Derives the sound and timing paths of a picture's narration from its manifest entry and builds
 * the JSON record that lists them. The work starts from the pattern, not the finished name,
 * because English pictures have no suffix to recognise while the pattern still shows where the
 * edition goes.
 */
#include "NarrationEntries.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

namespace assets {

namespace {

// "Images/Scenes/Content/HB_2_1{L}.png" -> "HB_2_1{L}"; "p2_bb_1{L}.png" -> "p2_bb_1{L}".
std::string stemPattern(const std::string& pattern) {
    std::string file = pattern.substr(pattern.rfind('/') == std::string::npos ? 0 : pattern.rfind('/') + 1);
    const std::string png = ".png";
    // A file named just ".png" is refused too, as its stem would be empty.
    if (file.size() <= png.size() || file.compare(file.size() - png.size(), png.size(), png) != 0)
        throw std::runtime_error("a picture read aloud is not a .png: " + pattern);
    return file.substr(0, file.size() - png.size());
}

}  // namespace

NarrationNames narrationNamesFor(const ManifestEntry& picture) {
    std::string stem = stemPattern(picture.pattern);
    const size_t at = stem.find("{L}");
    if (at == std::string::npos || !picture.lang)
        throw std::runtime_error("a picture read aloud must name its editions with {L}: " + picture.pattern);
    stem.replace(at, 3, suffixOf(*picture.lang));
    return {kNarrationFolder + stem + ".mp3", kNarrationFolder + stem + ".timing"};
}

nlohmann::json narrationEntry(const ManifestEntry& picture) {
    // Runs first because it throws when the picture has no language, which codeOf below reads from
    // the optional.
    const NarrationNames names = narrationNamesFor(picture);
    return {{"name", names.sound},
            {"kind", "narration"},
            {"timing", names.timing},
            {"picture", picture.name},
            {"language", codeOf(*picture.lang)},
            {"editionOf", kNarrationFolder + stemPattern(picture.pattern) + ".mp3"},
            {"scenes", picture.scenes},
            {"writtenBy", "next stage (narration)"}};
}

}  // namespace assets
