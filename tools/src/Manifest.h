// Manifest: content/manifest.txt read into the list of assets to write, and its JSON copy.
#pragma once
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "Lang.h"

namespace assets {

enum class AssetKind { Image, Sheet, Frame, Timeline, Sound };

const char* kindName(AssetKind kind);

struct ManifestEntry {
    std::string name;     // file path, or frame name for frames
    std::string pattern;  // name with the edition placeholder ({L}, {E}, {E:a,b,c}) kept, ranges expanded
    AssetKind kind = AssetKind::Image;
    std::optional<Lang> lang;  // set for language variants
    std::vector<int> numbers;  // values of the {a..b} ranges, in order
    std::string sheet;         // for frames: the sheet's property-list path
    std::set<std::string> scenes;
    // Timelines and sounds are listed for the next stage of the generator, which writes them.
    bool writtenLater() const { return kind == AssetKind::Timeline || kind == AssetKind::Sound; }
};

class Manifest {
  public:
    // Parses the line format of content/manifest.txt; throws with the line number on a bad line.
    static Manifest parse(const std::string& text);
    static Manifest load(const std::string& path);

    const std::vector<ManifestEntry>& entries() const { return entries_; }
    std::vector<const ManifestEntry*> framesOf(const std::string& sheet) const;
    // The generated manifest: every asset sorted by name, with its scenes and kind.
    nlohmann::json toJson() const;

  private:
    void add(ManifestEntry entry);
    std::vector<ManifestEntry> entries_;
};

// "p2_texture.plist" -> "p2_texture.png", beside the property list.
std::string sheetTexturePath(const std::string& plistPath);

}  // namespace assets
