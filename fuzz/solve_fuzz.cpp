// SPDX-License-Identifier: MIT
// The "Résoudre" entry on arbitrary input, in both modes.
//
// Input: the first byte picks the mode (bit 0x10 set: table mode, so a seed
// reads "TX=ab" or "EX=a+b"; bit 0x20 set: a table whose values are given as
// a column, so a seed reads "cX=abc" with the column as its second line); the
// rest of the first line is the input line as typed; every further line is
// one answer of table mode (the answers running out is Cancel). Text is read
// by LenientText, so any UTF-16 unit can occur.
//
// What must hold for every input:
// - the returned outcome is the one that follows from the input: missing
//   result name, too long, syntax position, result letter on the right, too
//   many variables, no variable, interruption, or a completed table;
// - every line of a completed listing has its fixed format: title, header,
//   rule, one row line per combination (value columns, result digit, arrow,
//   product term), a blank line, then the result wrapped only after "+";
// - equation mode: each row's result is the equation's value for the row,
//   as an evaluator written here from the rules computes it;
// - table mode: each row's result is the first answer that begins with 0 or
//   1, and each prompt is the row's prompt;
// - the simplified result is a well-formed expression with the table's value
//   in every row, behind X= or, when more than half of the rows give 1,
//   behind X=/(/X)=;
// - the command line, given the same bytes as its argument and the answers
//   as its standard input, refuses bytes that are not UTF-8 and inputs on
//   which "Résoudre" stays disabled (exit 2), and otherwise ends as the
//   engine does: the listing in UTF-8 and exit 0, a report and exit 1, or
//   exit 3 for no variable;
// - a column given in advance: the command line reports a fault of the
//   heading as a single run does, then refuses a column that does not fit
//   (exit 2); a column that fits lists each don't-care row with "x", and the
//   greedy result is right on every care row;
// - the exact minimal forms of any table with don't-cares (the column's, and
//   one made of the second line's bytes whatever the heading): both forms
//   are right on every care row, as cubes and as the text that --minimal
//   writes, and no single term can be dropped from either.
#include <algorithm>
#include <array>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "cli.h"
#include "command_line_runs.h"
#include "engine.h"
#include "run/equation_text_p.h"
#include "fuzz_input.h"
#include "minimal_forms.h"
#include "scripted_host.h"
#include "string_functions.h"
#include "run/syntax_check_p.h"
#include "utf8.h"

namespace kalvorin::fuzz {
namespace {

const std::u16string MissingName = u"Il manque la désignation du résultat ! (Ex : X=...)";
const std::u16string TooLong = u"Equation à tester trop longue ! ( maxi 60 caractères )";
const std::u16string TooDeep = TooLong + u"\rTrop de termes imbriqués !";
const std::u16string TooManyVariables = u"Trop de variables dans l'équation à tester ! ( 8 maxi )";
const std::u16string Interrupted = u"Interruption demandée !";

using test::ScriptedHost;

// One run on a fresh host that answers from the list.
struct FuzzRun {
    FuzzRun(std::u16string_view blankFree, bool tableMode, const std::vector<std::u16string>& answers)
    {
        host.answers.assign(answers.begin(), answers.end());
        outcome = run.Solve(host, blankFree, !tableMode);
    }

    ScriptedHost host;
    SolveRun run;
    SolveOutcome outcome;
};

bool IsLetter(char16_t c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); }
char16_t Upper(char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - 32) : c; }
bool IsOpening(char16_t c) { return c == u'(' || c == u'[' || c == u'{'; }
bool IsClosing(char16_t c) { return c == u')' || c == u']' || c == u'}'; }
bool IsNot(char16_t c) { return c == u'/' || c == u'!'; }
bool IsOperator(char16_t c) { return c == u'.' || c == u'*' || c == u'+'; }
bool BeginsNothing(char16_t c)
{
    return !IsLetter(c) && c != u'0' && c != u'1' && !IsOpening(c) && !IsClosing(c) && !IsNot(c) &&
           !IsOperator(c);
}

