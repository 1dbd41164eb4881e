// SPDX-License-Identifier: MIT
#include "additions_text.h"

#include "output.h"
#include "single_run.h"

namespace kalvorin {

namespace {

// Writes what the options ask for after a finished run: the minimal forms, then the gate list,
// then the simplification steps. WriteAdditions chooses the parts and hands each one the solver,
// which is only read here. Each part writes its own leading blank line, and the two line helpers
// add the closing line end.
void WriteLine(OutputBuffer& out, std::u16string_view line)
{
    out.WriteUtf16(line);
    out.Write("\n");
}

// A text of several lines, with exactly one line end after it.
void WriteBlock(OutputBuffer& out, std::u16string_view text)
{
    while (text.ends_with(u'\n')) text.remove_suffix(1);
    WriteLine(out, text);
}

// Every listed minimal solution of one side; past the listed ones, a line
// that says how many there are.
void WriteSolutions(OutputBuffer& out, const InputSolver& solver, const DerivationSide& side,
                    std::u16string_view heading, std::string_view plural)
{
    for (const TwoLevelForm& form : SolutionForms(side)) {
        WriteLine(out, std::u16string(heading) + FormText(solver.ResultName(), solver.VariableNames(), form));
    }
    // The list can be shorter than the count: 3 sums listed out of 12 give "(12 sommes minimales,
    // 3 écrites)", with "au moins " before the 12 when the count is only a lower bound.
    if (side.solutionCount <= side.solutions.size()) return;
    out.Write("(" + std::string(side.solutionCountExact ? "" : "au moins ") + std::to_string(side.solutionCount) +
              " " + std::string(plural) + ", " + std::to_string(side.solutions.size()) + " écrites)\n");
}

void WriteForms(OutputBuffer& out, const InputSolver& solver)
{
    const InputOptions& options = solver.Options();
    // Each side is tested against the opposite one, so a value that names neither side prints
    // both.
    const bool sum = options.sides != MinimalSides::Product;
    const bool product = options.sides != MinimalSides::Sum;
    out.Write("\n");
    // Without a derivation, --all falls through to the single form per side below instead of
    // printing nothing.
    if (options.all && solver.Derived()) {
        if (sum) WriteSolutions(out, solver, solver.Derived()->sum, u"Somme minimale : ", "sommes minimales");
        if (product) {
            WriteSolutions(out, solver, solver.Derived()->product, u"Produit minimal : ", "produits minimaux");
        }
        return;
    }
    // Dereferenced unchecked: WriteAdditions calls this function only when Minimal() holds a
    // value.
    const MinimalForms& forms = *solver.Minimal();
    if (sum) {
        WriteLine(out, MinimalSumLine(solver.ResultName(), solver.VariableNames(), forms) +
                           UnprovenNote(solver.Proofs().sum));
    }
    if (product) {
        WriteLine(out, MinimalProductLine(solver.ResultName(), solver.VariableNames(), forms) +
                           UnprovenNote(solver.Proofs().product));
    }
}

void WriteSteps(OutputBuffer& out, const InputSolver& solver)
{
    out.Write("\nSimplification du programme :\n");
    WriteBlock(out, GreedyStepsText(solver.Greedy(), solver.ResultName()));
    // The greedy steps above don't need the derivation, so they are written even then; returning
    // here keeps the dereferences below valid.
    if (!solver.Derived()) {
        out.Write("\nLa méthode de Quine-McCluskey a été arrêtée par la limite de temps.\n");
        return;
    }
    out.Write("\n");
    WriteBlock(out, DerivationText(solver.Derived()->sum, solver.ResultName(), solver.VariableNames()));
    out.Write("\n");
    WriteBlock(out, DerivationText(solver.Derived()->product, solver.ResultName(), solver.VariableNames()));
}

}  // namespace

void WriteAdditions(OutputBuffer& out, const InputSolver& solver)
{
    const InputOptions& options = solver.Options();
    if (options.minimal && solver.Minimal()) WriteForms(out, solver);
    if (options.circuit && solver.Network()) {
        out.Write("\n");
        for (const std::u16string& line : CircuitListing(*solver.Network(), solver.AsDesign())) WriteLine(out, line);
    }
    if (options.steps) WriteSteps(out, solver);
}

}  // namespace kalvorin
