// The archive entry-name rules on arbitrary names. Names reach them as C texts (the unzip library
// reads them into a buffer), so the input ends at its first zero byte. A name the rules accept
// stays inside the folder it is unpacked into however the path is resolved lexically, is already
// in its one normal spelling (so the book's own names cannot be reached by another), and has a
// first component that is a plain name.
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
    const std::filesystem::path inside = (base / name).lexically_normal().lexically_relative(base);
    if (inside.empty() || *inside.begin() == ".." || *inside.begin() == ".") std::abort();
    if (std::filesystem::path(name).lexically_normal().generic_string() != name) std::abort();
    const std::string_view first = firstComponent(name);
    if (first.empty() || first == "." || first == ".." || first.find('/') != std::string_view::npos)
        std::abort();
    return 0;
}