// The meaning of an expression, from the rules alone: AND and OR of the same
// rank applied left to right, NOT on the next operand or bracketed group, any
// closing bracket for any opening one. Nothing when the text is malformed.
class Evaluator {
public:
    Evaluator(std::u16string_view text, const std::array<std::uint8_t, 26>& values)
        : text_(text), values_(values)
    {
    }

    // The right side of a checked input line: a leading run of characters
    // that begin nothing is passed over, and a leading operator combines with 0.
    std::optional<std::uint8_t> InputRightSide()
    {
        while (position_ < text_.size() && BeginsNothing(text_[position_])) ++position_;
        return Whole(true);
    }

    // A result expression, which must be well formed from its first character.
    std::optional<std::uint8_t> ResultExpression() { return Whole(false); }

private:
    std::optional<std::uint8_t> Whole(bool leadingOperator)
    {
        const auto value = Group(leadingOperator);
        if (!value || position_ != text_.size()) return std::nullopt;
        return value;
    }

    std::optional<std::uint8_t> Group(bool leadingOperator)
    {
        std::uint8_t accumulator = 0;
        if (!leadingOperator || position_ >= text_.size() || !IsOperator(text_[position_])) {
            const auto first = Operand();
            if (!first) return std::nullopt;
            accumulator = *first;
        }
        while (position_ < text_.size() && !IsClosing(text_[position_])) {
            const char16_t op = text_[position_];
            if (!IsOperator(op)) return std::nullopt;
            ++position_;
            const auto x = Operand();
            if (!x) return std::nullopt;
            accumulator = op == u'+' ? (accumulator | *x) : (accumulator & *x);
        }
        return accumulator;
    }

    std::optional<std::uint8_t> Operand()
    {
        if (position_ >= text_.size()) return std::nullopt;
        const char16_t c = text_[position_++];
        if (c == u'0' || c == u'1') return static_cast<std::uint8_t>(c - u'0');
        if (IsLetter(c)) return values_[Upper(c) - u'A'];
        if (IsNot(c)) {
            if (position_ < text_.size() && IsNot(text_[position_])) return std::nullopt;
            const auto x = Operand();
            if (!x) return std::nullopt;
            return static_cast<std::uint8_t>(1 - *x);
        }
        if (IsOpening(c)) {
            const auto inner = Group(false);
            if (!inner || position_ >= text_.size() || !IsClosing(text_[position_])) return std::nullopt;
            ++position_;
            return inner;
        }
        return std::nullopt;
    }

    std::u16string_view text_;
    const std::array<std::uint8_t, 26>& values_;
    std::size_t position_ = 0;
};

std::u16string Lower(std::u16string_view text)
{
    std::u16string lowered(text);
    for (char16_t& c : lowered) {
        if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c + 32);
    }
    return lowered;
}

// The values of the sorted variables in row r (from 1): the first variable
// takes the highest bit of r - 1.
std::array<std::uint8_t, 26> RowValues(const std::u16string& variables, unsigned row)
{
    std::array<std::uint8_t, 26> values{};
    const std::size_t n = variables.size();
    for (std::size_t k = 0; k < n; ++k) values[variables[k] - u'A'] = ((row - 1) >> (n - 1 - k)) & 1u;
    return values;
}

std::u16string ValueColumns(const std::u16string& variables, unsigned row)
{
    const auto values = RowValues(variables, row);
    std::u16string columns;
    for (char16_t v : variables) {
        columns += u' ';
        columns += static_cast<char16_t>(u'0' + values[v - u'A']);
        columns += u" |";
    }
    return columns;
}

std::u16string RowLine(const std::u16string& variables, unsigned row, std::uint8_t result)
{
    const auto values = RowValues(variables, row);
    std::u16string line = ValueColumns(variables, row);
    line += result ? u" 1 ---> " : u" 0 ------------------------> ";
    for (std::size_t k = 0; k < variables.size(); ++k) {
        if (k > 0) line += u'.';
        if (values[variables[k] - u'A'] == 0) line += u'/';
        line += static_cast<char16_t>(variables[k] + 32);
    }
    return line;
}

