// The two sides of the book's assets: the app's own folder (reached by bare name) and the
// resource package "astrelle.zip" (unpacked into the writable directory on the first run). The
// package must unpack with the installer's own code and with unzip, and the two sides together
// must hold every asset of the manifest, each on the side the book's code reaches it from.
#include <gtest/gtest.h>
#include <minizip/unzip.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <thread>

#include "PackageRules.h"
#include "ZipWriter.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/RefPtr.h"
#include "engine/platform/FileUtils.h"
#include "engine/timeline/TimelineReader.h"
#include "install/DelegateProtocolImpl.h"
#include "install/PackageManifest.h"
#include "install/QuibDownProcessManager.h"
#include "install/Sha256.h"

namespace {

namespace fs = std::filesystem;

const fs::path kZip = ASTRELLE_PACKAGE_ZIP;
const fs::path kApp = ASTRELLE_APP_ASSETS_DIR;
const fs::path kManifest = fs::path(ASTRELLE_ASSETS_DIR) / "manifest.json";

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

struct ZipItem {
    std::string data;
    tm_unz date{};
    int method = 0;
};

// The archive read back with minizip's unzip API, entries in archive order.
std::vector<std::pair<std::string, ZipItem>> readZip(const fs::path& path) {
    std::vector<std::pair<std::string, ZipItem>> items;
    unzFile zip = unzOpen64(path.c_str());
    if (!zip) {
        ADD_FAILURE() << "cannot open " << path;
        return items;
    }
    for (int more = unzGoToFirstFile(zip); more == UNZ_OK; more = unzGoToNextFile(zip)) {
        unz_file_info64 info{};
        char name[1024] = {};
        EXPECT_EQ(unzGetCurrentFileInfo64(zip, &info, name, sizeof name - 1, nullptr, 0, nullptr, 0), UNZ_OK);
        ZipItem item;
        item.date = info.tmu_date;
        item.method = static_cast<int>(info.compression_method);
        EXPECT_EQ(unzOpenCurrentFile(zip), UNZ_OK) << name;
        item.data.resize(info.uncompressed_size);
        if (!item.data.empty()) {
            EXPECT_EQ(unzReadCurrentFile(zip, item.data.data(), static_cast<unsigned>(item.data.size())),
                      static_cast<int>(item.data.size()))
                << name;
        }
        EXPECT_EQ(unzCloseCurrentFile(zip), UNZ_OK) << name << ": bad checksum";
        items.emplace_back(name, std::move(item));
    }
    unzClose(zip);
    return items;
}

std::set<std::string> appFiles() {
    std::set<std::string> names;
    for (const auto& e : fs::recursive_directory_iterator(kApp))
        if (e.is_regular_file()) names.insert(fs::relative(e.path(), kApp).generic_string());
    return names;
}

class BookPackageTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { zip_ = new std::vector<std::pair<std::string, ZipItem>>(readZip(kZip)); }
    static void TearDownTestSuite() {
        delete zip_;
        zip_ = nullptr;
    }
    static std::set<std::string> zipNames() {
        std::set<std::string> names;
        for (const auto& [name, item] : *zip_) names.insert(name);
        return names;
    }
    static std::vector<std::pair<std::string, ZipItem>>* zip_;
};
std::vector<std::pair<std::string, ZipItem>>* BookPackageTest::zip_ = nullptr;

TEST_F(BookPackageTest, UnzipAcceptsThePackage) {
    if (std::system("command -v unzip > /dev/null 2>&1") != 0) GTEST_SKIP() << "no unzip on this machine";
    const std::string command = "unzip -tq '" + kZip.string() + "' > /dev/null";
    EXPECT_EQ(std::system(command.c_str()), 0);
}

