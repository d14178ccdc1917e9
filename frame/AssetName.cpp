/*
 * Copies the pattern character by character, looking one ahead for "%s", so a "%" before anything
 * else, or at the end, stays as it is.
 */
#include "frame/AssetName.h"

std::string formatAssetName(const std::string& pattern, std::initializer_list<std::string> values) {
    std::string out;
    auto next = values.begin();
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '%' && i + 1 < pattern.size() && pattern[i + 1] == 's') {
            if (next != values.end()) out += *next++;
            ++i;
        } else {
            out += pattern[i];
        }
    }
    return out;
}