std::u16string Prompt(std::u16string_view name, std::u16string_view right, const std::u16string& variables,
                      unsigned row)
{
    const auto values = RowValues(variables, row);
    std::u16string prompt(name);
    prompt += u'=';
    prompt += Lower(right);
    prompt += u" >> ";
    for (std::size_t k = 0; k < variables.size(); ++k) {
        if (k > 0) prompt += u" , ";
        prompt += static_cast<char16_t>(u'0' + values[variables[k] - u'A']);
    }
    prompt += u"  --> Valeur (0,1) ?";
    return prompt;
}

void CheckOutcome(const SolveOutcome& outcome, const SolveOutcome& expected)
{
    FUZZ_REQUIRE(outcome == expected,
                 "expected the outcome " + std::to_string(static_cast<int>(expected.end)) + " \"" +
                     Shown(expected.message) + "\" " + std::to_string(expected.position) + ", got " +
                     std::to_string(static_cast<int>(outcome.end)) + " \"" + Shown(outcome.message) + "\" " +
                     std::to_string(outcome.position));
}

void CheckOneReport(const SolveOutcome& outcome, const std::u16string& box)
{
    CheckOutcome(outcome, {RunEnd::ErrorBox, box, 0});
}

void CheckPosition(const SolveOutcome& outcome, std::uint32_t position)
{
    CheckOutcome(outcome, {RunEnd::ErrorPosition, {}, position});
}

// The listing of a run that ended after its title line.
void CheckTitleOnly(const ScriptedHost& host, const std::u16string& title)
{
    FUZZ_REQUIRE(host.Lines().size() == 2 && host.Lines()[0] == title && host.Lines()[1].empty(),
                 "expected the title line alone: " + Shown(title));
}

