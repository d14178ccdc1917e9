// shot-diff: compares two folders of screenshots picture by picture and pixel by pixel, for runs of the
// same tests on two renderers: for each pair, the largest difference of a colour channel and the share
// of pixels that differ by more than the tolerance. Exits 1 when a picture is missing on one side,
// the sizes differ, or more than the allowed share of a picture's pixels is beyond the tolerance.
//   shot-diff [--tolerance N] [--max-share S] FOLDER_A FOLDER_B      (defaults 24 and 0.01)
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "engine/render/Image.h"

namespace fs = std::filesystem;

namespace {

std::set<std::string> pngsIn(const fs::path& folder) {
    std::set<std::string> names;
    std::error_code error;
    for (auto it = fs::recursive_directory_iterator(folder, error); !error && it != fs::end(it);
         it.increment(error))
        if (it->path().extension() == ".png") names.insert(fs::relative(it->path(), folder).string());
    return names;
}

}  // namespace

int main(int argc, char** argv) {
    int tolerance = 24;
    double maxShare = 0.01;
    std::vector<std::string> folders;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--tolerance" && i + 1 < argc)
            tolerance = std::atoi(argv[++i]);
        else if (arg == "--max-share" && i + 1 < argc)
            maxShare = std::atof(argv[++i]);
        else
            folders.push_back(arg);
    }
    if (folders.size() != 2) {
        std::fprintf(stderr, "usage: shot-diff [--tolerance N] [--max-share S] FOLDER_A FOLDER_B\n");
        return 2;
    }
    auto left = pngsIn(folders[0]), right = pngsIn(folders[1]);
    bool failed = false;
    for (const std::string& name : left)
        if (!right.count(name))
            std::printf("%s: only in %s\n", name.c_str(), folders[0].c_str()), failed = true;
    for (const std::string& name : right)
        if (!left.count(name))
            std::printf("%s: only in %s\n", name.c_str(), folders[1].c_str()), failed = true;
    double mostBeyond = 0;
    int pairs = 0, largest = 0;
    for (const std::string& name : left) {
        if (!right.count(name)) continue;
        auto a = engine::Image::load((fs::path(folders[0]) / name).string());
        auto b = engine::Image::load((fs::path(folders[1]) / name).string());
        if (!a || !b || a->width != b->width || a->height != b->height) {
            std::printf("%s: not readable or of different sizes\n", name.c_str());
            failed = true;
            continue;
        }
        int worst = 0;
        size_t beyond = 0;
        for (size_t p = 0; p < a->pixels.size(); p += 4) {
            int d = 0;
            for (int k = 0; k < 3; ++k) d = std::max(d, std::abs(a->pixels[p + k] - b->pixels[p + k]));
            worst = std::max(worst, d);
            beyond += d > tolerance;
        }
        double share = static_cast<double>(beyond) / (static_cast<double>(a->pixels.size()) / 4);
        bool over = share > maxShare;
        failed |= over;
        mostBeyond = std::max(mostBeyond, share);
        largest = std::max(largest, worst);
        ++pairs;
        std::printf("%s: largest channel difference %d, %.3f %% of pixels beyond %d%s\n", name.c_str(), worst,
                    share * 100, tolerance, over ? "  <- over" : "");
    }
    std::printf("%d pairs: largest channel difference %d; at most %.3f %% of a picture's pixels beyond %d\n",
                pairs, largest, mostBeyond * 100, tolerance);
    return failed ? 1 : 0;
}
