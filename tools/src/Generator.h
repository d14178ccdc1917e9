// Generator: the whole run of astrelle-assets, from content/ to the output folder.
#pragma once
#include <string>

namespace assets {

struct GeneratorOptions {
    std::string contentDir;
    std::string outDir;
    std::string contactSheet;  // PNG path; empty for none
    int jobs = 0;              // 0: one per hardware thread
};

// Writes every picture and sheet of the manifest, then OUT/manifest.json (with the narrations of the
// pictures read aloud) and OUT/text-layout.json (with the words of those pictures).
// Returns 0 on success; prints each failure with the asset's name and returns 1 otherwise.
int runGenerator(const GeneratorOptions& options);

}  // namespace assets
