/*
 * Runs the launch sequence: init settles whether the installed package can be used, and the logo's
 * action then leads to the broken-package box, to the next scene or to an installation. An
 * installation runs in a child DownloadLayer, which update polls until unpacking ends; saveUD then
 * stores the installed flag and sceneChange follows. That flag carries the state from one launch
 * to the next, so it is flushed before the scene moves on and taken back when a staged update
 * fails. The next scene comes from a creator that has to be registered beforehand.
 */
#include "install/LoadScene.h"

#include "app/AddressSettings.h"
#include "app/AppConfig.h"
#include "app/ResourceHelpers.h"
#include "app/VeskJNICalls.h"
#include "engine/actions/ColorActions.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transition.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/SettingsStore.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "install/InstallTexts.h"
#include "install/PackageRecord.h"
#include "install/PackageUnpacker.h"
#include "install/PackageUpdate.h"
#include "install/ShippedPackageManifest.h"
#include "install/StagedUpdate.h"
#include "install/VeskMessageBox.h"

namespace {
LoadScene::NextSceneCreator nextSceneCreator = nullptr;
constexpr int kPackageTag = 1;
constexpr int kPackageNeedMB = 100;
constexpr const char* kJapaneseAcknowledgement = "日本語版の制作にご協力いただいた皆様に感謝いたします";
}  // namespace

void LoadScene::setNextSceneCreator(NextSceneCreator creator) {
    nextSceneCreator = creator;
}

engine::Scene* LoadScene::createScene() {
    return engine::createSceneWith<LoadScene>();
}

LoadScene* LoadScene::create() {
    return engine::createAutoreleased<LoadScene>();
}

bool LoadScene::init() {
    if (!Layer::init()) return false;
    AppConfig* config = AppConfig::getInstance();
    config->initUserDefault();
    visibleSize = config->getVisiableSize();
    lngSuffix = config->getLanguageStringValue();

    // Without its picture the logo is an empty sprite, so the sequence still moves on.
    engine::Sprite* logo = engine::Sprite::create(SHIPPED_ASSET_PATH("Images/LoadImage/MorvaneLogo.png"));
    if (!logo) logo = engine::Sprite::create();
    logo->setPosition(visibleSize.width / 2, visibleSize.height / 2);
    logo->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    logo->setOpacity(0);
    addChild(logo);

    if (AppConfig::M_STORE_TYPE == 0) {
        bool installed = config->settings->getBool(AppConfig::KEY_DOWNLOADED_RES, false);
        // Without the flag there is nothing to prepare. Ready then only keeps the callback out of
        // the broken-package branch, and installed, still false, leads to the download.
        const InstalledPackage package = installed ? prepareInstalledPackage() : InstalledPackage::Ready;
        // InstallAgain turns installed off and so leads to download(). Broken turns it off as
        // well, but the callback tests for that first.
        installed = installed && package == InstalledPackage::Ready;
        // The outcome is settled before the logo appears and is captured by value, because init
        // has returned by the time the callback runs, 0.55 s into the sequence.
        logo->runAction(
            engine::Sequence::create({engine::FadeIn::create(0.25), engine::DelayTime::create(0.3),
                                      engine::CallFunc::create([this, installed, package] {
                                          if (package == InstalledPackage::Broken)
                                              showBrokenPackage();
                                          else if (installed)
                                              sceneChange();
                                          else
                                              download();
                                      })}));
    }

    if (lngSuffix == "_jp") {
        auto* acknowledgement = engine::Label::createWithSystemFont(
            kJapaneseAcknowledgement, "Consolas", 13, engine::Size(0, 0), engine::TextHAlignment::Center);
        acknowledgement->setTextColor(engine::Color4B{0, 0, 0, 255});
        acknowledgement->setAnchorPoint(engine::Vec2(0.5f, 0));
        acknowledgement->setPosition(visibleSize.width / 2, 10);
        addChild(acknowledgement, 1);
    }
    return true;
}

