// SPDX-License-Identifier: MIT
// One input of the command line, from its bytes to how it ended: what the
// command line checks before the engine (UTF-8, the "Résoudre" button, after
// the heading the column), the run, and the minimal forms when asked. A
// single run, each line of a batch and the JSON objects all go through here.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine.h"
#include "minimal_forms.h"
#include "outcomes.h"

namespace kalvorin {

class LineSource;
class OutputBuffer;
class SearchNotice;

struct InputOptions {
    bool tableMode = false;
    std::optional<std::string_view> column;  // table mode: the values given in advance
    bool minimal = false;
};

class InputSolver {
public:
    // Table mode without a column: the prompts go to `prompts` and the
    // answers come from `answers`.
    InputSolver(LineSource& answers, OutputBuffer& prompts);
    ~InputSolver();

    InputReport Solve(std::string_view input, const InputOptions& options);

    // The exact searches of --minimal run under the notice from now on.
    void SetSearchNotice(SearchNotice* notice) { notice_ = notice; }

    // What the last run found (see SolveRun), and its listing.
    const SolveRun& Run() const { return run_; }
    const MemoryListingHost& Listing() const;
    // The exact minimal forms, after a completed run with options.minimal.
    const std::optional<MinimalForms>& Minimal() const { return minimal_; }
    // The result name as the listing writes it ("X"), and the variables, one
    // lower-case letter each in table order ("abc").
    std::u16string ResultName() const;
    std::u16string VariableNames() const;

    // The listing of a completed run as a single run prints it, with the
    // minimal forms after a blank line when they were asked.
    void WriteListing(OutputBuffer& out) const;

private:
    void FindMinimalForms();

    class Host;
    std::unique_ptr<Host> host_;
    SolveRun run_;
    std::unique_ptr<MinimalFormFinder> finder_;  // made at the first --minimal: its tables are large
    std::optional<MinimalForms> minimal_;
    SearchNotice* notice_ = nullptr;
};

// Why a column does not fit a table of `variables` variables (a character
// other than 0, 1, x and -, or not one value per row); nothing when it fits.
std::optional<std::string> ColumnFault(std::string_view column, std::size_t variables);

}  // namespace kalvorin
