#include "install/ZipEntryName.h"

bool isSafeEntryName(std::string_view name) {
    if (name.empty() || name.front() == '/') return false;
    // A folder's trailing "/" ends the name; every component before it must be a plain name.
    if (name.back() == '/') name.remove_suffix(1);
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string_view::npos) end = name.size();
        const std::string_view component = name.substr(start, end - start);
        if (component.empty() || component == "." || component == "..") return false;
        start = end + 1;
    }
    return true;
}

std::string_view firstComponent(std::string_view name) {
    return name.substr(0, name.find('/'));
}
