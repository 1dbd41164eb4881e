// SPDX-License-Identifier: MIT
// An exact search run on a thread of its own, so that a window never waits
// for it: most searches take well under a millisecond, but some of 8
// variables take seconds or minutes.
//
// One search runs at a time. A new request stops the search under way (its
// answer would be dropped anyway) and takes the place of any request still
// waiting; every search that finishes is delivered with its request's
// number, so its user keeps the answer to its latest request and drops the
// others; Drop ends the wait for every answer. Finish ends the search
// under way early and delivers its best answer so far, marked not proven
// (search_limits.h): « Arrêter » in the window. The destructor stops the
// search under way and waits for the thread to end, which takes a few
// milliseconds at most; nothing is delivered after it has returned.
//
//   kalvorin::BackgroundSearch<kalvorin::TruthFunction, kalvorin::BoundedForms> forms(
//       [finder = std::make_shared<kalvorin::MinimalFormFinder>()](const auto& f, const auto& limits) {
//           return finder->Find(f, limits);
//       },
//       [](std::uint64_t request, const kalvorin::BoundedForms& found) { /* hand it over */ });
//   const std::uint64_t asked = forms.Request(*kalvorin::TruthFunction::FromColumn("0111"));
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <thread>

#include "search_limits.h"

namespace kalvorin {

template <class Input, class Answer>
class BackgroundSearch {
public:
    // Called on the search's thread only; it may keep its own tables from
    // one request to the next.
    using Search = std::function<Answer(const Input& input, const SearchLimits& limits)>;
    // Called on the search's thread, one call at a time; keep it short (hand
    // the answer over to the thread that wants it), and never destroy the
    // search from it.
    using Delivery = std::function<void(std::uint64_t request, const Answer& found)>;

    BackgroundSearch(Search search, Delivery deliver) : shared_(std::make_unique<Shared>())
    {
        shared_->search = std::move(search);
        shared_->deliver = std::move(deliver);
        thread_ = std::thread(Work, std::ref(*shared_));
    }

    ~BackgroundSearch()
    {
        {
            std::lock_guard lock(shared_->mutex);
            shared_->ownerGone = true;
            shared_->running.request_stop();
        }
        shared_->wake.notify_one();
        thread_.join();
    }

    BackgroundSearch(const BackgroundSearch&) = delete;
    BackgroundSearch& operator=(const BackgroundSearch&) = delete;

    // The number of this request, higher than that of every earlier one.
    std::uint64_t Request(const Input& input)
    {
        std::uint64_t request = 0;
        {
            std::lock_guard lock(shared_->mutex);
            request = ++shared_->lastRequest;
            shared_->running.request_stop();  // its answer would be dropped
            shared_->finishing = false;
            shared_->waiting = input;
            shared_->waitingRequest = request;
        }
        shared_->wake.notify_one();
        return request;
    }

    // Stops the search under way and drops the request waiting: once this
    // returns, no request made before it is answered, and the thread is
    // idle within a few milliseconds.
    void Drop()
    {
        std::lock_guard lock(shared_->mutex);
        shared_->running.request_stop();
        shared_->finishing = false;
        shared_->waiting.reset();
        shared_->dropped = shared_->lastRequest;
    }

    // Ends the search under way at once with the best answer it has found,
    // delivered as usual; nothing when no search is under way.
    void Finish()
    {
        std::lock_guard lock(shared_->mutex);
        if (!shared_->searching || shared_->running.stop_requested()) return;
        shared_->finishing = true;
        shared_->running.request_stop();
    }

    // Whether a request waits or a search is under way.
    bool Busy() const
    {
        std::lock_guard lock(shared_->mutex);
        return shared_->searching || shared_->waiting.has_value();
    }

private:
    // What the thread and the owner share.
    struct Shared {
        std::mutex mutex;
        std::condition_variable wake;
        std::optional<Input> waiting;
        std::uint64_t waitingRequest = 0;
        std::uint64_t lastRequest = 0;
        std::uint64_t dropped = 0;  // requests up to this one are not answered
        std::stop_source running;   // stops the search under way
        bool finishing = false;     // the stop keeps the search's answer
        bool ownerGone = false;
        bool searching = false;
        Search search;
        Delivery deliver;
    };

    static void Work(Shared& shared)
    {
        for (;;) {
            std::optional<Input> input;
            std::uint64_t request = 0;
            std::stop_token stop;
            {
                std::unique_lock lock(shared.mutex);
                shared.wake.wait(lock, [&] { return shared.ownerGone || shared.waiting; });
                if (shared.ownerGone) return;
                input = std::move(shared.waiting);
                request = shared.waitingRequest;
                shared.waiting.reset();
                shared.searching = true;
                shared.finishing = false;
                shared.running = std::stop_source();
                stop = shared.running.get_token();
            }
            const Answer found = shared.search(*input, SearchLimits{0, stop});
            // Delivered under the lock, so that the owner's destructor cannot
            // return in the middle of a delivery. A search stopped for a later
            // request or a drop is not answered; one finished early is.
            std::lock_guard lock(shared.mutex);
            shared.searching = false;
            if (shared.ownerGone) return;
            const bool wanted = !shared.running.stop_requested() || shared.finishing;
            if (wanted && request > shared.dropped) shared.deliver(request, found);
        }
    }

    std::unique_ptr<Shared> shared_;
    std::thread thread_;
};

}  // namespace kalvorin
