// SPDX-License-Identifier: MIT
#include "single_run.h"

#include "input.h"
#include "output.h"
#include "reports.h"
#include "search_notice.h"
#include "string_functions.h"
#include "utf8.h"

namespace kalvorin {

namespace {

// An answer line that is not UTF-8 ends the run as a usage fault.
struct BadAnswerBytes {};

InputReport UsageFault(std::string_view message)
{
    return {InputEnd::Usage, ExitCodeOf(InputEnd::Usage), 0, std::string(message), UsageFaultText(message)};
}

// The character of the column at byte `index`, quoted for a message.
std::string QuotedCharacter(std::string_view column, std::size_t index)
{
    for (std::size_t length = 1; length <= 4 && index + length <= column.size(); ++length) {
        const std::string_view piece = column.substr(index, length);
        if (Utf8ToUtf16(piece)) return "« " + std::string(piece) + " »";
    }
    return "un octet qui n'est pas de l'UTF-8";
}

}  // namespace

// The listing in memory; the value prompts on the standard error, answered
// from the standard input.
class InputSolver::Host final : public MemoryListingHost {
public:
    Host(LineSource& answers, OutputBuffer& prompts) : answers_(answers), prompts_(prompts) {}

    std::u16string AskRowValue(std::u16string_view prompt) override
    {
        prompts_.WriteUtf16(prompt);
        prompts_.Write("\n");
        if (!answers_.ReadLine(line_)) return {};  // end of input: Cancel
        std::optional<std::u16string> answer = Utf8ToUtf16(line_);
        if (!answer) throw BadAnswerBytes{};
        return *answer;
    }

private:
    LineSource& answers_;
    OutputBuffer& prompts_;
    std::string line_;
};

InputSolver::InputSolver(LineSource& answers, OutputBuffer& prompts)
    : host_(std::make_unique<Host>(answers, prompts))
{
}

InputSolver::~InputSolver() = default;

const MemoryListingHost& InputSolver::Listing() const { return *host_; }

InputReport InputSolver::Solve(std::string_view input, const InputOptions& options)
{
    minimal_.reset();
    host_->ListingClear();

    const std::optional<std::u16string> typed = Utf8ToUtf16(input);
    if (!typed) return UsageFault("l'équation n'est pas un texte UTF-8 valide.");
    if (!SolveButtonEnabled(*typed)) {
        return UsageFault(
            "« Résoudre » reste inactif : l'équation doit commencer par le nom du résultat, une seule "
            "lettre suivie de « = » et de l'expression (Ex : X=a+b).");
    }

    const std::u16string line = RemoveSpaces(*typed);
    SolveOutcome outcome;
    try {
        outcome = options.column ? run_.SolveColumn(*host_, line, *options.column)
                                 : run_.Solve(*host_, line, !options.tableMode);
    } catch (const BadAnswerBytes&) {
        return UsageFault("une réponse n'est pas un texte UTF-8 valide.");
    }
    // The column is checked once the heading has passed.
    if (options.column && (outcome.end == RunEnd::Completed || outcome.end == RunEnd::Interrupted)) {
        if (std::optional<std::string> fault = ColumnFault(*options.column, run_.Variables().size())) {
            host_->ListingClear();
            return UsageFault(*fault);
        }
    }

    const InputEnd end = InputEndOf(outcome.end);
    const int exit = ExitCodeOf(end);
    switch (end) {
    case InputEnd::Completed:
        if (options.minimal) FindMinimalForms();
        return {};
    case InputEnd::Message:
    case InputEnd::Interrupted: {
        std::string text = BoxText(outcome.message);
        return {end, exit, 0, text, text + "\n"};
    }
    case InputEnd::Position: return {end, exit, outcome.position, {}, PositionReport(line, outcome.position)};
    case InputEnd::NoVariable:
        return {end, exit, 0, std::string(NoVariableText), std::string(NoVariableText) + "\n"};
    case InputEnd::Usage: break;  // the engine never ends a run so
    }
    return {InputEnd::Message, ExitReported, 0, {}, {}};
}

void InputSolver::FindMinimalForms()
{
    const std::optional<TruthFunction> function = TruthFunction::FromColumn(run_.RowValues());
    if (!function) return;
    if (!finder_) finder_ = std::make_unique<MinimalFormFinder>();
    if (notice_ == nullptr) {
        minimal_ = finder_->Find(*function);
        return;
    }
    notice_->Watch([&] { minimal_ = finder_->Find(*function); });
}

std::u16string InputSolver::ResultName() const
{
    const std::u16string_view text = run_.Text();
    return std::u16string(text.substr(0, text.find(u'=')));
}

std::u16string InputSolver::VariableNames() const
{
    const std::string names = run_.Variables();
    return std::u16string(names.begin(), names.end());
}

void InputSolver::WriteListing(OutputBuffer& out) const
{
    for (std::size_t i = 0; i < host_->LineCount(); ++i) {
        out.WriteUtf16(host_->LineView(i));
        out.Write("\n");
    }
    if (!minimal_) return;
    out.Write("\n");
    out.WriteUtf16(MinimalSumLine(ResultName(), VariableNames(), *minimal_));
    out.Write("\n");
    out.WriteUtf16(MinimalProductLine(ResultName(), VariableNames(), *minimal_));
    out.Write("\n");
}

std::optional<std::string> ColumnFault(std::string_view column, std::size_t variables)
{
    const std::size_t rows = std::size_t{1} << variables;
    const std::size_t bad = column.find_first_not_of("01x-");
    if (bad != std::string_view::npos) {
        return "la colonne ne prend que 0, 1, x ou - : " + QuotedCharacter(column, bad) + " à la position " +
               std::to_string(bad + 1) + ".";
    }
    if (column.size() == rows) return std::nullopt;
    const std::string table = "la table de " + std::to_string(variables) +
                              (variables == 1 ? " variable a " : " variables a ") + std::to_string(rows) +
                              " lignes.";
    if (column.empty()) return "il manque la colonne des valeurs : " + table;
    return "la colonne donne " + std::to_string(column.size()) +
           (column.size() == 1 ? " valeur" : " valeurs") + ", mais " + table;
}

}  // namespace kalvorin
