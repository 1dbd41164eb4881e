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

#include "circuit.h"
#include "derivation.h"
#include "design.h"
#include "engine.h"
#include "export_file.h"
#include "greedy_steps.h"
#include "minimal_forms.h"
#include "options.h"
#include "outcomes.h"
#include "usual_notation.h"

namespace kalvorin {

class LineSource;
class OutputBuffer;
class SearchNotice;

struct CliOptions;

struct InputOptions {
    bool tableMode = false;
    std::optional<std::string_view> column;  // table mode: the values given in advance
    bool minimal = false;                    // the exact forms, written after the listing
    MinimalSides sides = MinimalSides::Both;
    bool all = false;    // every minimal solution
    bool steps = false;  // the greedy steps and the derivation
    std::optional<double> timeLimit;
    std::optional<CircuitVariant> circuit;
    int fanIn = NoFanInLimit;
    bool formsForExport = false;  // an export needs the forms even when they are not written
    bool exports = false;         // an export file is written
    FormKind loops = FormKind::SumOfProducts;  // a map export's loops
    std::u16string mapOutput;                  // a map export's output; empty: the first
};

// The options of one input, from the command's.
InputOptions InputOptionsOf(const CliOptions& options);

// The search proofs of the two forms; both proven without a time limit.
struct FormProofs {
    SearchProof sum;
    SearchProof product;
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
    // The exact minimal forms, after a completed run with options.minimal
    // (or a circuit, or an export that needs them), and what their searches proved.
    const std::optional<MinimalForms>& Minimal() const { return minimal_; }
    const FormProofs& Proofs() const { return proofs_; }
    // Which forms the listing writes.
    const InputOptions& Options() const { return options_; }
    // With options.steps or options.all: the derivation (nothing when the
    // time limit stopped it), and with options.steps the greedy steps.
    const std::optional<Derivation>& Derived() const { return derivation_; }
    const GreedySteps& Greedy() const { return greedy_; }
    // With options.circuit: the network and the names it is listed with.
    const std::optional<Circuit>& Network() const { return circuit_; }
    // Where the equation reads otherwise in the usual notation (equation
    // mode, once the input passed the command line's own checks).
    const std::vector<ProgramNote>& Notes() const { return notes_; }
    // What --export draws from, after a completed run.
    ExportContent Exported() const;
    // The function as a design of one output: its variables (lower case) and
    // its result name.
    Design AsDesign() const;
    // The result name as the listing writes it ("X"), and the variables, one
    // lower-case letter each in table order ("abc").
    std::u16string ResultName() const;
    std::u16string VariableNames() const;

    // The listing of a completed run as a single run prints it, with the
    // minimal forms, the circuit and the steps after it, each after a blank
    // line, as they were asked.
    void WriteListing(OutputBuffer& out) const;

private:
    void FindAdditions();
    void FindMinimalForms(const TruthFunction& function, const SearchLimits& limits);
    void BuildNetwork();

    class Host;
    std::unique_ptr<Host> host_;
    SolveRun run_;
    std::unique_ptr<MinimalFormFinder> finder_;  // made at the first --minimal: its tables are large
    std::optional<MinimalForms> minimal_;
    FormProofs proofs_;
    std::unique_ptr<DerivationFinder> deriver_;  // made at the first --steps or --all
    std::optional<Derivation> derivation_;
    GreedySteps greedy_;
    std::optional<Circuit> circuit_;
    InputOptions options_;
    std::vector<ProgramNote> notes_;
    SearchNotice* notice_ = nullptr;
};

// Why a column does not fit a table of `variables` variables (a character
// other than 0, 1, x and -, or not one value per row); nothing when it fits.
std::optional<std::string> ColumnFault(std::string_view column, std::size_t variables);

}  // namespace kalvorin
