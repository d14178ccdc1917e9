/*
 * Converts a package manifest between its text form and the struct. Parsing is one forward pass:
 * Lines hands out a line at a time, valueOf strips the key expected there, and parseNumber reads
 * the digits. The first mismatch ends the parse with nullopt, so a half-filled manifest never
 * reaches the caller. Lines must come in the order the formatter writes them, and only the edition
 * line may be absent.
 */
#include "install/PackageManifest.h"

#include <limits>

#include "install/ZipEntryName.h"

namespace {

constexpr std::string_view kFirstLine = "astrelle package manifest 1";

/// Decimal digits only, at least one, no more than fit in 63 bits (sizes are compared with file
/// offsets, which are signed).
std::optional<uint64_t> parseNumber(std::string_view text) {
    // Nineteen digits reach at most 9999999999999999999, which still fits in 64 unsigned bits, so
    // the loop cannot wrap and the signed limit can be checked afterwards.
    if (text.empty() || text.size() > 19) return std::nullopt;
    uint64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + static_cast<uint64_t>(c - '0');
    }
    if (value > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return std::nullopt;
    return value;
}

bool isLowerHex(std::string_view text) {
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

bool hasControlCharacter(std::string_view text) {
    for (char c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return true;
    return false;
}

/// Reads the text line by line; every line must end in "\n".
class Lines {
  public:
    explicit Lines(std::string_view text) : rest_(text) {}
    std::optional<std::string_view> next() {
        size_t end = rest_.find('\n');
        if (end == std::string_view::npos) return std::nullopt;
        std::string_view line = rest_.substr(0, end);
        rest_.remove_prefix(end + 1);
        return line;
    }
    bool atEnd() const { return rest_.empty(); }

  private:
    std::string_view rest_;
};

/// The value of the line "<key> <value>".
std::optional<std::string_view> valueOf(std::optional<std::string_view> line, std::string_view key) {
    // The length test comes first so that indexing the character after the key stays in range.
    // With key "size", "size 5" yields "5", while "sizes 5" fails on the "s".
    if (!line || line->size() <= key.size() || line->substr(0, key.size()) != key ||
        (*line)[key.size()] != ' ')
        return std::nullopt;
    return line->substr(key.size() + 1);
}

/// The number of the next line, "<key> <number>".
bool readNumberLine(Lines& lines, std::string_view key, uint64_t& value) {
    auto text = valueOf(lines.next(), key);
    auto read = text ? parseNumber(*text) : std::nullopt;
    if (!read) return false;
    value = *read;
    return true;
}

}  // namespace

std::optional<PackageManifest> parsePackageManifest(std::string_view text) {
    Lines lines(text);
    if (lines.next() != kFirstLine) return std::nullopt;
    PackageManifest manifest;

    auto line = lines.next();
    // When this line is not an edition, it is kept and tested as the sha256 line below. The
    // edition then stays empty instead of becoming 1, so formatting gives back a text without it.
    if (auto edition = valueOf(line, "edition")) {
        auto number = parseNumber(*edition);
        if (!number || *number < kFirstPackageEdition) return std::nullopt;
        manifest.edition = *number;
        line = lines.next();
    }
    auto digest = valueOf(line, "sha256");
    if (!digest || digest->size() != 64 || !isLowerHex(*digest)) return std::nullopt;
    manifest.sha256 = *digest;
    uint64_t entryCount = 0;
    if (!readNumberLine(lines, "size", manifest.packageSize) ||
        !readNumberLine(lines, "unpacked", manifest.unpackedSize) ||
        !readNumberLine(lines, "entries", entryCount))
        return std::nullopt;

    uint64_t total = 0;
    // The count comes from the text, but nothing is allocated by it: too large a count ends at the
    // first missing line.
    for (uint64_t i = 0; i < entryCount; ++i) {
        line = lines.next();
        if (!line) return std::nullopt;
        const size_t space = line->find(' ');
        if (space == std::string_view::npos) return std::nullopt;
        auto entrySize = parseNumber(line->substr(0, space));
        const std::string_view name = line->substr(space + 1);
        if (!entrySize || name.size() > kMaxManifestNameLength || !isSafeEntryName(name) ||
            hasControlCharacter(name))
            return std::nullopt;
        if (name.back() == '/' && *entrySize != 0) return std::nullopt;
        // The total never exceeds unpackedSize, so this subtraction cannot wrap, as adding first
        // could. With 100 declared and 70 counted, an entry of 30 passes and one of 31 is refused.
        if (*entrySize > manifest.unpackedSize - total) return std::nullopt;  // the total is exceeded
        total += *entrySize;
        if (!manifest.entries.emplace(std::string(name), *entrySize).second) return std::nullopt;
    }
    if (!lines.atEnd() || total != manifest.unpackedSize) return std::nullopt;
    return manifest;
}

std::string formatPackageManifest(const PackageManifest& manifest) {
    std::string text;
    text += kFirstLine;
    // Up to the entries line, each piece begins with the "\n" that ends the line before it, so an
    // absent edition leaves no blank line.
    if (manifest.edition) text += "\nedition " + std::to_string(*manifest.edition);
    text += "\nsha256 " + manifest.sha256;
    text += "\nsize " + std::to_string(manifest.packageSize);
    text += "\nunpacked " + std::to_string(manifest.unpackedSize);
    text += "\nentries " + std::to_string(manifest.entries.size()) + "\n";
    for (const auto& [name, size] : manifest.entries) text += std::to_string(size) + " " + name + "\n";
    return text;
}
