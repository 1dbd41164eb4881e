// SPDX-License-Identifier: MIT
// How long the exact minimal forms take: both forms of random 8-variable
// functions, the hard families of 8 variables, the multiples of n (ones and
// zeros swapped too), one side alone and a search within a step limit.
#include <algorithm>
#include <chrono>
#include <ctime>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include <benchmark/benchmark.h>

#include "minimal_forms.h"

namespace kalvorin {
namespace {

constexpr int Rows = 256;

int Weight(int row) { return std::popcount(static_cast<unsigned>(row)); }

// Random columns of 8 variables: each row a don't-care with the given chance
// (in thirds), else 1 or 0 alike.
std::vector<TruthFunction> RandomFunctions(int count, int dontCareThirds, unsigned seed)
{
    std::mt19937 random(seed);
    std::vector<TruthFunction> functions;
    for (int i = 0; i < count; ++i) {
        std::string column(Rows, '0');
        for (char& value : column)
            value = static_cast<int>(random() % 3) < dontCareThirds ? 'x' : random() & 1u ? '1' : '0';
        functions.push_back(*TruthFunction::FromColumn(column));
    }
    return functions;
}

template <typename Rule>
TruthFunction FunctionOf(Rule rule)
{
    std::string column;
    for (int row = 0; row < Rows; ++row) column += rule(row) ? '1' : '0';
    return *TruthFunction::FromColumn(column);
}

void FindAll(benchmark::State& state, const std::vector<TruthFunction>& functions)
{
    MinimalFormFinder finder;
    std::size_t next = 0;
    for (auto _ : state) {
        MinimalForms forms = finder.Find(functions[next++ % functions.size()]);
        benchmark::DoNotOptimize(forms);
    }
}

void BM_MinimalFormsRandomEight(benchmark::State& state) { FindAll(state, RandomFunctions(1000, 0, 8128)); }
BENCHMARK(BM_MinimalFormsRandomEight)->Unit(benchmark::kMicrosecond);

// Each of 1000 random functions timed alone: the median, the 99th
// percentile and the slowest, in microseconds.
void BM_MinimalFormsRandomEightSpread(benchmark::State& state)
{
    const std::vector<TruthFunction> functions = RandomFunctions(1000, 0, 8128);
    MinimalFormFinder finder;
    std::vector<double> times(functions.size());
    for (auto _ : state) {
        for (std::size_t i = 0; i < functions.size(); ++i) {
            const auto start = std::chrono::steady_clock::now();
            MinimalForms forms = finder.Find(functions[i]);
            benchmark::DoNotOptimize(forms);
            times[i] =
                std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
        }
    }
    std::sort(times.begin(), times.end());
    state.counters["median_us"] = times[times.size() / 2];
    state.counters["p99_us"] = times[times.size() * 99 / 100];
    state.counters["max_us"] = times.back();
}
BENCHMARK(BM_MinimalFormsRandomEightSpread)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_MinimalFormsRandomEightThirdDontCare(benchmark::State& state)
{
    FindAll(state, RandomFunctions(200, 1, 6173));
}
BENCHMARK(BM_MinimalFormsRandomEightThirdDontCare)->Unit(benchmark::kMicrosecond);

void BM_MinimalFormsParityEight(benchmark::State& state)
{
    FindAll(state, {FunctionOf([](int row) { return Weight(row) % 2 == 1; })});
}
BENCHMARK(BM_MinimalFormsParityEight)->Unit(benchmark::kMicrosecond);

// The 8-variable kin of the cyclic 3-variable "all rows but 000 and 111":
// 56 primes x./y, 5040 covers of 8 terms.
void BM_MinimalFormsCyclicEight(benchmark::State& state)
{
    FindAll(state, {FunctionOf([](int row) { return row != 0 && row != Rows - 1; })});
}
BENCHMARK(BM_MinimalFormsCyclicEight)->Unit(benchmark::kMicrosecond);

void BM_MinimalFormsThresholdFourOfEight(benchmark::State& state)
{
    FindAll(state, {FunctionOf([](int row) { return Weight(row) >= 4; })});
}
BENCHMARK(BM_MinimalFormsThresholdFourOfEight)->Unit(benchmark::kMicrosecond);

// The second bit of the count of ones: its product has 79 sums and so many
// covers of that cost (every map of the variables keeps it) that the walk
// to the tie-break's cover by the bound took minutes; the walk by cuts
// ends it.
void BM_MinimalFormsSecondBitOfCountEight(benchmark::State& state)
{
    FindAll(state, {FunctionOf([](int row) { return ((Weight(row) >> 1) & 1) != 0; })});
}
BENCHMARK(BM_MinimalFormsSecondBitOfCountEight)->Unit(benchmark::kMillisecond);

// Weights 1 to 8 from the first variable on, at least half of their sum 36.
void BM_MinimalFormsWeightedThresholdEight(benchmark::State& state)
{
    FindAll(state, {FunctionOf([](int row) {
                int sum = 0;
                for (int i = 0; i < 8; ++i) sum += (row >> (7 - i)) & 1 ? i + 1 : 0;
                return sum >= 18;
            })});
}
BENCHMARK(BM_MinimalFormsWeightedThresholdEight)->Unit(benchmark::kMicrosecond);

// The rows that are multiples of n: no two ones are neighbours, so the sum
// is the ones themselves, but the product is a hard covering problem whose
// linear relaxation falls short of the least cost (by 3 sums for n = 7;
// for n = 5 the search solves it by the relaxation with Gomory's cuts).
void BM_MinimalFormsMultiplesEight(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    FindAll(state, {FunctionOf([n](int row) { return row % n == 0; })});
}
BENCHMARK(BM_MinimalFormsMultiplesEight)->DenseRange(2, 16)->Unit(benchmark::kMillisecond);

// Ones and zeros swapped: the hard covering problem is the sum's.
void BM_MinimalFormsNotMultiplesEight(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    FindAll(state, {FunctionOf([n](int row) { return row % n != 0; })});
}
BENCHMARK(BM_MinimalFormsNotMultiplesEight)->DenseRange(2, 16)->Unit(benchmark::kMillisecond);

// The families above, each function timed alone (processor time of its
// thread, one Find): the slowest, against the goal of 1 s, and where it is.
void BM_MinimalFormsMultiplesSlowest(benchmark::State& state)
{
    std::vector<std::pair<int, TruthFunction>> functions;
    for (int n = 2; n <= 16; ++n) {
        functions.emplace_back(n, FunctionOf([n](int row) { return row % n == 0; }));
        functions.emplace_back(-n, FunctionOf([n](int row) { return row % n != 0; }));
    }
    MinimalFormFinder finder;
    double slowest = 0;
    int which = 0;
    for (auto _ : state) {
        for (const auto& [n, f] : functions) {
            timespec start;
            timespec end;
            clock_gettime(CLOCK_THREAD_CPUTIME_ID, &start);
            MinimalForms forms = finder.Find(f);
            benchmark::DoNotOptimize(forms);
            clock_gettime(CLOCK_THREAD_CPUTIME_ID, &end);
            const double ms = (end.tv_sec - start.tv_sec) * 1e3 + (end.tv_nsec - start.tv_nsec) / 1e6;
            if (ms > slowest) {
                slowest = ms;
                which = n;
            }
        }
    }
    state.counters["slowest_ms"] = slowest;
    state.counters["slowest_n"] = which;  // negative: ones and zeros swapped
}
BENCHMARK(BM_MinimalFormsMultiplesSlowest)->Unit(benchmark::kMillisecond)->Iterations(1);

// One side alone (FindSide): the sum of random functions, and the easy side
// of a hard function, which no longer waits for the other.
void BM_MinimalSumRandomEight(benchmark::State& state)
{
    const std::vector<TruthFunction> functions = RandomFunctions(1000, 0, 8128);
    MinimalFormFinder finder;
    std::size_t next = 0;
    for (auto _ : state) {
        BoundedForm sum = finder.FindSide(functions[next++ % functions.size()], FormKind::SumOfProducts);
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_MinimalSumRandomEight)->Unit(benchmark::kMicrosecond);

void BM_MinimalSumMultiplesOfFiveEight(benchmark::State& state)
{
    const TruthFunction f = FunctionOf([](int row) { return row % 5 == 0; });
    MinimalFormFinder finder;
    for (auto _ : state) {
        BoundedForm sum = finder.FindSide(f, FormKind::SumOfProducts);
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_MinimalSumMultiplesOfFiveEight)->Unit(benchmark::kMicrosecond);

// The same with every third row a don't-care: 27 terms, which the search
// took more than 10 minutes to prove before it used the function's
// symmetries.
void BM_MinimalSumMultiplesOfFiveDontCaresEight(benchmark::State& state)
{
    std::string column;
    for (int row = 0; row < Rows; ++row) column += row % 3 == 2 ? 'x' : row % 5 == 0 ? '1' : '0';
    const TruthFunction f = *TruthFunction::FromColumn(column);
    MinimalFormFinder finder;
    for (auto _ : state) {
        BoundedForm sum = finder.FindSide(f, FormKind::SumOfProducts);
        benchmark::DoNotOptimize(sum);
        state.counters["terms"] = sum.form.Cost().terms;
    }
}
BENCHMARK(BM_MinimalSumMultiplesOfFiveDontCaresEight)->Unit(benchmark::kMillisecond);

// The product of the rows that leave 1 when divided by 5, within 100000
// steps: the best cover found and its bound, as the command line's limits
// give them. Unbounded, it takes minutes (an integer-programming solver
// needs 579 nodes and 3 s for its 50 terms alone): a goal for a later round.
void BM_MinimalProductOneModFiveLimited(benchmark::State& state)
{
    const TruthFunction f = FunctionOf([](int row) { return row % 5 == 1; });
    MinimalFormFinder finder;
    for (auto _ : state) {
        BoundedForm product = finder.FindSide(f, FormKind::ProductOfSums, SearchLimits{100000, {}});
        benchmark::DoNotOptimize(product);
        state.counters["terms"] = product.form.Cost().terms;
        state.counters["lower_bound"] = product.proof.lowerBoundTerms;
    }
}
BENCHMARK(BM_MinimalProductOneModFiveLimited)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace kalvorin

BENCHMARK_MAIN();
