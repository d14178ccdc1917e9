// astrelle-assets: draws the book's pictures and sheets from content/ into an output folder, and
// the program's icon in the icon theme's sizes.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "AppIcon.h"
#include "Content.h"
#include "Generator.h"

namespace {
void usage() {
    std::fprintf(
        stderr,
        "usage: astrelle-assets --content DIR (--out DIR [--jobs N] [--contact-sheet OUT.png] | "
        "--icons DIR)\n"
        "  --content DIR         the book's content folder (manifest.txt, text_*.json, art.json, "
        "layout.json)\n"
        "  --out DIR             where the pictures go, laid out by asset name\n"
        "  --jobs N              worker threads (default: one per hardware thread)\n"
        "  --contact-sheet PNG   also write review sheets: PNG's name with _kr, _en and _jp\n"
        "  --icons DIR           write only the program's icon, as DIR/hicolor/<n>x<n>/apps/astrelle.png\n");
}

// Loads the content before anything is written; a load that throws is reported on stderr and gives
// exit code 1, as does a failed write.
int writeIcons(const std::string& contentDir, const std::string& iconsDir) {
    try {
        assets::Content::load(contentDir);
    } catch (const std::exception& ex) {
        std::fprintf(stderr, "astrelle-assets: %s\n", ex.what());
        return 1;
    }
    return assets::writeAppIcons(iconsDir, "astrelle") ? 0 : 1;
}
}  // namespace

int main(int argc, char** argv) {
    assets::GeneratorOptions options;
    std::string iconsDir;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Takes the word after the option and moves i past it, so the loop does not read it as an
        // option of its own. When no word is left it prints the usage and ends the program with 2
        // instead of returning.
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) {
                usage();
                std::exit(2);
            }
            return argv[++i];
        };
        if (arg == "--content")
            options.contentDir = value();
        else if (arg == "--out")
            options.outDir = value();
        else if (arg == "--jobs")
            options.jobs = std::atoi(value().c_str());
        else if (arg == "--contact-sheet")
            options.contactSheet = value();
        else if (arg == "--icons")
            iconsDir = value();
        else {
            usage();
            return 2;
        }
    }
    // Icons are a mode of their own: --content with --icons and no --out. Given together, --out
    // and --icons fall through to the usage message, as does a missing --content.
    if (!options.contentDir.empty() && !iconsDir.empty() && options.outDir.empty())
        return writeIcons(options.contentDir, iconsDir);
    if (options.contentDir.empty() || options.outDir.empty() || !iconsDir.empty()) {
        usage();
        return 2;
    }
    // Both folders are set from here on, and the generator's result becomes the exit code.
    return assets::runGenerator(options);
}
