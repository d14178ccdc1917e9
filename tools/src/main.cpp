// astrelle-assets: draws the book's pictures and sheets from content/ into an output folder.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "Generator.h"

namespace {
void usage() {
    std::fprintf(stderr,
                 "usage: astrelle-assets --content DIR --out DIR [--jobs N] [--contact-sheet OUT.png]\n"
                 "  --content DIR         the book's content folder (manifest.txt, text_*.json, art.json, "
                 "layout.json)\n"
                 "  --out DIR             where the pictures go, laid out by asset name\n"
                 "  --jobs N              worker threads (default: one per hardware thread)\n"
                 "  --contact-sheet PNG   also write review sheets: PNG's name with _kr, _en and _jp\n");
}
}  // namespace

int main(int argc, char** argv) {
    assets::GeneratorOptions options;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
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
        else {
            usage();
            return 2;
        }
    }
    if (options.contentDir.empty() || options.outDir.empty()) {
        usage();
        return 2;
    }
    return assets::runGenerator(options);
}
