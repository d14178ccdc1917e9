// The package manifest's and the installed package record's text forms: what the book writes reads
// back the same, and the readers refuse every text that is not a whole, consistent one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "install/PackageManifest.h"
#include "install/PackageRecord.h"
#include "install/Sha256.h"
#include "install/ZipEntryName.h"

namespace {

// The digest of an arbitrary text. The parser sees no package to compare it with, so any
// well-formed lower-case digest serves here.
const std::string kDigest = Sha256::of("the package");

// The numbers agree with each other, and tests that break one rely on it: 0 + 10 + 20 + 0 is the
// 30 unpacked bytes, and four lines follow "entries 4". The names stand in byte order ("I", "S",
// "t"), and one holds a space, so a name runs to the end of its line.
std::string goodText() {
    return "astrelle package manifest 1\n"
           "sha256 " +
           kDigest +
           "\n"
           "size 1234\n"
           "unpacked 30\n"
           "entries 4\n"
           "0 Images/\n"
           "10 Images/a b.png\n"
           "20 Sound/button.mp3\n"
           "0 top.csb\n";
}

TEST(PackageManifest, WrittenTextReadsBackTheSameManifest) {
    auto manifest = parsePackageManifest(goodText());
    ASSERT_TRUE(manifest);
    EXPECT_EQ(manifest->sha256, kDigest);
    EXPECT_EQ(manifest->packageSize, 1234u);
    EXPECT_EQ(manifest->unpackedSize, 30u);
    EXPECT_EQ(manifest->entries.size(), 4u);
    EXPECT_EQ(manifest->entries.at("Images/a b.png"), 10u);
    // Byte-for-byte equality ties the writer to one spelling: the same line order, the same entry
    // order and the final newline.
    EXPECT_EQ(formatPackageManifest(*manifest), goodText());
    EXPECT_EQ(parsePackageManifest(formatPackageManifest(*manifest)), manifest);
}

TEST(PackageManifest, AnEditionLineNamesTheEditionAndAManifestWithoutOneIsTheFirst) {
    EXPECT_EQ(parsePackageManifest(goodText())->editionNumber(), kFirstPackageEdition);
    // The absent edition stays absent in the parsed manifest and only editionNumber() fills in the
    // first one. That is how the writer can give back a text without an edition line unchanged.
    EXPECT_FALSE(parsePackageManifest(goodText())->edition);
    std::string text = goodText();
    // The first "sha256" opens the second line, so the edition lands between the heading and the
    // digest, the one place where it is accepted.
    text.insert(text.find("sha256"), "edition 12\n");
    auto manifest = parsePackageManifest(text);
    ASSERT_TRUE(manifest);
    EXPECT_EQ(manifest->editionNumber(), 12u);
    EXPECT_EQ(formatPackageManifest(*manifest), text);
    EXPECT_NE(*manifest, *parsePackageManifest(goodText()));  // editions differ, entries the same
}

TEST(PackageManifest, EveryCutOffTextIsRefused) {
    const std::string text = goodText();
    // The longest cut lacks nothing but the final newline, so that newline is part of a whole
    // manifest.
    for (size_t length = 0; length < text.size(); ++length)
        EXPECT_FALSE(parsePackageManifest(std::string_view(text).substr(0, length))) << length;
}

TEST(PackageManifest, TextsThatAreNotAWholeConsistentManifestAreRefused) {
    // Changes the first occurrence only. If goodText() no longer holds the searched text, find
    // gives npos and replace throws, so a case cannot quietly test an unchanged manifest.
    auto replaced = [](const std::string& from, const std::string& to) {
        std::string text = goodText();
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    // Sizes are plain digits, and even 18446744073709551615, the largest number that fits 64 bits,
    // is refused. The sum is checked both ways: a stated 31 over entries worth 30, and entries
    // worth 31 against a stated 30. The repeated entry keeps the count at 4 and the sum at 30, so
    // only the duplicate name gives it away.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"another first line", replaced("manifest 1", "manifest 2")},
        {"a digest too short", replaced(kDigest, kDigest.substr(1))},
        {"an upper-case digest", replaced(kDigest.substr(0, 8), "ABCDEF01")},
        {"a signed size", replaced("size 1234", "size +1234")},
        {"a size of 64 bits", replaced("size 1234", "size 18446744073709551615")},
        {"a size with a space after it", replaced("size 1234", "size 1234 ")},
        {"the lines out of order", replaced("size 1234\nunpacked 30", "unpacked 30\nsize 1234")},
        {"a total that is not the sum", replaced("unpacked 30", "unpacked 31")},
        {"entries beyond the total", replaced("20 Sound/", "21 Sound/")},
        {"fewer entries than counted", replaced("entries 4", "entries 5")},
        {"more entries than counted", replaced("entries 4", "entries 3")},
        {"a repeated entry", replaced("0 top.csb", "0 Images/")},
        {"a folder with a size", replaced("0 Images/", "1 Images/")},
        {"an absolute name", replaced("top.csb", "/top.csb")},
        {"a parent component", replaced("Sound/button", "Sound/../button")},
        {"a current-folder component", replaced("top.csb", "./top.csb")},
        {"an empty component", replaced("Sound/button", "Sound//button")},
        {"a control character in a name", replaced("a b.png", "a\tb.png")},
        {"a carriage return", replaced("entries 4\n", "entries 4\r\n")},
        {"an empty name", replaced("0 top.csb", "0 ")},
        {"no size before a name", replaced("0 top.csb", "top.csb")},
        {"a name too long for the unpacker", replaced("top.csb", std::string(512, 't'))},
        {"bytes after the last entry", goodText() + "x"},
        {"edition 0", replaced("sha256", "edition 0\nsha256")},
        {"an edition that is not a number", replaced("sha256", "edition two\nsha256")},
        {"an edition after the digest", replaced("size 1234", "edition 2\nsize 1234")},
        {"two edition lines", replaced("sha256", "edition 2\nedition 3\nsha256")},
        {"an empty text", ""},
    };
    for (const auto& [title, text] : cases) EXPECT_FALSE(parsePackageManifest(text)) << title;
}

TEST(ZipEntryName, OnlyPlainRelativeNamesInOneSpellingAreSafe) {
    // Dots matter only when they are a whole component, so "a..b" and ".hidden" pass. One slash at
    // the end marks a folder, while "a//" has an empty component; a backslash is an ordinary
    // character, not a separator.
    for (const char* name : {"a", "Images/", "Images/Scenes/p1/a.png", "a..b", ".hidden", "x/.y/", "a\\b"})
        EXPECT_TRUE(isSafeEntryName(name)) << name;
    for (const char* name :
         {"", "/", "/etc/x", "..", "../x", "a/../b", "a/..", ".", "./a", "a/./b", "a//b", "a//"})
        EXPECT_FALSE(isSafeEntryName(name)) << name;
    EXPECT_EQ(firstComponent("settings.xml.tmp/x"), "settings.xml.tmp");
    EXPECT_EQ(firstComponent("top.csb"), "top.csb");
}

TEST(PackageRecord, WrittenTextReadsBackAndTextsThatAreNotAWholeRecordAreRefused) {
    const PackageRecord record{*parsePackageManifest(goodText()), "\"edition-1\""};
    const std::string text = formatPackageRecord(record);
    EXPECT_EQ(text, "astrelle package record 1\nvalidator \"edition-1\"\n" + goodText());
    EXPECT_EQ(parsePackageRecord(text), record);
    // An empty validator is a valid value and reads back as empty, unlike a missing validator
    // line, which is refused below.
    EXPECT_EQ(parsePackageRecord(formatPackageRecord({record.manifest, ""}))->validator, "");
    // The manifest inside a record is held to the same strictness as one alone: the cut case drops
    // only the last newline. The overlong validator exceeds the limit by one character.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"another first line", "astrelle package record 2\nvalidator x\n" + goodText()},
        {"no validator line", "astrelle package record 1\n" + goodText()},
        {"a control character in the validator", "astrelle package record 1\nvalidator a\tb\n" + goodText()},
        {"a validator too long to keep", "astrelle package record 1\nvalidator " +
                                             std::string(kMaxValidatorLength + 1, 'v') + "\n" + goodText()},
        {"a manifest cut short", text.substr(0, text.size() - 1)},
        {"an empty text", ""},
    };
    for (const auto& [title, bad] : cases) EXPECT_FALSE(parsePackageRecord(bad)) << title;
}

TEST(Sha256, DigestsOfKnownTexts) {
    EXPECT_EQ(Sha256::of(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(Sha256::of("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    Sha256 pieces;
    pieces.update("a", 1);
    pieces.update("bc", 2);
    EXPECT_EQ(pieces.hexDigest(), Sha256::of("abc"));
    // The digest so far: the stream goes on after it.
    pieces.update("d", 1);
    // SHA-256 ends with padding and the message length. If hexDigest() left those in the running
    // state, this digest would differ from that of "abcd" hashed in one go.
    EXPECT_EQ(pieces.hexDigest(), Sha256::of("abcd"));
}

}  // namespace
