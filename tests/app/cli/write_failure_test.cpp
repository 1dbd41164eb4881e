// SPDX-License-Identifier: MIT
// A failed write on stdout or stderr is never success: every output path
// (listing, reports, prompts, help, batch, JSON, comparison) ends with exit
// 5, which wins over every other code, and a failed stdout is named with its
// cause on stderr.
#include <signal.h>

#include <cerrno>
#include <deque>
#include <fstream>

#include <gtest/gtest.h>

#include "cli.h"
#include "command_line_runs.h"
#include "process_streams.h"
#include "temporary_folder.h"

namespace kalvorin::test {
namespace {

const std::string DiskFull =
    "kalvorin-cli : erreur d'écriture sur la sortie standard : plus de place sur le périphérique\n";
const std::string PipeGone =
    "kalvorin-cli : erreur d'écriture sur la sortie standard : le tube est fermé, plus personne ne lit\n";

// Every write fails with the error.
class FailingSink final : public ByteSink {
public:
    explicit FailingSink(int error) : error_(error) {}
    int WriteAll(std::string_view) override
    {
        ++calls;
        return error_;
    }
    int calls = 0;

private:
    int error_;
};

enum class Failing { Out, Err };

struct FailureCase {
    const char* rule;
    std::vector<std::string> arguments;
    std::deque<std::string> input;
    Failing failing;
    int codeWithoutFailure;  // the code the same command gives when every write succeeds
};

void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.rule; }

// The command in-process with one stream failing.
CliRun RunFailing(const FailureCase& c, int error)
{
    CliRun run;
    ScriptedLines lines(c.input);
    FailingSink failing(error);
    StringSink outSink(run.out);
    StringSink errSink(run.err);
    OutputBuffer out(c.failing == Failing::Out ? static_cast<ByteSink&>(failing) : outSink);
    OutputBuffer err(c.failing == Failing::Err ? static_cast<ByteSink&>(failing) : errSink);
    CliStreams streams{lines, out, err};
    const std::vector<std::string_view> arguments(c.arguments.begin(), c.arguments.end());
    run.code = RunCommandLine(arguments, streams);
    return run;
}

class WriteFailureTest : public ::testing::TestWithParam<FailureCase> {};

TEST_P(WriteFailureTest, ExitsFiveAndSaysWhy)
{
    const FailureCase& c = GetParam();
    // The case reaches its stream: without the failure it ends as expected.
    EXPECT_EQ(RunCli(std::vector<std::string_view>(c.arguments.begin(), c.arguments.end()), c.input).code,
              c.codeWithoutFailure);

    const CliRun run = RunFailing(c, ENOSPC);
    EXPECT_EQ(run.code, ExitWriteFailure);
    if (c.failing == Failing::Out) {
        // The report of the failure comes last, after what stderr held already.
        ASSERT_GE(run.err.size(), DiskFull.size()) << run.err;
        EXPECT_EQ(run.err.substr(run.err.size() - DiskFull.size()), DiskFull);
    } else {
        EXPECT_EQ(run.err, "");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Paths, WriteFailureTest,
    ::testing::Values(
        FailureCase{"listing", {"X=a+b"}, {}, Failing::Out, 0},
        FailureCase{"table_listing_after_prompts", {"-t", "X=ab"}, {"0", "1", "1", "0"}, Failing::Out, 0},
        FailureCase{"column_listing", {"-t", "-c", "01x1", "X=ab"}, {}, Failing::Out, 0},
        FailureCase{"minimal_forms", {"-m", "X=a+b"}, {}, Failing::Out, 0},
        FailureCase{"help", {"--help"}, {}, Failing::Out, 0},
        FailureCase{"version", {"--version"}, {}, Failing::Out, 0},
        FailureCase{"json", {"--json", "X=a+X"}, {}, Failing::Out, 1},
        FailureCase{"compare_equivalent", {"-e", "X=a+b", "Y=b+a"}, {}, Failing::Out, 0},
        FailureCase{"compare_not_equivalent", {"-e", "X=a+b", "Y=a.b"}, {}, Failing::Out, 4},
        FailureCase{"batch_from_stdin", {"-f", "-"}, {"X=a+b", "X=a+X"}, Failing::Out, 1},
        FailureCase{"position_report", {"X=A+X"}, {}, Failing::Err, 1},
        FailureCase{"box_report", {"X=A+B+C+D+E+F+G+H+I"}, {}, Failing::Err, 1},
        FailureCase{"no_variable", {"X=1"}, {}, Failing::Err, 3},
        FailureCase{"usage_fault", {"--tableau", "X=a"}, {}, Failing::Err, 2},
        FailureCase{"bad_column", {"-t", "-c", "012", "X=ab"}, {}, Failing::Err, 2},
        FailureCase{"prompts", {"-t", "X=ab"}, {"0", "1", "1", "0"}, Failing::Err, 0},
        FailureCase{"interruption", {"-t", "X=ab"}, {"0"}, Failing::Err, 1},
        FailureCase{"compare_fault", {"-e", "X=a+b", "Y=a+Y"}, {}, Failing::Err, 1},
        FailureCase{"unreadable_batch_file", {"-f", "/nonexistent/kalvorin"}, {}, Failing::Err, 2}),
    [](const auto& info) { return std::string(info.param.rule); });

TEST(WriteFailure, CauseIsNamedInFrench)
{
    const FailureCase listing{"listing", {"X=a+b"}, {}, Failing::Out, 0};
    EXPECT_EQ(RunFailing(listing, EPIPE).err, PipeGone);
    EXPECT_EQ(RunFailing(listing, EIO).err,
              "kalvorin-cli : erreur d'écriture sur la sortie standard : erreur d'entrée-sortie\n");
}

// A failed stream is written to once: what follows is dropped, not retried.
TEST(WriteFailure, FailedStreamIsNotWrittenAgain)
{
    FailingSink failing(ENOSPC);
    OutputBuffer out(failing, 16);
    for (int i = 0; i < 100; ++i) out.Write("0123456789abcdef");
    out.Flush();
    EXPECT_EQ(failing.calls, 1);
    EXPECT_EQ(out.Error(), ENOSPC);
}

// ---- The real program ----------------------------------------------------

std::string RepeatLines(std::string_view line, int times)
{
    std::string text;
    for (int i = 0; i < times; ++i) (text += line) += '\n';
    return text;
}

// 8 variables: more than a stdio buffer; the batch: more than the program's.
const std::vector<std::string> SmallListing{"X=a+b"};
const std::vector<std::string> LargeListing{"X=(a.b)+(c.d)+(e.f)+(g.h)"};
const std::vector<std::string> Batch{"--file=-"};
const std::string BatchInput = RepeatLines("X=(a.b)+(c.d)+(e.f)+(g.h)", 40);

struct ProcessCase {
    const char* rule;
    std::vector<std::string> arguments;
    std::string input;
    Target out;
    Target err;
    std::string errWanted;  // the whole stderr, when it is captured
};

void PrintTo(const ProcessCase& c, std::ostream* os) { *os << c.rule; }

class WriteFailureProcessTest : public ::testing::TestWithParam<ProcessCase> {};

TEST_P(WriteFailureProcessTest, ExitsFive)
{
    const ProcessCase& c = GetParam();
    const StreamRun run = RunWithStreams(c.arguments, c.input, c.out, c.err);
    EXPECT_EQ(run.code, ExitWriteFailure);
    if (c.err == Target::Capture) {
        EXPECT_EQ(run.err, c.errWanted);
    }
}

const std::string EBadF =
    "kalvorin-cli : erreur d'écriture sur la sortie standard : le descripteur est fermé\n";

INSTANTIATE_TEST_SUITE_P(
    Streams, WriteFailureProcessTest,
    ::testing::Values(
        ProcessCase{"small_listing_to_dev_full", SmallListing, "", Target::Full, Target::Capture, DiskFull},
        ProcessCase{"large_listing_to_dev_full", LargeListing, "", Target::Full, Target::Capture, DiskFull},
        ProcessCase{"large_batch_to_dev_full", Batch, BatchInput, Target::Full, Target::Capture, DiskFull},
        ProcessCase{"help_to_dev_full", {"-h"}, "", Target::Full, Target::Capture, DiskFull},
        ProcessCase{"report_to_dev_full", {"X=A+X"}, "", Target::Capture, Target::Full, ""},
        ProcessCase{"usage_fault_to_dev_full", {"-z"}, "", Target::Capture, Target::Full, ""},
        ProcessCase{"prompts_to_dev_full", {"-t", "X=ab"}, "0\n1\n1\n0\n", Target::Capture, Target::Full, ""},
        ProcessCase{"small_listing_into_closed_pipe", SmallListing, "", Target::ClosedPipe, Target::Capture,
                    PipeGone},
        ProcessCase{"large_listing_into_closed_pipe", LargeListing, "", Target::ClosedPipe, Target::Capture,
                    PipeGone},
        ProcessCase{"large_batch_into_closed_pipe", Batch, BatchInput, Target::ClosedPipe, Target::Capture,
                    PipeGone},
        ProcessCase{"report_into_closed_pipe", {"X=A+X"}, "", Target::Capture, Target::ClosedPipe, ""},
        ProcessCase{"listing_to_closed_stdout", SmallListing, "", Target::Closed, Target::Capture, EBadF},
        ProcessCase{"both_to_dev_full", SmallListing, "", Target::Full, Target::Full, ""}),
    [](const auto& info) { return std::string(info.param.rule); });

// A pipe whose reader leaves while the program writes, as in
// `kalvorin-cli --file=BIG | head -2`: the program ends by SIGPIPE, without a
// word, as the system's tools do (the shell's status 141). Only where SIGPIPE
// is ignored is it a write failure: exit 5, its cause on stderr.
TEST(WriteFailureProcess, ReaderThatLeavesEndsTheProgramBySigpipe)
{
    const HeadRun head = RunIntoHead(Batch, BatchInput, false);
    EXPECT_EQ(head.code, -1);
    EXPECT_EQ(head.signal, SIGPIPE);
    EXPECT_EQ(head.err, "");
    EXPECT_TRUE(head.out.starts_with("==> ligne 1 : X=(a.b)+(c.d)+(e.f)+(g.h) <==\n")) << head.out;

    const HeadRun ignored = RunIntoHead(Batch, BatchInput, true);
    EXPECT_EQ(ignored.code, ExitWriteFailure);
    EXPECT_EQ(ignored.signal, 0);
    EXPECT_EQ(ignored.err, PipeGone);
    EXPECT_TRUE(ignored.out.starts_with("==> ligne 1 : X=(a.b)+(c.d)+(e.f)+(g.h) <==\n")) << ignored.out;
}

TEST(WriteFailureProcess, ClosedStdoutIsNotTakenByTheBatchFile)
{
    TemporaryFolder folder;
    const std::string file = (folder.Path() / "lines").string();
    std::ofstream(file) << "X=a+b\n";
    const StreamRun run = RunWithStreams({"--file", file}, "", Target::Closed, Target::Capture);
    EXPECT_EQ(run.code, ExitWriteFailure);
    EXPECT_EQ(run.err, EBadF);
}

TEST(WriteFailureProcess, NothingFailsWhenNothingIsWrittenThere)
{
    // stdout closed, but a report writes only to stderr.
    const StreamRun run = RunWithStreams({"X=A+X"}, "", Target::Closed, Target::Capture);
    EXPECT_EQ(run.code, ExitReported);
    EXPECT_EQ(run.err, "Erreur en position 5\nX=A+X\n    ^\nLe résultat « X » ne peut pas être aussi une variable.\n");
}

}  // namespace
}  // namespace kalvorin::test
