// SPDX-License-Identifier: MIT
#include "background_form_finder.h"

#include <condition_variable>
#include <mutex>
#include <optional>
#include <stop_token>

namespace kalvorin {

// What the thread and the owner share.
struct BackgroundFormFinder::Shared {
    std::mutex mutex;
    std::condition_variable wake;
    std::optional<TruthFunction> waiting;
    std::uint64_t waitingRequest = 0;
    std::uint64_t lastRequest = 0;
    std::uint64_t dropped = 0;  // requests up to this one are not answered
    std::stop_source running;  // stops the search under way
    bool finishing = false;    // the stop keeps the search's answer
    bool ownerGone = false;
    bool searching = false;
    Delivery deliver;
};

void BackgroundFormFinder::Work(Shared& shared)
{
    MinimalFormFinder finder;
    for (;;) {
        TruthFunction function;
        std::uint64_t request = 0;
        std::stop_token stop;
        {
            std::unique_lock lock(shared.mutex);
            shared.wake.wait(lock, [&] { return shared.ownerGone || shared.waiting; });
            if (shared.ownerGone) return;
            function = *shared.waiting;
            request = shared.waitingRequest;
            shared.waiting.reset();
            shared.searching = true;
            shared.finishing = false;
            shared.running = std::stop_source();
            stop = shared.running.get_token();
        }
        const BoundedForms found = finder.Find(function, SearchLimits{0, stop});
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

BackgroundFormFinder::BackgroundFormFinder(Delivery deliver) : shared_(std::make_unique<Shared>())
{
    shared_->deliver = std::move(deliver);
    thread_ = std::thread(Work, std::ref(*shared_));
}

BackgroundFormFinder::~BackgroundFormFinder()
{
    {
        std::lock_guard lock(shared_->mutex);
        shared_->ownerGone = true;
        shared_->running.request_stop();
    }
    shared_->wake.notify_one();
    thread_.join();
}

std::uint64_t BackgroundFormFinder::Request(const TruthFunction& function)
{
    std::uint64_t request = 0;
    {
        std::lock_guard lock(shared_->mutex);
        request = ++shared_->lastRequest;
        shared_->running.request_stop();  // its answer would be dropped
        shared_->finishing = false;
        shared_->waiting = function;
        shared_->waitingRequest = request;
    }
    shared_->wake.notify_one();
    return request;
}

void BackgroundFormFinder::Drop()
{
    std::lock_guard lock(shared_->mutex);
    shared_->running.request_stop();
    shared_->finishing = false;
    shared_->waiting.reset();
    shared_->dropped = shared_->lastRequest;
}

void BackgroundFormFinder::Finish()
{
    std::lock_guard lock(shared_->mutex);
    if (!shared_->searching || shared_->running.stop_requested()) return;
    shared_->finishing = true;
    shared_->running.request_stop();
}

bool BackgroundFormFinder::Busy() const
{
    std::lock_guard lock(shared_->mutex);
    return shared_->searching || shared_->waiting.has_value();
}

}  // namespace kalvorin
