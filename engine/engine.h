// SPDX-License-Identifier: MIT
// The engine: one solve run, from the input line to the last listing line.
// The folders named on the right hold each step (engine/run/, greedy/).
//
//   input line -> NormalizeEquation                       folding        run/equation_text
//     -> length, CheckSyntax, the result letter           syntax check   run/syntax_check
//     -> VariableTable: register, sort                    variables      run/variable_table
//   rows 0 .. 2^n - 1: value columns -> RowValueSource    truth table    run/truth_table
//     |  RowTexts: the row's texts, kept from row to row   row texts      run/row_texts
//     |  EvaluateRow (equation), AskRowValue (table)      row values     run/row_evaluator
//     -> the row's value into the row values
//   the smaller sum's rows -> MinimizeRows: merge (on cubes), factor     greedy/
//     -> ComplementTerms when the zeros were taken        complement     greedy/complement_output
//     -> WrappedTermLines after "X=" or "X=/(/X)="        wrapped output greedy/complement_output
//   -> SolveOutcome: completed, error box, error position, no variable, interrupted
//
//   struct MyHost : kalvorin::MemoryListingHost {
//       std::u16string AskRowValue(std::u16string_view prompt) override;  // table mode
//   };
//   MyHost host;
//   kalvorin::SolveRun run;
//   const kalvorin::SolveOutcome outcome = run.Solve(host, u"X=a+b", true);
//   // outcome.end == RunEnd::Completed; host.Lines(): the title, the truth
//   // table, a blank line, "X=/(/X)=a+b"; run.Variables() == "ab",
//   // run.RowValues() == "0111", run.ResultLines() == {u"X=/(/X)=a+b"}.
//
// The other public headers: rows.h (the row numbering, row sets and cubes),
// minimal_forms.h (the exact minimal forms), derivation.h (their derivation
// step by step) and greedy_steps.h (the steps of the simplification above,
// which SolveRun::RecordGreedySteps asks for). Everything else in engine/ is
// private to it (headers named *_p.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kalvorin {

inline constexpr std::uint16_t MaxEquationLength = 60;
inline constexpr std::uint8_t MaxVariables = 8;

// What a run needs from the outside world: somewhere to write its listing,
// and, in table mode, the user's answer to each row's value prompt. The
// desktop windows, the command line and the tests each implement it; the
// engine never includes a toolkit or a stream.
class SolveHost {
public:
    virtual ~SolveHost() = default;

    // The result listing, an ordered list of lines. A run empties it first,
    // then appends lines and extends the last one.
    virtual void ListingClear() = 0;
    virtual void ListingAppendLine(std::u16string_view text) = 0;
    virtual void ListingExtendLastLine(std::u16string_view text) = 0;  // never on an empty listing

    // The modal table-mode input box "Saisie valeur binaire": the typed text,
    // or the empty text for Cancel.
    virtual std::u16string AskRowValue(std::u16string_view prompt) = 0;
};

// A host whose listing is kept in memory, for the command line and the
// tests; the value prompt is left to the derived class. The lines share one
// buffer, so that a run of 256 rows does not allocate 256 times.
class MemoryListingHost : public SolveHost {
public:
    void ListingClear() override;
    void ListingAppendLine(std::u16string_view text) override;
    void ListingExtendLastLine(std::u16string_view text) override { text_.append(text); }

    std::size_t LineCount() const { return starts_.size(); }
    // Line `index` (from 0) without a copy; valid until the listing changes.
    std::u16string_view LineView(std::size_t index) const;
    std::vector<std::u16string> Lines() const;

private:
    std::u16string text_;
    std::vector<std::size_t> starts_;
};

enum class RunEnd : std::uint8_t {
    Completed,      // the listing is complete: bring the results in front
    ErrorBox,       // a fault shown in the modal "ERREUR" box
    ErrorPosition,  // a fault shown as "Erreur en position N", the caret before character N
    NoVariable,     // the equation has no variable: nothing to show
    Interrupted,    // the user broke the table off; its box says so
};

// How a run ended, with what the user must be told.
struct SolveOutcome {
    RunEnd end = RunEnd::Completed;
    // ErrorBox and Interrupted: the box's text; a carriage return separates its lines.
    std::u16string message;
    // ErrorPosition: the position (from 1) of the faulty character in the
    // blank-free input line, its length plus 1 for the end of the line.
    std::uint32_t position = 0;

    friend bool operator==(const SolveOutcome&, const SolveOutcome&) = default;
};

struct RunState;
struct GreedySteps;

// One solve run at a time, and what it found. Each object has a state of its
// own, so runs on different objects may nest (a host's value prompt may start
// another run) or go on in different threads at once.
class SolveRun {
public:
    SolveRun();
    ~SolveRun();
    SolveRun(SolveRun&&) noexcept;
    SolveRun& operator=(SolveRun&&) noexcept;

    // The entry behind "Résoudre" once the blanks are removed from the input
    // line: folds the text, empties the host's listing, checks the equation
    // (or the table heading X=abcd in table mode), lists the truth table and
    // writes the simplified equation.
    SolveOutcome Solve(SolveHost& host, std::u16string_view blankFreeText, bool equationMode);

    // Table mode with the value of every row given in advance instead of
    // asked: one character per row, in row order, '0', '1', and 'x' or '-'
    // for a don't-care row. A don't-care row is listed with "x" as its value
    // and no term, and belongs to neither sum; the result is then right on
    // every other row. A column that runs out or holds another character
    // breaks the run off at that row, as Cancel does: callers check it
    // against Variables() when the heading has passed.
    SolveOutcome SolveColumn(SolveHost& host, std::u16string_view blankFreeHeading, std::string_view column);

    // What the last run found. Complete after a completed run; after an
    // interruption, the rows listed before it.
    bool TableMode() const;
    // The folded input line.
    std::u16string_view Text() const;
    // The variables in table order, one letter each, lower case as listed: "abc".
    std::string Variables() const;
    // The value of each listed row, '0' or '1' ('x' for a don't-care row of
    // SolveColumn): index r is row r of rows.h (all variables 0 first), the
    // listing's (r + 1)-th table line. After an equation without
    // variables, the equation's constant value as the one row.
    std::string_view RowValues() const;
    // The result line(s) as written: "X=/(/X)=a+b", wrapped at the "+" signs.
    const std::vector<std::u16string>& ResultLines() const;

    // The runs that follow write the steps of their simplification into
    // `steps` (greedy_steps.h), emptied first; a run that writes no result
    // leaves it empty. nullptr, the default, records nothing. The listing
    // is the same either way.
    void RecordGreedySteps(GreedySteps* steps);

private:
    void Reset(std::u16string_view blankFreeText, bool tableMode);

    std::unique_ptr<RunState> state_;
};

// Whether the main window lets a run start for the input as typed: the first
// "=" of the blank-free text is its second character, and something other
// than blanks follows the first two typed characters.
bool SolveButtonEnabled(std::u16string_view typed);

}  // namespace kalvorin