void CheckRun(std::u16string_view typed, bool tableMode, const std::vector<std::u16string>& answers)
{
    const std::u16string blankFree = RemoveSpaces(typed);
    FUZZ_REQUIRE(blankFree.find(u' ') == std::u16string::npos, "RemoveSpaces left a blank");
    FuzzRun fuzzRun(blankFree, tableMode, answers);
    const ScriptedHost& host = fuzzRun.host;
    const SolveOutcome& outcome = fuzzRun.outcome;

    const std::u16string folded = NormalizeEquation(blankFree);
    FUZZ_REQUIRE(folded.size() == blankFree.size(), "the fold changed the length");
    const std::size_t equals = folded.find(u'=');
    if (equals == std::u16string::npos || equals == 0) {
        CheckOneReport(outcome, MissingName);
        FUZZ_REQUIRE(host.Lines().empty(), "a listing without a result name");
        return;
    }
    const std::u16string_view name = std::u16string_view(folded).substr(0, equals);
    const std::u16string_view right = std::u16string_view(folded).substr(equals + 1);
    const std::u16string title =
        tableMode ? u"Table de vérité :"
                  : u"Equation à tester : " + std::u16string(name) + u"=" + Lower(right.substr(0, 255));

    if (!tableMode) {
        if (folded.size() > MaxEquationLength) {
            CheckOneReport(outcome, TooLong);
            CheckTitleOnly(host, title);
            return;
        }
        const std::uint8_t fault = CheckSyntax(folded);
        if (fault != 0) {
            if (fault <= folded.size() + 1) {
                CheckPosition(outcome, fault);
            } else {
                CheckOneReport(outcome, TooDeep);
            }
            CheckTitleOnly(host, title);
            return;
        }
    }

    std::u16string variables;
    for (std::size_t i = 0; i < right.size(); ++i) {
        const char16_t c = right[i];
        if (c < u'A' || c > u'Z') continue;
        if (name.size() == 1 && name[0] == c) {
            CheckPosition(outcome, static_cast<std::uint32_t>(equals + 2 + i));
            CheckTitleOnly(host, title);
            return;
        }
        if (variables.find(c) != std::u16string::npos) continue;
        variables += c;
        if (variables.size() > MaxVariables) {
            CheckOneReport(outcome, TooManyVariables);
            CheckTitleOnly(host, title);
            return;
        }
    }
    if (variables.empty()) {
        CheckOutcome(outcome, {RunEnd::NoVariable, {}, 0});
        CheckTitleOnly(host, title);
        return;
    }
    std::sort(variables.begin(), variables.end());
    const std::size_t n = variables.size();
    const unsigned rows = 1u << n;

    // The result of each row: evaluated, or the answers read as the value box reads them.
    std::vector<std::uint8_t> results;
    std::vector<unsigned> promptRows;
    std::size_t nextAnswer = 0;
    bool interrupted = false;
    for (unsigned row = 1; row <= rows && !interrupted; ++row) {
        if (!tableMode) {
            const auto value = Evaluator(right, RowValues(variables, row)).InputRightSide();
            FUZZ_REQUIRE(value.has_value(),
                         "the syntax check accepted an unreadable equation: " + Shown(folded));
            results.push_back(*value);
            continue;
        }
        for (;;) {
            promptRows.push_back(row);
            const std::u16string answer = nextAnswer < answers.size() ? answers[nextAnswer++] : u"";
            const char16_t first = answer.empty() ? u'2' : answer[0];
            if (first == u'2') {
                interrupted = true;
                break;
            }
            if (first == u'0' || first == u'1') {
                results.push_back(static_cast<std::uint8_t>(first - u'0'));
                break;
            }
        }
    }

    FUZZ_REQUIRE(host.prompts.size() == promptRows.size(), "asked " + std::to_string(host.prompts.size()) +
                                                               " times, expected " +
                                                               std::to_string(promptRows.size()));
    for (std::size_t i = 0; i < promptRows.size(); ++i) {
        FUZZ_REQUIRE(host.prompts[i] == Prompt(name, right, variables, promptRows[i]),
                     "prompt " + Shown(host.prompts[i]));
    }

    const auto& lines = host.Lines();
    const std::size_t listed = results.size();
    FUZZ_REQUIRE(lines.size() >= 4 + listed, "listing too short");
    FUZZ_REQUIRE(lines[0] == title, "title line " + Shown(lines[0]));
    FUZZ_REQUIRE(lines[1].empty(), "no blank line after the title");
    std::u16string header;
    for (char16_t v : variables) header += u" " + std::u16string(1, static_cast<char16_t>(v + 32)) + u" |";
    header += u" " + std::u16string(name) + RepeatString(static_cast<std::int32_t>(n / 2 + 27), u" ") +
              u"NON " + std::u16string(name);
    FUZZ_REQUIRE(lines[2] == header, "header line " + Shown(lines[2]));
    FUZZ_REQUIRE(lines[3] == RepeatString(static_cast<std::int32_t>(n), u"---+") +
                                 std::u16string(name.size() + 2, u'-'),
                 "rule line " + Shown(lines[3]));
    for (unsigned row = 1; row <= listed; ++row) {
        FUZZ_REQUIRE(lines[3 + row] == RowLine(variables, row, results[row - 1]),
                     "row line " + Shown(lines[3 + row]) + " expected " +
                         Shown(RowLine(variables, row, results[row - 1])));
    }

    if (interrupted) {
        CheckOutcome(outcome, {RunEnd::Interrupted, Interrupted, 0});
        FUZZ_REQUIRE(lines.size() == 5 + listed && lines[4 + listed] == ValueColumns(variables, listed + 1),
                     "the broken-off row holds its value columns only");
        return;
    }

    CheckOutcome(outcome, {RunEnd::Completed, {}, 0});
    FUZZ_REQUIRE(lines.size() >= 6 + listed && lines[4 + listed].empty(),
                 "a blank line and a result follow the table");
    const std::size_t ones = static_cast<std::size_t>(std::count(results.begin(), results.end(), 1));
    const bool complement = ones > 0 && ones < rows && ones > rows / 2;
    const std::u16string resultHeader =
        std::u16string(name) + u"=" + (complement ? u"/(/" + std::u16string(name) + u")=" : u"");
    std::u16string expression;
    for (std::size_t i = 5 + listed; i < lines.size(); ++i) {
        const bool last = i + 1 == lines.size();
        FUZZ_REQUIRE(last || (!lines[i].empty() && lines[i].back() == u'+'),
                     "result line not wrapped after a \"+\": " + Shown(lines[i]));
        expression += lines[i];
    }
    FUZZ_REQUIRE(expression.compare(0, resultHeader.size(), resultHeader) == 0,
                 "result header " + Shown(expression) + " expected " + Shown(resultHeader));
    expression.erase(0, resultHeader.size());
    for (char16_t c : expression) {
        FUZZ_REQUIRE(!(c >= u'A' && c <= u'Z'), "capital letter in the result " + Shown(expression));
    }
    for (unsigned row = 1; row <= rows; ++row) {
        const auto value = Evaluator(expression, RowValues(variables, row)).ResultExpression();
        FUZZ_REQUIRE(value.has_value(), "malformed result " + Shown(expression));
        FUZZ_REQUIRE(*value == results[row - 1], "the result " + Shown(expression) +
                                                     " differs from the table in row " + std::to_string(row) +
                                                     " of " + Shown(folded));
    }
}

