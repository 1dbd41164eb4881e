// SPDX-License-Identifier: MIT
// How long the Quine–McCluskey derivation takes (both sides, every minimal
// solution): random functions of 6 and of 8 variables, each timed alone.
#include <algorithm>
#include <ctime>
#include <random>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "derivation.h"

namespace kalvorin {
namespace {

// Random columns: each row a don't-care with the given chance (in thirds),
// else 1 or 0 alike.
std::vector<TruthFunction> RandomFunctions(int variables, int count, int dontCareThirds, unsigned seed)
{
    std::mt19937 random(seed);
    std::vector<TruthFunction> functions;
    for (int i = 0; i < count; ++i) {
        std::string column(std::size_t{1} << variables, '0');
        for (char& value : column)
            value = static_cast<int>(random() % 3) < dontCareThirds ? 'x' : random() & 1u ? '1' : '0';
        functions.push_back(*TruthFunction::FromColumn(column));
    }
    return functions;
}

// The processor time of this thread, in microseconds: on a shared machine
// the wall clock also counts the time other processes had the core.
double ThreadMicroseconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec * 1e6 + now.tv_nsec / 1e3;
}

// Each function derived alone, the fastest of the passes: the median, the
// 99th percentile and the slowest, in microseconds of processor time.
void DeriveEach(benchmark::State& state, const std::vector<TruthFunction>& functions)
{
    DerivationFinder finder;
    std::vector<double> times(functions.size(), 1e300);
    for (auto _ : state) {
        for (std::size_t i = 0; i < functions.size(); ++i) {
            const double start = ThreadMicroseconds();
            Derivation derivation = finder.Derive(functions[i]);
            benchmark::DoNotOptimize(derivation);
            times[i] = std::min(times[i], ThreadMicroseconds() - start);
        }
    }
    std::sort(times.begin(), times.end());
    state.counters["median_us"] = times[times.size() / 2];
    state.counters["p99_us"] = times[times.size() * 99 / 100];
    state.counters["max_us"] = times.back();
}

void BM_DerivationRandomSix(benchmark::State& state) { DeriveEach(state, RandomFunctions(6, 1000, 0, 6464)); }
BENCHMARK(BM_DerivationRandomSix)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_DerivationRandomSixThirdDontCare(benchmark::State& state)
{
    DeriveEach(state, RandomFunctions(6, 1000, 1, 6465));
}
BENCHMARK(BM_DerivationRandomSixThirdDontCare)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_DerivationRandomEight(benchmark::State& state)
{
    DeriveEach(state, RandomFunctions(8, 300, 0, 8128));
}
BENCHMARK(BM_DerivationRandomEight)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_DerivationRandomEightThirdDontCare(benchmark::State& state)
{
    DeriveEach(state, RandomFunctions(8, 300, 1, 6173));
}
BENCHMARK(BM_DerivationRandomEightThirdDontCare)->Unit(benchmark::kMillisecond)->Iterations(1);

// The text of a 6-variable derivation, both sides.
void BM_DerivationTextRandomSix(benchmark::State& state)
{
    const std::vector<TruthFunction> functions = RandomFunctions(6, 100, 0, 6466);
    DerivationFinder finder;
    std::vector<Derivation> derivations;
    for (const TruthFunction& f : functions) derivations.push_back(finder.Derive(f));
    std::size_t next = 0;
    for (auto _ : state) {
        const Derivation& d = derivations[next++ % derivations.size()];
        benchmark::DoNotOptimize(DerivationText(d.sum, u"X", u"abcdef"));
        benchmark::DoNotOptimize(DerivationText(d.product, u"X", u"abcdef"));
    }
}
BENCHMARK(BM_DerivationTextRandomSix)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kalvorin

BENCHMARK_MAIN();
