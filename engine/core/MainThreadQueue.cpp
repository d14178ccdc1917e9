/*
 * Passes functions from any thread to the one that calls runPending(), which runs them in the
 * order posted.
 */
#include "engine/core/MainThreadQueue.h"

namespace engine {

void MainThreadQueue::post(std::function<void()> function) {
    std::lock_guard lock(mutex_);
    pending_.push_back(std::move(function));
}

void MainThreadQueue::runPending() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(mutex_);
        // Swapped out so the functions run without the lock: one that posts again does not
        // deadlock, and its function waits for the next call.
        batch.swap(pending_);
    }
    for (auto& f : batch) f();
}

size_t MainThreadQueue::pendingCount() const {
    std::lock_guard lock(mutex_);
    return pending_.size();
}

}  // namespace engine
