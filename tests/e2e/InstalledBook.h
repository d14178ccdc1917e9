// The book's data directory as its installation leaves it: the resource package unpacked into it and
// the settings a launch after the installation finds, for the end-to-end tests.
#pragma once

#include <gtest/gtest.h>
#include <unzip.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/platform/SettingsStore.h"

namespace e2e {

/// Unpacks the resource package into `dir` as the installation leaves it.
inline bool unpack(const std::filesystem::path& zip, const std::filesystem::path& dir) {
    namespace fs = std::filesystem;
    unzFile file = unzOpen64(zip.c_str());
    if (!file) return false;
    bool ok = unzGoToFirstFile(file) == UNZ_OK;
    while (ok) {
        char name[1024];
        unz_file_info64 info{};
        ok = unzGetCurrentFileInfo64(file, &info, name, sizeof name, nullptr, 0, nullptr, 0) == UNZ_OK;
        if (!ok) break;
        fs::path out = dir / name;
        if (std::string(name).ends_with("/")) {
            fs::create_directories(out);
        } else {
            fs::create_directories(out.parent_path());
            ok = unzOpenCurrentFile(file) == UNZ_OK;
            std::ofstream stream(out, std::ios::binary);
            std::vector<char> buffer(1 << 16);
            int read = 0;
            while (ok && (read = unzReadCurrentFile(file, buffer.data(), unsigned(buffer.size()))) > 0)
                stream.write(buffer.data(), read);
            ok = ok && read == 0 && unzCloseCurrentFile(file) == UNZ_OK;
        }
        int next = unzGoToNextFile(file);
        if (next == UNZ_END_OF_LIST_OF_FILE) break;
        ok = ok && next == UNZ_OK;
    }
    unzClose(file);
    return ok;
}

/// The settings a launch after the installation finds, the last page read being `pageIndex`.
inline void writeInstalledSettings(const std::filesystem::path& data, int language,
                                   const std::string& deviceLanguage, int pageIndex) {
    engine::SettingsStore settings(data.string());
    settings.setBool("isExist", true);
    settings.setInt("isLanguage", language);
    settings.setString("isDeviceLanguage", deviceLanguage);
    settings.setBool("isTutorial", true);
    settings.setBool("isBGM", true);
    settings.setBool("isEffect", true);
    settings.setInt("isPageIndex", pageIndex);
    settings.setBool("isDownloadedRes", true);
    ASSERT_TRUE(settings.flush());
}

}  // namespace e2e
