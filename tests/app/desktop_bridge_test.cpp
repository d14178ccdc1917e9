// The desktop host bridge: locale parsing, the network answer, free storage, and the opener started
// without a shell for http, https and mailto addresses only.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "app/PackageAddress.h"
#include "app/host/desktop/DesktopHostBridge.h"
#include "app/host/desktop/LocaleLanguage.h"
#include "app/host/desktop/MailtoUri.h"
#include "app/host/desktop/NetworkProbe.h"
#include "app/host/desktop/UrlOpener.h"
#include "engine/core/Log.h"

namespace fs = std::filesystem;

namespace {

/// Options with one or two fields set (designated initializers would leave the rest unnamed).
DesktopHostBridge::Options options(void (*set)(DesktopHostBridge::Options&)) {
    // The parameter is a plain function pointer, so only lambdas without captures can be passed.
    // Fields the lambda leaves alone keep their defaults.
    DesktopHostBridge::Options o;
    set(o);
    return o;
}

// The variables are asked in the order LC_ALL, LC_MESSAGES, LANG, and an empty one counts as
// unset. A "C" or "POSIX" value is set, so it ends the search: "C" before "ko_KR.UTF-8" gives
// "en", not "ko".
TEST(LocaleLanguage, FirstSetVariableGivesTheLanguagePartAndThePosixLocaleEnglish) {
    struct Case {
        const char *lcAll, *lcMessages, *lang, *expected;
    };
    // The language part ends at the first "_", "." or "@". "de_DE@euro" becomes "de", and
    // "C.UTF-8" becomes "C", which then counts as English.
    const Case cases[] = {
        {nullptr, nullptr, "ko_KR.UTF-8", "ko"},
        {nullptr, nullptr, "ja_JP", "ja"},
        {"en_GB.UTF-8", "ko_KR.UTF-8", "ja_JP.UTF-8", "en"},
        {"", "ja_JP.UTF-8", "ko_KR.UTF-8", "ja"},
        {nullptr, "", "de_DE@euro", "de"},
        {nullptr, nullptr, "C.UTF-8", "en"},
        {"C", "ko_KR.UTF-8", nullptr, "en"},
        {nullptr, "POSIX", "ja_JP.UTF-8", "en"},
        {nullptr, nullptr, nullptr, "en"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(languageOfLocale(c.lcAll, c.lcMessages, c.lang), c.expected) << c.expected;
}

// Encoding works on UTF-8 bytes, so one character can give several groups: 月 is three bytes and
// becomes %E6%9C%88. "&" and "=" inside a text must be encoded, or they would be read as the start
// of another field.
TEST(MailtoUri, SubjectAndBodyArePercentEncodedAsUtf8) {
    EXPECT_EQ(buildMailtoUri("hello@example.org", "Astrelle 태양", "a&b=c?\nline 2%"),
              "mailto:hello@example.org?subject=Astrelle%20%ED%83%9C%EC%96%91"
              "&body=a%26b%3Dc%3F%0Aline%202%25");
    EXPECT_EQ(percentEncode("月"), "%E6%9C%88");
    // Letters, digits and the four marks "-", "_", "." and "~" are unreserved in URIs and stay as
    // they are.
    EXPECT_EQ(percentEncode("A-z_0.9~"), "A-z_0.9~");
    // An address cannot smuggle in header fields of its own.
    EXPECT_EQ(buildMailtoUri("x@y.z?bcc=a@b.c", "", ""), "mailto:x@y.z%3Fbcc%3Da@b.c?subject=&body=");
}

// The scheme is compared without regard to case but as a whole, so "HTTPS:" passes and "httpsx:"
// does not. "--help" has no scheme and could be taken by the opener for an option. A line break
// refuses even an https address.
TEST(UrlOpener, OnlyWebAndMailAddressesAreOpenable) {
    struct Case {
        const char* url;
        bool openable;
    };
    const Case cases[] = {
        {"http://example.org/", true},
        {"https://example.org/a?b=c", true},
        {"HTTPS://EXAMPLE.ORG", true},
        {"mailto:a@b.c?subject=x", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"--help", false},
        {"", false},
        {"https://a.b/\nx", false},
        {"ftp://example.org/", false},
        {"httpsx://example.org", false},
    };
    for (const auto& c : cases) EXPECT_EQ(isOpenableUrl(c.url), c.openable) << c.url;
}

TEST(NetworkProbe, LoopbackAddressesAreRecognised) {
    struct Case {
        const char* url;
        bool loopback;
    };
    const Case cases[] = {
        {"http://127.0.0.1:8000/astrelle.zip", true},
        {"http://localhost/astrelle.zip", true},
        {"http://LOCALHOST:9/", true},
        {"http://[::1]:8080/a", true},
        {"http://127.8.9.10/", true},
        {"http://user@127.0.0.1/", true},
        {"http://127.0.0.1.example.org/", false},
        {"https://example.org/astrelle.zip", false},
        {"http://128.0.0.1/", false},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(isLoopbackUrl(c.url), c.loopback) << c.url;
}

// Text without a scheme is taken as a file path, absolute or relative. Any scheme other than http,
// https or file is refused, and so is "http:astrelle.zip", where the two slashes are missing.
TEST(PackageAddress, WebAddressesAndLocalFilesAreAcceptedAndNothingElse) {
    struct Case {
        const char* address;
        PackageAddressKind kind;
    };
    const Case cases[] = {
        {"http://127.0.0.1:8731/astrelle.zip", PackageAddressKind::Web},
        {"HTTPS://example.org/astrelle.zip", PackageAddressKind::Web},
        {"/usr/share/astrelle/astrelle.zip", PackageAddressKind::LocalFile},
        {"packages/astrelle.zip", PackageAddressKind::LocalFile},
        {"file:///usr/share/astrelle/astrelle.zip", PackageAddressKind::LocalFile},
        {"ftp://example.org/astrelle.zip", PackageAddressKind::Refused},
        {"gopher://example.org/", PackageAddressKind::Refused},
        {"http:astrelle.zip", PackageAddressKind::Refused},
        {"mailto:a@b.c", PackageAddressKind::Refused},
        {"", PackageAddressKind::Refused},
    };
    for (const auto& c : cases) EXPECT_EQ(packageAddressKind(c.address), c.kind) << c.address;
    EXPECT_EQ(transferUrlFor("http://a/b c"), "http://a/b c");  // a URL is fetched as it is
    // A path becomes a file URL with its slashes kept and its other special bytes encoded. "100%"
    // has to turn into "100%25", or the percent sign would be read as the start of an escape.
    EXPECT_EQ(transferUrlFor("/a dir/100%/ü.zip"), "file:///a%20dir/100%25/%C3%BC.zip");
}

/// A directory with a fake opener that writes its arguments, one a line, to a file.
class OpenerFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::setLogToStderr(false);
        // The process id in the name keeps test processes that run at the same time out of each
        // other's directories.
        dir = fs::temp_directory_path() / ("astrelle-opener-" + std::to_string(getpid()));
        fs::create_directories(dir);
        opener = (dir / "opener").string();
        // The script writes to a temporary name and renames it at the end, so received() cannot
        // find a half-written file. The stream is a temporary object, closed at the end of this
        // statement, before the script is made executable and started.
        std::ofstream(opener)
            << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$0.args.tmp\"\n"
               "mv \"$0.args.tmp\" \"$0.args\"\n";
        fs::permissions(opener, fs::perms::owner_all);
    }
    void TearDown() override {
        fs::remove_all(dir);
        engine::setLogToStderr(true);
    }
    /// The arguments the opener received (waits up to 5 s for it to run).
    std::string received() {
        // The opener runs as a separate process and may finish after the call that started it. If
        // its file does not appear in time, the stream cannot be opened and the result is empty,
        // so the comparison fails instead of hanging.
        for (int i = 0; i < 500 && !fs::exists(opener + ".args"); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream in(opener + ".args");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    fs::path dir;
    std::string opener;
};

TEST_F(OpenerFixture, TheAddressReachesTheOpenerAsOneArgumentWithoutAShell) {
    DesktopHostBridge::Options o;
    o.opener = opener;
    DesktopHostBridge bridge(o);
    // In a shell the space would split this address, and the semicolon and the substitutions would
    // run commands. One output line, identical to the input, shows that it arrived as a single
    // argument.
    const std::string url = "https://example.org/a b;$(touch pwned)|`id`&x='1'";
    bridge.openWeb(url);
    EXPECT_EQ(received(), url + "\n");
    // The touch command would have used a relative name, so the file is looked for in the working
    // directory.
    EXPECT_FALSE(fs::exists("pwned"));
}

TEST_F(OpenerFixture, MailIsOpenedAsAnEncodedMailtoAddress) {
    DesktopHostBridge::Options o;
    o.opener = opener;
    DesktopHostBridge bridge(o);
    bridge.sendMail("hello@example.org", "질문", "hi & bye");
    EXPECT_EQ(received(), "mailto:hello@example.org?subject=%EC%A7%88%EB%AC%B8&body=hi%20%26%20bye\n");
}

TEST_F(OpenerFixture, OtherSchemesNeverStartTheOpener) {
    DesktopHostBridge::Options o;
    o.opener = opener;
    DesktopHostBridge bridge(o);
    bridge.openWeb("file:///etc/passwd");
    bridge.openWeb("-x");
    EXPECT_FALSE(openUrlWith(opener, "javascript:1"));
    // A successful start with the same script shows that the refusals above come from the scheme
    // and not from an opener that cannot run.
    EXPECT_TRUE(openUrlWith(opener, "http://127.0.0.1/"));  // the one that does run
    EXPECT_EQ(received(), "http://127.0.0.1/\n");
}

TEST_F(OpenerFixture, AMissingOpenerIsReportedNotFatal) {
#ifdef ASTRELLE_TEST_EMULATOR
    GTEST_SKIP() << "qemu-user runs posix_spawn's shared-memory child as a separate process, so the "
                    "failed start of a missing program never reaches the parent";
#endif
    // No program exists at this path, so the start itself fails and the caller gets false.
    EXPECT_FALSE(openUrlWith((dir / "no-such-opener").string(), "https://example.org/"));
}

TEST(DesktopHostBridge, AnswersFollowTheOptions) {
    engine::setLogToStderr(false);
    DesktopHostBridge offline(
        options([](auto& o) { o.offline = true, o.packageUrl = "http://127.0.0.1:8000/astrelle.zip"; }));
    // The offline option wins over the loopback address: the same package address gives true in
    // the next bridge, where the option is not set.
    EXPECT_FALSE(offline.isInternetConnected());
    DesktopHostBridge loopback(options([](auto& o) { o.packageUrl = "http://127.0.0.1:8000/astrelle.zip"; }));
    EXPECT_TRUE(loopback.isInternetConnected());
    DesktopHostBridge remote(options([](auto& o) { o.packageUrl = "https://example.org/astrelle.zip"; }));
    // Whether the test machine has a network is not known here, so the answer is compared with the
    // interface check instead of a fixed value.
    EXPECT_EQ(remote.isInternetConnected(), hasNetworkInterfaceUp());
    for (const char* local :
         {"/usr/share/astrelle/astrelle.zip", "astrelle.zip", "file:///tmp/astrelle.zip"}) {
        // The options are filled by hand because a lambda would have to capture the loop variable,
        // which options() cannot accept. A package on disk needs no network, so the answer is true
        // whatever the interfaces say.
        DesktopHostBridge::Options onDisk;
        onDisk.packageUrl = local;
        EXPECT_TRUE(DesktopHostBridge(onDisk).isInternetConnected()) << local;
    }

    DesktopHostBridge language(options([](auto& o) { o.language = "日本語"; }));
    EXPECT_EQ(language.deviceLanguage(), "日本語");

    DesktopHostBridge given(options([](auto& o) { o.freeMB = 99; }));
    // A given freeMB is returned as it is. Without it the space at writablePath is measured, and a
    // path that cannot be measured counts as 0 MB.
    EXPECT_EQ(given.availableStorageMB(), 99);
    DesktopHostBridge measured(options([](auto& o) { o.writablePath = fs::temp_directory_path().string(); }));
    EXPECT_GT(measured.availableStorageMB(), 0);
    DesktopHostBridge missing(options([](auto& o) { o.writablePath = "/no/such/dir"; }));
    EXPECT_EQ(missing.availableStorageMB(), 0);
    engine::setLogToStderr(true);
}

}  // namespace
