/*
 * Compares a file's length, signature and entry counts to spot a zip archive that holds nothing.
 */
#include "install/EmptyZipArchive.h"

#include <array>
#include <cstdio>

bool isEmptyZipArchive(const std::string& path) {
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    // Room for one byte beyond the record's 22, so that a longer file reads as 23 and is turned
    // away.
    std::array<unsigned char, 23> bytes{};
    size_t size = std::fread(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
    if (size != 22) return false;
    bool endRecord = bytes[0] == 'P' && bytes[1] == 'K' && bytes[2] == 5 && bytes[3] == 6;
    bool noEntries = bytes[8] == 0 && bytes[9] == 0 && bytes[10] == 0 && bytes[11] == 0;
    return endRecord && noEntries;
}