void CheckCommandLine(std::string_view line, bool tableMode, const std::vector<std::string_view>& answerLines)
{
    if (line.find('\0') != std::string_view::npos) return;  // no argument can hold a NUL
    std::vector<std::string_view> arguments;
    if (tableMode) arguments.push_back("--table");
    arguments.push_back("--");
    arguments.push_back(line);
    std::string output;
    std::string err;
    test::ScriptedLines input(std::deque<std::string>(answerLines.begin(), answerLines.end()));
    StringSink outSink(output);
    StringSink errSink(err);
    OutputBuffer out(outSink);
    OutputBuffer errBuffer(errSink);
    CliStreams streams{input, out, errBuffer};
    const int code = RunCommandLine(arguments, streams);
    FUZZ_REQUIRE(code == ExitCompleted || code == ExitReported || code == ExitUsage || code == ExitNoVariable,
                 "exit code " + std::to_string(code));
    FUZZ_REQUIRE(code == ExitCompleted || output.empty(), "output beside a fault");
    FUZZ_REQUIRE(code == ExitCompleted || !err.empty(), "a fault without a message");

    const std::optional<std::u16string> typed = Utf8ToUtf16(line);
    if (!typed || !SolveButtonEnabled(*typed)) {
        FUZZ_REQUIRE(code == ExitUsage, "the command line took what the button refuses");
        return;
    }
    FUZZ_REQUIRE(Utf16ToUtf8(*typed) == line, "UTF-8 does not round-trip");

    // The same run through the engine, with the answers decoded as the command line decodes them.
    std::vector<std::u16string> answers;
    bool badAnswer = false;
    for (std::string_view answerLine : answerLines) {
        const auto answer = Utf8ToUtf16(answerLine);
        if (!answer) {
            badAnswer = true;
            break;
        }
        answers.push_back(*answer);
    }
    const FuzzRun engine(RemoveSpaces(*typed), tableMode, answers);
    if (badAnswer && engine.host.prompts.size() > answers.size()) {
        FUZZ_REQUIRE(code == ExitUsage, "an answer that is not UTF-8 was taken");
        return;
    }
    switch (engine.outcome.end) {
    case RunEnd::Completed: {
        std::string listing;
        for (const std::u16string& listingLine : engine.host.Lines())
            listing += Utf16ToUtf8(listingLine) + "\n";
        FUZZ_REQUIRE(code == ExitCompleted && output == listing, "the command line's listing differs");
        break;
    }
    case RunEnd::ErrorBox:
    case RunEnd::ErrorPosition:
    case RunEnd::Interrupted: FUZZ_REQUIRE(code == ExitReported, "a report that is not exit 1"); break;
    case RunEnd::NoVariable:
        FUZZ_REQUIRE(code == ExitNoVariable, "a run without variables that is not exit 3");
        break;
    }
}

