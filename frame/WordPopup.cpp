/*
 * Runs the life of one explanation picture: load() adds it hidden, popupShowAction() animates it,
 * popupShowActionDone() locks the page's controls, and popupShutdown() undoes both at any stage.
 */
#include "frame/WordPopup.h"

#include "app/ResourceHelpers.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/TransformActions.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/Slider.h"
#include "frame/ContentPage.h"

namespace {

// The slider, the bar and its menu may each be absent and are checked separately.
void setPageControlsEnabled(ContentPage* page, bool enabled) {
    if (!page) return;
    if (page->controlSlider) page->controlSlider->setEnabled(enabled);
    if (page->sceneGUI && page->sceneGUI->getMenu()) page->sceneGUI->getMenu()->setEnabled(enabled);
}

}  // namespace

void WordPopup::load(ContentPage* owner, const engine::Rect& rect, const std::string& sound) {
    page = owner;
    wordPopRect = rect;
    explainSound = sound;
    isWordPopShown = false;
    wordPop = CREATE_SPRITE(TextObject::create(owner->localized(kPicture, ContentPage::kContentImages)));
    if (!wordPop) return;
    wordPop->setVisible(false);
    owner->addChild(wordPop, kZOrder);
}

void WordPopup::popupShowAction() {
    if (!wordPop) return;
    wordPop->setVisible(true);
    // Resets the start point each time, since MoveBy is relative: the picture ends at y = 680, and
    // without this each showing would begin 40 higher.
    wordPop->setPosition(kX, kY);
    wordPop->setAnchorPoint({0.5f, 0.5f});
    wordPop->setScale(kStartScale);
    wordPop->stopAllActions();
    wordPop->runAction(
        engine::Sequence::create({engine::Spawn::create({engine::MoveBy::create(kRiseSeconds, {0, kRise}),
                                                         engine::ScaleTo::create(kRiseSeconds, kMidScale)}),
                                  engine::ScaleTo::create(kGrowSeconds, 1.0f),
                                  engine::CallFunc::create([this] { popupShowActionDone(); })}));
    if (page && page->isEffect) PLAY_EFFECT(explainSound);
    if (page) page->readAloud(kPicture);
}

void WordPopup::popupShowActionDone() {
    // Set only when the sequence ends, so the popup does not count as shown during its 0.35
    // seconds of growth.
    isWordPopShown = true;
    setPageControlsEnabled(page, false);
}

void WordPopup::popupShutdown() {
    isWordPopShown = false;
    if (page) page->stopReadingAloud(kPicture);
    if (wordPop) {
        // Also cancels a pending popupShowActionDone(), which would otherwise disable the controls
        // after the picture is gone.
        wordPop->stopAllActions();
        wordPop->setVisible(false);
    }
    setPageControlsEnabled(page, true);
}
