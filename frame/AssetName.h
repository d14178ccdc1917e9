// Asset names built from the book's name patterns: each "%s" of the pattern takes the next value in
// turn (a folder first, then the language suffix, as in "%sp3_bg%s.png"); a "%s" without a value
// stays empty. Nothing else in the pattern is interpreted.
#pragma once

#include <initializer_list>
#include <string>

std::string formatAssetName(const std::string& pattern, std::initializer_list<std::string> values);
