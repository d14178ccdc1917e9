// UTF-8 <-> UTF-16 conversion for Java strings. Java's own "modified UTF-8" differs from standard
// UTF-8 for characters outside the basic plane and for NUL, so strings cross the bridge as UTF-16.
// Malformed input becomes U+FFFD; nothing is dropped silently.
#pragma once

#include <string>

std::u16string utf8ToUtf16(const std::string& text);
std::string utf16ToUtf8(const std::u16string& text);
