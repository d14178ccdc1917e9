/*
 * Copies settings into members during init, so a screen already built keeps its old language and
 * sound choices when they change.
 */
#include "frame/BaseScene.h"

#include "app/AppConfig.h"
#include "engine/platform/SettingsStore.h"
#include "frame/PicturePrefetch.h"

int BaseScene::_mBGMType = 2;

bool BaseScene::init() {
    if (!engine::Layer::init()) return false;
    AppConfig* config = AppConfig::getInstance();
    langSuffix = config->getLanguageStringValue();
    isBGM = config->getUserDefaultIsBGM();
    isEffect = config->getUserDefaultIsEFFECT();
    return true;
}

void BaseScene::onEnterTransitionDidFinish() {
    engine::Layer::onEnterTransitionDidFinish();
    // Uses pageIndex as it stands now, so setPageIndex has to be called before the transition
    // ends.
    prefetchPicturesAround(pageIndex, langSuffix);
}

void BaseScene::setPageIndex(SceneIndex index) {
    pageIndex = index;
    auto& settings = *AppConfig::getInstance()->settings;
    settings.setInt("isPageIndex", index);
    settings.flush();
}
