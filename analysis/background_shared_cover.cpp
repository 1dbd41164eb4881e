// SPDX-License-Identifier: MIT
#include "background_shared_cover.h"

#include <condition_variable>
#include <mutex>
#include <optional>
#include <stop_token>

namespace kalvorin {

struct BackgroundSharedCover::Shared {
    std::mutex mutex;
    std::condition_variable wake;
    std::optional<Design> waiting;
    std::uint64_t waitingRequest = 0;
    std::uint64_t lastRequest = 0;
    std::uint64_t dropped = 0;  // requests up to this one are not answered
    std::stop_source running;
    bool ownerGone = false;
    bool searching = false;
    Delivery deliver;
};

void BackgroundSharedCover::Work(Shared& shared)
{
    SharedCoverFinder finder;
    for (;;) {
        Design design;
        std::uint64_t request = 0;
        std::stop_token stop;
        {
            std::unique_lock lock(shared.mutex);
            shared.wake.wait(lock, [&] { return shared.ownerGone || shared.waiting; });
            if (shared.ownerGone) return;
            design = std::move(*shared.waiting);
            request = shared.waitingRequest;
            shared.waiting.reset();
            shared.searching = true;
            shared.running = std::stop_source();
            stop = shared.running.get_token();
        }
        const SharedMinimum found = finder.Find(design, FormKind::SumOfProducts, SearchLimits{0, stop});
        // Under the lock, so that the destructor cannot return mid-delivery;
        // a stopped search's answer is not wanted.
        std::lock_guard lock(shared.mutex);
        shared.searching = false;
        if (shared.ownerGone) return;
        if (!shared.running.stop_requested() && request > shared.dropped) shared.deliver(request, found);
    }
}

BackgroundSharedCover::BackgroundSharedCover(Delivery deliver) : shared_(std::make_unique<Shared>())
{
    shared_->deliver = std::move(deliver);
    thread_ = std::thread(Work, std::ref(*shared_));
}

BackgroundSharedCover::~BackgroundSharedCover()
{
    {
        std::lock_guard lock(shared_->mutex);
        shared_->ownerGone = true;
        shared_->running.request_stop();
    }
    shared_->wake.notify_one();
    thread_.join();
}

std::uint64_t BackgroundSharedCover::Request(const Design& design)
{
    std::uint64_t request = 0;
    {
        std::lock_guard lock(shared_->mutex);
        request = ++shared_->lastRequest;
        shared_->running.request_stop();
        shared_->waiting = design;
        shared_->waitingRequest = request;
    }
    shared_->wake.notify_one();
    return request;
}

void BackgroundSharedCover::Drop()
{
    std::lock_guard lock(shared_->mutex);
    shared_->running.request_stop();
    shared_->waiting.reset();
    shared_->dropped = shared_->lastRequest;
}

bool BackgroundSharedCover::Busy() const
{
    std::lock_guard lock(shared_->mutex);
    return shared_->searching || shared_->waiting.has_value();
}

}  // namespace kalvorin
