// The whole first-run installation (the loading scene, the download layer and the real download
// manager) against a loopback server that misbehaves in every way the book has met. Each case ends
// either installed and correct, or after four attempts with the final box, the data directory
// holding nothing but the settings and the installed flag false; after a failure, a launch against
// a good server installs and reaches the next scene.
#include <sys/mount.h>

#include <cerrno>
#include <cstring>
#include <functional>

#include "InstallationFixture.h"

namespace {

/// One way a server or its package misbehaves. `serve` sets the server up and returns the package
/// address; the manifest that ships is the good package's unless `manifest` gives another. The log
/// holds `reason` when the case fails, so each case fails for its own reason.
struct Misbehaviour {
    enum Outcome { Installs, FailsAfterFourAttempts, FailsAtOnce };
    const char* title;
    std::function<std::string(PackageServer&)> serve;
    std::function<PackageManifest()> manifest;
    Outcome outcome;
    int requests;  // of "/astrelle.zip"
    std::string reason;
};

TEST_F(InstallationTest, EveryMisbehaviourEndsInstalledOrWithTheFinalBoxAndLeavesNothingBehind) {
    const std::string goodOnDisk = (root / "good.zip").string();
    std::ofstream(goodOnDisk, std::ios::binary) << good.bytes;
    const std::string truncated = good.bytes.substr(0, good.bytes.size() - 30);
    std::string corrupt = good.bytes;
    corrupt[corrupt.find("a timeline")] = 'A';
    const Package lacking = package({good.entries[0], good.entries[1], good.entries[2]});
    const Package other = package({{"other.txt", "another package"}});
    const testzip::Entry settings = {"settings.xml",
                                     "<settings><isDownloadedRes>true</isDownloadedRes></settings>"};
    const Package planted =
        package({good.entries[0], good.entries[1], good.entries[2], good.entries[3], settings});
    PackageManifest plantedManifest = goodEntriesFor(planted.bytes);
    plantedManifest.entries[settings.name] = settings.data.size();
    plantedManifest.unpackedSize += settings.data.size();
    // 64 MiB of zeros in some 64 kB, in place of the 60 kB sound.
    const Package bomb = package({good.entries[0],
                                  good.entries[1],
                                  {"Sound/button.mp3", std::string(64 << 20, '\0')},
                                  good.entries[3]},
                                 9);
    const std::string emptyZip = package({}).bytes;
    UnansweredPort unanswered;
    const std::string path = "/astrelle.zip";
    auto serving = [&](const std::string& bytes, int status = 200, const char* type = "application/zip") {
        return [=](PackageServer& s) {
            s.serve(path, bytes, status, type);
            return s.url(path);
        };
    };
    using M = Misbehaviour;

    const std::vector<Misbehaviour> cases = {
        {"the good package", serving(good.bytes), nullptr, M::Installs, 1, ""},
        {"404", serving("Not Found", 404, "text/plain"), nullptr, M::FailsAfterFourAttempts, 4,
         "failed: the server answered 404"},
        {"500", serving("Oops", 500, "text/plain"), nullptr, M::FailsAfterFourAttempts, 4,
         "failed: the server answered 500"},
        {"an HTML page with status 200", serving("<html>Sign in</html>", 200, "text/html"), nullptr,
         M::FailsAfterFourAttempts, 4, "failed: 20 bytes with SHA-256"},
        {"a redirect to http",
         [&](PackageServer& s) {
             s.redirect(path, s.url("/moved/astrelle.zip"), 301);
             s.serve("/moved/astrelle.zip", good.bytes);
             return s.url(path);
         },
         nullptr, M::Installs, 1, ""},
        {"a redirect to a file",
         [&](PackageServer& s) {
             s.redirect(path, "file://" + goodOnDisk);
             return s.url(path);
         },
         nullptr, M::FailsAfterFourAttempts, 4, "Protocol \"file\" not supported"},
        {"a close in the middle of the body",
         [&](PackageServer& s) {
             s.serveCutOff(path, good.bytes, good.bytes.size() / 2);
             return s.url(path);
         },
         nullptr, M::FailsAfterFourAttempts, 4, "transfer closed with"},
        {"a stall after the headers",
         [&](PackageServer& s) {
             s.serveStalled(path);
             return s.url(path);
         },
         nullptr, M::FailsAfterFourAttempts, 4, "Operation too slow"},
        {"a host that drops the connection's packets", [&](PackageServer&) { return unanswered.url(path); },
         nullptr, M::FailsAfterFourAttempts, 0, "Timeout was reached"},
        {"a length shorter than the body",
         [&](PackageServer& s) {
             s.serveWithWrongLength(path, good.bytes, good.bytes.size() - 100);
             return s.url(path);
         },
         nullptr, M::FailsAfterFourAttempts, 4,
         "failed: " + std::to_string(good.bytes.size() - 100) + " bytes"},
        {"another package than the manifest's", serving(other.bytes), nullptr, M::FailsAfterFourAttempts, 4,
         "the manifest's package is"},
        // The manifest matches the archive from here on, so that what the archive holds is refused.
        {"a truncated zip", serving(truncated), [&] { return goodEntriesFor(truncated); },
         M::FailsAfterFourAttempts, 4, "cannot open the archive"},
        {"a corrupt entry", serving(corrupt), [&] { return goodEntriesFor(corrupt); },
         M::FailsAfterFourAttempts, 4, "checksum mismatch: top.csb"},
        {"an empty zip", serving(emptyZip), [&] { return goodEntriesFor(emptyZip); },
         M::FailsAfterFourAttempts, 4, "the package lacks an entry of its manifest: Images/"},
        {"a zip that lacks an entry of the manifest", serving(lacking.bytes),
         [&] { return goodEntriesFor(lacking.bytes); }, M::FailsAfterFourAttempts, 4,
         "the package lacks an entry of its manifest: top.csb"},
        {"a zip bomb", serving(bomb.bytes), [&] { return goodEntriesFor(bomb.bytes); },
         M::FailsAfterFourAttempts, 4, "entry size differs from the package manifest: Sound/button.mp3"},
        {"a planted settings.xml entry", serving(planted.bytes), [&] { return plantedManifest; },
         M::FailsAfterFourAttempts, 4, "entry name is one of the book's own files: settings.xml"},
        {"an address of another kind",
         [](PackageServer&) { return std::string("ftp://127.0.0.1/astrelle.zip"); }, nullptr, M::FailsAtOnce,
         0, "is refused: it must be an http or https URL or a local file"},
    };
    for (const Misbehaviour& c : cases) {
        SCOPED_TRACE(c.title);
        PackageServer server;
        const std::string address = c.serve(server);
        shipManifest(c.manifest ? c.manifest() : good.manifest);
        support::loggedLines().clear();
        install(address);
        EXPECT_EQ(server.requests(path), c.requests);
        if (c.outcome == M::Installs) {
            expectInstalled();
        } else {
            EXPECT_TRUE(loggedContaining(c.reason)) << c.reason;
            expectFailed(c.outcome == M::FailsAtOnce ? 0 : 4);
            expectTheNextLaunchInstalls();
        }
        for (const auto& entry : fs::directory_iterator(writable)) fs::remove_all(entry.path());
    }
}

/// A full disk, as a small tmpfs for the data directory. Mounting needs the right to mount, which a
/// test run does not always have.
class InstallationOnASmallDiskTest : public InstallationTest {
  protected:
    void TearDown() override {
        if (mounted) ::umount2(disk.c_str(), MNT_DETACH);
        InstallationTest::TearDown();
    }
    /// Mounts (or remounts) the tmpfs with room for `kilobytes`; false when this machine does not let it.
    bool resize(int kilobytes) {
        const std::string options = "size=" + std::to_string(kilobytes) + "k";
        if (::mount("tmpfs", disk.c_str(), "tmpfs", mounted ? MS_REMOUNT : 0, options.c_str()) != 0) {
            mountError = std::strerror(errno);
            return false;
        }
        mounted = true;
        return true;
    }

