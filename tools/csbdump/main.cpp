// astrelle-csb-dump: prints a timeline file (".csb") as readable JSON: the format version, the
// node tree and the keyframe tracks, in the layout of docs/timeline-format.md. The file is read
// and checked exactly as the book reads it; a bad file gives the reason and exit status 1.
#include <cstdio>
#include <string>

#include "engine/timeline/TimelineFormat.h"
#include "engine/timeline/TimelineReader.h"

int main(int argc, char** argv) {
    if (argc != 2 || std::string(argv[1]) == "--help") {
        std::fprintf(stderr, "usage: astrelle-csb-dump FILE.csb\n");
        return 2;
    }
    std::string error;
    auto document = engine::timeline::readTimelineFile(argv[1], error);
    if (!document) {
        std::fprintf(stderr, "astrelle-csb-dump: %s: %s\n", argv[1], error.c_str());
        return 1;
    }
    nlohmann::ordered_json out;
    out["version"] = engine::timeline::kFormatVersion;
    nlohmann::json body = engine::timeline::toJson(*document);
    out["nodes"] = body["nodes"];
    out["timeline"] = body["timeline"];
    std::printf("%s\n", out.dump(2).c_str());
    return 0;
}
