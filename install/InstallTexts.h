// The installation's texts in the book's three languages, chosen by the language suffix: "_kr"
// Korean, "_jp" Japanese, anything else English.
#pragma once

#include <string>

struct InstallTexts {
    const char* downloading;  // download status prefix
    const char* unzipping;    // unpacking status prefix
    const char* noNetwork;
    const char* noStorage;  // followed by ": <needed>MB"
    const char* downloadFailed;
    const char* dataNotWritable;  // the final failure when the data directory takes no files

    static const InstallTexts& forSuffix(const std::string& suffix);
};
