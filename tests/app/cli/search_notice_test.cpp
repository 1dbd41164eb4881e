// SPDX-License-Identifier: MIT
// The note of a long exact search: on a terminal once the search has run for
// the delay, never after it ended, never elsewhere. The delay and the
// terminal are the test's, so no case waits for a real second.
#include <chrono>
#include <condition_variable>
#include <mutex>

#include <gtest/gtest.h>

#include "output.h"
#include "search_notice.h"

namespace kalvorin::test {
namespace {

using namespace std::chrono_literals;

// Written by the watch thread while the search, on the test's thread, waits.
class WatchedSink final : public ByteSink {
public:
    int WriteAll(std::string_view bytes) override
    {
        const std::lock_guard lock(mutex_);
        text_.append(bytes);
        written_.notify_all();
        return 0;
    }
    // Whether something was written within `time`.
    bool WaitForText(std::chrono::milliseconds time)
    {
        std::unique_lock lock(mutex_);
        return written_.wait_for(lock, time, [this] { return !text_.empty(); });
    }
    std::string Text()
    {
        const std::lock_guard lock(mutex_);
        return text_;
    }

private:
    std::mutex mutex_;
    std::condition_variable written_;
    std::string text_;
};

const std::string Note =
    "kalvorin-cli : la recherche exacte des formes minimales est en cours ; Ctrl+C l'arrête.\n";

// The search waits for the note (ten seconds at most): it comes while the
// search still runs, written out at once, and only once.
TEST(SearchNotice, TellsOnATerminalWhileTheSearchRuns)
{
    WatchedSink sink;
    OutputBuffer err(sink);
    SearchNotice notice(err, true, 0ms);
    bool toldDuringSearch = false;
    notice.Watch([&] { toldDuringSearch = sink.WaitForText(10s); });
    EXPECT_TRUE(toldDuringSearch);
    EXPECT_EQ(sink.Text(), Note);
}

// The end of the search ends the watch: Watch returns at once, not after the
// day of its delay (the test would run out of time).
TEST(SearchNotice, SaysNothingWhenTheSearchEndsFirst)
{
    WatchedSink sink;
    OutputBuffer err(sink);
    SearchNotice notice(err, true, 24h);
    int searches = 0;
    for (int i = 0; i < 3; ++i) notice.Watch([&] { ++searches; });
    EXPECT_EQ(searches, 3);
    err.Flush();
    EXPECT_EQ(sink.Text(), "");
}

// Scripts and files see nothing, however long the search.
TEST(SearchNotice, NeverOnANonTerminal)
{
    WatchedSink sink;
    OutputBuffer err(sink);
    SearchNotice notice(err, false, 0ms);
    bool told = true;
    notice.Watch([&] { told = sink.WaitForText(200ms); });
    EXPECT_FALSE(told);
    err.Flush();
    EXPECT_EQ(sink.Text(), "");
}

}  // namespace
}  // namespace kalvorin::test
