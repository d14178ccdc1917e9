#include "frame/PicturePrefetch.h"

#include <algorithm>
#include <filesystem>
#include <set>

#include "engine/platform/FileUtils.h"
#include "engine/render/ImagePrefetcher.h"
#include "engine/render/TextureCache.h"

namespace {

namespace fs = std::filesystem;

const char* const kSuffixes[] = {"_kr", "_jp"};

/// The language suffix a picture's name carries before ".png" ("" for none).
std::string suffixOf(const std::string& stem) {
    for (const char* s : kSuffixes)
        if (stem.size() > 3 && stem.ends_with(s)) return s;
    return "";
}

/// The PNG names of a folder that the language uses, those starting with `prefix` (and, when
/// given, followed by one of `after`): a name in the language's variant, or a name without
/// variant whose variant for this language does not exist.
std::vector<std::string> picturesIn(const fs::path& folder, const std::string& prefix,
                                    const std::string& after, const std::string& langSuffix) {
    std::set<std::string> stems;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        const fs::path& path = entry.path();
        if (path.extension() != ".png") continue;
        std::string stem = path.stem().string();
        if (!stem.starts_with(prefix)) continue;
        if (!after.empty() &&
            (stem.size() == prefix.size() ? false : after.find(stem[prefix.size()]) == std::string::npos))
            continue;
        stems.insert(stem);
    }
    std::vector<std::string> out;
    for (const std::string& stem : stems) {
        std::string suffix = suffixOf(stem);
        bool chosen =
            suffix.empty() ? langSuffix.empty() || !stems.count(stem + langSuffix) : suffix == langSuffix;
        if (chosen) out.push_back((folder / (stem + ".png")).string());
    }
    return out;
}

}  // namespace

std::vector<SceneIndex> scenesLedToFrom(SceneIndex scene) {
    if (scene == SCENE_COVER_RECORD) return {SCENE_PAGE_FIRST, SCENE_INDEX_MAP};
    if (scene == SCENE_INDEX_MAP || scene == SCENE_PAGE_LAST) return {SCENE_COVER_RECORD};
    if (scene == SCENE_PAGE_FIRST) return {SceneIndex(2)};
    if (scene > SCENE_PAGE_FIRST && scene < SCENE_PAGE_LAST)
        return {SceneIndex(scene + 1), SceneIndex(scene - 1), SCENE_INDEX_MAP};
    return {};
}

std::vector<std::string> scenePictureFiles(SceneIndex scene, const std::string& langSuffix,
                                           const std::string& root) {
    fs::path images = fs::path(root) / "Images";
    if (scene == SCENE_COVER_RECORD) {
        std::vector<std::string> out;
        for (fs::path folder :
             {images / "CoverImages", images / "CoverImages" / "Info", images / "CoverImages" / "Settings"}) {
            auto found = picturesIn(folder, "", "", langSuffix);
            out.insert(out.end(), found.begin(), found.end());
        }
        return out;
    }
    if (scene == SCENE_INDEX_MAP) return picturesIn(images / "IndexImage", "", "", langSuffix);
    if (scene < SCENE_PAGE_FIRST || scene > SCENE_PAGE_LAST) return {};
    std::string number = std::to_string(static_cast<int>(scene));
    std::vector<std::string> out = picturesIn(images / "Scenes" / ("p" + number), "", "", langSuffix);
    for (const char* panel : {"HB_", "VB_"}) {
        auto panels = picturesIn(images / "Scenes" / "Content", panel + number, "_.", langSuffix);
        out.insert(out.end(), panels.begin(), panels.end());
    }
    return out;
}

void prefetchPicturesAround(SceneIndex scene, const std::string& langSuffix) {
    auto& prefetcher = engine::ImagePrefetcher::instance();
    if (!prefetcher.isEnabled()) return;
    // The installed package's pictures are reached through the writable directory, the app's own
    // through the search paths: a picture is named by the first search path that has it.
    auto& files = engine::FileUtils::instance();
    std::vector<std::string> roots = {files.getWritablePath()};
    for (const std::string& dir : files.getSearchPaths())
        if (std::find(roots.begin(), roots.end(), dir) == roots.end()) roots.push_back(dir);
    auto& cache = engine::TextureCache::instance();
    std::vector<std::string> wanted;
    std::set<std::string> seen;  // names relative to a root, taken from the first search path
    for (SceneIndex next : scenesLedToFrom(scene)) {
        for (size_t r = 0; r < roots.size(); ++r) {
            for (std::string& path : scenePictureFiles(next, langSuffix, roots[r])) {
                std::string name = path.substr(roots[r].size());
                if (r > 0 && !seen.insert(name).second) continue;
                if (!cache.getTextureForKey(path) &&
                    std::find(wanted.begin(), wanted.end(), path) == wanted.end())
                    wanted.push_back(std::move(path));
            }
        }
    }
    prefetcher.prefetch(wanted);
}
