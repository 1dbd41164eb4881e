// SPDX-License-Identifier: MIT
// --compare with --notation=usual: two inputs of one output each, compared
// over the union of their inputs (matched by name, case ignored).
#include "compare.h"
#include "usual_run.h"
#include "utf8.h"

namespace kalvorin {

namespace {

// Folds A to Z only, whatever the locale: an accented capital keeps its value and so stays
// different from its small letter.
char16_t Lower(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c; }

bool SameName(std::u16string_view a, std::u16string_view b)
{
    // The folding maps one code unit to one, so names of different lengths can never match.
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (Lower(a[i]) != Lower(b[i])) return false;
    }
    return true;
}

// Where each of `own` stands among `all`.
std::vector<int> PlacesIn(const std::vector<std::u16string>& own, const std::vector<std::u16string>& all)
{
    // The result follows the order of `own`, which ValueAt relies on to rebuild a row number. A
    // name that is not in `all` adds nothing; CompareUsualEquations reads such an empty result as
    // "not in the union yet".
    std::vector<int> places;
    for (const std::u16string& name : own) {
        for (std::size_t i = 0; i < all.size(); ++i) {
            if (SameName(name, all[i])) places.push_back(static_cast<int>(i));
        }
    }
    return places;
}

// The value of a function of `own` inputs on row r of the table of `n`
// inputs: '0', '1' or 'x'.
char ValueAt(const TruthFunction& f, const std::vector<int>& places, int n, unsigned row)
{
    // Picks this function's inputs out of the union's row, the first input ending up as the
    // highest bit. With the union a, b, c (n = 3) and own inputs c, a, places is {2, 0}; row 3
    // (011) gives c = 1, then a = 0, so ownRow is binary 10, that is 2.
    int ownRow = 0;
    for (int place : places) ownRow = (ownRow << 1) | static_cast<int>((row >> (n - 1 - place)) & 1u);
    // The don't-cares are tested first, so a row marked there is 'x' whatever Ones() holds.
    return f.DontCares().Test(ownRow) ? 'x' : f.Ones().Test(ownRow) ? '1' : '0';
}

InputReport UsageReport(const std::string& message)
{
    // The message is kept twice: bare, as CompareJson writes it, and as a finished line with the
    // program's name in front.
    return {InputEnd::Usage, ExitUsage, 0, message, "kalvorin-cli : " + message + "\n"};
}

}  // namespace

Comparison CompareUsualEquations(std::string_view first, std::string_view second)
{
    Comparison comparison;
    Design designs[2];
    const std::string_view inputs[2] = {first, second};
    for (int k = 0; k < 2; ++k) {
        const std::optional<std::u16string> typed = Utf8ToUtf16(inputs[k]);
        // Set before the checks, so that each early return below already names the equation at
        // fault.
        comparison.faultyEquation = k + 1;
        if (!typed) {
            comparison.fault = UsageReport("l'équation n'est pas un texte UTF-8 valide.");
            comparison.exit = ExitUsage;
            return comparison;
        }
        UsualParse parse = ParseUsualNotation(*typed);
        if (parse.end == UsualParseEnd::Fault) {
            InputReport report{InputEnd::Position, ExitReported, parse.position, {},
                               UsualPositionReport(*typed, parse.position, parse.reason)};
            report.reason = Utf16ToUtf8(parse.reason);
            comparison.fault = std::move(report);
            comparison.exit = ExitReported;
            return comparison;
        }
        // Past this test outputs[0] exists, which the lines below and the row loop rely on.
        if (parse.design.outputs.size() != 1) {
            comparison.fault = UsageReport("« --compare » compare deux équations d'une seule sortie chacune.");
            comparison.exit = ExitUsage;
            return comparison;
        }
        // The parse is moved from here, so the name is read from designs[k] afterwards.
        designs[k] = std::move(parse.design);
        comparison.names[k] = Utf16ToUtf8(designs[k].outputs[0].name);
    }
    // Both equations passed their checks, so neither is at fault any more.
    comparison.faultyEquation = 0;
    // The first equation's spelling and order win: inputs a, Cin and then cin, b give the union a,
    // Cin, b.
    std::vector<std::u16string> all = designs[0].inputs;
    for (const std::u16string& name : designs[1].inputs) {
        if (PlacesIn({name}, all).empty()) all.push_back(name);
    }
    // Tested before the table is sized by 1u << n. The result returned is a new one, without the
    // names gathered above.
    if (all.size() > MaxVariables) return TooManyVariables();
    comparison.inputNames = all;
    const int n = static_cast<int>(all.size());
    const std::vector<int> places[2] = {PlacesIn(designs[0].inputs, all), PlacesIn(designs[1].inputs, all)};
    // Without inputs n is 0 and the loop runs once, which compares two constants.
    for (unsigned row = 0; row < (1u << n); ++row) {
        const char a = ValueAt(designs[0].outputs[0].function, places[0], n, row);
        const char b = ValueAt(designs[1].outputs[0].function, places[1], n, row);
        // Only '0' and '1' get into a row; CompareJson depends on it when it subtracts '0'.
        if (a != 'x' && b != 'x' && a != b) comparison.differences.push_back({row, a, b});
    }
    comparison.exit = comparison.differences.empty() ? ExitCompleted : ExitNotEquivalent;
    return comparison;
}

std::string UsualDifferenceHeading(const Comparison& comparison)
{
    std::vector<std::u16string> cells = comparison.inputNames;
    // Case counts here, unlike for inputs: S and s are two different names and get no number.
    const bool same = comparison.names[0] == comparison.names[1];
    for (int k = 0; k < 2; ++k) {
        // The optional is used unchecked, so names[k] must be valid UTF-8; CompareUsualEquations
        // fills it through Utf16ToUtf8.
        std::u16string name = *Utf8ToUtf16(comparison.names[k]);
        if (same) name += k == 0 ? u"1" : u"2";
        cells.push_back(name);
    }
    std::vector<std::size_t> widths;
    for (const std::u16string& cell : cells) widths.push_back(NameWidth(cell));
    return Utf16ToUtf8(UsualTableLine(cells, widths)) + "\n";
}

std::string UsualDifferenceLine(const Comparison& comparison, const CompareRow& difference)
{
    std::vector<std::u16string> cells;
    std::vector<std::size_t> widths;
    std::u16string term;
    const std::size_t n = comparison.inputNames.size();
    for (std::size_t k = 0; k < n; ++k) {
        // The first input is the row's highest bit, as in ValueAt. Row 6 of a, b, cin is 110,
        // which gives the cells 1, 1, 0 and the term a.b./cin.
        const bool one = (difference.row >> (n - 1 - k)) & 1u;
        cells.push_back(one ? u"1" : u"0");
        widths.push_back(NameWidth(comparison.inputNames[k]));
        if (k > 0) term += u'.';
        if (!one) term += u'/';
        term += comparison.inputNames[k];
    }
    const bool same = comparison.names[0] == comparison.names[1];
    for (int k = 0; k < 2; ++k) {
        cells.push_back(std::u16string(1, static_cast<char16_t>(k == 0 ? difference.first : difference.second)));
        // Two equal names carry a digit in the heading, so their columns are one wider here too;
        // otherwise the values would not line up.
        widths.push_back(NameWidth(*Utf8ToUtf16(comparison.names[k])) + (same ? 1 : 0));
    }
    std::u16string line = UsualTableLine(cells, widths);
    // Two constants have no product term, so the arrow is left out as well.
    if (n > 0) line += u" ---> " + term;
    return Utf16ToUtf8(line) + "\n";
}

}  // namespace kalvorin
