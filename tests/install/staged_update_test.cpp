// The switch of a staged update into place at launch, from every state a power cut can leave: the
// result is edition 2 whole and recorded, or edition 1 untouched, never a mix under either record;
// a switch that cannot be finished says so, and the launch then records the package as not
// installed and installs it again.
#include <fstream>
#include <functional>
#include <map>

#include "InstallationFixture.h"
#include "install/PackageRecord.h"
#include "install/PackageUnpacker.h"
#include "install/StagedUpdate.h"

namespace {

using Files = std::map<std::string, std::string>;  // name -> contents; a name ending in "/" is a folder

PackageManifest manifestOf(const Files& files, uint64_t edition) {
    PackageManifest manifest;
    manifest.edition = edition;
    manifest.sha256 = Sha256::of("edition " + std::to_string(edition));
    manifest.packageSize = 1000 + edition;
    for (const auto& [name, data] : files) {
        manifest.entries[name] = data.size();
        manifest.unpackedSize += data.size();
    }
    return manifest;
}

void write(const fs::path& folder, const Files& files) {
    for (const auto& [name, data] : files) {
        if (name.back() == '/') {
            fs::create_directories(folder / name);
            continue;
        }
        fs::create_directories((folder / name).parent_path());
        std::ofstream(folder / name, std::ios::binary) << data;
    }
}

const Files kEdition1 = {{"Images/", ""},       {"Images/a.png", "a1"},
                         {"Images/old/", ""},   {"Images/old/gone.png", "gone"},
                         {"Sound/s.mp3", "s1"}, {"top.csb", "t1"}};
// "top.csb" goes, "Images/old/" goes with its file, "Images/old" becomes a file, "Stars/" comes.
const Files kEdition2 = {{"Images/", ""},
                         {"Images/a.png", "a2"},
                         {"Images/old", "a file now"},
                         {"Sound/s.mp3", "s1"},
                         {"Stars/v.png", "v2"}};

class StagedUpdateTest : public InstallFixture {
  protected:
    /// Edition 1 installed and recorded, edition 2 staged and marked, nothing else.
    void prepare() {
        for (const auto& entry : fs::directory_iterator(writable)) fs::remove_all(entry.path());
        write(writable, kEdition1);
        ASSERT_TRUE(writePackageRecord(recordPath(), {edition1, "\"edition-1\""}));
        write(stagedFiles(), kEdition2);
        ASSERT_TRUE(writePackageRecord(stagedUpdateMarkPath(storage()), {edition2, "\"edition-2\""}));
    }
    std::string recordPath() const { return storage() + kPackageRecordFileName; }
    fs::path stagedFiles() const { return PackageUnpacker::stagedFilesPathOf(storage()); }
    /// The package's files in the data directory, without the book's own.
    Files installedFiles() const {
        Files files;
        for (const auto& entry : fs::recursive_directory_iterator(writable)) {
            std::string name = fs::relative(entry.path(), writable).generic_string();
            if (name.rfind(".astrelle", 0) == 0) continue;
            if (entry.is_directory())
                files[name + "/"] = "";
            else
                files[name] = readFile(entry.path());
        }
        return files;
    }
    /// What a folder listing of `files` gives: every folder of a name is there.
    static Files withFolders(Files files) {
        for (const auto& [name, data] : Files(files))
            for (size_t slash = name.find('/'); slash != std::string::npos && slash + 1 < name.size();
                 slash = name.find('/', slash + 1))
                files[name.substr(0, slash + 1)] = "";
        return files;
    }
    void moveStaged(const std::string& name) {
        fs::create_directories((writable / name).parent_path());
        fs::rename(stagedFiles() / name, writable / name);
    }

