/*
 * Builds a modal question box, follows one touch target at a time and runs the guarded action only
 * after the full answer. open() creates the gate, init() builds its pictures and then registers
 * the listener, and the touch handlers feed digits to press(). Each way out goes through finish(),
 * which acts once. The question's keypad order and keys_ run in parallel, so one index serves
 * both.
 */
#include "frame/ParentalGate.h"

#include <string>

#include "app/AppConfig.h"
#include "app/ResourceHelpers.h"
#include "engine/core/Director.h"
#include "engine/core/Log.h"
#include "engine/core/RefPtr.h"
#include "engine/input/Touch.h"
#include "engine/render/Sprite.h"
#include "frame/AssetName.h"
#include "frame/GateRandom.h"
#include "frame/ShippedPicture.h"

namespace {

// The box's own coordinates (origin at its bottom-left corner, y up).
constexpr float kBoxW = 620, kBoxH = 460;
// Subtracted from the height because the layout is measured down from the top edge while y runs
// up.
constexpr float kWordsY = kBoxH - 200, kWordGap = 18;
constexpr float kMarksY = kBoxH - 270, kMarkGap = 44;
constexpr float kKeyRowY[] = {120, 48};
// Five keys 84 apart run from 142 to 478, centring a row on 310, half the box width.
constexpr float kFirstKeyX = 142, kKeyStep = 84;
constexpr int kKeysPerRow = 5;
const engine::Vec2 kCloseAt(kBoxW - 44, kBoxH - 44);
const engine::Color3B kPressedTint{150, 150, 150}, kReleasedTint{255, 255, 255};

// The folder fills the leading %s; pictures shared by all languages pass an empty suffix.
std::string gatePicture(const std::string& pattern, const std::string& suffix) {
    return formatAssetName("%s" + pattern, {ParentalGate::kFolder, suffix});
}

}  // namespace

ParentalGate* ParentalGate::create() {
    return engine::createAutoreleased<ParentalGate>();
}

ParentalGate* ParentalGate::open(engine::Node* host, std::function<void()> onPassed) {
    if (!host) return nullptr;
    // The old gate goes before the new one is created, and its action is dropped without running.
    // If creation then fails, the host is left with no gate.
    if (auto* shown = dynamic_cast<ParentalGate*>(host->getChildByName(kName)))
        shown->finish(false, "parental gate: closed for another");
    ParentalGate* gate = create();
    if (!gate) {
        engine::log("parental gate: cannot be shown; the link stays closed");
        return nullptr;
    }
    gate->onPassed_ = std::move(onPassed);
    host->addChild(gate, kZOrder);
    engine::log("parental gate: open");
    return gate;
}

bool ParentalGate::init() {
    if (!BaseScene::init()) return false;
    setName(kName);
    loadRes();
    // loadRes() returns nothing, so its failures are read from what it left behind: no box, or
    // fewer keys than the keypad has.
    if (!box_ || static_cast<int>(keys_.size()) != GateQuestion::kKeys) return false;

    auto* listener = engine::TouchListener::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](engine::Touch* touch) { return onTouchBegan(touch); };
    // Moves need no work, since the release point alone decides whether the touch still counts.
    listener->onTouchMoved = [](engine::Touch*) {};
    listener->onTouchEnded = [this](engine::Touch* touch) { onTouchEnded(touch); };
    listener->onTouchCancelled = [this](engine::Touch* touch) { onTouchCancelled(touch); };
    listener_ =
        engine::Director::instance().getEventDispatcher().listenWithFixedPriority(listener, kTouchPriority);
    return static_cast<bool>(listener_);
}

void ParentalGate::loadRes() {
    // Drawn first, because the digits and the keypad order choose the pictures below.
    question_ = GateQuestion::draw(GateRandom::shared());
    engine::Size visible = AppConfig::getInstance()->getVisiableSize();
    addChild(engine::ColorLayer::create({0, 0, 0, kShadeOpacity}, visible.width, visible.height));

    box_ = createShippedSprite(gatePicture("gate_box%s.png", langSuffix));
    if (!box_) return;
    box_->setPosition(visible.width / 2, visible.height / 2);
    addChild(box_);

    // The words in a row, centred.
    std::vector<engine::Sprite*> words;
    float rowWidth = 0;
    for (int digit : question_.digits) {
        engine::Sprite* word =
            createShippedSprite(gatePicture("gate_word_" + std::to_string(digit) + "%s.png", langSuffix));
        // Returning here leaves keys_ empty, which makes init() fail.
        if (!word) return;  // an unreadable question: the gate does not open
        rowWidth += word->getContentSize().width;
        words.push_back(word);
    }
    // Gaps lie only between words: widths of 100, 120 and 80 with two gaps of 18 make 336, so the
    // row starts at x = 142.
    rowWidth += kWordGap * static_cast<float>(words.size() - 1);
    float x = (kBoxW - rowWidth) / 2;
    for (engine::Sprite* word : words) {
        // Anchored at the left edge, so x can advance by each word's own width.
        word->setAnchorPoint({0, 0.5f});
        word->setPosition(x, kWordsY);
        box_->addChild(word);
        x += word->getContentSize().width + kWordGap;
    }

    for (int i = 0; i < GateQuestion::kLength; ++i) {
        engine::Sprite* mark = createShippedSprite(gatePicture("gate_slot.png", ""));
        if (!mark) break;  // the marks only show progress
        // The i - 1 puts the second of three marks on the centre line: x is 266, 310 and 354.
        mark->setPosition(kBoxW / 2 + kMarkGap * static_cast<float>(i - 1), kMarksY);
        box_->addChild(mark);
        marks_.push_back(mark);
    }

    for (int k = 0; k < GateQuestion::kKeys; ++k) {
        engine::Sprite* key = createShippedSprite(
            gatePicture("gate_key_" + std::to_string(question_.keypad[static_cast<size_t>(k)]) + ".png", ""));
        if (!key) {
            // A partial keypad could make the question unanswerable, so the keys already made are
            // forgotten and init() fails.
            keys_.clear();
            return;
        }
        // Key 7 falls in column 2 of the second row, at (310, 48).
        key->setPosition(kFirstKeyX + kKeyStep * static_cast<float>(k % kKeysPerRow),
                         kKeyRowY[k / kKeysPerRow]);
        box_->addChild(key);
        keys_.push_back(key);
    }

    close_ = createShippedSprite(gatePicture("gate_close.png", ""));
    // The gate works without this picture, as a tap beside the box closes it too.
    if (close_) {
        close_->setPosition(kCloseAt);
        box_->addChild(close_);
    }
}

