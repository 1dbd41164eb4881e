// SPDX-License-Identifier: MIT
// The command line in-process: a table-mode run from a column, and a batch
// of table lines (on the machine's threads, so timed by the wall clock).
#include <random>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "cli.h"
#include "input.h"
#include "output.h"

namespace kalvorin {
namespace {

// Times RunCommandLine without starting a process: arguments go in directly, lines come from
// BatchLines, and both outputs end in a NullSink. One benchmark solves a single column per
// iteration, the other a batch of 256 lines prepared before the timing. The columns come from a
// generator with a fixed seed, so each run of the program measures the same functions.
std::vector<std::string> RandomColumns(int count)
{
    std::mt19937 random(8128);
    std::vector<std::string> columns;
    for (int i = 0; i < count; ++i) {
        // One value for each row of the eight variables a to h: 2^8 = 256.
        std::string column(256, '0');
        for (char& value : column) value = random() & 1u ? '1' : '0';
        columns.push_back(column);
    }
    return columns;
}

// The lines of a batch file, then its end.
class BatchLines final : public LineSource {
public:
    // Keeps a reference, so the lines must outlive the reader.
    explicit BatchLines(const std::vector<std::string>& lines) : lines_(lines) {}
    bool ReadLine(std::string& line) override
    {
        if (next_ == lines_.size()) return false;
        line = lines_[next_++];
        return true;
    }

private:
    const std::vector<std::string>& lines_;
    std::size_t next_ = 0;
};

void BM_CommandLineColumn(benchmark::State& state)
{
    const std::vector<std::string> columns = RandomColumns(64);
    const std::vector<std::string> none;
    NullSink nowhere;
    std::size_t next = 0;
    for (auto _ : state) {
        BatchLines input(none);
        OutputBuffer out(nowhere);
        OutputBuffer err(nowhere);
        CliStreams streams{input, out, err};
        // Built inside the timed loop, so joining the text counts in the result. The index wraps
        // round after the 64 columns.
        const std::string column = "--column=" + columns[next++ % columns.size()];
        benchmark::DoNotOptimize(RunCommandLine({"--table", column, "X=abcdefgh"}, streams));
    }
}

void BM_CommandLineBatchOf256Lines(benchmark::State& state)
{
    std::vector<std::string> lines;
    for (const std::string& column : RandomColumns(256)) lines.push_back("X=abcdefgh " + column);
    NullSink nowhere;
    for (auto _ : state) {
        // A new reader each time: a used one stays at its end and would give an empty batch.
        BatchLines input(lines);
        OutputBuffer out(nowhere);
        OutputBuffer err(nowhere);
        CliStreams streams{input, out, err};
        benchmark::DoNotOptimize(RunCommandLine({"--table", "--file=-"}, streams));
    }
    // Reports lines per second: each iteration counts as 256 items.
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(lines.size()));
}

BENCHMARK(BM_CommandLineColumn);
BENCHMARK(BM_CommandLineBatchOf256Lines)->UseRealTime();

}  // namespace
}  // namespace kalvorin

BENCHMARK_MAIN();
