/*
 * Describes a finished archive by measuring the source of each entry and hashing the zip from disk
 * in one pass, then saves the result as text. The archive must be completely written before the
 * call, because its digest and size come from the bytes on disk. The text is parsed back before
 * the output is opened, so a manifest that does not parse leaves an existing file alone.
 */
#include "ManifestWriter.h"

#include <filesystem>
#include <fstream>

#include "install/PackageManifest.h"
#include "install/Sha256.h"

namespace package {

bool writePackageManifest(const std::string& zipPath, const std::vector<ZipEntry>& entries, uint64_t edition,
                          const std::string& manifestPath, std::string& error) {
    namespace fs = std::filesystem;
    PackageManifest manifest;
    manifest.edition = edition;
    std::error_code ec;
    for (const ZipEntry& e : entries) {
        // A folder entry ends in a slash; it counts 0 bytes and its source is not measured.
        const bool folder = !e.name.empty() && e.name.back() == '/';
        const uint64_t size = folder ? 0 : fs::file_size(e.source, ec);
        if (ec) {
            error = "cannot measure " + e.source + ": " + ec.message();
            return false;
        }
        manifest.entries.emplace(e.name, size);
        manifest.unpackedSize += size;
    }
    std::ifstream zip(zipPath, std::ios::binary);
    Sha256 digest;
    std::vector<char> buffer(1 << 16);
    while (zip) {
        zip.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        // The last read comes up short, so gcount() decides: 70000 bytes arrive as 65536 and 4464.
        digest.update(buffer.data(), static_cast<size_t>(zip.gcount()));
        manifest.packageSize += static_cast<uint64_t>(zip.gcount());
    }
    manifest.sha256 = digest.hexDigest();
    // A zip that cannot be opened never reaches its end either, so this one test covers both
    // failures.
    if (!zip.eof() || manifest.sha256.empty()) {
        error = "cannot read " + zipPath;
        return false;
    }
    const std::string text = formatPackageManifest(manifest);
    if (!parsePackageManifest(text)) {
        error = "the package's names do not make a manifest the book reads (" + zipPath + ")";
        return false;
    }
    std::ofstream out(manifestPath, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    // Tested after close(), which flushes, so that a full disk is noticed too.
    if (!out) {
        error = "cannot write " + manifestPath;
        return false;
    }
    return true;
}

}  // namespace package
