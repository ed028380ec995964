#pragma once
// The processors a machine may count on besides its own thread: workers started when first needed and
// kept until the machine goes, each waiting for the next batch of jobs. The program never sees them: a
// batch is handed out and waited for inside one platform call, from the program's own thread, which
// takes jobs too.

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

class CountingPool {
public:
    CountingPool() = default;
    CountingPool(const CountingPool&) = delete;
    CountingPool& operator=(const CountingPool&) = delete;
    ~CountingPool();

    // Runs job(0) to job(jobs - 1) on up to `threads` threads, this one among them; returns when all
    // have run. A job must not throw.
    void Run(unsigned threads, std::size_t jobs, const std::function<void(std::size_t)>& job);

private:
    void Work(unsigned worker);
    void TakeJobs();

    std::mutex Lock;
    std::condition_variable Wake;
    std::condition_variable Finished;
    std::vector<std::thread> Workers;
    const std::function<void(std::size_t)>* Job = nullptr;
    std::size_t Jobs = 0;
    std::atomic<std::size_t> NextJob{0};
    unsigned Helpers = 0;        // workers wanted for the batch under way
    unsigned HelpersBusy = 0;
    std::uint64_t Batch = 0;     // counts the batches, so that a worker takes part in each once
    bool Stopping = false;
    bool StartRefused = false;   // the system would not start another worker
};
