#include "install/DeliveryRounds.h"

DeliveryRounds::DeliveryRounds(std::vector<std::string> addresses) : addresses_(std::move(addresses)) {
    if (addresses_.empty()) addresses_.emplace_back();
}

bool DeliveryRounds::progressed(int percent) {
    // A new attempt reports from where it starts again: only getting further than before counts.
    if (percent <= bestPercent_) return false;
    bestPercent_ = percent;
    failedRounds_ = 0;
    return true;
}

DeliveryRounds::Next DeliveryRounds::failed() {
    if (index_ + 1 < addresses_.size()) {
        ++index_;
        return Next::NextAddress;
    }
    index_ = 0;
    ++failedRounds_;
    return failedRounds_ <= kMaxRetries ? Next::NextRound : Next::GiveUp;
}
