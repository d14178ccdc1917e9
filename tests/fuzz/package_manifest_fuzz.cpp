// The package manifest reader on arbitrary text. A manifest it accepts is whole and consistent:
// every entry name is safe and within the name buffer, a folder has no size, the entries add up to
// the unpacked total, and its text form reads back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "install/PackageManifest.h"
#include "install/ZipEntryName.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto manifest = parsePackageManifest(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!manifest) return 0;
    uint64_t total = 0;
    for (const auto& [name, bytes] : manifest->entries) {
        if (!isSafeEntryName(name) || name.size() > kMaxManifestNameLength) std::abort();
        if (name.back() == '/' && bytes != 0) std::abort();
        if (bytes > manifest->unpackedSize - total) std::abort();
        total += bytes;
    }
    if (total != manifest->unpackedSize || manifest->sha256.size() != 64) std::abort();
    auto again = parsePackageManifest(formatPackageManifest(*manifest));
    if (!again || *again != *manifest) std::abort();
    return 0;
}
