#include "platform/counting/CountingPool.h"

#include <pthread.h>

#include <algorithm>
#include <csignal>
#include <system_error>

CountingPool::~CountingPool() {
    {
        const std::lock_guard<std::mutex> hold(Lock);
        Stopping = true;
    }
    Wake.notify_all();
    for (std::thread& worker : Workers) worker.join();
}

void CountingPool::TakeJobs() {
    for (std::size_t job; (job = NextJob.fetch_add(1, std::memory_order_relaxed)) < Jobs;) (*Job)(job);
}

void CountingPool::Run(unsigned threads, std::size_t jobs, const std::function<void(std::size_t)>& job) {
    // A thread the system will not start (a limit on processes, say) leaves the work to those there are.
    // The workers start with every signal blocked, which they keep: signals are the program's thread's,
    // which holds the ending ones back while a file it writes has its hidden name.
    if (Workers.size() + 1 < threads && !StartRefused) {
        sigset_t all;
        sigset_t before;
        sigfillset(&all);
        pthread_sigmask(SIG_BLOCK, &all, &before);
        while (Workers.size() + 1 < threads && !StartRefused) {
            try {
                Workers.emplace_back([this, worker = static_cast<unsigned>(Workers.size())] { Work(worker); });
            } catch (const std::system_error&) {
                StartRefused = true;
            }
        }
        pthread_sigmask(SIG_SETMASK, &before, nullptr);
    }
    const unsigned helpers = std::min(threads > 1 ? threads - 1 : 0u, static_cast<unsigned>(Workers.size()));
    {
        const std::lock_guard<std::mutex> hold(Lock);
        Job = &job;
        Jobs = jobs;
        NextJob.store(0, std::memory_order_relaxed);
        Helpers = helpers;
        HelpersBusy = helpers;
        ++Batch;
    }
    Wake.notify_all();
    TakeJobs();
    std::unique_lock<std::mutex> hold(Lock);
    Finished.wait(hold, [this] { return HelpersBusy == 0; });
    Job = nullptr;
}

void CountingPool::Work(unsigned worker) {
    std::uint64_t seen = 0;
    std::unique_lock<std::mutex> hold(Lock);
    for (;;) {
        Wake.wait(hold, [&] { return Stopping || (Batch != seen && worker < Helpers); });
        if (Stopping) return;
        seen = Batch;
        hold.unlock();
        TakeJobs();
        hold.lock();
        if (--HelpersBusy == 0) Finished.notify_one();
    }
}
