// SPDX-License-Identifier: MIT
// The exact minimal forms found on a thread of their own. For most functions
// of up to 7 variables the search takes well under a millisecond, but for
// some of 8 variables it takes seconds, and a window must not wait for it.
//
// One search runs at a time. A request made while a search runs waits, and
// a later request takes its place; every finished search is delivered with
// its request's number, so its user keeps the answer to its latest request
// and drops the others. A search cannot be stopped once started: the
// finder's destructor does not wait for it, and nothing is delivered after
// the destructor has returned.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "minimal_forms.h"

namespace kalvorin {

class BackgroundFormFinder {
public:
    // Called on the finder's thread, one call at a time; keep it short (hand
    // the answer over to the thread that wants it).
    using Delivery = std::function<void(std::uint64_t request, const MinimalForms& forms)>;

    explicit BackgroundFormFinder(Delivery deliver);
    ~BackgroundFormFinder();
    BackgroundFormFinder(const BackgroundFormFinder&) = delete;
    BackgroundFormFinder& operator=(const BackgroundFormFinder&) = delete;

    // The number of this request, higher than that of every earlier one.
    std::uint64_t Request(const TruthFunction& function);

private:
    struct Shared;
    static void Work(std::shared_ptr<Shared> shared);

    std::shared_ptr<Shared> shared_;
};

}  // namespace kalvorin
