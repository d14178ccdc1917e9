// shot-diff: compares two folders of screenshots picture by picture and pixel by pixel, for runs of the
// same tests on two renderers: for each pair, the largest difference of a colour channel, and the share
// of pixels that differ by more than the tolerance from every pixel within `shift` pixels of the same
// place in the other picture (renderers may put the edge of a scaled picture one pixel apart). Exits 1
// when a picture is missing on one side, the sizes differ, or more than the allowed share of a
// picture's pixels is beyond the tolerance.
// Pictures whose names hold an --ignore text are left out (contact sheets made from the shots).
//   shot-diff [--tolerance N] [--shift P] [--max-share S] [--ignore TEXT ...] FOLDER_A FOLDER_B
//   (defaults 24, 1 and 0.002)
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/render/Image.h"

namespace fs = std::filesystem;

namespace {

int channelDifference(const uint8_t* a, const uint8_t* b) {
    int d = 0;
    for (int k = 0; k < 3; ++k) d = std::max(d, std::abs(a[k] - b[k]));
    return d;
}

/// Whether the pixel of `a` at (x, y) is within the tolerance of some pixel of `b` near it.
bool matchesNear(const engine::Image& a, const engine::Image& b, int x, int y, int shift, int tolerance) {
    for (int dy = -shift; dy <= shift; ++dy)
        for (int dx = -shift; dx <= shift; ++dx) {
            int bx = x + dx, by = y + dy;
            if (bx < 0 || by < 0 || bx >= b.width || by >= b.height) continue;
            if (channelDifference(a.at(x, y), b.at(bx, by)) <= tolerance) return true;
        }
    return false;
}

std::set<std::string> pngsIn(const fs::path& folder, const std::vector<std::string>& ignored) {
    std::set<std::string> names;
    std::error_code error;
    for (auto it = fs::recursive_directory_iterator(folder, error); !error && it != fs::end(it);
         it.increment(error)) {
        std::string name = fs::relative(it->path(), folder).string();
        bool skip = std::any_of(ignored.begin(), ignored.end(), [&name](const std::string& text) {
            return name.find(text) != std::string::npos;
        });
        if (it->path().extension() == ".png" && !skip) names.insert(name);
    }
    return names;
}

}  // namespace

int main(int argc, char** argv) {
    int tolerance = 24, shift = 1;
    double maxShare = 0.002;
    std::vector<std::string> folders, ignored;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--tolerance" && i + 1 < argc)
            tolerance = std::atoi(argv[++i]);
        else if (arg == "--ignore" && i + 1 < argc)
            ignored.push_back(argv[++i]);
        else if (arg == "--shift" && i + 1 < argc)
            shift = std::atoi(argv[++i]);
        else if (arg == "--max-share" && i + 1 < argc)
            maxShare = std::atof(argv[++i]);
        else
            folders.push_back(arg);
    }
    if (folders.size() != 2) {
        std::fprintf(stderr,
                     "usage: shot-diff [--tolerance N] [--shift P] [--max-share S] [--ignore TEXT ...] "
                     "FOLDER_A FOLDER_B\n");
        return 2;
    }
    auto left = pngsIn(folders[0], ignored), right = pngsIn(folders[1], ignored);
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
        for (int y = 0; y < a->height; ++y)
            for (int x = 0; x < a->width; ++x) {
                int d = channelDifference(a->at(x, y), b->at(x, y));
                worst = std::max(worst, d);
                if (d > tolerance && (!matchesNear(*a, *b, x, y, shift, tolerance) ||
                                      !matchesNear(*b, *a, x, y, shift, tolerance)))
                    ++beyond;
            }
        double share = static_cast<double>(beyond) / (static_cast<double>(a->pixels.size()) / 4);
        bool over = share > maxShare;
        failed |= over;
        mostBeyond = std::max(mostBeyond, share);
        largest = std::max(largest, worst);
        ++pairs;
        std::printf("%s: largest channel difference %d, %.3f %% of pixels beyond %d within %d pixel(s)%s\n",
                    name.c_str(), worst, share * 100, tolerance, shift, over ? "  <- over" : "");
    }
    std::printf("%d pairs: largest channel difference %d; at most %.3f %% of a picture's pixels beyond %d\n",
                pairs, largest, mostBeyond * 100, tolerance);
    return failed ? 1 : 0;
}
