// SPDX-License-Identifier: MIT
// The driver of a run: checks, truth table, simplification and result.
#include <algorithm>
#include <optional>

#include "ascii_case.h"
#include "greedy/complement_output_p.h"
#include "engine.h"
#include "equation_text_p.h"
#include "listing_p.h"
#include "greedy/minimizer_p.h"
#include "greedy/step_recorder_p.h"
#include "row_evaluator_p.h"
#include "run_state_p.h"
#include "string_functions.h"
#include "syntax_check_p.h"
#include "truth_table_p.h"

namespace kalvorin {

namespace {

constexpr std::size_t MaxShownRightSide = 255;

SolveOutcome ErrorBox(std::u16string message) { return {RunEnd::ErrorBox, std::move(message), 0}; }

SolveOutcome ErrorAt(std::size_t position)
{
    // The position is not cut to 16 bits: a table heading may be longer.
    return {
        RunEnd::ErrorPosition, {}, static_cast<std::uint32_t>(std::min<std::size_t>(position, UINT32_MAX))};
}

class Solver {
public:
    Solver(RunState& run, SolveHost& host, std::optional<std::string_view> column)
        : run_(run), host_(host), column_(column), listing_(host)
    {
    }

    SolveOutcome Run()
    {
        const SolveOutcome outcome = ListAndSolve();
        listing_.Flush();
        return outcome;
    }

private:
    SolveOutcome ListAndSolve()
    {
        if (std::optional<SolveOutcome> fault = CheckEquation()) return *fault;
        EquationValues evaluated(run_.text);
        if (run_.rowCount == 1) {
            // Nothing is listed; the constant's value is kept for the callers
            // that compare equations.
            if (!run_.tableMode) {
                run_.rowValues.push_back(evaluated.ValueOf(run_.variables, {}) == RowValue::One ? '1' : '0');
            }
            return {RunEnd::NoVariable, {}, 0};
        }

        PromptedValues prompted(host_, run_.text);
        ColumnValues given(column_.value_or(std::string_view{}));
        RowValueSource& values = column_          ? static_cast<RowValueSource&>(given)
                                 : run_.tableMode ? static_cast<RowValueSource&>(prompted)
                                                  : evaluated;
        run_.rowValues.reserve(run_.rowCount);
        for (std::uint32_t row = 1; row <= run_.rowCount; ++row) {
            if (!ListTruthTableRow(run_, listing_, values, static_cast<std::uint16_t>(row))) {
                return {RunEnd::Interrupted, u"Interruption demandée !", 0};
            }
        }
        listing_.NewLine();
        WriteResult();
        return {RunEnd::Completed, {}, 0};
    }

    // The checks of the equation up to the sorted variables; the fault that
    // ends the run, if any.
    std::optional<SolveOutcome> CheckEquation()
    {
        const std::u16string& text = run_.text;
        const std::size_t rightStart = EqualsPosition(text);  // index of the first character after "="
        if (rightStart < 2) return ErrorBox(u"Il manque la désignation du résultat ! (Ex : X=...)");

        if (run_.tableMode) {
            listing_.WriteLn(u"Table de vérité :");
        } else {
            std::u16string title = u"Equation à tester : ";
            title += ResultName(text, true);
            title += LowerLetters(std::u16string_view(text).substr(rightStart, MaxShownRightSide));
            listing_.WriteLn(title);

            const std::u16string tooLong =
                u"Equation à tester trop longue ! ( maxi " + NumberText(MaxEquationLength) + u" caractères )";
            if (text.size() > MaxEquationLength) return ErrorBox(tooLong);
            const std::uint8_t fault = CheckSyntax(text);
            if (fault != 0 && fault <= text.size() + 1) return ErrorAt(fault);
            if (fault != 0) return ErrorBox(tooLong + u"\rTrop de termes imbriqués !");
        }

        // The scan position is as wide as the text: a table-mode input has no
        // length limit.
        const std::u16string resultName = ResultName(text, false);
        for (std::size_t position = rightStart + 1; position <= text.size(); ++position) {
            const char16_t c = text[position - 1];
            if (!IsAsciiUpper(c)) continue;
            if (resultName.size() == 1 && resultName[0] == c) return ErrorAt(position);
            if (!run_.variables.Register(static_cast<char>(c))) {
                return ErrorBox(u"Trop de variables dans l'équation à tester ! ( " +
                                NumberText(MaxVariables) + u" maxi )");
            }
        }
        const std::uint8_t n = run_.variables.Count();
        if (n >= 2) run_.variables.Sort(n);
        run_.rowCount = PowerOfTwo(n);
        return std::nullopt;
    }

