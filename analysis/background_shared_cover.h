// SPDX-License-Identifier: MIT
// The exact shared cover of a design found on a thread of its own, for the
// analysis window's « Couverture commune » view: a design of 8 inputs and
// several outputs may take seconds. It works as BackgroundFormFinder: one
// search at a time, a new request stops the one under way, every answer
// comes with its request's number, Drop ends the wait for every answer, and
// the destructor stops the search and joins the thread.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <thread>

#include "design.h"
#include "multi_output.h"

namespace kalvorin {

class BackgroundSharedCover {
public:
    // Called on the finder's thread; keep it short, as BackgroundFormFinder's.
    using Delivery = std::function<void(std::uint64_t request, const SharedMinimum& found)>;

    explicit BackgroundSharedCover(Delivery deliver);
    ~BackgroundSharedCover();
    BackgroundSharedCover(const BackgroundSharedCover&) = delete;
    BackgroundSharedCover& operator=(const BackgroundSharedCover&) = delete;

    // The sum of products' shared cover of the design.
    std::uint64_t Request(const Design& design);
    void Drop();
    bool Busy() const;

private:
    struct Shared;
    static void Work(Shared& shared);

    std::unique_ptr<Shared> shared_;
    std::thread thread_;
};

}  // namespace kalvorin
