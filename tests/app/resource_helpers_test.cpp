// The resource helpers: paths through the writable directory, their debug lines, sprites,
// textures and effects from installed files, and the small placement helpers.
#include <fstream>
#include <sstream>

#include "AppFixture.h"
#include "app/AddressSettings.h"
#include "app/BookApplication.h"
#include "app/ResourceHelpers.h"
#include "engine/core/Scene.h"
#include "engine/core/Transition.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"

namespace {

using support::loggedLines;

class ResourceHelpersTest : public AppFixture {
  protected:
    void SetUp() override {
        AppFixture::SetUp();
        // The top-down y conversion tested below depends on this height of 768.
        engine::Director::instance().setDesignResolution(engine::Size(1024, 768));
    }
    // The trailing slash matters because the path helpers join their parts without adding one.
    std::string writable() const { return (root / "data").string() + "/"; }
    /// Installs a 2 x 2 picture under the writable directory.
    void installPicture(const std::string& name) {
        static const unsigned char png[] = {
            137, 80,  78, 71,  13,  10, 26,  10,  0,   0,   0,   13,  73, 72,  68, 82, 0,  0,   0,
            2,   0,   0,  0,   2,   8,  6,   0,   0,   0,   114, 182, 13, 36,  0,  0,  0,  17,  73,
            68,  65,  84, 120, 156, 99, 248, 207, 192, 240, 31,  132, 25, 96,  12, 0,  71, 202, 7,
            249, 103, 89, 110, 183, 0,  0,   0,   0,   73,  69,  78,  68, 174, 66, 96, 130};
        // Opening a file for writing does not create its directories, so they are made first. The
        // stream is a temporary object, so the picture is complete on disk when the function
        // returns.
        std::filesystem::create_directories(std::filesystem::path(writable() + name).parent_path());
        std::ofstream(writable() + name, std::ios::binary)
            .write(reinterpret_cast<const char*>(png), sizeof png);
    }
};

TEST_F(ResourceHelpersTest, FullPathIsThePlainConcatenationWithItsDebugLine) {
    EXPECT_EQ(GET_FULL_PATH_FILE("Sound/button.mp3"), writable() + "Sound/button.mp3");
    // The writable path ends in a slash, so this name gives a double slash, and the helper leaves
    // it there.
    EXPECT_EQ(GET_FULL_PATH_FILE("/x.png"), writable() + "/x.png");  // no separator is managed
    // Both calls above wrote a line, so the first one belongs to the button sound.
    EXPECT_EQ(loggedLines().front(), "file path: " + writable() + "Sound/button.mp3");
}

TEST_F(ResourceHelpersTest, LanguageSuffixGoesBeforeTheExtension) {
    // The format takes the folder and then the suffix. English has an empty suffix, so its picture
    // is plain "p8_bg.png", while Japanese reads "p8_bg_jp.png".
    const char* folder = "Images/Scenes/p8/";
    EXPECT_EQ(TextObject::createWithFormat("%sp8_bg%s.png", folder, "")->str(), "Images/Scenes/p8/p8_bg.png");
    EXPECT_EQ(TextObject::createWithFormat("%sp8_bg%s.png", folder, "_jp")->str(),
              "Images/Scenes/p8/p8_bg_jp.png");
    // No frame is stepped in this test, so the autoreleased texts are let go here.
    engine::AutoreleasePool::instance().drain();
}

TEST_F(ResourceHelpersTest, AbsolutePathTextLivesUntilTheEndOfTheFrame) {
    long before = engine::Ref::liveObjects();
    // The returned pointer refers to text inside an autoreleased object. It is good only until the
    // pool is emptied at the end of the frame, so a caller that needs it longer must copy the
    // text.
    const char* path = GET_RESOURCES_ABSOLUTE_PATH(TextObject::create("Images/a.png"));
    EXPECT_STREQ(path, (writable() + "Images/a.png").c_str());
    EXPECT_EQ(loggedLines().back(), "file path: [ " + writable() + "Images/a.png ]");
    EXPECT_EQ(engine::Ref::liveObjects(), before + 2);  // the name and the path, both autoreleased
    engine::Director::instance().stepFrame();
    // The count is back where it was, so path must not be read from here on.
    EXPECT_EQ(engine::Ref::liveObjects(), before);
}

TEST_F(ResourceHelpersTest, SpritesAndTexturesComeFromTheInstalledPackage) {
    installPicture("Images/Scenes/CommonImages/dot.png");
    auto* sprite = CREATE_SPRITE(TextObject::create("Images/Scenes/CommonImages/dot.png"));
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize().width, 2);
    auto* texture = CREATE_TEXTURE2D(TextObject::create("Images/Scenes/CommonImages/dot.png"));
    ASSERT_NE(texture, nullptr);
    // The second request returns the very same object, so the texture comes from the cache and is
    // not loaded again.
    EXPECT_EQ(texture, CREATE_TEXTURE2D(TextObject::create("Images/Scenes/CommonImages/dot.png")));
    // The cache keeps its textures beyond the frame, so it is emptied to leave nothing for the
    // next test.
    engine::TextureCache::instance().removeAllTextures();
    engine::Director::instance().stepFrame();
}

