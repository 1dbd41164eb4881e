// SPDX-License-Identifier: MIT
#include "batch.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <memory>
#include <thread>

#include "cli_streams.h"
#include "input.h"
#include "json_output.h"
#include "options.h"
#include "output.h"
#include "single_run.h"
#include "usual_run.h"
#include "utf8.h"

namespace kalvorin {

namespace {

constexpr std::string_view Blanks = " \t";

// Some editors open a UTF-8 file with a byte order mark; it is no part of
// the first line.
constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

// Lines are run in blocks of at most this many, each block shared among the
// threads, its outputs written in order once it is done.
constexpr std::size_t BlockLines = 256;
constexpr unsigned MaxThreads = 8;

bool Skipped(std::string_view line)
{
    const std::size_t first = line.find_first_not_of(Blanks);
    return first == std::string_view::npos || line[first] == '#';
}

// A table line: the heading ends at the first blank; the column is the rest,
// its outer blanks left out.
struct TableLine {
    std::string_view heading;
    std::string_view column;
};

TableLine SplitTableLine(std::string_view line)
{
    line.remove_prefix(std::min(line.find_first_not_of(Blanks), line.size()));
    const std::size_t blank = std::min(line.find_first_of(Blanks), line.size());
    std::string_view column = line.substr(blank);
    column.remove_prefix(std::min(column.find_first_not_of(Blanks), column.size()));
    column = column.substr(0, column.find_last_not_of(Blanks) + 1);
    return {line.substr(0, blank), column};
}

struct BatchLine {
    std::size_t number = 0;  // in the file, from 1, skipped lines counted
    std::string text;
};

struct LineOutput {
    std::string text;  // "==> ligne N : … <==" and what a single run prints, or the JSON object
    std::string notes;  // "Remarque (ligne N) : …" lines, for stderr; in JSON, in the object
    bool completed = false;
};

// Never read: a batch line's table takes its values from its column.
class NoAnswers final : public LineSource {
public:
    bool ReadLine(std::string&) override { return false; }
};

// Runs lines one at a time; each thread has its own.
class LineRunner {
public:
    explicit LineRunner(const CliOptions& options) : options_(options), solver_(noAnswers_, noPrompts_) {}

    void Run(const BatchLine& line, LineOutput& output)
    {
        if (options_.usual) {
            RunUsual(line, output);
            return;
        }
        InputOptions inputOptions = InputOptionsOf(options_);
        std::string_view input = line.text;
        if (options_.tableMode) {
            const TableLine parts = SplitTableLine(line.text);
            input = parts.heading;
            inputOptions.column = parts.column;
        }
        InputReport report = solver_.Solve(input, inputOptions);
        ExportAfterRun(NumberedPath(options_.exportFile, line.number), solver_, report);
        output.completed = report.end == InputEnd::Completed && report.exportFault.empty();
        output.text.clear();
        output.notes.clear();
        if (options_.json) {
            output.text = InputJson(line.text, report, solver_);
            return;
        }
        for (const ProgramNote& note : solver_.Notes()) {
            output.notes += "Remarque (ligne " + std::to_string(line.number) + ") : " + Utf16ToUtf8(note.text) + "\n";
        }
        StringSink sink(output.text);
        OutputBuffer out(sink);
        out.Write("==> ligne " + std::to_string(line.number) + " : " + ValidUtf8(line.text) + " <==\n");
        if (report.end == InputEnd::Completed) {
            solver_.WriteListing(out);
            if (!report.exportFault.empty()) out.Write("kalvorin-cli : " + report.exportFault + "\n");
        } else {
            out.Write(report.text);
        }
        out.Flush();
    }

private:
    void RunUsual(const BatchLine& line, LineOutput& output)
    {
        InputReport report = usual_.Solve(line.text, InputOptionsOf(options_));
        ExportAfterRun(NumberedPath(options_.exportFile, line.number), usual_, report);
        output.completed = report.end == InputEnd::Completed && report.exportFault.empty();
        output.text.clear();
        output.notes.clear();
        if (options_.json) {
            output.text = usual_.JsonText(line.text, report);
            return;
        }
        StringSink sink(output.text);
        OutputBuffer out(sink);
        out.Write("==> ligne " + std::to_string(line.number) + " : " + ValidUtf8(line.text) + " <==\n");
        if (report.end == InputEnd::Completed) {
            usual_.WriteText(out);
            if (!report.exportFault.empty()) out.Write("kalvorin-cli : " + report.exportFault + "\n");
        } else {
            out.Write(report.text);
        }
        out.Flush();
    }

