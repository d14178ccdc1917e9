// The desktop's device language: the language part of the first locale variable that is set
// (LC_ALL, then LC_MESSAGES, then LANG), as POSIX orders them for messages.
#pragma once

#include <string>

/// "ko_KR.UTF-8" gives "ko", "ja_JP" gives "ja", "C" gives "C"; nothing set gives "".
std::string languageOfLocale(const char* lcAll, const char* lcMessages, const char* lang);
/// The same from this process's environment.
std::string languageOfEnvironment();
