/*
 * Fills the question and the keypad by two shuffles fed from one generator, digits first, so the
 * same seed gives the same result only while the order of draws is kept.
 */
#include "frame/GateQuestion.h"

#include <numeric>
#include <utility>

#include "frame/GateRandom.h"

GateQuestion GateQuestion::draw(GateRandom& random) {
    GateQuestion question;
    // The first digits of a shuffled 1..9 (Fisher-Yates, as far as it needs to go).
    std::array<int, 9> candidates{};
    std::iota(candidates.begin(), candidates.end(), 1);
    for (int i = 0; i < kLength; ++i) {
        // Picks among the places not yet fixed: at i = 1 the pick is 1 to 8, so the digit at place
        // 0 cannot come again.
        int pick = i + static_cast<int>(random.below(static_cast<uint32_t>(candidates.size() - i)));
        std::swap(candidates[i], candidates[pick]);
        question.digits[i] = candidates[i];
    }
    std::iota(question.keypad.begin(), question.keypad.end(), 0);
    for (int i = kKeys - 1; i > 0; --i)
        std::swap(question.keypad[i], question.keypad[random.below(static_cast<uint32_t>(i + 1))]);
    return question;
}
