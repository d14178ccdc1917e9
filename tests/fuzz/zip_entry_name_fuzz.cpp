// The archive entry-name rules on arbitrary names. Names reach them as C texts (the unzip library
// reads them into a buffer), so the input ends at its first zero byte. A name the rules accept
// must stay inside the folder it is unpacked into, however the path is resolved lexically.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "install/ZipEntryName.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string name(reinterpret_cast<const char*>(data), size);
    name.resize(name.find('\0') == std::string::npos ? name.size() : name.find('\0'));
    if (!isSafeEntryName(name)) return 0;

    const std::filesystem::path base = "/data/astrelle";
    const std::filesystem::path target = (base / name).lexically_normal();
    const std::filesystem::path inside = target.lexically_relative(base);
    if (inside.empty() || *inside.begin() == "..") std::abort();
    return 0;
}
