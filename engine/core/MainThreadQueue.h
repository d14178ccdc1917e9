// MainThreadQueue: functions handed over from any thread, run on the main thread at the start of
// the next frame in the order they were handed over.
#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class MainThreadQueue {
  public:
    /// Safe from any thread.
    void post(std::function<void()> function);
    /// Runs everything posted before this call; functions posted while running wait for the next.
    void runPending();
    size_t pendingCount() const;

  private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> pending_;
};

}  // namespace engine