    // Chooses the smaller sum, simplifies it and writes it after its header.
    // Don't-care rows count as absent: the result need only be right on the
    // care rows.
    void WriteResult()
    {
        const std::string_view values = run_.rowValues;
        const auto careRows =
            static_cast<std::uint16_t>(run_.rowCount - std::count(values.begin(), values.end(), 'x'));
        const auto ones = static_cast<std::uint16_t>(std::count(values.begin(), values.end(), '1'));
        // The sum is written over the buffer; cells beyond its count are never
        // read, so the buffer is not cleared.
        TermBuffer terms;
        std::uint16_t count = 0;
        bool constant = true;
        if (ones == 0) {
            TermBufAppend(terms, u"0", count);
        } else if (ones == careRows) {
            TermBufAppend(terms, u"1", count);
        } else {
            constant = false;
        }
        std::u16string header = ResultName(run_.text, true);
        const bool complement = !constant && ones > careRows / 2;
        if (complement) header += u"/(/" + ResultName(run_.text, false) + u")=";

        // What remains of 80 columns after the header; at least one column, so
        // that the wrapping always moves on even after an overlong result name.
        const std::size_t width =
            std::clamp<std::ptrdiff_t>(80 - static_cast<std::ptrdiff_t>(header.size()), 1, 255);
        std::optional<StepRecorder> steps;
        if (run_.greedySteps != nullptr) steps.emplace(*run_.greedySteps, complement);
        StepRecorder* const recorder = steps ? &*steps : nullptr;
        if (constant) {
            TermBufToUpper(terms, count);
            if (recorder != nullptr) recorder->Start(std::string_view(terms.cells.data() + 1, count));
            MinimizeTerms(terms, count);
        } else {
            // The sum of the row terms of the rows that give the chosen value,
            // taken straight from the row values.
            Minimizer minimizer;
            minimizer.MinimizeRows(VariableNames(), values, complement ? '0' : '1', terms, count, recorder);
        }
        if (complement) {
            const std::string simplified(terms.cells.data() + 1, count);
            ComplementTerms(terms, count);
            if (recorder != nullptr) {
                const std::string_view result(terms.cells.data() + 1, count);
                recorder->Step(GreedyLaw::DeMorgan, "/(" + simplified + ")=" + std::string(result), result);
            }
        }

        std::vector<std::u16string>& lines = run_.resultLines;
        lines = WrappedTermLines(terms, static_cast<std::uint8_t>(width), count);
        if (lines.empty()) lines.emplace_back();
        lines.front().insert(0, header);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (i > 0) listing_.NewLine();
            listing_.Write(lines[i]);
        }
    }

    // The variables in table order, in capitals.
    std::string VariableNames() const
    {
        std::string names;
        for (std::uint8_t k = 1; k <= run_.variables.Count(); ++k) names += run_.variables[k].name;
        return names;
    }

    RunState& run_;
    SolveHost& host_;
    std::optional<std::string_view> column_;  // the values given in advance; none: asked or evaluated
    Listing listing_;
};

}  // namespace

SolveRun::SolveRun() : state_(new RunState) {}
SolveRun::~SolveRun() = default;
SolveRun::SolveRun(SolveRun&&) noexcept = default;
SolveRun& SolveRun::operator=(SolveRun&&) noexcept = default;

SolveOutcome SolveRun::Solve(SolveHost& host, std::u16string_view blankFreeText, bool equationMode)
{
    Reset(blankFreeText, !equationMode);
    return Solver(*state_, host, std::nullopt).Run();
}

SolveOutcome SolveRun::SolveColumn(SolveHost& host, std::u16string_view blankFreeHeading,
                                   std::string_view column)
{
    Reset(blankFreeHeading, true);
    return Solver(*state_, host, column).Run();
}

void SolveRun::RecordGreedySteps(GreedySteps* steps) { state_->greedySteps = steps; }

void SolveRun::Reset(std::u16string_view blankFreeText, bool tableMode)
{
    RunState& run = *state_;
    if (run.greedySteps != nullptr) *run.greedySteps = GreedySteps{};
    run.text = NormalizeEquation(blankFreeText);
    run.tableMode = tableMode;
    run.variables.Clear();
    run.rowCount = 0;
    run.rowValues.clear();
    run.resultLines.clear();
}

bool SolveRun::TableMode() const { return state_->tableMode; }
std::u16string_view SolveRun::Text() const { return state_->text; }
std::string_view SolveRun::RowValues() const { return state_->rowValues; }
const std::vector<std::u16string>& SolveRun::ResultLines() const { return state_->resultLines; }

std::string SolveRun::Variables() const
{
    std::string names;
    for (std::size_t k = 1; k <= state_->variables.Count(); ++k) {
        names += AsciiLower(state_->variables[k].name);
    }
    return names;
}

bool SolveButtonEnabled(std::u16string_view typed)
{
    const std::u16string blankFree = RemoveSpaces(typed);
    if (blankFree.find(u'=') != 1) return false;
    if (typed.size() <= 2) return false;
    return !RemoveSpaces(typed.substr(2, 255)).empty();
}

}  // namespace kalvorin