// Sorted names, folders before what they hold, one fixed date, pictures and sounds stored: the
// same generated files always give the same archive.
TEST_F(BookPackageTest, ArchiveIsOrderedAndDated) {
    ASSERT_FALSE(zip_->empty());
    std::string previous;
    std::set<std::string> folders;
    for (const auto& [name, item] : *zip_) {
        EXPECT_LT(previous, name);
        previous = name;
        if (name.back() == '/') folders.insert(name);
        const auto slash = name.find_last_of('/', name.size() - 2);
        if (slash != std::string::npos) {
            EXPECT_TRUE(folders.count(name.substr(0, slash + 1))) << name;
        }
        EXPECT_EQ(item.date.tm_year, 2020u) << name;
        EXPECT_EQ(item.date.tm_mon, 0u) << name;
        EXPECT_EQ(item.date.tm_mday, 1u) << name;
        const bool compressedAlready = name.size() > 4 && (name.ends_with(".png") || name.ends_with(".mp3"));
        if (compressedAlready) {
            EXPECT_EQ(item.method, 0) << name;
        }
    }
}

TEST_F(BookPackageTest, WritingTheSameEntriesAgainGivesTheSameBytes) {
    const fs::path dir = fs::temp_directory_path() / ("astrelle-zip-" + std::to_string(getpid()));
    fs::create_directories(dir);
    std::vector<std::pair<std::string, std::string>> files;
    int n = 0;
    for (const auto& [name, item] : *zip_) {
        if (name.back() == '/' || n++ > 40) continue;
        const fs::path source = dir / "src" / name;
        fs::create_directories(source.parent_path());
        std::ofstream(source, std::ios::binary) << item.data;
        files.emplace_back(name, source.string());
    }
    std::string error;
    ASSERT_TRUE(package::writeZip((dir / "a.zip").string(), package::zipEntriesFor(files), error)) << error;
    std::reverse(files.begin(), files.end());  // the order files are found in does not matter
    ASSERT_TRUE(package::writeZip((dir / "b.zip").string(), package::zipEntriesFor(files), error)) << error;
    EXPECT_EQ(readFile(dir / "a.zip"), readFile(dir / "b.zip"));
    fs::remove_all(dir);
}

// Every asset of the manifest is on a side: a file in the app's folder or in the package; a
// sheet with its texture; a frame inside its sheet.
TEST_F(BookPackageTest, TheTwoSidesTogetherHoldEveryManifestEntry) {
    std::ifstream in(kManifest);
    const nlohmann::json manifest = nlohmann::json::parse(in);
    const std::set<std::string> app = appFiles(), zip = zipNames();
    auto held = [&](const std::string& name) { return app.count(name) || zip.count(name); };
    std::map<std::string, std::string> sheetText;
    size_t checked = 0;
    for (const auto& a : manifest.at("assets")) {
        const std::string kind = a.at("kind"), name = a.at("name");
        ++checked;
        if (kind == "frame") {
            const std::string sheet = a.at("sheet");
            ASSERT_TRUE(held(sheet)) << sheet;
            std::string& text = sheetText[sheet];
            if (text.empty()) text = app.count(sheet) ? readFile(kApp / sheet) : "";
            if (text.empty())
                for (const auto& [n, item] : *zip_)
                    if (n == sheet) text = item.data;
            EXPECT_NE(text.find("<key>" + name + "</key>"), std::string::npos) << name << " not in " << sheet;
            continue;
        }
        EXPECT_TRUE(held(name)) << kind << " " << name;
        if (kind == "narration") {
            EXPECT_TRUE(held(a.at("timing").get<std::string>())) << a.at("timing");
        }
        if (kind == "sheet") {
            EXPECT_TRUE(held(a.at("texture").get<std::string>())) << a.at("texture");
        }
    }
    EXPECT_GT(checked, 1000u);
}

void picturesOf(const engine::timeline::NodeDesc& node, std::set<std::string>& out) {
    if (node.image.kind == engine::timeline::ImageSource::Kind::File) out.insert(node.image.name);
    if (node.pressedImage.kind == engine::timeline::ImageSource::Kind::File)
        out.insert(node.pressedImage.name);
    for (const auto& child : node.children) picturesOf(child, out);
}

