// GateRandom: where the parental gate draws its questions from. One source for the run, seeded
// from the device's entropy on first use, so that the questions differ from launch to launch;
// tests seed it to know every question and keypad. The draws are the standard's 32-bit Mersenne
// Twister reduced by rejection, the same numbers with every compiler and library.
#pragma once

#include <cstdint>
#include <random>

class GateRandom {
  public:
    /// The source of the run, made and seeded from the device on first use.
    static GateRandom& shared();
    /// Drops it; the next shared() is seeded from the device again (tests).
    static void resetShared();

    explicit GateRandom(uint32_t seed) : engine_(seed) {}
    void seed(uint32_t seed) { engine_.seed(seed); }
    /// A number from 0 to `bound` - 1, each as likely; 0 for a bound of 0.
    uint32_t below(uint32_t bound);

  private:
    std::mt19937 engine_;
};
