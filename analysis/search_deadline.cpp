// SPDX-License-Identifier: MIT
#include "search_deadline.h"

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace kalvorin {

SearchDeadline::SearchDeadline(std::optional<double> seconds)
{
    if (!seconds) return;
    const auto delay = std::chrono::duration<double>(*seconds);
    timer_ = std::jthread([this, delay](std::stop_token ended) {
        std::mutex mutex;
        std::condition_variable_any wake;
        std::unique_lock lock(mutex);
        // Wakes early only when the input is done (the thread is stopped).
        wake.wait_for(lock, ended, delay, [] { return false; });
        if (!ended.stop_requested()) source_.request_stop();
    });
}

SearchDeadline::~SearchDeadline() = default;

}  // namespace kalvorin
