// WorkerRun: one worker thread of the download manager and what it shares with the main thread.
// The worker hands its reports and log lines over through it, and it carries the request to stop.
// The thread is the run's own: start() returns at once, and the main thread joins the thread when
// the run ends (its final report, or stopAll), by which time the worker has finished its work.
//
// At shutdown (stopAll, on the main thread, before the engine goes) every run is cut off: from
// then on nothing a worker hands over reaches the main-thread queue or the log, and what it had
// handed over but was not delivered yet is skipped. stopAll waits, within a bound, for the workers
// to see the stop request and end, so the program can take the engine down after it returns.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include "engine/core/Ref.h"
#include "engine/core/RefPtr.h"

class WorkerRun : public std::enable_shared_from_this<WorkerRun> {
  public:
    /// Main thread: a new run doing `work` on its own thread, known to stopAll until it has been
    /// let go of. `owner` is kept alive (a reference held) until then.
    static std::shared_ptr<WorkerRun> start(engine::Ref* owner, std::function<void(WorkerRun&)> work);

    /// Worker thread: hands `report` to the main-thread queue, where it runs unless the run has been
    /// cut off by then. False (and nothing handed over) once it is cut off.
    bool post(std::function<void()> report);
    /// Worker thread: a warning (what went wrong with the installation), written on the main thread
    /// like a report.
    void log(const char* format, ...) __attribute__((format(printf, 2, 3)));
    /// Whether the worker should stop what it is doing (any thread).
    bool stopRequested() const;

    /// Main thread, from the run's final report: waits for the worker to return (it has nothing
    /// left to do), drops the hold on the owner and forgets the run.
    void letGo();

    /// Main thread: cuts off every run, asks each to stop and waits up to `bound` for their workers
    /// to end; lets go of those that ended. True when every worker ended.
    static bool stopAll(std::chrono::milliseconds bound);
    /// How many runs have not been let go of (tests).
    static size_t activeRuns();

    explicit WorkerRun(engine::Ref* owner);
    ~WorkerRun();

  private:
    bool isOpen() const;
    /// Worker thread: the worker's last act; it touches nothing of the run's owner after it.
    void finished();
    /// Main thread, once the worker has finished: the thread ends, the owner is let go of.
    void release();

    engine::RefPtr<engine::Ref> owner_;
    std::thread thread_;
    // Guarded by the mutex of all runs.
    bool open_ = true;
    bool ended_ = false;
    bool stopRequested_ = false;
};