    const CliOptions& options_;
    UsualSolver usual_;
    NoAnswers noAnswers_;
    NullSink nowhere_;
    OutputBuffer noPrompts_{nowhere_};
    InputSolver solver_;
};

// Runs a block's lines on the runners' threads, each taking the next line
// not yet taken; a small block stays on this thread.
void RunBlock(const std::vector<BatchLine>& block, std::vector<LineOutput>& outputs,
              std::vector<std::unique_ptr<LineRunner>>& runners, const CliOptions& options)
{
    outputs.resize(block.size());
    const std::size_t threads = std::min(runners.size(), std::max<std::size_t>(block.size() / 8, 1));
    std::atomic<std::size_t> next{0};
    const auto work = [&](LineRunner& runner) {
        for (std::size_t i; (i = next.fetch_add(1)) < block.size();) runner.Run(block[i], outputs[i]);
    };
    std::vector<std::thread> helpers;
    for (std::size_t t = 1; t < threads; ++t) {
        if (!runners[t]) runners[t] = std::make_unique<LineRunner>(options);
        helpers.emplace_back(work, std::ref(*runners[t]));
    }
    work(*runners[0]);
    for (std::thread& helper : helpers) helper.join();
}

int UnreadableFile(const CliOptions& options, CliStreams& streams, int error)
{
    const std::string name =
        options.file == "-" ? "l'entrée standard" : "« " + ValidUtf8(options.file) + " »";
    streams.out.Flush();
    streams.err.Write("kalvorin-cli : impossible de lire " + name + " : " + ErrorCause(error) + ".\n");
    return ExitUsage;
}

}  // namespace

int RunBatch(const CliOptions& options, CliStreams& streams)
{
    std::unique_ptr<OpenedFile> file;
    std::unique_ptr<FileLineReader> fileLines;
    LineSource* lines = &streams.input;
    if (options.file != "-") {
        file = std::make_unique<OpenedFile>(options.file);
        if (file->Descriptor() < 0) return UnreadableFile(options, streams, errno);
        // A person typing into a FIFO sees each line's output before the next.
        fileLines = std::make_unique<FileLineReader>(file->Descriptor(), [&streams] {
            streams.out.Flush();
            streams.err.Flush();
        });
        lines = fileLines.get();
    }

    std::vector<std::unique_ptr<LineRunner>> runners(
        std::clamp(std::thread::hardware_concurrency(), 1u, MaxThreads));
    runners[0] = std::make_unique<LineRunner>(options);
    std::vector<BatchLine> block;
    std::vector<LineOutput> outputs;
    std::size_t lineNumber = 0;
    bool ended = false;
    bool first = true;
    bool allCompleted = true;
    while (!ended && !streams.out.Failed()) {
        // What can be read without waiting, and at least one line: a person
        // typing the lines sees each one's output before typing the next.
        block.clear();
        std::string line;
        while (block.size() < BlockLines && (block.empty() || lines->LineReady())) {
            if (!lines->ReadLine(line)) {
                ended = true;
                break;
            }
            if (++lineNumber == 1 && line.starts_with(ByteOrderMark)) line.erase(0, ByteOrderMark.size());
            if (!Skipped(line)) block.push_back({lineNumber, std::move(line)});
        }
        RunBlock(block, outputs, runners, options);
        for (const LineOutput& output : outputs) {
            if (!options.json && !first) streams.out.Write("\n");
            first = false;
            streams.out.Write(output.text);
            streams.err.Write(output.notes);
            allCompleted = allCompleted && output.completed;
        }
    }
    if (lines->Error() != 0) return UnreadableFile(options, streams, lines->Error());
    return allCompleted ? ExitCompleted : ExitReported;
}

}  // namespace kalvorin