    fs::path disk = root / "disk";
    bool mounted = false;
    std::string mountError;
};

TEST_F(InstallationOnASmallDiskTest, ADiskTooSmallOrFillingUpEndsWithTheFinalBoxAndLeavesNothingBehind) {
    fs::create_directories(disk);
    if (!resize(1024))
        GTEST_SKIP() << "cannot mount a tmpfs here (" << mountError
                     << "): the full-disk cases need the right to mount";
    writable = disk / "data";
    fs::create_directories(writable);
    engine::FileUtils::instance().setWritablePath(writable.string());
    // The package is some 60 kB and unpacks to as much again; the settings take a page.
    struct Case {
        const char* title;
        int kilobytes;
        bool overstateFreeSpace;  // so that the disk fills instead of being refused at the start
        std::string reason;
    };
    const Case cases[] = {
        {"a disk too small for the package", 100, false, "not enough free space in"},
        {"a disk that fills during the download", 40, true, "the package file could not be written"},
        {"a disk that fills while unpacking", 100, true, "unpacking stopped: cannot write file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        ASSERT_TRUE(resize(c.kilobytes)) << mountError;
        QuickManager::overstateFreeSpace = c.overstateFreeSpace;
        shipManifest(good.manifest);
        support::loggedLines().clear();
        install(goodServer.url("/astrelle.zip"));
        EXPECT_TRUE(loggedContaining(c.reason)) << c.reason;
        expectFailed(4);
        ASSERT_TRUE(resize(1024)) << mountError;
        expectTheNextLaunchInstalls();
        for (const auto& entry : fs::directory_iterator(writable)) fs::remove_all(entry.path());
    }
}

}  // namespace