LoadScene::InstalledPackage LoadScene::prepareInstalledPackage() {
    const std::optional<PackageManifest> manifest = loadShippedPackageManifest();
    if (!manifest) return InstalledPackage::Ready;  // nothing to compare with: the package stays as it is
    const std::string storage = engine::FileUtils::instance().getWritablePath();
    // Comes before the record is read, so that the edition compared below is that of the package
    // after the switch.
    if (switchInStagedUpdate(storage, *manifest) == StagedUpdateSwitch::Failed) {
        // Not whole any more: recorded as not installed before anything else, so that the
        // installation that follows, or a later launch, puts the whole package in place.
        engine::SettingsStore* settings = AppConfig::getInstance()->settings;
        settings->setBool(AppConfig::KEY_DOWNLOADED_RES, false);
        // The staging folder goes only once the cleared flag has been flushed. Were it removed
        // before a failed flush, the next launch would take the package for installed and have
        // nothing left to switch in.
        if (settings->flush()) {
            PackageUnpacker::removeStaging(storage);
            return InstalledPackage::InstallAgain;
        }
        // Undoes the change that could not be saved, so that the flag still says installed and the
        // next launch comes back to the staged update.
        settings->setBool(AppConfig::KEY_DOWNLOADED_RES, true);
        engine::logWarning(
            "the package could not be recorded as not installed; the staged update stays for the next "
            "launch");
        return InstalledPackage::Broken;
    }
    // Joined without a separator, so the writable path has to end in one.
    const std::optional<PackageRecord> record = readPackageRecord(storage + kPackageRecordFileName);
    // A package without a readable record counts as the first edition. With a recorded edition of
    // 3, a shipped manifest of edition 3 or lower needs no update, and one of edition 4 does.
    const uint64_t installedEdition = record ? record->manifest.editionNumber() : kFirstPackageEdition;
    if (installedEdition >= manifest->editionNumber()) return InstalledPackage::Ready;
    if (!VeskJNICalls::tryIsInternetcConnection()) {
        engine::log("no network: the update of the package to edition %llu waits for a later launch",
                    static_cast<unsigned long long>(manifest->editionNumber()));
        return InstalledPackage::Ready;
    }
    // The update runs in the background and is not waited for: this launch goes on with the
    // installed edition, and a later one switches in what was staged.
    PackageUpdate::start(AddressSettings::instance().packageUrls(), *manifest,
                         record ? record->validator : "");
    return InstalledPackage::Ready;
}

void LoadScene::showBrokenPackage() {
    if (auto* box = VeskMessageBox::create()) {
        box->setMsg(InstallTexts::forSuffix(lngSuffix).downloadFailed);
        addChild(box);
    }
}

void LoadScene::download() {
    // Without a network only the box appears: no download layer is made and no polling starts.
    if (!VeskJNICalls::tryIsInternetcConnection()) {
        if (auto* box = VeskMessageBox::create()) {
            box->setMsg(InstallTexts::forSuffix(lngSuffix).noNetwork);
            addChild(box);
        }
        return;
    }
    downloadLayer = DownloadLayer::create();
    if (!downloadLayer) return;
    downloadLayer->setPosition(0, 0);
    downloadLayer->setAnchorPoint(engine::Vec2(0, 0));
    addChild(downloadLayer);
    downloadLayer->setMirrorUrls(AddressSettings::instance().packageMirrorUrls);
    downloadLayer->downStart(AddressSettings::instance().packageUrl, kPackageFileName, kPackageTag, true,
                             kPackageNeedMB, true);
    // When downStart has already ended in failure, isUnzipDone stays false and update finds
    // nothing to do.
    scheduleUpdate();
}

void LoadScene::update(float) {
    if (!downloadLayer || !downloadLayer->isUnzipDone) return;
    // isUnzipDone stays true from here on, so without this saveUD would be scheduled again on
    // later updates.
    unscheduleUpdate();
    scheduleOnce([this](float dt) { saveUD(dt); }, 0.2f, "saveUD");
}

void LoadScene::saveUD(float) {
    engine::SettingsStore* settings = AppConfig::getInstance()->settings;
    settings->setBool(AppConfig::KEY_DOWNLOADED_RES, true);
    // The flag is set first and flushed second, and the result of the flush alone decides whether
    // the scene may move on.
    const bool recorded = settings->flush();
    // Unrecorded, the installation has failed: the store says so too, and the next launch installs again.
    if (!recorded) settings->setBool(AppConfig::KEY_DOWNLOADED_RES, false);
    engine::log("is_download_res: %d", settings->getBool(AppConfig::KEY_DOWNLOADED_RES, false) ? 1 : 0);
    if (!recorded) {
        engine::logWarning("the installation could not be recorded");
        // The layer discards what is left of the download and shows its final-failure box. The
        // return below keeps the scene from handing over.
        if (downloadLayer) downloadLayer->showFinalFailure();
        return;
    }
    // Together with the 0.2 s that update waits before saveUD, the hand-over begins about half a
    // second after the end of unpacking was noticed.
    runAction(engine::Sequence::create(
        {engine::DelayTime::create(0.3), engine::CallFunc::create([this] { sceneChange(); })}));
}

void LoadScene::sceneChange() {
    engine::Scene* next = nextSceneCreator ? nextSceneCreator() : nullptr;
    // A creator that was never set and one that returns null are treated alike: the loading scene
    // stays in place.
    if (!next) {
        engine::logWarning("the loading scene has no scene to hand over to");
        return;
    }
    engine::log("the loading scene hands over to the next scene");
    engine::Director::instance().replaceScene(engine::TransitionFade::create(0.3, next));
}