TEST_F(ResourceHelpersTest, MissingPictureGivesNothingAndTheLogNamesThePathTried) {
    // The two helpers get different names so that their log lines can be counted apart;
    // "Images/none.png" is not part of "Images/none2.png".
    EXPECT_EQ(CREATE_SPRITE(TextObject::create("Images/none.png")), nullptr);
    EXPECT_EQ(CREATE_TEXTURE2D(TextObject::create("Images/none2.png")), nullptr);
    auto mentions = [](const std::string& path) {
        return std::count_if(loggedLines().begin(), loggedLines().end(),
                             [&](const std::string& l) { return l.find(path) != std::string::npos; });
    };
    EXPECT_GE(mentions(writable() + "Images/none.png"), 2);  // the helper's line and the failure
    EXPECT_GE(mentions(writable() + "Images/none2.png"), 2);
    engine::Director::instance().stepFrame();
}

TEST_F(ResourceHelpersTest, EffectsArePreloadedAndPlayedOnceFromTheInstalledPackage) {
    const std::string audioLog = (root / "audio.log").string();
    // The audio engine writes each request to this file in order. Comparing the whole text shows
    // the full writable path in both lines and also rules out a second play.
    engine::AudioEngine::instance().setAudioLog(audioLog);
    PRELOAD_EFFECT("Sound/button.mp3");
    PLAY_EFFECT("Sound/button.mp3");
    engine::AudioEngine::instance().setAudioLog("");
    std::ifstream in(audioLog);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "effect-preload " + writable() + "Sound/button.mp3\neffect-play " + writable() +
                              "Sound/button.mp3\n");
}

TEST_F(ResourceHelpersTest, PlacementAndTheTopDownY) {
    auto* node = engine::Node::create();
    setPosAndAnchorPointAndTag(node, engine::Vec2(10, 20), engine::Vec2(0.5f, 1), 77);
    EXPECT_EQ(node->getPosition().x, 10);
    EXPECT_EQ(node->getPosition().y, 20);
    EXPECT_EQ(node->getAnchorPoint().y, 1);
    EXPECT_EQ(node->getTag(), 77);
    // The result is the design height minus the value, so the top edge 0 becomes 768 and 100
    // becomes 668.
    EXPECT_EQ(convertUIToOpenGLWithYValue(0), 768);
    EXPECT_EQ(convertUIToOpenGLWithYValue(768), 0);
    EXPECT_EQ(convertUIToOpenGLWithYValue(100), 668);
    engine::Director::instance().stepFrame();
}

TEST_F(ResourceHelpersTest, GotoSceneReplacesWithoutTransition) {
    auto& director = engine::Director::instance();
    director.runWithScene(engine::Scene::create());
    auto* next = engine::Scene::create();
    GOTO_SCENE(next);
    // The replacement takes effect in a frame. After just one step the new scene itself is
    // running, whereas a transition would stand in its place until it had finished.
    director.stepFrame();
    EXPECT_EQ(director.getRunningScene(), next);
}

TEST_F(ResourceHelpersTest, AddressesComeFromTheirFileAndKeepWhatItLeavesOut) {
    AddressSettings addresses;
    // The default is remembered before parsing because the text below does not mention the contact
    // address.
    const std::string defaultMail = addresses.contactMail;
    // A "#" starts a comment even after a value, and the spaces around "=" are optional. The
    // unknown key and the line without an equals sign are skipped with one log line each, which
    // makes the two counted at the end.
    addresses.parse(
        "# comment\npackage_url = http://127.0.0.1:9/p.zip  # trailing\n\nsocial_url=https://s/\n"
        "bogus = 1\nno equals sign\n");
    EXPECT_EQ(addresses.packageUrl, "http://127.0.0.1:9/p.zip");
    EXPECT_EQ(addresses.socialUrl, "https://s/");
    EXPECT_EQ(addresses.contactMail, defaultMail);
    EXPECT_EQ(std::count_if(loggedLines().begin(), loggedLines().end(),
                            [](const std::string& l) { return l.find("addresses.conf:") == 0; }),
              2);
}

TEST_F(ResourceHelpersTest, MirrorsFollowThePackageAddressInOrderAndAnOverrideStandsAlone) {
    AddressSettings addresses;
    // A mirror comes first in the text on purpose: packageUrls still puts the package address in
    // front. A repeated mirror key adds an entry instead of replacing the earlier one, and the
    // mirrors keep their order.
    addresses.parse(
        "package_mirror_url = http://b/p.zip\npackage_url = http://a/p.zip\n"
        "package_mirror_url = /media/card/p.zip\n");
    EXPECT_EQ(addresses.packageUrls(),
              (std::vector<std::string>{"http://a/p.zip", "http://b/p.zip", "/media/card/p.zip"}));
    // The override drops the mirrors as well as the old address, so no other source remains to be
    // tried.
    addresses.setOnlyPackageUrl("/tmp/p.zip");
    EXPECT_EQ(addresses.packageUrls(), (std::vector<std::string>{"/tmp/p.zip"}));
    EXPECT_TRUE(loggedLines().empty());
}