    const PackageManifest edition1 = manifestOf(kEdition1, 1);
    const PackageManifest edition2 = manifestOf(kEdition2, 2);
};

/// A state a power cut (or a failure) can leave, made from the fixture's: edition 1 installed and
/// recorded, edition 2 staged and marked.
struct LeftState {
    const char* title;
    std::function<void()> make;
    StagedUpdateSwitch result;
    int editionAfter;  // in place and recorded; 0: neither (the switch failed)
};

TEST_F(StagedUpdateTest, EveryStateAPowerCutLeavesEndsWithOneWholeRecordedEdition) {
    const std::vector<LeftState> states = {
        {"a whole staged update", [] {}, StagedUpdateSwitch::SwitchedIn, 2},
        {"a switch cut short after some moves",
         [this] {
             fs::remove_all(writable / "Images/old");
             moveStaged("Images/a.png");
             moveStaged("Images/old");
         },
         StagedUpdateSwitch::SwitchedIn, 2},
        {"a switch cut short after the record, before the mark went",
         [this] {
             fs::remove_all(writable / "Images/old");
             fs::remove(writable / "top.csb");
             for (const char* name : {"Images/a.png", "Images/old", "Sound/s.mp3", "Stars/v.png"})
                 moveStaged(name);
             ASSERT_TRUE(writePackageRecord(recordPath(), {edition2, "\"edition-2\""}));
         },
         StagedUpdateSwitch::SwitchedIn, 2},
        {"staged files without their mark (cut before it was written)",
         [this] { fs::remove(stagedUpdateMarkPath(storage())); }, StagedUpdateSwitch::NothingStaged, 1},
        {"a download cut short, nothing staged",
         [this] {
             PackageUnpacker::removeStaging(storage());
             fs::create_directories(PackageUnpacker::stagingPathOf(storage()));
             std::ofstream(PackageUnpacker::stagingPathOf(storage()) + "astrelle.zip") << "PK";
         },
         StagedUpdateSwitch::NothingStaged, 1},
        {"a mark of another edition than the app needs",
         [this] {
             ASSERT_TRUE(writePackageRecord(stagedUpdateMarkPath(storage()), {manifestOf(kEdition2, 3), ""}));
         },
         StagedUpdateSwitch::NothingStaged, 1},
        {"a staged file lost", [this] { fs::remove(stagedFiles() / "Stars/v.png"); },
         StagedUpdateSwitch::Failed, 0},
    };
    for (const LeftState& state : states) {
        SCOPED_TRACE(state.title);
        prepare();
        state.make();
        EXPECT_EQ(switchInStagedUpdate(storage(), edition2), state.result);
        if (state.editionAfter == 0) continue;
        EXPECT_EQ(installedFiles(), withFolders(state.editionAfter == 2 ? kEdition2 : kEdition1));
        auto record = readPackageRecord(recordPath());
        ASSERT_TRUE(record);
        EXPECT_EQ(record->manifest.editionNumber(), static_cast<uint64_t>(state.editionAfter));
        EXPECT_FALSE(fs::exists(writable / ".astrelle-staging"));
        EXPECT_FALSE(fs::exists(recordPath() + ".tmp"));
    }
}

TEST_F(StagedUpdateTest, ALaunchWhoseSwitchFailsRecordsThePackageAsNotInstalledAndInstallsItAgain) {
    // The loading scene of an installed book, whose staged update lost a file.
    prepare();
    fs::remove(stagedFiles() / "Stars/v.png");
    fs::create_directories(root / "shipped");
    std::ofstream(root / "shipped" / kPackageManifestFileName, std::ios::binary)
        << formatPackageManifest(edition2);
    engine::SettingsStore store(storage());
    store.setBool("isExist", true);
    store.setBool("isDownloadedRes", true);
    ASSERT_TRUE(store.flush());
    RecordingManager::runs.clear();
    DownloadLayer::setManagerFactory(RecordingManager::make);
    LoadScene::setNextSceneCreator(makeNextScene);
    VeskJNICalls::setBridge(std::make_unique<FakeHost>());
    AppConfig::resetInstance();
    engine::SettingsStore::resetInstance();  // read from the disk, as by a new process
    engine::Director::instance().runWithScene(LoadScene::createScene());
    frames(40);
    EXPECT_FALSE(engine::SettingsStore(storage()).getBool("isDownloadedRes", true));
    EXPECT_FALSE(fs::exists(writable / ".astrelle-staging"));
    ASSERT_EQ(RecordingManager::runs.size(), 1u);  // the installation runs again
}

}  // namespace
