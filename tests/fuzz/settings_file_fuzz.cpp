// The settings store on arbitrary bytes as its "settings.xml". Whatever the store loads, it reads
// the book's eight keys as every type, and the file it then writes loads again without being set
// aside: a flush must never write a file that loses the settings at the next start.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/platform/SettingsStore.h"
#include "tests/fuzz/ScratchFolder.h"

namespace {
constexpr const char* kKeys[] = {"isExist",  "isLanguage",  "isTutorial",       "isBGM",
                                 "isEffect", "isPageIndex", "isDeviceLanguage", "isDownloadedRes"};

void readEveryKey(const engine::SettingsStore& store) {
    for (const char* key : kKeys) {
        (void)store.getBool(key, true);
        (void)store.getInt(key, -1);
        (void)store.getFloat(key, -1.0f);
        (void)store.getString(key, "none");
    }
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::setLogToStderr(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string folder = fuzz::ScratchFolder::instance().path();
    const std::string corrupt = folder + "/settings.xml.corrupt";
    std::error_code ec;
    std::filesystem::remove(corrupt, ec);
    fuzz::ScratchFolder::instance().write(engine::SettingsStore::kFileName, data, size);

    engine::SettingsStore store(folder);
    readEveryKey(store);
    store.setBool("isExist", true);
    if (!store.flush()) std::abort();
    std::filesystem::remove(corrupt, ec);

    engine::SettingsStore again(folder);
    if (std::filesystem::exists(corrupt, ec)) std::abort();
    readEveryKey(again);
    if (!again.getBool("isExist")) std::abort();
    return 0;
}