// The exact forms of a table with don't-cares: right on every care row, as
// cubes and as the text --minimal writes; and no term can be dropped.
void CheckMinimalForms(const TruthFunction& function)
{
    static MinimalFormFinder finder;  // its tables are large: made once
    const MinimalForms forms = finder.Find(function);
    const int n = function.Variables();
    const RowSet care = function.CareRows();
    const RowSet ones = function.Ones();
    const TwoLevelForm* both[] = {&forms.sum, &forms.product};
    std::u16string names;
    for (int k = 0; k < n; ++k) names += static_cast<char16_t>(u'a' + k);
    for (const TwoLevelForm* form : both) {
        const std::string kind = form == &forms.sum ? "sum" : "product";
        FUZZ_REQUIRE((form->TrueRows(n) & care) == ones, "the minimal " + kind + " is wrong on a care row");
        // With no care row at all any term could go: the forms are then
        // fixed by their rule (both 0).
        for (std::size_t drop = 0; !care.Empty() && drop < form->terms.size(); ++drop) {
            TwoLevelForm shorter = *form;
            shorter.terms.erase(shorter.terms.begin() + static_cast<std::ptrdiff_t>(drop));
            FUZZ_REQUIRE((shorter.TrueRows(n) & care) != ones,
                         "term " + std::to_string(drop) + " of the minimal " + kind + " can be dropped");
        }
        const std::u16string text = FormText(u"X", names, *form);
        for (int row = 0; row < (1 << n); ++row) {
            if (!care.Test(row)) continue;
            std::array<std::uint8_t, 26> values{};
            for (int k = 0; k < n; ++k) values[k] = (row >> (n - 1 - k)) & 1;
            const auto value = Evaluator(std::u16string_view(text).substr(2), values).ResultExpression();
            FUZZ_REQUIRE(value.has_value() && *value == (ones.Test(row) ? 1 : 0),
                         "the text of the minimal " + kind + " " + Shown(text) + " is wrong in row " +
                             std::to_string(row));
        }
    }
}

// The exact search takes seconds, at times minutes, on some tables of 8
// variables (more so under the sanitizers); the forms are checked up to 7.
constexpr int MaxCheckedFormVariables = 7;

// Any bytes as a table: the largest power of two of them up to 128, each
// byte a 0, a 1 or a don't-care.
void CheckBytesAsTable(std::string_view bytes)
{
    int n = 0;
    while (n < MaxCheckedFormVariables && (std::size_t{2} << n) <= bytes.size()) ++n;
    std::string column;
    for (std::size_t row = 0; row < (std::size_t{1} << n) && row < bytes.size(); ++row) {
        column += "01x"[static_cast<unsigned char>(bytes[row]) % 3];
    }
    if (column.empty()) return;
    const std::optional<TruthFunction> function = TruthFunction::FromColumn(column);
    FUZZ_REQUIRE(function.has_value(), "a column of 2^n values was refused");
    CheckMinimalForms(*function);
}

