// The action that closes a speech bubble: together, an ease-back-in scale to 0.1 and a fade to
// transparent, both over 0.5 s. Pages with a talking robot run it on their bubbles.
#pragma once

namespace engine {
class FiniteTimeAction;
}

constexpr double kTalkBubbleSeconds = 0.5;
constexpr float kTalkBubbleClosedScale = 0.1f;

/// A new (autoreleased) closing action.
engine::FiniteTimeAction* callTalkHideAction();
/// A new (autoreleased) opening action: an ease-back-out scale to 1.0 and a fade to 255, 0.5 s.
engine::FiniteTimeAction* callTalkShowAction();
