/*
 * Connects page numbers to guide pictures through one table. The two entry points check different
 * things: runGuideHook looks at the tutorial setting and not at the table, showGuideLayer at the
 * table and not at the setting.
 */
#include "frame/GuideHook.h"

#include "app/AppConfig.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "frame/AssetName.h"
#include "frame/GuideLayer.h"

namespace {

struct GuidedPage {
    int number;
    const char* picture;
};

constexpr GuidedPage kGuidedPages[] = {
    {2, "guideImage_2%s.png"},   {4, "guideImage_4%s.png"},   {5, "guideImage_5%s.png"},
    {7, "guideImage_7%s.png"},   {20, "guideImage_20%s.png"}, {21, "guideImage_21%s.png"},
    {22, "guideImage_22%s.png"}, {23, "guideImage_23%s.png"},
};

}  // namespace

const char* guidePictureFormat(int pageNumber) {
    for (const GuidedPage& page : kGuidedPages)
        if (page.number == pageNumber) return page.picture;
    return nullptr;
}

void runGuideHook(engine::Node* page, std::function<void()> guideMethod) {
    // The setting is read once, at the call; switching it off during the pause does not cancel the
    // guide.
    if (!page || !guideMethod || !AppConfig::getInstance()->getUserDefaultIsTutorial()) return;
    page->runAction(engine::Sequence::create(
        {engine::DelayTime::create(kGuideDelaySeconds), engine::CallFunc::create(std::move(guideMethod))}));
}

GuideLayer* showGuideLayer(engine::Node* page, int pageNumber, const std::string& langSuffix) {
    const char* picture = guidePictureFormat(pageNumber);
    if (!page || !picture) return nullptr;
    GuideLayer* layer = GuideLayer::create();
    if (!layer) return nullptr;
    // The picture must be set before runInScene, which slides only what exists by then. The layer
    // itself stays one visible height up; its children move down inside it.
    layer->setBg(formatAssetName(picture, {langSuffix}));
    layer->setPosition(0, AppConfig::getInstance()->getVisiableSize().height);
    page->addChild(layer, kGuideZOrder);
    layer->runInScene();
    return layer;
}