// --table --column --minimal on the heading and the column bytes.
void CheckColumn(std::string_view heading, std::string_view column)
{
    if (heading.find('\0') != std::string_view::npos || column.find('\0') != std::string_view::npos) return;
    const std::string columnOption = "--column=" + std::string(column);
    const bool minimal = column.size() <= (std::size_t{1} << MaxCheckedFormVariables);
    const std::vector<std::string_view> arguments{"--table", minimal ? "--minimal" : "-t", columnOption, "--",
                                                  heading};
    std::string output;
    std::string err;
    test::ScriptedLines input({});
    StringSink outSink(output);
    StringSink errSink(err);
    OutputBuffer out(outSink);
    OutputBuffer errBuffer(errSink);
    CliStreams streams{input, out, errBuffer};
    const int code = RunCommandLine(arguments, streams);

    const std::optional<std::u16string> typed = Utf8ToUtf16(heading);
    if (!typed || !SolveButtonEnabled(*typed)) {
        FUZZ_REQUIRE(code == ExitUsage, "the command line took a heading the button refuses");
        return;
    }
    // The heading alone, as a single run checks it.
    ScriptedHost headingHost;
    SolveRun headingRun;
    const SolveOutcome headingOutcome = headingRun.Solve(headingHost, RemoveSpaces(*typed), false);
    if (headingOutcome.end == RunEnd::ErrorBox || headingOutcome.end == RunEnd::ErrorPosition) {
        FUZZ_REQUIRE(code == ExitReported && output.empty(), "a fault of the heading is not reported first");
        return;
    }
    if (headingOutcome.end == RunEnd::NoVariable) {
        FUZZ_REQUIRE(code == ExitNoVariable, "a heading without variables is not exit 3");
        return;
    }
    const std::string variables = headingRun.Variables();
    const std::size_t rows = std::size_t{1} << variables.size();
    if (column.size() != rows || column.find_first_not_of("01x-") != std::string_view::npos) {
        FUZZ_REQUIRE(code == ExitUsage && output.empty(), "a column that does not fit was taken");
        return;
    }
    FUZZ_REQUIRE(code == ExitCompleted, "a fitting column did not complete: exit " + std::to_string(code));

    std::string values(column);
    std::replace(values.begin(), values.end(), '-', 'x');
    ScriptedHost host;
    SolveRun run;
    CheckOutcome(run.SolveColumn(host, RemoveSpaces(*typed), column), {RunEnd::Completed, {}, 0});
    FUZZ_REQUIRE(run.RowValues() == values, "the row values are not the column's");
    FUZZ_REQUIRE(host.prompts.empty(), "a column run asked a value");
    std::u16string sorted;
    for (char v : variables) sorted += static_cast<char16_t>(v - 'a' + 'A');
    const auto& lines = host.Lines();
    FUZZ_REQUIRE(lines.size() >= 6 + rows, "column listing too short");
    std::size_t ones = 0;
    std::size_t careRows = 0;
    for (unsigned row = 1; row <= rows; ++row) {
        const char value = values[row - 1];
        const std::u16string wanted =
            value == 'x' ? ValueColumns(sorted, row) + u" x" : RowLine(sorted, row, value == '1' ? 1 : 0);
        FUZZ_REQUIRE(lines[3 + row] == wanted,
                     "row line " + Shown(lines[3 + row]) + " expected " + Shown(wanted));
        ones += value == '1';
        careRows += value != 'x';
    }
    // The result is right on every care row, behind X=/(/X)= exactly when
    // the ones are more than half of the care rows and not all of them.
    std::u16string expression;
    for (std::size_t i = 5 + rows; i < lines.size(); ++i) expression += lines[i];
    const std::u16string name = std::u16string(run.Text().substr(0, run.Text().find(u'=')));
    const bool complement = ones > 0 && ones < careRows && ones > careRows / 2;
    const std::u16string header = name + u"=" + (complement ? u"/(/" + name + u")=" : u"");
    FUZZ_REQUIRE(expression.compare(0, header.size(), header) == 0,
                 "column result header " + Shown(expression));
    expression.erase(0, header.size());
    for (unsigned row = 1; row <= rows; ++row) {
        if (values[row - 1] == 'x') continue;
        const auto value = Evaluator(expression, RowValues(sorted, row)).ResultExpression();
        FUZZ_REQUIRE(value.has_value() && *value == (values[row - 1] == '1' ? 1 : 0),
                     "the result " + Shown(expression) + " is wrong on care row " + std::to_string(row));
    }
    if (!minimal) return;
    const std::optional<TruthFunction> function = TruthFunction::FromColumn(values);
    FUZZ_REQUIRE(function.has_value(), "a fitting column is not a table");
    FUZZ_REQUIRE(output.find("\n\nSomme minimale : ") != std::string::npos, "--minimal wrote no forms");
    CheckMinimalForms(*function);
}

}  // namespace
}  // namespace kalvorin::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace kalvorin::fuzz;
    if (size == 0) return 0;
    const bool tableMode = (data[0] & 0x10) != 0;
    const std::vector<std::string_view> lines =
        SplitLines(std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));
    if ((data[0] & 0x20) != 0) {
        const std::string_view column = lines.size() > 1 ? lines[1] : std::string_view{};
        CheckColumn(lines[0], column);
        CheckBytesAsTable(column);
        return 0;
    }
    std::vector<std::u16string> answers;
    for (std::size_t i = 1; i < lines.size(); ++i) answers.push_back(LenientText(lines[i]));
    CheckRun(LenientText(lines[0]), tableMode, answers);
    CheckCommandLine(lines[0], tableMode, std::vector<std::string_view>(lines.begin() + 1, lines.end()));
    return 0;
}
