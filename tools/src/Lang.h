// Lang: the book's three editions, their picture-name suffixes and content codes.
#pragma once
#include <array>
#include <string>

namespace assets {

// The book's three editions; the suffix goes directly before a picture's extension.
enum class Lang { Korean, English, Japanese };

inline constexpr std::array<Lang, 3> kAllLangs{Lang::Korean, Lang::English, Lang::Japanese};

inline const char* suffixOf(Lang lang) {
    switch (lang) {
        case Lang::Korean:
            return "_kr";
        case Lang::Japanese:
            return "_jp";
        default:
            return "";
    }
}

// Short code used for content files and reports: "kr", "en", "jp".
inline const char* codeOf(Lang lang) {
    switch (lang) {
        case Lang::Korean:
            return "kr";
        case Lang::Japanese:
            return "jp";
        default:
            return "en";
    }
}

}  // namespace assets
