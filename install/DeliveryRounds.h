// DeliveryRounds: the attempts of one delivery of the package over its addresses (the package
// address, then its mirrors, in order). A failed attempt moves on to the next address; when the
// last one has failed too, the round has failed, and the next round starts again from the first
// address. Only download progress beyond what every earlier attempt reached gives a fresh count of
// failed rounds, so a delivery ends after at most kMaxRetries + 1 rounds without such progress,
// whatever the servers do.
#pragma once

#include <string>
#include <vector>

class DeliveryRounds {
  public:
    /// Rounds after the first one that failed.
    static constexpr int kMaxRetries = 3;

    enum class Next {
        NextAddress,  // try the next address of this round now
        NextRound,    // the round failed: try again from the first address after a pause
        GiveUp,       // the last round failed
    };

    DeliveryRounds() = default;
    /// `addresses` holds at least one address.
    explicit DeliveryRounds(std::vector<std::string> addresses);

    /// The address of the next attempt.
    const std::string& address() const { return addresses_[index_]; }
    const std::vector<std::string>& addresses() const { return addresses_; }
    /// An attempt reached `percent` of the download; true when that is further than any attempt
    /// before, which gives a fresh count.
    bool progressed(int percent);
    /// The attempt at address() failed.
    Next failed();
    /// Failed rounds since the last progress.
    int failedRounds() const { return failedRounds_; }
    /// The furthest any attempt got.
    int bestPercent() const { return bestPercent_; }

  private:
    std::vector<std::string> addresses_ = {std::string()};
    size_t index_ = 0;
    int failedRounds_ = 0;
    int bestPercent_ = 0;
};
