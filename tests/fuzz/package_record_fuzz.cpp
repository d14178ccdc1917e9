// The installed-package record reader on arbitrary text (the record lives in the storage folder,
// where anything may have been written). A record it accepts keeps only a validator that may be
// sent back to a server, and its text form reads back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "install/PackageRecord.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto record = parsePackageRecord(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!record) return 0;
    if (!isKeepableValidator(record->validator)) std::abort();
    auto again = parsePackageRecord(formatPackageRecord(*record));
    if (!again || *again != *record) std::abort();
    return 0;
}
