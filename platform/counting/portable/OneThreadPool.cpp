// The counting pool where there is one thread only (the page): its jobs run one after another on the
// calling thread, and no thread code is built in.

#include "platform/counting/CountingPool.h"

CountingPool::~CountingPool() = default;

void CountingPool::Run(unsigned, std::size_t jobs, const std::function<void(std::size_t)>& job) {
    for (std::size_t index = 0; index < jobs; ++index) job(index);
}
