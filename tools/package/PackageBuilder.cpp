/*
 * Divides the generated files between the app's folder and the downloadable package. buildPackage
 * indexes the files by asset name, takes what must ship from the manifest and what is shown from
 * the timelines, and gives each remaining name a side; the copying, the archive and the listing
 * all follow those sides. The package manifest comes after the archive it describes and goes into
 * the app's folder. Problems are printed and counted so that one run can show several; the count
 * is checked before the first write and again at the end.
 */
#include "PackageBuilder.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "ManifestWriter.h"
#include "PackageRules.h"
#include "ZipWriter.h"
#include "engine/timeline/TimelineReader.h"
#include "install/PackageManifest.h"

namespace package {

namespace fs = std::filesystem;

namespace {

// Generator bookkeeping that ships nowhere.
bool isBookkeeping(const std::string& name) {
    // Names are relative to the input folder, so the two JSON names match only at its top. The
    // length tests keep the offsets from going below zero.
    return name == "manifest.json" || name == "text-layout.json" ||
           (name.size() > 6 && name.compare(name.size() - 6, 6, ".stamp") == 0) ||
           (name.size() > 5 && name.compare(name.size() - 5, 5, ".part") == 0);
}

// Walks the node tree for pictures that are files of their own, the pressed state included; other
// kinds of image add no name.
void collectImages(const engine::timeline::NodeDesc& node, std::set<std::string>& out) {
    using Kind = engine::timeline::ImageSource::Kind;
    if (node.image.kind == Kind::File) out.insert(node.image.name);
    if (node.pressedImage.kind == Kind::File) out.insert(node.pressedImage.name);
    for (const auto& child : node.children) collectImages(child, out);
}

void collectImages(const engine::timeline::Document& doc, std::set<std::string>& out) {
    collectImages(doc.root, out);
    for (const auto& track : doc.timeline.tracks)
        for (const auto& key : track.keys)
            if (const auto* image = std::get_if<engine::timeline::ImageSource>(&key.value))
                if (image->kind == engine::timeline::ImageSource::Kind::File) out.insert(image->name);
}

bool sameBytes(const fs::path& a, const fs::path& b) {
    // More than a shortcut: std::equal below is given no end for the second stream and relies on
    // it being as long as the first.
    if (fs::file_size(a) != fs::file_size(b)) return false;
    std::ifstream fa(a, std::ios::binary), fb(b, std::ios::binary);
    return std::equal(std::istreambuf_iterator<char>(fa), {}, std::istreambuf_iterator<char>(fb));
}

}  // namespace

int buildPackage(const PackageOptions& o) {
    int problems = 0;
    auto problem = [&](const std::string& what) {
        std::fprintf(stderr, "astrelle-package: %s\n", what.c_str());
        ++problems;
    };

    // Every generated file by asset name.
    std::map<std::string, fs::path> files;
    for (const std::string& dir : o.inputDirs) {
        std::error_code ec;
        // Both the constructor and increment() take `ec`, so a folder that cannot be read ends the
        // loop and is reported below instead of throwing.
        for (auto it = fs::recursive_directory_iterator(dir, ec);
             !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
            if (!it->is_regular_file()) continue;
            const std::string name = fs::relative(it->path(), dir).generic_string();
            if (isBookkeeping(name)) continue;
            // emplace keeps the first path. The same name in a second folder is accepted when the
            // bytes are equal, and the first copy is the one that ships.
            auto [at, fresh] = files.emplace(name, it->path());
            if (!fresh && !sameBytes(at->second, it->path()))
                problem(name + " is generated twice with different contents (" + at->second.string() + ", " +
                        it->path().string() + ")");
        }
        if (ec) problem("cannot read " + dir + ": " + ec.message());
    }

    // The manifest: what must ship, and which pictures are sheet textures.
    nlohmann::json manifest;
    try {
        std::ifstream in(o.manifest);
        manifest = nlohmann::json::parse(in);
    } catch (const std::exception& e) {
        problem("cannot read the manifest " + o.manifest + ": " + e.what());
        // Returns at once, unlike the other problems, because everything below needs the manifest.
        return 1;
    }
    std::set<std::string> listed;
    std::map<std::string, std::string> textureOfSheet;
    for (const auto& a : manifest.at("assets")) {
        const std::string kind = a.at("kind"), name = a.at("name");
        // Frames are not put in `listed`, so no file of that name is demanded. A narration demands
        // two: its sound and its timing.
        if (kind == "frame") continue;
        listed.insert(name);
        if (kind == "sheet") textureOfSheet[name] = a.at("texture");
        if (kind == "narration") listed.insert(a.at("timing").get<std::string>());
    }

    // What the timelines show is reached by bare name.
    std::set<std::string> shownByTimelines;
    for (const auto& [name, path] : files) {
        if (path.extension() != ".csb") continue;
        std::string error;
        auto doc = engine::timeline::readTimelineFile(path.string(), error);
        if (!doc)
            problem(name + ": " + error);
        else
            collectImages(*doc, shownByTimelines);
    }
    // Checked against the generated files, not the manifest: a timeline may show a picture the
    // manifest does not list.
    for (const std::string& picture : shownByTimelines)
        if (!files.count(picture)) problem("a timeline shows " + picture + ", which is not generated");

    // A sheet's texture counts as asked for even when the manifest has no entry of its own for it.
    std::set<std::string> textures;
    for (const auto& [sheet, texture] : textureOfSheet) textures.insert(texture);
    std::map<std::string, Side> sides;
    for (const auto& [name, path] : files) {
        // Only what the book asks for ships: the manifest's assets, their sheets' textures and
        // what the timelines show. Anything else in the folders is someone's leftover.
        if (!listed.count(name) && !textures.count(name) && !shownByTimelines.count(name)) {
            std::printf("astrelle-package: leaving out %s (not an asset of the book)\n", name.c_str());
            continue;
        }
        Side side = sideOf(name);
        // What a timeline shows must be in the app. A listed picture keeps the side of its rule as
        // well, so one meant for the package goes to both; an unlisted one goes to the app alone.
        if (shownByTimelines.count(name)) side = listed.count(name) ? side | Side::App : Side::App;
        sides[name] = side;
    }
    // A texture follows its sheet, whatever side it was given above, so the pair is not separated.
    // This needs its own pass, since a sheet's side may be set later than its texture's.
    for (const auto& [sheet, texture] : textureOfSheet)
        if (sides.count(sheet) && sides.count(texture)) sides[texture] = sides[sheet];

    for (const std::string& name : listed)
        if (!files.count(name)) problem("the manifest lists " + name + ", which is not generated");
    // The last exit before the old app folder is deleted: inconsistent input leaves the previous
    // output as it was.
    if (problems) return 1;

    // The app side: a fresh folder holding exactly its files.
    std::error_code ec;
    // Emptied first, or files that no longer ship would stay in the app from an earlier run.
    fs::remove_all(o.appOut, ec);
    fs::create_directories(o.appOut, ec);
    std::vector<std::pair<std::string, std::string>> packaged;
    size_t appFiles = 0, appBytes = 0, packageBytes = 0;
    for (const auto& [name, side] : sides) {
        // The lookup adds nothing to `files`, because the names in `sides` were taken from it.
        const fs::path& source = files[name];
        if (inApp(side)) {
            const fs::path target = fs::path(o.appOut) / name;
            fs::create_directories(target.parent_path(), ec);
            fs::copy_file(source, target, fs::copy_options::overwrite_existing, ec);
            if (ec) problem("cannot copy " + name + ": " + ec.message());
            ++appFiles;
            appBytes += fs::file_size(source);
        }
        // Not an else: a file of both sides is copied and packed. The byte totals are source
        // sizes, so the printed package size is not that of the zip.
        if (inPackage(side)) {
            packaged.emplace_back(name, source.string());
            packageBytes += fs::file_size(source);
        }
    }
    if (!o.appExtraDir.empty()) {
        // Only the files directly in this folder are taken, by bare name, and they replace a
        // generated asset of the same name. They are absent from `sides`, hence from the listing
        // and the byte total.
        for (const auto& entry : fs::directory_iterator(o.appExtraDir, ec)) {
            if (!entry.is_regular_file()) continue;
            fs::copy_file(entry.path(), fs::path(o.appOut) / entry.path().filename(),
                          fs::copy_options::overwrite_existing, ec);
            if (ec) problem("cannot copy " + entry.path().string() + ": " + ec.message());
            ++appFiles;
        }
    }
    std::string error;
    // The same entries go to the archive and to its manifest, so the names agree. If the zip
    // fails, no manifest is written for it.
    const std::vector<ZipEntry> entries = zipEntriesFor(packaged);
    if (!writeZip(o.zipOut, entries, error))
        problem(error);
    else if (!writePackageManifest(o.zipOut, entries, o.edition,
                                   (fs::path(o.appOut) / kPackageManifestFileName).string(), error))
        problem(error);
    else
        ++appFiles;

    if (!o.listingOut.empty()) {
        std::ofstream listing(o.listingOut);
        listing << "# asset\tside\twhy\n";
        for (const auto& [name, side] : sides) {
            const char* where = side == Side::Both ? "both" : side == Side::App ? "app" : "package";
            const char* why =
                shownByTimelines.count(name) && !listed.count(name) ? "shown by a timeline" : reasonFor(name);
            listing << name << '\t' << where << '\t' << why << '\n';
        }
    }
    // Catches the copies and writes that failed after the first check; the listing is written even
    // then.
    if (problems) return 1;
    std::printf("astrelle-package: %zu files (%.1f MB) in %s, %zu files (%.1f MB) in %s\n", appFiles,
                appBytes / 1e6, o.appOut.c_str(), packaged.size(), packageBytes / 1e6, o.zipOut.c_str());
    return 0;
}

}  // namespace package
