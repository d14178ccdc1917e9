#include "frame/GateRandom.h"

#include <limits>
#include <memory>

namespace {
std::unique_ptr<GateRandom>& slot() {
    static std::unique_ptr<GateRandom> instance;
    return instance;
}
}  // namespace

GateRandom& GateRandom::shared() {
    if (!slot()) slot() = std::make_unique<GateRandom>(std::random_device{}());
    return *slot();
}

void GateRandom::resetShared() {
    slot().reset();
}

uint32_t GateRandom::below(uint32_t bound) {
    if (bound == 0) return 0;
    // The largest multiple of the bound the engine reaches: draws above it would favour the low
    // numbers, so they are drawn again.
    const uint64_t range = uint64_t(std::numeric_limits<uint32_t>::max()) + 1;
    const uint64_t limit = range - range % bound;
    uint64_t drawn = engine_();
    while (drawn >= limit) drawn = engine_();
    return static_cast<uint32_t>(drawn % bound);
}
