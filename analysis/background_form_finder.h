// SPDX-License-Identifier: MIT
// The exact minimal forms found on a thread of their own. For most functions
// of up to 7 variables the search takes well under a millisecond, but for
// some of 8 variables it takes seconds or minutes, and a window must not
// wait for it.
//
// One search runs at a time. A new request stops the search under way (its
// answer would be dropped anyway) and takes the place of any request still
// waiting; every search that finishes is delivered with its request's
// number, so its user keeps the answer to its latest request and drops the
// others; Drop ends the wait for every answer. Finish ends the search
// under way early and delivers its best forms so far, marked not proven
// (search_limits.h): « Arrêter » in the window. The destructor stops the
// search under way and waits for the thread to end, which takes a few
// milliseconds at most; nothing is delivered after it has returned.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <thread>

#include "minimal_forms.h"

namespace kalvorin {

class BackgroundFormFinder {
public:
    // Called on the finder's thread, one call at a time; keep it short (hand
    // the answer over to the thread that wants it), and never destroy the
    // finder from it.
    using Delivery = std::function<void(std::uint64_t request, const BoundedForms& found)>;

    explicit BackgroundFormFinder(Delivery deliver);
    ~BackgroundFormFinder();
    BackgroundFormFinder(const BackgroundFormFinder&) = delete;
    BackgroundFormFinder& operator=(const BackgroundFormFinder&) = delete;

    // The number of this request, higher than that of every earlier one.
    std::uint64_t Request(const TruthFunction& function);
    // Stops the search under way and drops the request waiting: once this
    // returns, no request made before it is answered, and the thread is
    // idle within a few milliseconds.
    void Drop();
    // Ends the search under way at once with the best forms it has found,
    // delivered as usual; nothing when no search is under way.
    void Finish();
    // Whether a request waits or a search is under way.
    bool Busy() const;

private:
    struct Shared;
    static void Work(Shared& shared);

    std::unique_ptr<Shared> shared_;
    std::thread thread_;
};

}  // namespace kalvorin
