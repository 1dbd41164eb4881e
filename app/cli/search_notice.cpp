// SPDX-License-Identifier: MIT
#include "search_notice.h"

#include <condition_variable>
#include <mutex>
#include <stop_token>
#include <thread>

#include "output.h"

namespace kalvorin {

const std::string_view SearchNotice::Text =
    "kalvorin-cli : la recherche exacte des formes minimales est en cours ; Ctrl+C l'arrête.\n";

SearchNotice::SearchNotice(OutputBuffer& err, bool terminal, std::chrono::milliseconds delay)
    : err_(err), terminal_(terminal), delay_(delay)
{
}

void SearchNotice::Watch(const std::function<void()>& search)
{
    if (!terminal_) {
        search();
        return;
    }
    // The search cannot be asked how long it has run, so a thread waits
    // beside it; leaving this scope asks the watch to stop and joins it.
    std::jthread watch([this](std::stop_token searchEnded) {
        std::mutex mutex;
        std::condition_variable_any wake;
        std::unique_lock lock(mutex);
        wake.wait_for(lock, searchEnded, delay_, [] { return false; });
        if (searchEnded.stop_requested()) return;
        err_.Write(Text);
        err_.Flush();
    });
    search();
}

}  // namespace kalvorin
