// What the end-to-end tests read from a run of the book: lines of its logs, nodes of its dumps, the
// log lines of files it looked for and did not find, the sanitizers' reports on its standard error,
// its screenshots and a contact sheet of them.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/render/Image.h"

namespace e2e {

/// Whether `line` ends a line of `text`.
inline bool hasLine(const std::string& text, const std::string& line) {
    return text.find(line + "\n") != std::string::npos;
}

/// How many times `line` ends a line of `text`.
inline int linesEndingWith(const std::string& text, const std::string& line) {
    int n = 0;
    for (size_t at = text.find(line + "\n"); at != std::string::npos; at = text.find(line + "\n", at + 1))
        ++n;
    return n;
}

/// Every node of a dump, depth first.
inline void forEach(const nlohmann::json& node, const std::function<void(const nlohmann::json&)>& visit) {
    visit(node);
    for (const nlohmann::json& child : node["children"]) forEach(child, visit);
}

/// The first node showing a resource named `name` (a file ending in it, or a sheet frame), or null.
inline const nlohmann::json* findResource(const nlohmann::json& root, const std::string& name) {
    const nlohmann::json* found = nullptr;
    forEach(root, [&](const nlohmann::json& n) {
        std::string resource = n.value("resource", "");
        if (!found && (resource == name || resource.ends_with("/" + name))) found = &n;
    });
    return found;
}

/// Expects a screenshot of the book's whole screen at `path`.
inline void expectScreen(const std::string& path) {
    auto image = engine::Image::load(path);
    ASSERT_TRUE(image) << path;
    EXPECT_EQ(image->width, 1024);
    EXPECT_EQ(image->height, 768);
}

/// The path of a screenshot kept in shots/ for review (the folder is made on the way).
inline std::string shot(const std::string& name) {
    std::filesystem::create_directories(ASTRELLE_SHOTS_DIR);
    return (std::filesystem::path(ASTRELLE_SHOTS_DIR) / name).string();
}

/// The log lines that tell of a file the book looked for and did not find.
inline std::vector<std::string> missingFileLines(const std::string& log) {
    const char* signs[] = {"cannot load image",           "sprite frame not found",
                           "cannot load sprite sheet",    "timeline: file not found",
                           "timeline: picture not found", "timeline: sprite frame not cached",
                           "timeline: cannot load",       "audio: cannot load"};
    std::vector<std::string> found;
    std::istringstream in(log);
    for (std::string line; std::getline(in, line);)
        for (const char* sign : signs)
            if (line.find(sign) != std::string::npos) found.push_back(line);
    return found;
}

/// The "file path: PATH" and "file path: [ PATH ]" lines of a log whose file does not exist.
inline std::vector<std::string> absentFilePathLines(const std::string& log) {
    const std::string sign = "file path: ";
    std::vector<std::string> found;
    std::istringstream in(log);
    for (std::string line; std::getline(in, line);) {
        size_t at = line.find(sign);
        if (at == std::string::npos) continue;
        std::string path = line.substr(at + sign.size());
        if (path.starts_with("[ ") && path.ends_with(" ]")) path = path.substr(2, path.size() - 4);
        if (!std::filesystem::is_regular_file(path)) found.push_back(line);
    }
    return found;
}

/// The lines of a program's standard error in which AddressSanitizer or UndefinedBehaviorSanitizer
/// reports a fault.
inline std::vector<std::string> sanitizerReports(const std::string& stderrText) {
    std::vector<std::string> found;
    std::istringstream in(stderrText);
    for (std::string line; std::getline(in, line);)
        if (line.find("ERROR: AddressSanitizer") != std::string::npos ||
            line.find("ERROR: LeakSanitizer") != std::string::npos ||
            line.find("runtime error:") != std::string::npos)
            found.push_back(line);
    return found;
}

/// The shots side by side at a quarter of their size, `columns` to a row, on black.
inline engine::Image contactSheet(const std::vector<engine::Image>& shots, int columns) {
    const int w = 256, h = 192, gap = 4;
    int rows = (static_cast<int>(shots.size()) + columns - 1) / columns;
    engine::Image sheet(columns * (w + gap) + gap, rows * (h + gap) + gap);
    for (size_t i = 0; i < sheet.pixels.size(); i += 4) sheet.pixels[i + 3] = 255;
    for (size_t k = 0; k < shots.size(); ++k) {
        const engine::Image& shot = shots[k];
        int left = gap + static_cast<int>(k % columns) * (w + gap),
            top = gap + static_cast<int>(k / columns) * (h + gap);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const uint8_t* from = shot.at(x * shot.width / w, y * shot.height / h);
                uint8_t* to = sheet.at(left + x, top + y);
                to[0] = from[0], to[1] = from[1], to[2] = from[2], to[3] = 255;
            }
    }
    return sheet;
}

}  // namespace e2e
