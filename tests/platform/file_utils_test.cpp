/*
 * Exercises FileUtils: how names become full paths, how the writable and asset directories are set
 * up, and how files are read and removed. All tests work on the shared FileUtils::instance(), so
 * the ones that look up bare names first set the search paths they rely on. Files are laid out on
 * disk with writeFile(), and expected results are built with path() from the same relative names.
 */
#include <stdlib.h>

#include "tests/platform/PlatformFixture.h"

namespace platformtest {
namespace {
using engine::FileUtils;

class FileUtilsTest : public PlatformTest {};

TEST_F(FileUtilsTest, BareNamesFollowTheSearchPathOrderAndTheWritableDirectoryWinsOncePutFirst) {
    writeFile("a/Images/x.png", "from a");
    writeFile("b/Images/x.png", "from b");
    writeFile("b/Images/y.png", "only b");
    auto& files = FileUtils::instance();
    // One entry comes without a trailing slash and one with it; the getter must give back both
    // with exactly one.
    files.setSearchPaths({path("a"), path("b") + "/"});
    EXPECT_EQ(files.getSearchPaths(), (std::vector<std::string>{path("a/"), path("b/")}));

    EXPECT_EQ(files.fullPathForFilename("Images/x.png"), path("a/Images/x.png"));
    EXPECT_EQ(files.fullPathForFilename("Images/y.png"), path("b/Images/y.png"));
    EXPECT_EQ(files.fullPathForFilename("Images/none.png"), "");

    // The package is unpacked into the writable directory, which is then put first.
    const std::string writable = files.getWritablePath();
    writeFile("writable/Images/x.png", "installed");
    // The installed copy exists on disk by now but its directory is not a search path yet, so a/
    // still answers.
    EXPECT_EQ(files.fullPathForFilename("Images/x.png"), path("a/Images/x.png"));
    // The true puts the directory at the front of the list. The same name resolved to a/ a moment
    // ago, so a remembered result would fail the next check.
    files.addSearchPath(writable, true);
    EXPECT_EQ(files.fullPathForFilename("Images/x.png"), writable + "Images/x.png");
    EXPECT_EQ(*files.getStringFromFile("Images/x.png"), "installed");
    EXPECT_EQ(files.fullPathForFilename("Images/y.png"), path("b/Images/y.png"));
}

TEST_F(FileUtilsTest, BareNamesAreNotFoundOnceTheirSearchPathIsGone) {
    auto& files = FileUtils::instance();
    const std::string writable = files.getWritablePath();
    writeFile("writable/p10.csb", "timeline");
    files.setSearchPaths({writable, path("app")});
    // Looked up once while it can be found, so that a remembered hit would show after the path is
    // dropped.
    ASSERT_TRUE(files.isFileExist("p10.csb"));

    files.setSearchPaths({path("app")});
    EXPECT_EQ(files.fullPathForFilename("p10.csb"), "");
    EXPECT_FALSE(files.isFileExist("p10.csb"));
    EXPECT_FALSE(files.getDataFromFile("p10.csb").has_value());
    // The file itself is still reachable by its absolute name.
    EXPECT_EQ(files.fullPathForFilename(writable + "p10.csb"), writable + "p10.csb");
    EXPECT_TRUE(files.isFileExist(writable + "p10.csb"));
}

TEST_F(FileUtilsTest, AbsoluteNamesStandAsTheyAreAndFoldersAreNotFiles) {
    auto& files = FileUtils::instance();
    files.setSearchPaths({dir_});
    writeFile("Sound/button.mp3", "x");
    // An absolute name comes back unchanged even when nothing is there, so a non-empty result does
    // not prove that the file exists; isFileExist() has to be asked.
    EXPECT_EQ(files.fullPathForFilename(path("missing.png")), path("missing.png"));
    EXPECT_FALSE(files.isFileExist(path("missing.png")));
    EXPECT_FALSE(files.isFileExist("Sound"));
    EXPECT_TRUE(files.isFileExist("Sound/button.mp3"));
    EXPECT_EQ(files.fullPathForFilename(""), "");
}

TEST_F(FileUtilsTest, WritableDirectoryEndsWithSlashAndIsCreated) {
    auto& files = FileUtils::instance();
    ASSERT_TRUE(files.setWritablePath(path("data/deeper")));
    EXPECT_EQ(files.getWritablePath(), path("data/deeper/"));
    EXPECT_TRUE(files.isDirectoryExist(path("data/deeper")));
}

TEST_F(FileUtilsTest, DefaultWritableDirectoryFollowsXdgDataHomeThenHome) {
    // The had flag tells an unset variable from one set to an empty text, so the end of the test
    // can restore either state.
    struct Env {
        const char* name;
        std::string saved;
        bool had;
    };
    Env env[] = {{"XDG_DATA_HOME", "", false}, {"HOME", "", false}};
    for (auto& e : env) {
        if (const char* v = getenv(e.name)) e.saved = v, e.had = true;
    }

    setenv("XDG_DATA_HOME", path("xdg").c_str(), 1);
    // The default directory is worked out for a new instance, so the old one must go after the
    // environment changes.
    FileUtils::resetInstance();
    EXPECT_EQ(FileUtils::instance().getWritablePath(), path("xdg/astrelle/"));
    EXPECT_TRUE(FileUtils::instance().isDirectoryExist(path("xdg/astrelle")));

    unsetenv("XDG_DATA_HOME");
    setenv("HOME", path("home").c_str(), 1);
    FileUtils::resetInstance();
    EXPECT_EQ(FileUtils::instance().getWritablePath(), path("home/.local/share/astrelle/"));
    EXPECT_TRUE(FileUtils::instance().isDirectoryExist(path("home/.local/share/astrelle")));

    // The environment belongs to the whole process and later tests would see the changes. The
    // checks above are EXPECT, not ASSERT, so a failed one still reaches this loop.
    for (auto& e : env) {
        if (e.had)
            setenv(e.name, e.saved.c_str(), 1);
        else
            unsetenv(e.name);
    }
}

TEST_F(FileUtilsTest, AssetDirectoryIsTheInitialSearchPathAndCanBeMoved) {
    auto& files = FileUtils::instance();
    // With the asset directory as the only entry, the check below shows that moving it replaces
    // the old entry instead of adding a second one.
    files.setSearchPaths({files.getAssetPath()});
    files.setAssetPath(path("assets"));
    EXPECT_EQ(files.getAssetPath(), path("assets/"));
    EXPECT_EQ(files.getSearchPaths(), (std::vector<std::string>{path("assets/")}));
    writeFile("assets/cover.png", "c");
    EXPECT_EQ(files.fullPathForFilename("cover.png"), path("assets/cover.png"));
}

TEST_F(FileUtilsTest, ReadsWholeFilesAndRemovesThem) {
    auto& files = FileUtils::instance();
    // The explicit length keeps the zero byte and what follows; without it the string would end
    // after "a".
    std::string bytes("a\0b\xff", 4);
    std::string file = writeFile("blob.bin", bytes);
    auto data = files.getDataFromFile(file);
    ASSERT_TRUE(data.has_value());
    EXPECT_EQ(std::string(data->begin(), data->end()), bytes);
    EXPECT_TRUE(files.removeFile(file));
    EXPECT_FALSE(files.isFileExist(file));
    // Removing a file that is already gone reports false.
    EXPECT_FALSE(files.removeFile(file));
    EXPECT_FALSE(files.getDataFromFile(file).has_value());
}

}  // namespace
}  // namespace platformtest
