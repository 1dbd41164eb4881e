// SPDX-License-Identifier: MIT
// The limits of one search as it runs: the steps it has taken against its
// step limit, and a look at the stop token every so many calls.
#pragma once

#include <cstdint>

#include "search_limits.h"

namespace kalvorin::multi {

class SearchBudget {
public:
    explicit SearchBudget(const SearchLimits& limits) : limits_(limits) {}

    // One node of a search, counted against the step limit. False once a
    // limit has ended the search, and for every call after that.
    bool Step()
    {
        ++steps_;
        if (limits_.maxSteps != 0 && steps_ > limits_.maxSteps) exhausted_ = true;
        return Look();
    }
    // A point of a long loop where a stop may end the search: false then.
    bool Look()
    {
        if (exhausted_) return false;
        if (--untilLook_ > 0) return true;
        untilLook_ = LookInterval;
        exhausted_ = limits_.stop.stop_requested();
        return !exhausted_;
    }
    // Whether a limit has ended a search: every later search ends at once.
    bool Exhausted() const { return exhausted_; }
    std::uint64_t Steps() const { return steps_; }

private:
    // The token is looked at once in this many calls.
    static constexpr int LookInterval = 64;

    const SearchLimits& limits_;
    std::uint64_t steps_ = 0;
    int untilLook_ = 1;
    bool exhausted_ = false;
};

}  // namespace kalvorin::multi
