// ParentalGate: the box that stands before every link leaving the book (LinkOut). Over a dimmed
// screen it asks, in the book's language, for three digits written as words, to be tapped in order
// on a keypad of the ten digits in shuffled order (GateQuestion, drawn from GateRandom). The right
// digits run what the gate guards and close it; a wrong digit, the close button or a touch beside
// the box close it, and nothing runs. While it is open it swallows every touch, before any other
// listener of the book. A host shows one gate at a time: a new one replaces the old.
//
// The pictures ship with the app in "Images/GateImage/": the box "gate_box%s.png" (620 x 460, by
// the language suffix) with the words "gate_word_<n>%s.png" centred 200 below its top, the marks of
// the digits entered ("gate_slot.png", "gate_slot_on.png") 270 below, the keys "gate_key_<d>.png"
// in two rows of five in its lower part and "gate_close.png" in its top-right corner. Without the
// box or a key picture the gate cannot be passed, so it does not open, and nothing runs.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/input/ListenerHandle.h"
#include "engine/input/TouchListener.h"
#include "frame/BaseScene.h"
#include "frame/GateQuestion.h"

namespace engine {
class Sprite;
class Touch;
}  // namespace engine

class ParentalGate : public BaseScene {
  public:
    static constexpr const char* kName = "parental gate";
    static constexpr const char* kFolder = "Images/GateImage/";
    static constexpr const char* kKeySound = "Sound/button.mp3";
    /// Asked before every other touch listener of the book (the guide and the message box: -20).
    static constexpr int kTouchPriority = -30;
    static constexpr int kZOrder = 100;
    static constexpr uint8_t kShadeOpacity = 160;

    /// Shows a gate over `host` (replacing one it shows), guarding `onPassed`; null, and a log
    /// line, when the gate cannot be shown: then nothing runs.
    static ParentalGate* open(engine::Node* host, std::function<void()> onPassed);
    static ParentalGate* create();

    bool init() override;
    const char* className() const override { return "ParentalGate"; }
    /// The shade, the box and everything on it, for a question drawn from GateRandom::shared().
    void loadRes() override;

    const GateQuestion& getQuestion() const { return question_; }
    /// How many digits of the question have been tapped so far.
    int getEnteredCount() const { return entered_; }
    /// Where the key of `digit` and the close button lie on the screen (their middles).
    engine::Vec2 keyPosition(int digit) const;
    engine::Vec2 closePosition() const;

    /// Claims every touch; the key or button under the finger shows pressed.
    bool onTouchBegan(engine::Touch* touch);
    /// A touch that ends where it began acts: a key, the close button, or beside the box.
    void onTouchEnded(engine::Touch* touch);
    void onTouchCancelled(engine::Touch* touch);

  private:
    /// What lies under a screen point: a digit 0 to 9, kOnClose, kOnBox or kBesideBox.
    int targetAt(const engine::Vec2& point) const;
    void showPressed(int target, bool pressed);
    void press(int digit);
    /// Takes the gate away; `passed` runs what it guards.
    void finish(bool passed, const char* line);

    static constexpr int kOnClose = 10, kOnBox = 11, kBesideBox = 12;

    GateQuestion question_;
    int entered_ = 0;
    int touchTarget_ = kOnBox;  // where the touch under way began
    bool finished_ = false;
    std::function<void()> onPassed_;
    engine::Sprite* box_ = nullptr;  // children of the gate
    engine::Sprite* close_ = nullptr;
    std::vector<engine::Sprite*> keys_;   // in keypad order
    std::vector<engine::Sprite*> marks_;  // one a digit of the question
    engine::ListenerHandle<engine::TouchListener> listener_;
};
