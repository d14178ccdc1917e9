// MonkeyScript: the random scripts of the random-input runner. A run's script is made from its
// seed alone (the same seed, the same script, with every compiler and library): random events for
// the scene it starts on (taps anywhere and on the places the book's buttons stand, drags, raw touch
// sequences that do not add up, bursts of the back key, extreme tilts, waits), then the way out:
// the navigation bar's buttons, the back key and the cover's back key twice, with the scene dumped
// before and after each, for the runner to judge.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace monkey {

/// What the script leaves for the judge, in the run's folder.
inline constexpr const char* kBeforeDump = "before.json";       // after the random events
inline constexpr const char* kAfterNavDump = "after-nav.json";  // after the navigation bar's next
inline constexpr const char* kTrappedDump = "trapped.json";     // only if the back key did not end it

/// Numbers drawn from a seed, the same on every platform: the standard's 64-bit Mersenne Twister,
/// reduced by rejection.
class Dice {
  public:
    explicit Dice(uint64_t seed) : engine_(seed) {}
    /// 0 to bound - 1; 0 for a bound of 0.
    uint64_t below(uint64_t bound);
    /// From `low` to `high`, in steps of 1/1000.
    double between(double low, double high);
    bool chance(double p) { return below(1000000) < static_cast<uint64_t>(p * 1000000); }

  private:
    std::mt19937_64 engine_;
};

struct ScriptPlan {
    std::string scene;  // the --start-scene of the run
    uint64_t seed = 0;
    int events = 100;
};

struct MonkeyScript {
    std::string text;  // the script, one command a line
    int events = 0;    // random events in it (the way out not counted)
};

/// The seed of run `index` of a scene in a campaign seeded `campaign`.
uint64_t runSeed(uint64_t campaign, const std::string& scene, int index);
/// The script of a run.
MonkeyScript makeScript(const ScriptPlan& plan);

}  // namespace monkey
