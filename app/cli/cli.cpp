// SPDX-License-Identifier: MIT
#include "cli.h"

#include <variant>

#include "batch.h"
#include "compare.h"
#include "json_output.h"
#include "options.h"
#include "output.h"
#include "pla_run.h"
#include "reports.h"
#include "search_notice.h"
#include "single_run.h"
#include "usual_run.h"

namespace kalvorin {

namespace {

// Runs one command from its arguments to its exit code. RunCommandLine calls Run, which parses the
// arguments and passes the options to the function for the chosen action. Results go to the
// standard output and reports to the standard error, except that in JSON mode a report is part of
// the object on the standard output. Both outputs are flushed only after the action returns, and a
// write failure then replaces the action's own code.
int RunUsual(const CliOptions& options, CliStreams& streams)
{
    UsualSolver solver;
    SearchNotice notice(streams.err, streams.errTerminal);
    solver.SetSearchNotice(&notice);
    const std::string_view input = options.operands.front();
    InputReport report = solver.Solve(input, InputOptionsOf(options));
    // The export comes before any output because it can add a fault to the report, from which the
    // JSON text and the fault line are then made.
    ExportAfterRun(options.exportFile, solver, report);
    if (options.json) {
        streams.out.Write(solver.JsonText(input, report));
    } else if (report.end == InputEnd::Completed) {
        solver.WriteText(streams.out);
        // A failed export doesn't hold back the listing: the result is still written in full, and
        // the fault goes to the other stream.
        if (!report.exportFault.empty()) streams.err.Write("kalvorin-cli : " + report.exportFault + "\n");
    } else {
        streams.err.Write(report.text);
    }
    return report.exit;
}

int RunSingle(const CliOptions& options, CliStreams& streams)
{
    if (options.usual) return RunUsual(options, streams);
    // Prompts go to the standard error, so a redirected standard output holds the result alone.
    InputSolver solver(streams.input, streams.err);
    SearchNotice notice(streams.err, streams.errTerminal);
    // The solver gets the address of a local, so the notice must be set before Solve and outlive
    // that call.
    solver.SetSearchNotice(&notice);
    const std::string_view input = options.operands.front();
    InputReport report = solver.Solve(input, InputOptionsOf(options));
    ExportAfterRun(options.exportFile, solver, report);
    if (!options.json) {
        for (const ProgramNote& note : solver.Notes()) {
            streams.err.Write("Remarque : ");
            streams.err.WriteUtf16(note.text);
            streams.err.Write("\n");
        }
    }
    if (options.json) {
        streams.out.Write(InputJson(input, report, solver));
    } else if (report.end == InputEnd::Completed) {
        solver.WriteListing(streams.out);
        if (!report.exportFault.empty()) streams.err.Write("kalvorin-cli : " + report.exportFault + "\n");
    } else {
        streams.err.Write(report.text);
    }
    return report.exit;
}

// Writes the comparison (text or JSON) and returns its exit code.
int RunCompare(const CliOptions& options, CliStreams& streams)
{
    const Comparison comparison = options.usual ? CompareUsualEquations(options.operands[0], options.operands[1])
                                                : CompareEquations(options.operands[0], options.operands[1]);
    // Tested before the fault, so that with --json a faulty equation also gives an object on the
    // standard output.
    if (options.json) {
        streams.out.Write(CompareJson(options.operands[0], options.operands[1], comparison));
    } else if (comparison.fault) {
        // Equations are numbered from 1; 0 means the fault belongs to neither one alone, as when
        // their variables are too many only once put together.
        if (comparison.faultyEquation != 0) {
            streams.err.Write("Équation " + std::to_string(comparison.faultyEquation) + " :\n");
        }
        streams.err.Write(comparison.fault->text);
    } else if (comparison.differences.empty()) {
        streams.out.Write("Équivalentes\n");
    } else {
        streams.out.Write("Non équivalentes\n");
        streams.out.Write(options.usual ? UsualDifferenceHeading(comparison) : DifferenceHeading(comparison));
        for (const CompareRow& difference : comparison.differences) {
            streams.out.Write(options.usual ? UsualDifferenceLine(comparison, difference)
                                            : DifferenceLine(comparison.variables, difference));
        }
    }
    return comparison.exit;
}

int Run(const std::vector<std::string_view>& arguments, CliStreams& streams)
{
    const std::variant<CliOptions, UsageMessage> parsed = ParseOptions(arguments);
    if (const auto* fault = std::get_if<UsageMessage>(&parsed)) {
        streams.err.Write(UsageFaultText(fault->text));
        return ExitUsage;
    }
    // The variant has just two alternatives and the fault has returned above, so this get cannot
    // throw. The reference points into parsed, which lives until the action returns.
    const CliOptions& options = std::get<CliOptions>(parsed);
    switch (options.action) {
    case CliOptions::Action::Help: streams.out.Write(HelpText); return ExitCompleted;
    case CliOptions::Action::Version: streams.out.Write(VersionText); return ExitCompleted;
    case CliOptions::Action::Compare: return RunCompare(options, streams);
    case CliOptions::Action::Batch: return RunBatch(options, streams);
    case CliOptions::Action::Pla: return RunPla(options, streams);
    case CliOptions::Action::Solve: return RunSingle(options, streams);
    }
    // Every case returns, so this is reached only by an action value that no case names.
    return ExitUsage;
}

}  // namespace

int RunCommandLine(const std::vector<std::string_view>& arguments, CliStreams& streams)
{
    const int code = Run(arguments, streams);
    streams.err.Flush();
    streams.out.Flush();
    // Tested after the flushes, since text still in a buffer can fail to be written only at that
    // point.
    if (!streams.out.Failed() && !streams.err.Failed()) return code;
    // When only the standard error failed, there is nowhere left to tell it, and the exit code
    // alone reports it.
    if (streams.out.Failed()) {
        streams.err.Write("kalvorin-cli : erreur d'écriture sur la sortie standard : " +
                          ErrorCause(streams.out.Error()) + "\n");
        streams.err.Flush();
    }
    return ExitWriteFailure;
}

}  // namespace kalvorin
