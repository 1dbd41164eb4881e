// SPDX-License-Identifier: MIT
#include "batch.h"

#include <fcntl.h>
#include <unistd.h>

#include <memory>

#include "cli.h"
#include "input.h"
#include "json_output.h"
#include "options.h"
#include "output.h"
#include "single_run.h"
#include "utf8.h"

namespace kalvorin {

namespace {

// Runs many inputs in one go: lines come from a file or from the standard input, blank lines and #
// lines are skipped, and the others go one by one through a single InputSolver. Each result is
// written as JSON, or as text under a heading with its line number. A line that fails does not
// stop the batch but changes the exit code at the end. Reading stops early when the output can no
// longer be written.
constexpr std::string_view Blanks = " \t";

bool Skipped(std::string_view line)
{
    const std::size_t first = line.find_first_not_of(Blanks);
    return first == std::string_view::npos || line[first] == '#';
}

// A table line: the heading ends at the first blank; the column is the rest,
// its outer blanks left out.
struct TableLine {
    // Both views point into the line that was split, so they hold only while that line is
    // unchanged.
    std::string_view heading;
    std::string_view column;
};

// Splits "X=ab  01 10 " into "X=ab" and "01 10"; blanks inside the column stay. The searches
// return npos when they find nothing, and min turns that into the line's size, so the cuts stay in
// range and a lone heading gets an empty column.
TableLine SplitTableLine(std::string_view line)
{
    line.remove_prefix(std::min(line.find_first_not_of(Blanks), line.size()));
    const std::size_t blank = std::min(line.find_first_of(Blanks), line.size());
    std::string_view column = line.substr(blank);
    column.remove_prefix(std::min(column.find_first_not_of(Blanks), column.size()));
    // On an empty column find_last_not_of returns npos, and npos + 1 wraps to 0, which keeps the
    // column empty.
    column = column.substr(0, column.find_last_not_of(Blanks) + 1);
    return {line.substr(0, blank), column};
}

// A file the batch opened, closed when done.
class OpenedFile {
public:
    explicit OpenedFile(const std::string& path) : fd_(open(path.c_str(), O_RDONLY | O_CLOEXEC)) {}
    ~OpenedFile()
    {
        if (fd_ >= 0) close(fd_);
    }
    // A copy would close the same descriptor twice.
    OpenedFile(const OpenedFile&) = delete;
    OpenedFile& operator=(const OpenedFile&) = delete;
    int Descriptor() const { return fd_; }

private:
    int fd_;
};

int UnreadableFile(const CliOptions& options, CliStreams& streams, int error)
{
    const std::string name = options.file == "-" ? "l'entrée standard" : "« " + ValidUtf8(options.file) + " »";
    // Results already buffered go out before the message, so the two appear in order on a
    // terminal.
    streams.out.Flush();
    streams.err.Write("kalvorin-cli : impossible de lire " + name + " : " + ErrorCause(error) + ".\n");
    return ExitUsage;
}

}  // namespace

int RunBatch(const CliOptions& options, CliStreams& streams)
{
    // Locals are destroyed in reverse order, so the reader goes before the file that owns its
    // descriptor.
    std::unique_ptr<OpenedFile> file;
    std::unique_ptr<FileLineReader> fileLines;
    LineSource* lines = &streams.input;
    if (options.file != "-") {
        file = std::make_unique<OpenedFile>(options.file);
        if (file->Descriptor() < 0) return UnreadableFile(options, streams, errno);
        // A person typing into a pipe or a FIFO sees each line's output before the next.
        fileLines = std::make_unique<FileLineReader>(file->Descriptor(), [&streams] {
            streams.out.Flush();
            streams.err.Flush();
        });
        lines = fileLines.get();
    }

    InputSolver solver(streams.input, streams.err);  // never asks: a table line gives its column
    std::string line;
    std::size_t lineNumber = 0;
    bool first = true;
    bool allCompleted = true;
    while (!streams.out.Failed() && lines->ReadLine(line)) {
        // Skipped lines count too, so the number matches the one a text editor shows.
        ++lineNumber;
        if (Skipped(line)) continue;
        InputOptions inputOptions{options.tableMode, std::nullopt, options.minimal};
        std::string_view input = line;
        if (options.tableMode) {
            const TableLine parts = SplitTableLine(line);
            input = parts.heading;
            inputOptions.column = parts.column;
        }
        const InputReport report = solver.Solve(input, inputOptions);
        allCompleted = allCompleted && report.end == InputEnd::Completed;
        // JSON output is one record after another, with no heading or blank line between them; the
        // record carries the input line itself.
        if (options.json) {
            streams.out.Write(InputJson(line, report, solver));
            continue;
        }
        // The blank line separates two results, so none comes before the first.
        if (!first) streams.out.Write("\n");
        first = false;
        streams.out.Write("==> ligne " + std::to_string(lineNumber) + " : " + ValidUtf8(line) + " <==\n");
        if (report.end == InputEnd::Completed) {
            solver.WriteListing(streams.out);
        } else {
            streams.out.Write(report.text);
        }
    }
    // The loop ends alike at the end of the input and on a read error; Error tells them apart, and
    // a read error wins over the results of the lines.
    if (lines->Error() != 0) return UnreadableFile(options, streams, lines->Error());
    return allCompleted ? ExitCompleted : ExitReported;
}

}  // namespace kalvorin
