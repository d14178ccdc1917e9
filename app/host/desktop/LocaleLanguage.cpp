/*
 * Takes the language from the first locale variable that is set and not empty, or English when
 * there is none.
 */
#include "app/host/desktop/LocaleLanguage.h"

#include <cstdlib>

std::string languageOfLocale(const char* lcAll, const char* lcMessages, const char* lang) {
    for (const char* value : {lcAll, lcMessages, lang}) {
        if (!value || !*value) continue;
        std::string locale(value);
        // "ko_KR.UTF-8" becomes "ko"; "C.UTF-8" becomes "C" and so "en".
        std::string language = locale.substr(0, locale.find_first_of("_.@"));
        return language == "C" || language == "POSIX" ? "en" : language;
    }
    return "en";
}

std::string languageOfEnvironment() {
    return languageOfLocale(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG"));
}
