// SPDX-License-Identifier: MIT
#include "background_form_finder.h"

#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

namespace kalvorin {

// What the thread and the owner share; the thread keeps it alive after the
// owner has gone.
struct BackgroundFormFinder::Shared {
    std::mutex mutex;
    std::condition_variable wake;
    std::optional<TruthFunction> waiting;
    std::uint64_t waitingRequest = 0;
    std::uint64_t lastRequest = 0;
    bool ownerGone = false;
    Delivery deliver;
};

void BackgroundFormFinder::Work(std::shared_ptr<Shared> shared)
{
    MinimalFormFinder finder;
    for (;;) {
        TruthFunction function;
        std::uint64_t request = 0;
        {
            std::unique_lock lock(shared->mutex);
            shared->wake.wait(lock, [&] { return shared->ownerGone || shared->waiting; });
            if (shared->ownerGone) return;
            function = *shared->waiting;
            request = shared->waitingRequest;
            shared->waiting.reset();
        }
        const MinimalForms forms = finder.Find(function);
        // Delivered under the lock, so that the owner's destructor cannot
        // return in the middle of a delivery.
        std::lock_guard lock(shared->mutex);
        if (shared->ownerGone) return;
        shared->deliver(request, forms);
    }
}

BackgroundFormFinder::BackgroundFormFinder(Delivery deliver) : shared_(std::make_shared<Shared>())
{
    shared_->deliver = std::move(deliver);
    std::thread(Work, shared_).detach();
}

BackgroundFormFinder::~BackgroundFormFinder()
{
    {
        std::lock_guard lock(shared_->mutex);
        shared_->ownerGone = true;
        shared_->deliver = nullptr;
    }
    shared_->wake.notify_one();
}

std::uint64_t BackgroundFormFinder::Request(const TruthFunction& function)
{
    std::uint64_t request = 0;
    {
        std::lock_guard lock(shared_->mutex);
        request = ++shared_->lastRequest;
        shared_->waiting = function;
        shared_->waitingRequest = request;
    }
    shared_->wake.notify_one();
    return request;
}

}  // namespace kalvorin
