// SPDX-License-Identifier: MIT
// A search that can be stopped: a stop ends even the slowest search, leaves
// the finder exact for its next call, and a token never stopped changes
// nothing.
#include <chrono>
#include <random>
#include <stop_token>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "minimal_forms.h"

namespace kalvorin::test {
namespace {

// 8 variables, ones on the given rows: the product of the rows that leave 1
// when divided by 5 takes minutes to search (an integer-programming solver
// needs 579 nodes for its terms alone), the multiples of 11 well under a
// second.
TruthFunction RowsOf(bool (*rule)(int row))
{
    std::string column;
    for (int row = 0; row < 256; ++row) column += rule(row) ? '1' : '0';
    return *TruthFunction::FromColumn(column);
}

TruthFunction Hard() { return RowsOf([](int row) { return row % 5 == 1; }); }

// A few functions of every kind the search meets: small ones, don't-cares,
// a hard covering problem and seeded random ones of 6 to 8 variables.
std::vector<TruthFunction> Sample()
{
    std::vector<TruthFunction> functions;
    for (const char* column : {"0110", "x1x10x0100010001", "01111110", "000010001x1110x1"})
        functions.push_back(*TruthFunction::FromColumn(column));
    functions.push_back(RowsOf([](int row) { return row % 11 == 0; }));
    std::mt19937 random(977);
    for (int n : {6, 7, 8, 8}) {
        std::string column;
        for (int row = 0; row < (1 << n); ++row) column += "10x"[random() % 3];
        functions.push_back(*TruthFunction::FromColumn(column));
    }
    return functions;
}

void ExpectSameSide(const TwoLevelForm& found, const TwoLevelForm& expected)
{
    EXPECT_EQ(found.kind, expected.kind);
    EXPECT_EQ(found.primes, expected.primes);
    EXPECT_EQ(found.essentials, expected.essentials);
    EXPECT_EQ(found.terms, expected.terms);
}

void ExpectSameForms(const MinimalForms& found, const MinimalForms& expected)
{
    EXPECT_EQ(found.variables, expected.variables);
    ExpectSameSide(found.sum, expected.sum);
    ExpectSameSide(found.product, expected.product);
}

// The finder's next searches after a stopped one, against a fresh finder.
void ExpectExactAfterwards(MinimalFormFinder& used)
{
    MinimalFormFinder fresh;
    for (const TruthFunction& f : Sample()) {
        SCOPED_TRACE(f.Variables());
        const std::optional<MinimalForms> found = used.Find(f, std::stop_token{});
        ASSERT_TRUE(found.has_value());
        ExpectSameForms(*found, fresh.Find(f));
    }
}

TEST(StoppedSearchTest, AStopRequestedBeforeTheCallGivesNothing)
{
    MinimalFormFinder finder;
    std::stop_source source;
    source.request_stop();
    EXPECT_FALSE(finder.Find(Hard(), source.get_token()).has_value());
    EXPECT_FALSE(finder.Find(*TruthFunction::FromColumn("0110"), source.get_token()).has_value());
    ExpectExactAfterwards(finder);
}

// Without the stop this test would run for minutes: ctest's time limit
// fails it.
TEST(StoppedSearchTest, AStopRequestedWhileSearchingEndsTheSearch)
{
    MinimalFormFinder finder;
    for (const auto delay : {std::chrono::milliseconds(1), std::chrono::milliseconds(30),
                             std::chrono::milliseconds(300)}) {
        SCOPED_TRACE(delay.count());
        std::stop_source source;
        std::jthread stopper([&source, delay] {
            std::this_thread::sleep_for(delay);
            source.request_stop();
        });
        EXPECT_FALSE(finder.Find(Hard(), source.get_token()).has_value());
    }
    ExpectExactAfterwards(finder);
}

TEST(StoppedSearchTest, ATokenNeverStoppedGivesTheSameForms)
{
    MinimalFormFinder plain;
    MinimalFormFinder stoppable;
    std::stop_source source;  // could be stopped, never is
    for (const TruthFunction& f : Sample()) {
        SCOPED_TRACE(f.Variables());
        const std::optional<MinimalForms> found = stoppable.Find(f, source.get_token());
        ASSERT_TRUE(found.has_value());
        ExpectSameForms(*found, plain.Find(f));
    }
}

}  // namespace
}  // namespace kalvorin::test
