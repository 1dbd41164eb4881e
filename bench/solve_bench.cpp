// SPDX-License-Identifier: MIT
// How long a solve run takes: whole runs of 8-variable tables, the minimizer
// alone, and the command line's table mode.
#include <random>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "cli.h"
#include "engine.h"
#include "input.h"
#include "greedy/minimizer_p.h"
#include "output.h"

namespace kalvorin {
namespace {

// Answers the value prompts from a prepared table; keeps the listing.
class TableHost final : public MemoryListingHost {
public:
    explicit TableHost(const std::string& table) : table_(table) {}
    std::u16string AskRowValue(std::u16string_view) override
    {
        return std::u16string(1, static_cast<char16_t>(table_[next_++ % table_.size()]));
    }

private:
    const std::string& table_;
    std::size_t next_ = 0;
};

// The answer lines of one table, then the end of the input.
class TableAnswers final : public LineSource {
public:
    explicit TableAnswers(const std::string& table) : table_(table) {}
    bool ReadLine(std::string& line) override
    {
        if (next_ == table_.size()) return false;
        line.assign(1, table_[next_++]);
        return true;
    }

private:
    const std::string& table_;
    std::size_t next_ = 0;
};

// Random 8-variable tables; with exactlyHalf, 128 rows give 1, so the sum
// that is simplified has 128 terms.
std::vector<std::string> RandomTables(bool exactlyHalf, int count)
{
    std::mt19937 random(8128);
    std::vector<std::string> tables;
    for (int i = 0; i < count; ++i) {
        std::string table(256, '0');
        if (exactlyHalf) {
            std::fill(table.begin(), table.begin() + 128, '1');
            std::shuffle(table.begin(), table.end(), random);
        } else {
            for (char& value : table) value = random() & 1u ? '1' : '0';
        }
        tables.push_back(table);
    }
    return tables;
}

// With copyLines, the listing is then copied out as the tests take it (one
// string a line); without, its last line is read where the host keeps it,
// as the command line and the windows read it.
void SolveTables(benchmark::State& state, bool exactlyHalf, bool copyLines = true)
{
    const std::vector<std::string> tables = RandomTables(exactlyHalf, 64);
    std::size_t next = 0;
    for (auto _ : state) {
        TableHost host(tables[next++ % tables.size()]);
        SolveRun run;
        benchmark::DoNotOptimize(run.Solve(host, u"X=ABCDEFGH", false));
        if (copyLines) {
            benchmark::DoNotOptimize(host.Lines().back());
        } else {
            benchmark::DoNotOptimize(host.LineView(host.LineCount() - 1).data());
        }
    }
}

void BM_SolveRandomEightVariables(benchmark::State& state) { SolveTables(state, false); }
void BM_SolveRandomEightVariablesListingInPlace(benchmark::State& state) { SolveTables(state, false, false); }
void BM_SolveEightVariables128Terms(benchmark::State& state) { SolveTables(state, true); }

void BM_SolveEightVariableEquation(benchmark::State& state)
{
    const std::string unused = "0";
    for (auto _ : state) {
        TableHost host(unused);
        SolveRun run;
        benchmark::DoNotOptimize(run.Solve(host, u"X=A.B+C./D+E.F+/G.H", true));
        benchmark::DoNotOptimize(host.Lines().back());
    }
}

void BM_MinimizeTerms128RowTerms(benchmark::State& state)
{
    // The row terms of the ones of exactly-half tables, as the driver files them.
    std::vector<std::pair<TermBuffer, std::uint16_t>> sums;
    for (const std::string& table : RandomTables(true, 64)) {
        TermBuffer buffer;
        std::uint16_t count = 0;
        for (unsigned row = 0; row < 256; ++row) {
            if (table[row] != '1') continue;
            std::u16string term = count == 0 ? u"(" : u"+(";
            for (unsigned k = 0; k < 8; ++k) {
                if (k > 0) term += u'.';
                if (((row >> (7 - k)) & 1u) == 0) term += u'/';
                term += static_cast<char16_t>(u'A' + k);
            }
            term += u')';
            TermBufAppend(buffer, term, count);
        }
        sums.emplace_back(buffer, count);
    }
    std::size_t next = 0;
    for (auto _ : state) {
        auto [buffer, count] = sums[next++ % sums.size()];
        MinimizeTerms(buffer, count);
        benchmark::DoNotOptimize(buffer.cells[1]);
    }
}

void BM_CommandLineTable256Answers(benchmark::State& state)
{
    const std::string table = RandomTables(false, 1).front();
    NullSink nowhere;
    for (auto _ : state) {
        TableAnswers answers(table);
        OutputBuffer out(nowhere);
        OutputBuffer err(nowhere);
        CliStreams streams{answers, out, err};
        benchmark::DoNotOptimize(RunCommandLine({"--table", "X=abcdefgh"}, streams));
    }
}

BENCHMARK(BM_SolveRandomEightVariables);
BENCHMARK(BM_SolveRandomEightVariablesListingInPlace);
BENCHMARK(BM_SolveEightVariables128Terms);
BENCHMARK(BM_SolveEightVariableEquation);
BENCHMARK(BM_MinimizeTerms128RowTerms);
BENCHMARK(BM_CommandLineTable256Answers);

}  // namespace
}  // namespace kalvorin

BENCHMARK_MAIN();