// Nothing ships that the book does not ask for: each file on either side is an asset of the
// manifest, a sheet's texture, or a picture a timeline shows.
TEST_F(BookPackageTest, NothingShipsThatTheBookDoesNotAskFor) {
    std::ifstream in(kManifest);
    const nlohmann::json manifest = nlohmann::json::parse(in);
    // The app's settings file, shipped as it is, and the package's manifest.
    std::set<std::string> wanted = {"addresses.conf", kPackageManifestFileName};
    for (const auto& a : manifest.at("assets")) {
        if (a.at("kind") == "frame") continue;
        wanted.insert(a.at("name").get<std::string>());
        if (a.contains("texture")) wanted.insert(a.at("texture").get<std::string>());
        if (a.contains("timing")) wanted.insert(a.at("timing").get<std::string>());
    }
    const std::set<std::string> app = appFiles(), zip = zipNames();
    for (const std::string& name : app) {
        if (!name.ends_with(".csb")) continue;
        std::string error;
        auto doc = engine::timeline::readTimelineFile((kApp / name).string(), error);
        ASSERT_TRUE(doc) << name << ": " << error;
        picturesOf(doc->root, wanted);
        for (const auto& track : doc->timeline.tracks)
            for (const auto& key : track.keys)
                if (const auto* image = std::get_if<engine::timeline::ImageSource>(&key.value))
                    wanted.insert(image->name);
    }
    for (const std::string& name : app) EXPECT_TRUE(wanted.count(name)) << "app: " << name;
    for (const std::string& name : zip) {
        if (name.back() != '/') {
            EXPECT_TRUE(wanted.count(name)) << "package: " << name;
        }
    }
}

// The manifest that ships with the app describes the package exactly: its digest and size, and
// every entry with the size of its data.
TEST_F(BookPackageTest, ShippedManifestIsThePackages) {
    auto manifest = parsePackageManifest(readFile(kApp / kPackageManifestFileName));
    ASSERT_TRUE(manifest);
    const std::string bytes = readFile(kZip);
    EXPECT_EQ(manifest->sha256, Sha256::of(bytes));
    EXPECT_EQ(manifest->packageSize, bytes.size());
    std::map<std::string, uint64_t, std::less<>> entries;
    uint64_t total = 0;
    for (const auto& [name, item] : *zip_) {
        entries[name] = item.data.size();
        total += item.data.size();
    }
    EXPECT_EQ(manifest->entries, entries);
    EXPECT_EQ(manifest->unpackedSize, total);
}

// Which side each kind of asset lands on, as the book's code reaches it.
TEST_F(BookPackageTest, EachAssetIsOnTheSideItsCodeReachesItFrom) {
    const std::set<std::string> app = appFiles(), zip = zipNames();
    struct Expect {
        const char* name;
        bool inApp, inPackage;
    };
    const Expect cases[] = {
        {"kvob_main_en.csb", true, false},  // timelines by bare name
        {"p10.csb", true, false},
        {"Images/Characters/bot1.png", true, false},   // what timelines show
        {"Images/LoadImage/lod_bg.png", true, false},  // before the package exists
        {"Images/LoadImage/popup_box.png", true, false},
        {"Images/CoverImages/main_title_jp.png", true, false},
        {"Images/IndexImage/map_bg_kr.png", true, false},  // plain sprites by relative path
        {"Images/common_Btn_L.png", true, false},
        {"Images/GuideImage/guideImage_2_jp.png", true, false},
        {"Sound/main_BGM.mp3", false, true},  // by full path
        {"Sound/button.mp3", false, true},
        {"Images/Scenes/p2/p2_texture.plist", false, true},  // sheets by full path
        {"Images/Scenes/p2/p2_texture.png", false, true},
        {"Images/Scenes/CommonImages/sliderTrack.png", false, true},
        {"Images/Scenes/CommonImages/common_HB.png", false, true},
        {"Images/Scenes/p8/p8_bg_kr.png", false, true},  // createBGWithFile
        {"Images/Scenes/p10/p10.png", false, true},
        {"Images/Scenes/p1/p1_bg_1.png", false, true},
        {"Images/Scenes/p4/P04_VB_BT_31.png", false, true},     // CREATE_TEXTURE2D
        {"Images/Scenes/p21/21p_3_jp.png", false, true},        // GET_RESOURCES_ABSOLUTE_PATH
        {"Images/Scenes/Content/VB_9_pop_kr.png", true, true},  // left to the page: both ways
        {"Images/Scenes/p5/p5_A_moon.png", true, true},
    };
    for (const Expect& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(app.count(c.name) == 1, c.inApp);
        EXPECT_EQ(zip.count(c.name) == 1, c.inPackage);
    }
}

