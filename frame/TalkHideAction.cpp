/*
 * Builds the paired closing and opening actions of a bubble, each running scale and fade side by
 * side for the same time.
 */
#include "frame/TalkHideAction.h"

#include "engine/actions/ColorActions.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/EaseActions.h"
#include "engine/actions/TransformActions.h"

engine::FiniteTimeAction* callTalkHideAction() {
    return engine::Spawn::create(
        {engine::EaseBackIn::create(engine::ScaleTo::create(kTalkBubbleSeconds, kTalkBubbleClosedScale)),
         engine::FadeTo::create(kTalkBubbleSeconds, 0)});
}

engine::FiniteTimeAction* callTalkShowAction() {
    // The scale target is absolute, so a bubble left at 0.1 returns to 1.0, briefly overshooting
    // it.
    return engine::Spawn::create(
        {engine::EaseBackOut::create(engine::ScaleTo::create(kTalkBubbleSeconds, 1.0f)),
         engine::FadeTo::create(kTalkBubbleSeconds, 255)});
}
