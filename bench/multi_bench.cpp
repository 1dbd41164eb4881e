// SPDX-License-Identifier: MIT
// How long the exact shared cover takes on designs of up to 8 inputs: the
// named ones, arithmetic ones of the usual benchmark kinds (an adder, a
// multiplier, squares, counts of ones), and seeded random ones.
//
// With KALVORIN_PLA_DIR set, each design is also written there as a PLA of
// type fd, minterm by minterm (NAME.pla), so that another minimiser can be
// timed on the very same functions (docs/PERFORMANCE.md).
#include <cstdlib>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "multi_output.h"

namespace kalvorin {
namespace {

// Output j (0 = the first) of an arithmetic design is bit `outputs - 1 - j`
// of value(row); rows where `dontCare` holds are don't-cares throughout.
Design Arithmetic(
    int inputs, int outputs, const std::function<int(int)>& value,
    const std::function<bool(int)>& dontCare = [](int) { return false; })
{
    Design design;
    for (int i = 0; i < inputs; ++i)
        design.inputs.push_back(std::u16string(1, static_cast<char16_t>(u'a' + i)));
    for (int j = 0; j < outputs; ++j) {
        std::string column;
        for (int row = 0; row < (1 << inputs); ++row)
            column += dontCare(row) ? 'x' : (value(row) >> (outputs - 1 - j)) & 1 ? '1' : '0';
        const std::string name = "y" + std::to_string(j);
        design.outputs.push_back(
            {std::u16string(name.begin(), name.end()), *TruthFunction::FromColumn(column)});
    }
    return design;
}

// Each output's rows 1 with the given chance, else 0, from a seeded generator.
Design Random(int inputs, int outputs, double ones, unsigned seed)
{
    std::mt19937 random(seed);
    std::bernoulli_distribution one(ones);
    std::vector<std::vector<bool>> values(outputs, std::vector<bool>(1 << inputs));
    for (auto& column : values)
        for (int row = 0; row < (1 << inputs); ++row) column[row] = one(random);
    return Arithmetic(inputs, outputs, [&](int row) {
        int value = 0;
        for (int j = 0; j < outputs; ++j) value = 2 * value + (values[j][row] ? 1 : 0);
        return value;
    });
}

int Ones(int row) { return __builtin_popcount(static_cast<unsigned>(row)); }

int SquareRoot(int x)
{
    int root = 0;
    while ((root + 1) * (root + 1) <= x) ++root;
    return root;
}

constexpr int Segments[10] = {0b1111110, 0b0110000, 0b1101101, 0b1111001, 0b0110011,
                              0b1011011, 0b1011111, 0b1110000, 0b1111111, 0b1111011};

struct Named {
    const char* name;
    std::function<Design()> make;
};

const std::vector<Named>& Designs()
{
    static const std::vector<Named> designs = {
        {"full_adder",
         [] { return Arithmetic(3, 2, [](int r) { return (Ones(r) % 2) * 2 + (Ones(r) >= 2); }); }},
        {"seven_segments",
         [] {
             return Arithmetic(
                 4, 7, [](int r) { return r < 10 ? Segments[r] : 0; }, [](int r) { return r >= 10; });
         }},
        {"comparator_2bit",
         [] {
             return Arithmetic(4, 3, [](int r) {
                 return ((r >> 2) > (r & 3)) * 4 + ((r >> 2) == (r & 3)) * 2 + ((r >> 2) < (r & 3));
             });
         }},
        {"ones_count_5", [] { return Arithmetic(5, 3, Ones); }},
        {"ones_count_7", [] { return Arithmetic(7, 3, Ones); }},
        {"ones_count_8", [] { return Arithmetic(8, 4, Ones); }},
        {"square_5", [] { return Arithmetic(5, 10, [](int r) { return r * r; }); }},
        {"square_6", [] { return Arithmetic(6, 12, [](int r) { return r * r; }); }},
        {"square_root_8", [] { return Arithmetic(8, 4, SquareRoot); }},
        {"increment_8", [] { return Arithmetic(8, 8, [](int r) { return (r + 1) & 255; }); }},
        {"adder_4bit", [] { return Arithmetic(8, 5, [](int r) { return (r >> 4) + (r & 15); }); }},
        {"multiplier_4bit", [] { return Arithmetic(8, 8, [](int r) { return (r >> 4) * (r & 15); }); }},
        {"random_6x4", [] { return Random(6, 4, 0.5, 61); }},
        {"random_7x6", [] { return Random(7, 6, 0.5, 71); }},
        {"random_8x4", [] { return Random(8, 4, 0.5, 81); }},
        {"random_8x8_sparse", [] { return Random(8, 8, 0.3, 82); }},
    };
    return designs;
}

// The design as a PLA of type fd: one line per row that is 1 or x somewhere.
void WritePlaFile(const std::string& folder, const Named& named)
{
    const Design design = named.make();
    const int n = static_cast<int>(design.inputs.size());
    std::ofstream file(folder + "/" + named.name + ".pla");
    file << ".i " << n << "\n.o " << design.outputs.size() << "\n.type fd\n";
    for (int row = 0; row < (1 << n); ++row) {
        std::string outputs;
        for (const DesignOutput& output : design.outputs)
            outputs += output.function.Ones().Test(row)        ? '1'
                       : output.function.DontCares().Test(row) ? '-'
                                                               : '0';
        if (outputs.find_first_not_of('0') == std::string::npos) continue;
        for (int i = 0; i < n; ++i) file << (((row >> (n - 1 - i)) & 1) ? '1' : '0');
        file << ' ' << outputs << '\n';
    }
    file << ".e\n";
}

void FindShared(benchmark::State& state, const Named& named, FormKind kind)
{
    const Design design = named.make();
    SharedCoverFinder finder;
    SharedMinimum found;
    for (auto _ : state) {
        found = finder.Find(design, kind);
        benchmark::DoNotOptimize(found);
    }
    state.counters["terms"] = found.cost.terms;
    state.counters["literals"] = found.cost.literals;
    state.counters["proven"] = found.proof.proven ? 1 : 0;
}

const bool Registered = [] {
    const char* folder = std::getenv("KALVORIN_PLA_DIR");
    for (const Named& named : Designs()) {
        if (folder != nullptr) WritePlaFile(folder, named);
        benchmark::RegisterBenchmark(
            (std::string("BM_SharedSum/") + named.name).c_str(),
            [&named](benchmark::State& state) { FindShared(state, named, FormKind::SumOfProducts); })
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(
            (std::string("BM_SharedProduct/") + named.name).c_str(),
            [&named](benchmark::State& state) { FindShared(state, named, FormKind::ProductOfSums); })
            ->Unit(benchmark::kMillisecond);
    }
    return true;
}();

}  // namespace
}  // namespace kalvorin

BENCHMARK_MAIN();