class InstallFromPackageTest : public BookPackageTest {
  protected:
    void SetUp() override {
        engine::setLogToStderr(false);
        engine::Director::instance().reset();
        engine::FileUtils::resetInstance();
        root_ = fs::temp_directory_path() / ("astrelle-book-package-" + std::to_string(getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_ / "data");
        engine::FileUtils::instance().setWritablePath((root_ / "data").string());
        engine::FileUtils::instance().setSearchPaths({kApp.string() + "/"});
    }
    void TearDown() override {
        engine::Director::instance().reset();
        engine::FileUtils::resetInstance();
        fs::remove_all(root_);
        engine::setLogToStderr(true);
    }
    fs::path root_;
};

// The first run's installation, with the installer's own download and unpacking code (the
// package fetched by a file URL, checked against the manifest that ships with the app): every
// entry lands in the writable folder with its bytes.
TEST_F(InstallFromPackageTest, InstallerUnpacksEveryEntryIntoTheWritableFolder) {
    bool ended = false, succeeded = false;
    auto delegate = std::make_unique<DelegateProtocolImpl>(
        [&](QuibDownProcessManager::ErrorCode) { ended = true; }, nullptr,
        [&](int) { ended = succeeded = true; }, nullptr, nullptr);
    auto manager = engine::RefPtr<QuibDownProcessManager>::adopt(new QuibDownProcessManager());
    manager->setDelegate(delegate.get());
    manager->setStoragePath((root_ / "data").string());
    auto manifest = parsePackageManifest(readFile(kApp / kPackageManifestFileName));
    ASSERT_TRUE(manifest);
    manager->setPackageManifest(*manifest);
    manager->down("file://" + fs::absolute(kZip).string(), "astrelle.zip", 7, true);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (!ended && std::chrono::steady_clock::now() < deadline) {
        engine::Director::instance().stepFrame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(succeeded);
    manager->setDelegate(nullptr);
    EXPECT_FALSE(fs::exists(root_ / "data" / "astrelle.zip"));
    size_t files = 0;
    for (const auto& [name, item] : *zip_) {
        const fs::path path = root_ / "data" / name;
        if (name.back() == '/') {
            EXPECT_TRUE(fs::is_directory(path)) << name;
            continue;
        }
        ++files;
        ASSERT_TRUE(fs::is_regular_file(path)) << name;
        EXPECT_EQ(fs::file_size(path), item.data.size()) << name;
        EXPECT_TRUE(readFile(path) == item.data) << name;
    }
    EXPECT_GT(files, 500u);
    // After the installation a bare name finds the installed file, and the app's own still.
    auto& files_ = engine::FileUtils::instance();
    EXPECT_EQ(files_.fullPathForFilename("Sound/main_BGM.mp3"),
              files_.getWritablePath() + "Sound/main_BGM.mp3");
    EXPECT_FALSE(files_.fullPathForFilename("kvob_main_en.csb").empty());
}

}  // namespace
