#include "install/WorkerRun.h"

#include <algorithm>
#include <condition_variable>
#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/core/Log.h"

namespace {
// One lock for every run: runs are few, and stopAll looks at all of them at once.
std::mutex runsMutex;
std::condition_variable runEnded;
// Never destroyed: a worker still running past stopAll's bound uses its run to the end.
std::vector<std::shared_ptr<WorkerRun>>& runs() {
    static auto* list = new std::vector<std::shared_ptr<WorkerRun>>();
    return *list;
}
}  // namespace

WorkerRun::WorkerRun(engine::Ref* owner) : owner_(owner) {}

WorkerRun::~WorkerRun() {
    // A worker still running past stopAll's bound is left to the end of the process.
    if (thread_.joinable()) thread_.detach();
}

std::shared_ptr<WorkerRun> WorkerRun::start(engine::Ref* owner, std::function<void(WorkerRun&)> work) {
    auto run = std::make_shared<WorkerRun>(owner);
    {
        std::lock_guard lock(runsMutex);
        runs().push_back(run);
    }
    // The thread holds the run by a plain pointer: the list of runs keeps it until it is joined.
    WorkerRun* self = run.get();
    run->thread_ = std::thread([self, work = std::move(work)] {
        work(*self);
        self->finished();
    });
    return run;
}

bool WorkerRun::isOpen() const {
    std::lock_guard lock(runsMutex);
    return open_;
}

bool WorkerRun::post(std::function<void()> report) {
    std::lock_guard lock(runsMutex);
    if (!open_) return false;
    // Handed over under the lock, so that stopAll cannot cut the run off half way through.
    engine::Director::instance().getMainThreadQueue().post(
        [self = shared_from_this(), report = std::move(report)] {
            if (self->isOpen()) report();
        });
    return true;
}

void WorkerRun::log(const char* format, ...) {
    va_list args;
    va_start(args, format);
    char line[1024];
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    post([text = std::string(line)] { engine::logWarning("%s", text.c_str()); });
}

bool WorkerRun::stopRequested() const {
    std::lock_guard lock(runsMutex);
    return stopRequested_;
}

void WorkerRun::finished() {
    std::lock_guard lock(runsMutex);
    ended_ = true;
    runEnded.notify_all();
}

void WorkerRun::release() {
    if (thread_.joinable()) thread_.join();
    owner_.reset();
}

void WorkerRun::letGo() {
    auto self = shared_from_this();
    {
        std::lock_guard lock(runsMutex);
        auto& list = runs();
        list.erase(std::remove(list.begin(), list.end(), self), list.end());
    }
    release();
}

bool WorkerRun::stopAll(std::chrono::milliseconds bound) {
    std::vector<std::shared_ptr<WorkerRun>> ended;
    bool allEnded = false;
    {
        std::unique_lock lock(runsMutex);
        for (auto& run : runs()) {
            run->open_ = false;
            run->stopRequested_ = true;
        }
        allEnded = runEnded.wait_for(lock, bound, [] {
            return std::all_of(runs().begin(), runs().end(), [](const auto& run) { return run->ended_; });
        });
        // A worker still running keeps its owner: it may be using it.
        auto& list = runs();
        auto still =
            std::stable_partition(list.begin(), list.end(), [](const auto& run) { return !run->ended_; });
        ended.assign(still, list.end());
        list.erase(still, list.end());
    }
    for (auto& run : ended) run->release();
    return allEnded;
}

size_t WorkerRun::activeRuns() {
    std::lock_guard lock(runsMutex);
    return runs().size();
}
