// The book between tests: its singletons, class-wide values and installed hooks as a new process
// finds them, and the engine under it likewise.
#pragma once

#include "app/AddressSettings.h"
#include "app/AppConfig.h"
#include "app/VeskJNICalls.h"
#include "frame/BaseScene.h"
#include "frame/CoverScene.h"
#include "frame/SceneRegistry.h"
#include "install/DownloadLayer.h"
#include "install/LoadScene.h"
#include "install/PackageUpdate.h"
#include "install/QuibDownProcessManager.h"
#include "tests/support/EngineReset.h"

namespace support {

/// The book's pieces first (the configuration refers to the engine's settings store), then the
/// engine.
inline void resetBook() {
    QuibDownProcessManager::stopRuns();  // no download worker reports into the next test
    PackageUpdate::end();
    engine::Director::instance().reset();  // the scenes go before the hooks they may call
    DownloadLayer::setManagerFactory(nullptr);
    LoadScene::setNextSceneCreator(nullptr);
    VeskJNICalls::setBridge(nullptr);
    SceneRegistry::resetInstance();
    AddressSettings::resetInstance();
    AppConfig::resetInstance();
    BaseScene::_mBGMType = 2;
    CoverScene::_isGoInP1 = false;
    resetEngine();
}

}  // namespace support