engine::Vec2 ParentalGate::keyPosition(int digit) const {
    for (size_t k = 0; k < keys_.size(); ++k)
        if (question_.keypad[k] == digit) return box_->convertToWorldSpace(keys_[k]->getPosition());
    // Returned when no key carries the digit.
    return {-1, -1};
}

engine::Vec2 ParentalGate::closePosition() const {
    return close_ ? box_->convertToWorldSpace(close_->getPosition()) : engine::Vec2(-1, -1);
}

int ParentalGate::targetAt(const engine::Vec2& point) const {
    // Keys and the close button lie on the box, so they are tested before it; otherwise kOnBox
    // would hide them.
    for (size_t k = 0; k < keys_.size(); ++k)
        if (engine::boxContainsWorldPoint(keys_[k], point)) return question_.keypad[k];
    if (engine::boxContainsWorldPoint(close_, point)) return kOnClose;
    return engine::boxContainsWorldPoint(box_, point) ? kOnBox : kBesideBox;
}

void ParentalGate::showPressed(int target, bool pressed) {
    engine::Sprite* sprite = nullptr;
    if (target == kOnClose) sprite = close_;
    // Digits stay below 10, where the other target codes start, so the two cannot be confused.
    // kOnBox and kBesideBox match no sprite and change nothing.
    for (size_t k = 0; k < keys_.size(); ++k)
        if (question_.keypad[k] == target) sprite = keys_[k];
    if (sprite) sprite->setColor(pressed ? kPressedTint : kReleasedTint);
}

bool ParentalGate::onTouchBegan(engine::Touch* touch) {
    if (finished_) return false;
    // Another touch may begin before the last one ends; its key is released first, since
    // touchTarget_ is about to be overwritten.
    showPressed(touchTarget_, false);
    touchTarget_ = targetAt(touch->getLocation());
    showPressed(touchTarget_, true);
    return true;
}

void ParentalGate::onTouchEnded(engine::Touch* touch) {
    if (finished_) return;
    int began = touchTarget_;
    // Reset before acting, so no stale target is left for the next touch.
    touchTarget_ = kOnBox;
    showPressed(began, false);
    if (targetAt(touch->getLocation()) != began) return;  // slid off what it began on
    if (began == kOnClose || began == kBesideBox) {
        finish(false, "parental gate: closed");
    } else if (began != kOnBox) {
        press(began);
    }
}

void ParentalGate::onTouchCancelled(engine::Touch*) {
    showPressed(touchTarget_, false);
    touchTarget_ = kOnBox;
}

void ParentalGate::press(int digit) {
    if (isEffect) PLAY_EFFECT(kKeySound);
    // entered_ stays below kLength here: the last right digit finishes the gate, and onTouchEnded
    // then ignores further touches.
    if (digit != question_.digits[static_cast<size_t>(entered_)]) {
        finish(false, "parental gate: wrong answer");
        return;
    }
    // There may be fewer marks than digits when a mark's picture failed to load; the answer is
    // still counted.
    if (static_cast<size_t>(entered_) < marks_.size())
        swapShippedPicture(marks_[static_cast<size_t>(entered_)], gatePicture("gate_slot_on.png", ""));
    if (++entered_ == GateQuestion::kLength) finish(true, "parental gate: passed");
}

void ParentalGate::finish(bool passed, const char* line) {
    if (finished_) return;
    // Set before anything else, so a repeated call returns early and the action cannot run twice.
    finished_ = true;
    engine::log("%s", line);
    engine::RefPtr<ParentalGate> keep(this);  // the host lets go of it here
    // Moved to a local so that it can run last, once the listener is released and the gate is off
    // its host. On a failed answer it is simply discarded.
    std::function<void()> guarded = std::move(onPassed_);
    listener_.reset();
    removeFromParentAndCleanup(true);
    if (passed && guarded) guarded();
}
