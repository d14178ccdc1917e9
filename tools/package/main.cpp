// astrelle-package: writes the app's own assets and the resource package "astrelle.zip" from the
// generated assets (see PackageRules.h for which asset goes where).
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "PackageBuilder.h"

// Returns 2 for a bad command line, otherwise buildPackage's own result. Repeated --input folders
// add up in the order given; for the other flags the last value wins.
int main(int argc, char** argv) {
    package::PackageOptions o;
    for (int i = 1; i < argc; ++i) {
        // A flag counts only if a value follows it, so a trailing "--zip" is treated like an
        // unknown argument. The branches then step over the value with ++i.
        auto is = [&](const char* flag) { return !std::strcmp(argv[i], flag) && i + 1 < argc; };
        if (is("--input"))
            o.inputDirs.push_back(argv[++i]);
        else if (is("--manifest"))
            o.manifest = argv[++i];
        else if (is("--app-extra"))
            o.appExtraDir = argv[++i];
        else if (is("--app-out"))
            o.appOut = argv[++i];
        else if (is("--zip"))
            o.zipOut = argv[++i];
        else if (is("--listing"))
            o.listingOut = argv[++i];
        else if (is("--edition")) {
            char* end = nullptr;
            const char* text = argv[++i];
            o.edition = std::strtoull(text, &end, 10);
            // strtoull by itself would skip leading spaces and accept a sign, turning "-1" into a
            // huge number, so the first character must be a digit. "3x" fails on *end, and "" and
            // "0" are refused as well.
            if (*text < '0' || *text > '9' || *end != '\0' || o.edition == 0) {
                std::fprintf(stderr, "astrelle-package: --edition %s: not a number from 1\n", text);
                return 2;
            }
        } else {
            // Emptying the inputs makes the check below print the usage.
            o.inputDirs.clear();
            break;
        }
    }
    if (o.inputDirs.empty() || o.manifest.empty() || o.appOut.empty() || o.zipOut.empty()) {
        std::fprintf(
            stderr,
            "usage: astrelle-package --input DIR [--input DIR...] --manifest FILE --app-out DIR --zip FILE\n"
            "                        [--app-extra DIR] [--listing FILE] [--edition N]\n");
        return 2;
    }
    return package::buildPackage(o);
}
