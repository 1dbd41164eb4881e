// SPDX-License-Identifier: MIT
// The limits of one search as it runs: the steps it has taken against its
// step limit, and a look at the stop token every so many calls.
#pragma once

#include <cstdint>

#include "search_limits.h"

namespace kalvorin::multi {

// Thrown when a limit ends the search: the search unwinds from any depth
// to the one entry that catches it, which answers with the best it has.
struct LimitReached {};

class SearchBudget {
public:
    explicit SearchBudget(const SearchLimits& limits) : limits_(limits) {}

    // One node of a search: counted against the step limit.
    void Step()
    {
        ++steps_;
        if (limits_.maxSteps != 0 && steps_ > limits_.maxSteps) Exhaust();
        Look();
    }
    // A point of a long loop where a stop may end the search.
    void Look()
    {
        if (exhausted_) throw LimitReached{};
        if (--untilLook_ > 0) return;
        untilLook_ = LookInterval;
        if (limits_.stop.stop_requested()) Exhaust();
    }
    // Whether a limit has ended a search: every later search ends at once.
    bool Exhausted() const { return exhausted_; }
    std::uint64_t Steps() const { return steps_; }

private:
    // The token is looked at once in this many calls.
    static constexpr int LookInterval = 64;

    [[noreturn]] void Exhaust()
    {
        exhausted_ = true;
        throw LimitReached{};
    }

    const SearchLimits& limits_;
    std::uint64_t steps_ = 0;
    int untilLook_ = 1;
    bool exhausted_ = false;
};

}  // namespace kalvorin::multi
