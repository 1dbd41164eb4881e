// SPDX-License-Identifier: MIT
#include "solve.h"

#include <algorithm>

#include "FuncString.h"
#include "complement_output.h"
#include "equation_text.h"
#include "listing.h"
#include "minimizer.h"
#include "run_state.h"
#include "syntax_check.h"
#include "truth_table.h"
#include "variable_table.h"

namespace kalvorin {

namespace {

// Runs a solve from the input text to the written result. SolveInput stores the folded text in one
// of two globals and calls Solve, which has CheckEquation fill the variable table and RowCount,
// lists the rows, and passes either the ones or the zeros to WriteResult. A check or a row that
// returns false ends the run at once, before ShowResults. The steps share the program-wide run
// state and the active host, so both must be set up before Solve is called.
constexpr std::size_t MaxShownRightSide = 255;

// The checks of the equation up to the sorted variables. False when the run
// ends here, with a report or (no variable) without one.
bool CheckEquation()
{
    OnesCount = 0;
    ZerosCount = 0;
    const bool tableMode = !TableText.empty();
    if (tableMode) EquationText = TableText;

    // For "=A" the position is 1, so no name stands before the sign.
    if (EqualsPosition() < 2) {
        ShowErrorBox(u"Il manque la désignation du résultat ! (Ex : X=...)");
        return false;
    }
    ClearVariables();

    const std::size_t rightStart = EqualsPosition();  // index of the first character after "="
    if (tableMode) {
        ResultWriteLn(u"Table de vérité :");
    } else {
        std::u16string title = u"Equation à tester : ";
        title += ResultName(true);
        title += LowerLetters(std::u16string_view(EquationText).substr(rightStart, MaxShownRightSide));
        ResultWriteLn(title);

        const std::u16string tooLong = u"Equation à tester trop longue ! ( maxi " +
                                       NumberText(MaxEquationLength) + u" caractères )";
        // The limit also keeps the text within the 255 characters that the 8-bit result of
        // CheckSyntax can cover.
        if (EquationText.size() > MaxEquationLength) {
            ShowErrorBox(tooLong);
            return false;
        }
        const std::uint8_t fault = CheckSyntax(EquationText);
        // "X=A+" gives 5, one past its four characters, which still counts as a position.
        if (fault != 0 && fault <= EquationText.size() + 1) {
            ShowErrorPosition(fault);
            return false;
        }
        if (fault != 0) {
            ShowErrorBox(tooLong + u"\rTrop de termes imbriqués !");
            return false;
        }
    }

    // The scan position is as wide as the text: a table-mode input has no
    // length limit.
    const std::u16string resultName = ResultName(false);
    for (std::size_t position = rightStart + 1; position <= EquationText.size(); ++position) {
        const char16_t c = EquationText[position - 1];
        if (c < u'A' || c > u'Z') continue;
        // A result may not depend on itself: "X=A+X" is reported at position 5. Variables are
        // single letters, so a longer result name cannot clash with one.
        if (resultName.size() == 1 && resultName[0] == c) {
            ShowErrorPosition(static_cast<std::uint32_t>(std::min<std::size_t>(position, UINT32_MAX)));
            return false;
        }
        if (!RegisterVariable(static_cast<char>(c))) {
            ShowErrorBox(u"Trop de variables dans l'équation à tester ! ( " + NumberText(MaxVariables) +
                         u" maxi )");
            return false;
        }
    }
    const std::uint8_t n = CountVariables();
    if (n >= 2) SortVariables(n);
    RowCount = PowerOfTwo(n);
    // Without a variable PowerOfTwo(0) gives 1 and the run ends here; three variables give 8 rows.
    return RowCount != 1;
}

// Simplifies the chosen sum and writes it after the header.
void WriteResult(TermBuffer& terms, std::uint16_t& count, bool complement)
{
    // What remains of 80 columns after the header; at least one column, so
    // that the wrapping always moves on even after an overlong result name.
    const std::size_t width = std::clamp<std::ptrdiff_t>(
        80 - static_cast<std::ptrdiff_t>(ResultHeader.size()), 1, 255);
    TermBufToUpper(terms, count);
    MinimizeTerms(terms, count);
    // The sum of the zero rows describes the inverse of the result, so it is inverted back once it
    // is minimized.
    if (complement) ComplementTerms(terms, count);
    ResultWrite(ResultHeader);
    WriteWrappedTerms(terms, static_cast<std::uint8_t>(width), count);
}

}  // namespace

bool SolveButtonEnabled(std::u16string_view typed)
{
    const std::u16string blankFree = RemoveSpaces(typed);
    // The index counts from 0, so "XY=A" fails with 2.
    if (blankFree.find(u'=') != 1) return false;
    if (typed.size() <= 2) return false;
    return !RemoveSpaces(typed.substr(2, 255)).empty();
}

void SolveInput(SolveHost& host, std::u16string_view blankFreeText, bool equationMode)
{
    HostScope scope(host);
    const std::u16string folded = NormalizeEquation(blankFreeText);
    // Both texts are emptied because a non-empty TableText is what marks a run as table mode.
    EquationText.clear();
    TableText.clear();
    (equationMode ? EquationText : TableText) = folded;
    host.ListingClear();
    Solve();
}

void Solve()
{
    if (!CheckEquation()) return;

    OnesCount = 0;
    ZerosCount = 0;
    for (std::uint32_t row = 1; row <= RowCount; ++row) {
        if (!ListTruthTableRow(static_cast<std::uint16_t>(row))) return;
    }
    ResultNewLine();

    if (OnesCount == 0) {
        TermBufAppend(OnesTerms, u"0", OnesCount);
    } else if (TermBufCountTerms(OnesTerms, OnesCount) == RowCount) {
        // Every row gives 1: the sum shrinks to a single cell, so the count below sees one term
        // and does not pick the complement.
        OnesCount = 1;
        OnesTerms[1] = '1';
    }
    ResultHeader = ResultName(true);
    // For X=A+B three of four rows give 1, and 3 > 2 picks the single zero term; an even split
    // keeps the ones.
    const bool complement = TermBufCountTerms(OnesTerms, OnesCount) > RowCount / 2;
    if (complement) ResultHeader += u"/(/" + ResultName(false) + u")=";

    if (complement) {
        WriteResult(ZerosTerms, ZerosCount, true);
    } else {
        WriteResult(OnesTerms, OnesCount, false);
    }
    ActiveHost().ShowResults();
}

}  // namespace kalvorin
