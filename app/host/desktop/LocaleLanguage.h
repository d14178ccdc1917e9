// The desktop's device language: the language part of the first locale variable that is set
// (LC_ALL, then LC_MESSAGES, then LANG), as POSIX orders them for messages. The C and POSIX
// locales, which a machine without any of them set also has, are no language of their own: their
// messages are English, and so is the device language they give.
#pragma once

#include <string>

/// "ko_KR.UTF-8" gives "ko", "ja_JP" gives "ja", "C", "C.UTF-8", "POSIX" and nothing set give "en".
std::string languageOfLocale(const char* lcAll, const char* lcMessages, const char* lang);
/// The same from this process's environment.
std::string languageOfEnvironment();
