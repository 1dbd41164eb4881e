// SPDX-License-Identifier: MIT
// How the program's own result is reached: the steps of a run's greedy
// simplification, each with the law it applies and the whole expression
// before and after. Recording is asked for; a run that is not asked records
// nothing and runs as fast as ever, and the listing is the same either way.
//
//   kalvorin::GreedySteps steps;
//   kalvorin::SolveRun run;
//   run.RecordGreedySteps(&steps);            // nullptr (the default): no recording
//   run.Solve(host, u"X=(A.B)+(A.C)", true);
//   steps.start;                              // u"(a./b.c)+(a.b./c)+(a.b.c)": the rows that give 1
//   steps.steps[0].law;                       // GreedyLaw::Merge
//   steps.steps[0].change;                    // u"(a./b.c)+(a.b.c)=(a.c)"
//   steps.steps[0].after;                     // u"(a.c)+(a.b./c)"
//   steps.steps.back().after;                 // u"a.(c+b)": the listing's "X=a.(c+b)"
//   kalvorin::GreedyStepsText(steps, u"X");   // the same in French, one step a paragraph
//
// The expressions are written as the listing writes the result: lower case,
// "/" for a negation, a product of two or more literals in brackets, the
// outer brackets left out of a single product or group. When more than half
// of the care rows give 1, the run simplifies the sum of the rows that give
// 0, which stands for /X, and ends with De Morgan's law: the expressions of
// the steps before it stand for /X (`ofComplement`).
//
// Laws: a merge X./Y+X.Y=X, an absorption X+X.Y=X, a duplicate X+X=X (the
// last two never arise from a truth table, whose row terms share no row, but
// do in a sum given as text), a factoring X.Y+X.Z=X.(Y+Z) of the literal
// that terms of one group share, inside a group X+/X.Y=X+Y, and De Morgan's
// /(X+Y)=/X./Y, /(X.Y)=/X+/Y.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kalvorin {

enum class GreedyLaw : std::uint8_t { Merge, Absorption, Duplicate, Factoring, Opposite, DeMorgan };

struct GreedyStep {
    GreedyLaw law = GreedyLaw::Merge;
    std::u16string change;  // the part rewritten, "before=after": u"(a./b.c)+(a.b.c)=(a.c)"
    std::u16string before;  // the whole expression
    std::u16string after;
    // `before` stands for /X, the sum of the rows that give 0; so does
    // `after`, but for De Morgan's step, whose `after` stands for X.
    bool ofComplement = false;

    friend bool operator==(const GreedyStep&, const GreedyStep&) = default;
};

struct GreedySteps {
    bool complement = false;  // the sum of the rows that give 0 was simplified: "X=/(/X)="
    std::u16string start;     // the sum of the row terms taken, or the constant "0" or "1"
    std::vector<GreedyStep> steps;

    // The expression reached: the last step's, or the start without a step.
    const std::u16string& Result() const { return steps.empty() ? start : steps.back().after; }

    friend bool operator==(const GreedySteps&, const GreedySteps&) = default;
};

// « Fusion », « Absorption », « Doublon », « Mise en facteur »,
// « Simplification », « De Morgan ».
std::u16string_view GreedyLawName(GreedyLaw law);
// The law as a rule: u"X./Y+X.Y=X".
std::u16string_view GreedyLawRule(GreedyLaw law);

// The steps in French: the start, then one paragraph per step (the law, its
// rule, the part rewritten and the whole expression after it).
std::u16string GreedyStepsText(const GreedySteps& steps, std::u16string_view resultName);

}  // namespace kalvorin
