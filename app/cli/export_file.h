// SPDX-License-Identifier: MIT
// --export: the file of a completed input, by its extension
// (export_format.h). The file is written whole or not at all: into a
// temporary file beside it, then renamed over it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "circuit.h"
#include "design.h"
#include "outcomes.h"
#include "shared_cover.h"

namespace kalvorin {

// What an export may draw from.
struct ExportContent {
    Design design;                        // the names, and each output's function
    std::optional<SharedCover> sumCover;  // the minimal sums as one cover: .v and .vhd without a circuit
    std::optional<Circuit> circuit;       // --circuit: .v and .vhd as gates, .svg
    std::vector<std::u16string> formLines;  // .txt
    FormKind loops = FormKind::SumOfProducts;  // .svg without a circuit: the map's loops
    std::u16string mapOutput;                  // .svg without a circuit: its output; empty: the first
};

// Writes the file; the reason in French when it could not be written.
// `path` has an extension that ExportFormatOf knows.
std::optional<std::string> WriteExport(const std::string& path, const ExportContent& content);

// Writes every byte into a new file beside `path`, then renames it over
// `path`: a reader never sees half a file, and a failure leaves the old one.
// 0, or the errno value of the failure.
int WriteFileWhole(const std::string& path, std::string_view bytes);

// After a completed run, writes the --export file at `path` (nothing to do
// when it is empty) from what the solver (InputSolver, UsualSolver) gives;
// on a failure, the report's exit becomes ExitExportFailure and exportFault
// tells why.
template <typename Solver>
void ExportAfterRun(const std::string& path, const Solver& solver, InputReport& report)
{
    if (path.empty() || report.end != InputEnd::Completed) return;
    if (std::optional<std::string> fault = WriteExport(path, solver.Exported())) {
        report.exit = ExitExportFailure;
        report.exportFault = std::move(*fault);
    }
}

// "{n}" replaced by the line number, for a batch.
std::string NumberedPath(std::string path, std::size_t line);

}  // namespace kalvorin
