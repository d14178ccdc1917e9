// What the book counts as its own in a data directory (what --reset removes): its settings, the
// package's entries by their top-level names and its record, a download left over and the staging
// folder, and nothing of a folder that holds no settings of the book.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "install/InstalledFiles.h"
#include "install/PackageManifest.h"

namespace {

namespace fs = std::filesystem;

class InstalledFilesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("astrelle_installed_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        manifest.entries = {
            {"Images/", 0}, {"Images/p1/a.png", 10}, {"Sound/button.mp3", 20}, {"top.csb", 5}};
    }
    void TearDown() override { fs::remove_all(dir); }
    void file(const std::string& name) {
        fs::create_directories((dir / name).parent_path());
        std::ofstream(dir / name) << "x";
    }
    std::string at(const std::string& name) const { return (dir / name).string(); }

    fs::path dir;
    PackageManifest manifest;
};

TEST_F(InstalledFilesTest, TheSettingsThePackagesTopLevelNamesAndTheLeftoversAndNothingElse) {
    for (const char* name : {"settings.xml", "settings.xml.corrupt", "astrelle.zip",
                             ".astrelle-staging/Images/b.png", ".astrelle-installed", "Images/p1/a.png",
                             "Sound/button.mp3", "top.csb", "notes.txt", "Pictures/me.png", "other.csb"})
        file(name);
    EXPECT_EQ(installedFilesIn(dir.string(), &manifest),
              (std::vector<std::string>{at("settings.xml"), at("settings.xml.corrupt"), at("astrelle.zip"),
                                        at(".astrelle-staging"), at(".astrelle-installed"), at("Images"),
                                        at("Sound"), at("top.csb")}));
    // Without the manifest the package's entries are not known.
    EXPECT_EQ(installedFilesIn(dir.string(), nullptr),
              (std::vector<std::string>{at("settings.xml"), at("settings.xml.corrupt"), at("astrelle.zip"),
                                        at(".astrelle-staging"), at(".astrelle-installed")}));
}

TEST_F(InstalledFilesTest, AFolderWithoutTheBooksSettingsHoldsNothingOfTheBooks) {
    file("Images/p1/a.png");
    file("Sound/button.mp3");
    EXPECT_TRUE(installedFilesIn(dir.string(), &manifest).empty());
    fs::create_directories(dir / "settings.xml");  // a folder by that name is not the settings
    EXPECT_TRUE(installedFilesIn(dir.string(), &manifest).empty());
}

}  // namespace