TEST_F(ResourceHelpersTest, ARelativePackagePathInTheAddressFileNamesAFileBesideIt) {
    const std::filesystem::path assets = root / "share" / "astrelle";
    std::filesystem::create_directories(assets);
    // load() finds the address file through the search paths, and the directory it is found in
    // becomes the base for relative package paths.
    engine::FileUtils::instance().setSearchPaths({assets.string()});
    struct Case {
        const char* written;
        std::string loaded;
    };
    // Only the first two rows are relative and get the directory put in front. An absolute path, a
    // file URL and a web address stay exactly as written.
    const Case cases[] = {
        {"package/astrelle.zip", (assets / "package/astrelle.zip").string()},
        {"astrelle.zip", (assets / "astrelle.zip").string()},
        {"/srv/astrelle.zip", "/srv/astrelle.zip"},
        {"file:///srv/astrelle.zip", "file:///srv/astrelle.zip"},
        {"https://example.org/astrelle.zip", "https://example.org/astrelle.zip"},
    };
    for (const Case& c : cases) {
        std::ofstream(assets / AddressSettings::kFileName)
            << "package_url = " << c.written << "\npackage_mirror_url = " << c.written << "\n";
        // Mirrors add up within one object, so each row needs a fresh one to end with exactly one
        // mirror. The file itself is overwritten by each row.
        AddressSettings addresses;
        ASSERT_TRUE(addresses.load());
        EXPECT_EQ(addresses.packageUrl, c.loaded) << c.written;
        EXPECT_EQ(addresses.packageMirrorUrls, std::vector<std::string>{c.loaded}) << c.written;
    }
}

TEST_F(ResourceHelpersTest, TheShippedAddressFileParsesWithoutComplaint) {
    std::ifstream in(ASTRELLE_SHIPPED_ADDRESSES);
    std::stringstream text;
    text << in.rdbuf();
    AddressSettings addresses;
    addresses.parse(text.str());
    EXPECT_TRUE(loggedLines().empty());
    // rfind with position 0 can match only at the very start, so this checks the beginning of the
    // address and leaves the port open.
    EXPECT_EQ(addresses.packageUrl.rfind("http://127.0.0.1:", 0), 0u);
    // One address means that the shipped file names no mirrors.
    EXPECT_EQ(addresses.packageUrls().size(), 1u);
}

// The application makes its scene itself through makeScene. This pointer remembers which one it
// was, so that the tests can check for that exact object.
engine::Scene* madeScene = nullptr;
engine::Scene* makeScene() {
    return madeScene = engine::Scene::create();
}

TEST_F(ResourceHelpersTest, LaunchingSetsTheDisplayAndFadesInTheFirstScene) {
    auto& director = engine::Director::instance();
    // The size and the interval are first set to other values, so the checks below prove that
    // launching changes them.
    director.setDesignResolution(engine::Size(320, 200));
    director.setAnimationInterval(1.0 / 30);
    std::string viewName;
    BookApplication application(makeScene, [&](const std::string& name) { viewName = name; });
    EXPECT_TRUE(application.applicationDidFinishLaunching());
    EXPECT_EQ(viewName, "My Game");
    EXPECT_EQ(director.getDesignResolution().width, 1024);
    EXPECT_EQ(director.getDesignResolution().height, 768);
    EXPECT_DOUBLE_EQ(director.getAnimationInterval(), 1.0 / 60);
    // While the fade runs, the running scene is the transition itself, and the first scene is only
    // its incoming part.
    auto* fade = dynamic_cast<engine::TransitionFade*>(director.getRunningScene());
    ASSERT_NE(fade, nullptr);
    EXPECT_DOUBLE_EQ(fade->getDuration(), 0.3);
    EXPECT_EQ(fade->getInScene(), madeScene);
    // At 1/60 s a frame, 0.3 s takes 18 frames. The 19 steps go one frame past that, after which
    // the transition has handed over to the first scene.
    for (int i = 0; i < 19; ++i) director.stepFrame();
    EXPECT_EQ(director.getRunningScene(), madeScene);

    // Going to the background stops the animation but keeps the scene, so coming back resumes the
    // same one.
    application.applicationDidEnterBackground();
    EXPECT_FALSE(director.isAnimating());
    EXPECT_EQ(director.getRunningScene(), madeScene);
    application.applicationWillEnterForeground();
    EXPECT_TRUE(director.isAnimating());
}

TEST_F(ResourceHelpersTest, AChosenFirstSceneRunsAtOnceWithoutTheFade) {
    BookApplication application(makeScene);
    // This has to be set before launching, because launching is what starts the first scene.
    application.setFirstSceneFades(false);
    EXPECT_TRUE(application.applicationDidFinishLaunching());
    EXPECT_FALSE(engine::Director::instance().isInTransition());
    // No frame has been stepped yet, so the scene is already running when the launch call returns.
    EXPECT_EQ(engine::Director::instance().getRunningScene(), madeScene);
}

}  // namespace
