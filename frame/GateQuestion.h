// GateQuestion: what the parental gate asks. Three different digits from 1 to 9, shown as their
// words ("seven, two, five"), to be tapped in order on a keypad of the ten digits in shuffled
// order: a reader too young to read the words finds them by chance once in a thousand tries, an
// adult in a few seconds.
#pragma once

#include <array>

class GateRandom;

struct GateQuestion {
    static constexpr int kLength = 3;
    static constexpr int kKeys = 10;

    /// A new question and keypad from `random`.
    static GateQuestion draw(GateRandom& random);

    std::array<int, kLength> digits{};  // in the order they are to be tapped
    std::array<int, kKeys> keypad{};    // the digit on each key, first row left to right, then the second
};
