// SPDX-License-Identifier: MIT
// The forms found on a thread of their own: each answer comes with its
// request's number, a request waiting behind a search gives way to a later
// one, and a later request or the owner's end stops a search under way.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <ctime>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "background_form_finder.h"

namespace kalvorin::test {
namespace {

class Answers {
public:
    // A delivery that keeps each answer here.
    BackgroundFormFinder::Delivery Keep()
    {
        return [this](std::uint64_t request, const BoundedForms& found) { Add(request, found); };
    }
    void Add(std::uint64_t request, const BoundedForms& found)
    {
        std::lock_guard lock(mutex_);
        answers_.emplace_back(request, found);
        arrived_.notify_all();
    }
    // Waits (at most ten seconds) for the answer to the request.
    std::optional<MinimalForms> WaitFor(std::uint64_t request)
    {
        const std::optional<BoundedForms> found = WaitForBounded(request);
        if (!found) return std::nullopt;
        return found->forms;
    }
    // The same with what the search proved.
    std::optional<BoundedForms> WaitForBounded(std::uint64_t request)
    {
        std::unique_lock lock(mutex_);
        const auto has = [&] {
            for (const auto& [r, f] : answers_) {
                if (r == request) return true;
            }
            return false;
        };
        if (!arrived_.wait_for(lock, std::chrono::seconds(10), has)) return std::nullopt;
        for (const auto& [r, f] : answers_) {
            if (r == request) return f;
        }
        return std::nullopt;
    }
    std::vector<std::uint64_t> Requests()
    {
        std::lock_guard lock(mutex_);
        std::vector<std::uint64_t> requests;
        for (const auto& [r, f] : answers_) requests.push_back(r);
        return requests;
    }

private:
    std::mutex mutex_;
    std::condition_variable arrived_;
    std::vector<std::pair<std::uint64_t, BoundedForms>> answers_;
};

bool SameTerms(const MinimalForms& a, const MinimalForms& b)
{
    return a.sum.terms == b.sum.terms && a.product.terms == b.product.terms;
}

// 8 variables, ones on the rows that leave 1 when divided by 5: a search of
// minutes.
TruthFunction Hard()
{
    std::string column;
    for (int row = 0; row < 256; ++row) column += row % 5 == 1 ? '1' : '0';
    return *TruthFunction::FromColumn(column);
}

TEST(BackgroundFormFinderTest, AnswersTheLatestRequestWithItsNumber)
{
    Answers answers;
    BackgroundFormFinder background(answers.Keep());
    const char* columns[] = {"0110", "00010111", "0111011101110111", "10010110"};
    std::uint64_t last = 0;
    for (const char* column : columns) {
        const std::uint64_t request = background.Request(*TruthFunction::FromColumn(column));
        EXPECT_GT(request, last);
        last = request;
    }
    const std::optional<MinimalForms> found = answers.WaitFor(last);
    ASSERT_TRUE(found);
    MinimalFormFinder finder;
    EXPECT_TRUE(SameTerms(*found, finder.Find(*TruthFunction::FromColumn(columns[3]))));
    // Earlier requests were answered before it, or not at all.
    const std::vector<std::uint64_t> requests = answers.Requests();
    EXPECT_TRUE(std::is_sorted(requests.begin(), requests.end()));
    EXPECT_EQ(requests.back(), last);
}

TEST(BackgroundFormFinderTest, EachOwnerHasItsOwnThread)
{
    Answers first, second;
    std::uint64_t request = 0;
    {
        BackgroundFormFinder a(first.Keep());
        BackgroundFormFinder b(second.Keep());
        request = a.Request(*TruthFunction::FromColumn("0001"));
        EXPECT_EQ(b.Request(*TruthFunction::FromColumn("1110")), request);  // numbered per finder
        ASSERT_TRUE(first.WaitFor(request));
        ASSERT_TRUE(second.WaitFor(request));
    }
    EXPECT_EQ(first.WaitFor(request)->sum.terms.size(), 1u);
    EXPECT_EQ(second.WaitFor(request)->sum.terms.size(), 2u);
}

TEST(BackgroundFormFinderTest, ALaterRequestStopsTheSearchUnderWay)
{
    Answers answers;
    BackgroundFormFinder background(answers.Keep());
    background.Request(Hard());
    std::this_thread::sleep_for(std::chrono::milliseconds(50));  // the search is under way
    const std::uint64_t easy = background.Request(*TruthFunction::FromColumn("0110"));
    const std::optional<MinimalForms> found = answers.WaitFor(easy);
    ASSERT_TRUE(found);  // not ten seconds behind the hard search
    EXPECT_EQ(found->sum.terms.size(), 2u);
    EXPECT_EQ(answers.Requests(), std::vector<std::uint64_t>{easy});  // the stopped one is not delivered
}

// Drop stops the search under way, and the thread rests: a search that went
// on would take the processor for the whole wait.
TEST(BackgroundFormFinderTest, DropStopsTheSearchUnderWay)
{
    Answers answers;
    BackgroundFormFinder background(answers.Keep());
    background.Request(Hard());
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    background.Drop();
    const std::clock_t before = std::clock();  // the processor time of the whole test program
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_LT(std::clock() - before, CLOCKS_PER_SEC / 10);
    EXPECT_TRUE(answers.Requests().empty());
    const std::uint64_t later = background.Request(*TruthFunction::FromColumn("0001"));
    ASSERT_TRUE(answers.WaitFor(later));  // the finder goes on answering
    EXPECT_EQ(answers.Requests(), std::vector<std::uint64_t>{later});
}

// Finish ends a search of minutes at once with the best forms it found:
// right on every row, the hard product marked not proven with a bound no
// larger than its terms.
TEST(BackgroundFormFinderTest, FinishDeliversTheBestFormsNotProven)
{
    Answers answers;
    BackgroundFormFinder background(answers.Keep());
    background.Finish();  // nothing under way: nothing to deliver
    const std::uint64_t request = background.Request(Hard());
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    background.Finish();
    const std::optional<BoundedForms> found = answers.WaitForBounded(request);
    ASSERT_TRUE(found);  // within the wait, not minutes later
    EXPECT_FALSE(found->product.proven);
    EXPECT_GE(found->forms.product.terms.size(), static_cast<std::size_t>(found->product.lowerBoundTerms));
    EXPECT_GT(found->product.lowerBoundTerms, 0);
    EXPECT_EQ(found->forms.product.TrueRows(8), Hard().Ones());
    EXPECT_EQ(found->forms.sum.TrueRows(8), Hard().Ones());
    EXPECT_EQ(answers.Requests(), std::vector<std::uint64_t>{request});
}

// Busy tells a window whether its search still runs: from the request to
// the answer, and no longer than a few milliseconds after a Drop.
TEST(BackgroundFormFinderTest, BusyUntilAnsweredOrDropped)
{
    Answers answers;
    BackgroundFormFinder background(answers.Keep());
    EXPECT_FALSE(background.Busy());
    const std::uint64_t easy = background.Request(*TruthFunction::FromColumn("0110"));
    ASSERT_TRUE(answers.WaitFor(easy));
    const auto idleWithin = [&background](std::chrono::milliseconds limit) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (background.Busy() && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return !background.Busy();
    };
    EXPECT_TRUE(idleWithin(std::chrono::milliseconds(1000)));

    background.Request(Hard());
    EXPECT_TRUE(background.Busy());
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_TRUE(background.Busy());  // minutes of search ahead
    background.Drop();
    EXPECT_TRUE(idleWithin(std::chrono::milliseconds(200)));
}

// Without the stop the destructor would wait minutes for the thread: ctest's
// time limit fails the test.
TEST(BackgroundFormFinderTest, TheOwnersEndStopsTheSearchUnderWay)
{
    Answers answers;
    {
        BackgroundFormFinder background(answers.Keep());
        background.Request(Hard());
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_TRUE(answers.Requests().empty());
}

}  // namespace
}  // namespace kalvorin::test
