// astrelle: the book on the desktop. The host (window or headless, scripted runs) drives the
// frames; this file wires the book into it: the addresses, the desktop's host bridge, the cover
// after the loading scene, the application object with its launch and background hooks, and the
// stop of a running download before the engine goes at the end.
#include <cstdio>
#include <memory>
#include <string>
#if defined(__GLIBC__)  // defined by the C library's headers
#include <malloc.h>
#endif

#include "app/AddressSettings.h"
#include "app/AppConfig.h"
#include "app/BookApplication.h"
#include "app/BookVersion.h"
#include "app/VeskJNICalls.h"
#include "app/host/desktop/DesktopHostBridge.h"
#include "desktop/Host.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/FileUtils.h"
#include "frame/CoverScene.h"
#include "frame/FrameScenes.h"
#include "frame/SceneRegistry.h"
#include "install/InstalledFiles.h"
#include "install/LoadScene.h"
#include "install/PackageUpdate.h"
#include "install/QuibDownProcessManager.h"
#include "pages/BookPages.h"

namespace {
std::unique_ptr<BookApplication> application;
std::string startScene;

// What --help adds about the book itself.
constexpr const char* kHelpNotes =
    "\n"
    "language: the book takes its language from the device language (--lang, else the locale:\n"
    "LC_ALL, LC_MESSAGES or LANG; C and POSIX count as English) at its first run only, and keeps\n"
    "it in its settings; later it changes in the settings box of the cover, or afresh after\n"
    "--reset.\n"
    "\n"
    "files: the data directory holds the settings (settings.xml) and the installed package;\n"
    "--log FILE keeps the whole debug log.\n";

// The window's icon, beside the app's assets in the icon theme's folders (installed, and in the
// build tree alike); none for assets elsewhere (--assets).
std::string iconBeside(const std::string& assetDir) {
    std::string icon = assetDir + "../icons/hicolor/128x128/apps/astrelle.png";
    return engine::FileUtils::instance().isFileExist(icon) ? icon : "";
}

/// The page number that `name` spells, or -1.
int pageNumber(const std::string& name) {
    char* end = nullptr;
    long number = std::strtol(name.c_str(), &end, 10);
    return !name.empty() && end && *end == '\0' && SceneRegistry::instance().has(static_cast<int>(number))
               ? static_cast<int>(number)
               : -1;
}

bool isKnownStartScene(const std::string& name) {
    return name.empty() || SceneRegistry::instance().hasNamed(name) || pageNumber(name) >= 0;
}

/// The first scene: the loading scene, or the one --start-scene names (a registered name or a page
/// number), with the first-run settings written as the loading scene would.
engine::Scene* firstScene() {
    if (startScene.empty() || startScene == "load") return LoadScene::createScene();
    AppConfig::getInstance()->initUserDefault();
    SceneRegistry& registry = SceneRegistry::instance();
    if (registry.hasNamed(startScene)) return registry.createNamed(startScene);
    return registry.create(pageNumber(startScene));
}

bool launch(const desktop::HostOptions& options) {
    AddressSettings& addresses = AddressSettings::instance();
    addresses.load();
    if (!options.packageUrl.empty()) addresses.setOnlyPackageUrl(options.packageUrl);

    DesktopHostBridge::Options bridge;
    bridge.language = options.lang;
    bridge.offline = options.offline;
    if (options.freeMb) bridge.freeMB = static_cast<int64_t>(*options.freeMb);
    bridge.packageUrl = addresses.packageUrl;
    bridge.writablePath = engine::FileUtils::instance().getWritablePath();
    VeskJNICalls::setBridge(std::make_unique<DesktopHostBridge>(bridge));

    registerFrameScenes();
    registerBookPages();
    SceneRegistry::instance().addNamed("load", LoadScene::createScene);
    LoadScene::setNextSceneCreator(&CoverScene::createScene);

    startScene = options.startScene;
    application = std::make_unique<BookApplication>(firstScene);
    application->setFirstSceneFades(startScene.empty() || startScene == "load");
    if (!isKnownStartScene(startScene)) {
        std::fprintf(stderr, "astrelle: --start-scene %s: no such scene\n", startScene.c_str());
        return false;
    }
    return application->applicationDidFinishLaunching();
}
}  // namespace

int main(int argc, char** argv) {
#if defined(__GLIBC__)
    // Pictures are decoded into buffers of megabytes that come and go with the pages. At a fixed
    // threshold each is mapped on its own and goes back to the system when freed; glibc would
    // otherwise raise the threshold at the first such free and keep later pictures in a heap that
    // a long read only grows.
    mallopt(M_MMAP_THRESHOLD, 512 * 1024);
#endif
    desktop::HostApp app;
    app.name = "astrelle";
    app.title = "Astrelle";
    app.version = bookVersion();
    app.helpNotes = kHelpNotes;
    app.languages = {"ko", "en", "ja"};
    app.keptFiles = [](const std::string& dataDir) { return installedFilesIn(dataDir); };
    app.iconFile = iconBeside;
    app.launch = launch;
    app.didEnterBackground = [] {
        if (application) application->applicationDidEnterBackground();
    };
    app.willEnterForeground = [] {
        if (application) application->applicationWillEnterForeground();
    };
    // A download still running must not report into an engine that is going away.
    app.willTerminate = [] {
        QuibDownProcessManager::stopRuns();
        PackageUpdate::end();
    };
    int status = desktop::runHost(argc, argv, app);
    application.reset();
    VeskJNICalls::setBridge(nullptr);
    return status;
}
