// SPDX-License-Identifier: MIT
#include "single_run.h"

#include "additions_text.h"
#include "export_format.h"
#include "input.h"
#include "output.h"
#include "output_forms.h"
#include "reports.h"
#include "search_deadline.h"
#include "search_notice.h"
#include "string_functions.h"
#include "utf8.h"

namespace kalvorin {

namespace {

// An answer line that is not UTF-8 ends the run as a usage fault.
struct BadAnswerBytes {};

// The bare message is kept as the reason, while the text adds the program's name and the line
// pointing to the help. Position 0 means that no character is pointed at.
InputReport UsageFault(std::string_view message)
{
    return {InputEnd::Usage, ExitCodeOf(InputEnd::Usage), 0, std::string(message), UsageFaultText(message)};
}

// The character of the column at byte `index`, quoted for a message.
std::string QuotedCharacter(std::string_view column, std::size_t index)
{
    // A UTF-8 character takes one to four bytes, so the shortest piece that converts is the
    // character: for "é", one byte fails and two succeed. The index must be the character's first
    // byte, which holds in ColumnFault, where only ASCII precedes it.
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

    // Called back while run_ is solving, so a bad answer cannot be returned as a report from here.
    // The exception passes through the engine to the catch in Solve.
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
    // Held by reference: the answers and the prompts must outlive the solver that owns this host.
    LineSource& answers_;
    OutputBuffer& prompts_;
    std::string line_;
};

InputSolver::InputSolver(LineSource& answers, OutputBuffer& prompts)
    : host_(std::make_unique<Host>(answers, prompts))
{
}

// Defined here, where Host is a complete type, because the unique_ptr in host_ needs that to
// destroy it.
InputSolver::~InputSolver() = default;

const MemoryListingHost& InputSolver::Listing() const { return *host_; }

// Turns the command line's options into those of one solve. The conversions that can fail fall
// back quietly: an output name that is not UTF-8 becomes an empty one.
InputOptions InputOptionsOf(const CliOptions& options)
{
    InputOptions input;
    input.tableMode = options.tableMode;
    if (options.column) input.column = *options.column;
    input.minimal = options.minimal;
    input.sides = options.sides;
    input.all = options.all;
    input.steps = options.steps;
    input.timeLimit = options.timeLimit;
    input.circuit = options.circuit;
    input.fanIn = options.fanIn;
    input.loops = options.loops;
    input.mapOutput = Utf8ToUtf16(options.output).value_or(u"");
    input.exports = !options.exportFile.empty();
    if (!options.exportFile.empty()) {
        const std::optional<ExportFormat> format = ExportFormatOf(options.exportFile);
        // These formats make FindAdditions search the forms even without --minimal or --circuit;
        // for another format, the export alone does not start that search.
        input.formsForExport = format == ExportFormat::Verilog || format == ExportFormat::Vhdl ||
                               format == ExportFormat::Text;
    }
    return input;
}

// Checks the typed text, runs the engine, then turns its outcome into a report. The additions are
// searched only after a completed run; WriteListing and Exported later read what this call left in
// the members.
InputReport InputSolver::Solve(std::string_view input, const InputOptions& options)
{
    // Everything the previous input left is cleared first, so that an early return cannot leave
    // old results to be written. finder_ and deriver_ are not reset and serve the next input too.
    options_ = options;
    minimal_.reset();
    proofs_ = {};
    derivation_.reset();
    greedy_ = {};
    circuit_.reset();
    notes_.clear();
    host_->ListingClear();
    // The engine gets a pointer to greedy_, or null when no steps are asked, which also drops the
    // pointer set by an earlier call.
    run_.RecordGreedySteps(options.steps ? &greedy_ : nullptr);

    const std::optional<std::u16string> typed = Utf8ToUtf16(input);
    if (!typed) return UsageFault("l'équation n'est pas un texte UTF-8 valide.");
    if (!SolveButtonEnabled(*typed)) {
        return UsageFault(
            "« Résoudre » reste inactif : l'équation doit commencer par le nom du résultat, une seule "
            "lettre suivie de « = » et de l'expression (Ex : X=a+b).");
    }

    // From here on the engine and the reported positions use the line without spaces, whereas the
    // button test above and the notes below take the text as typed.
    const std::u16string line = RemoveSpaces(*typed);
    if (!options.tableMode) notes_ = ProgramNotationNotes(*typed);
    SolveOutcome outcome;
    try {
        outcome = options.column ? run_.SolveColumn(*host_, line, *options.column)
                                 : run_.Solve(*host_, line, !options.tableMode);
    } catch (const BadAnswerBytes&) {
        return UsageFault("une réponse n'est pas un texte UTF-8 valide.");
    }
    // The column is checked once the heading has passed.
    if (options.column && (outcome.end == RunEnd::Completed || outcome.end == RunEnd::Interrupted)) {
        // The number of variables is known only after the engine has read the equation. The
        // listing is emptied on a fault, so the lines already made are not shown beside the
        // message.
        if (std::optional<std::string> fault = ColumnFault(*options.column, run_.Variables().size())) {
            host_->ListingClear();
            return UsageFault(*fault);
        }
    }

    const InputEnd end = InputEndOf(outcome.end);
    const int exit = ExitCodeOf(end);
    switch (end) {
    case InputEnd::Completed:
        FindAdditions();
        return {};
    case InputEnd::Message:
    case InputEnd::Interrupted: {
        std::string text = BoxText(outcome.message);
        return {end, exit, 0, text, text + "\n"};
    }
    case InputEnd::Position: {
        InputReport report{end, exit, outcome.position, {}, PositionReport(line, outcome.position)};
        // A reason may be empty; the report then ends with the caret line.
        report.reason = Utf16ToUtf8(ProgramNotationFaultReason(line, outcome.position, options.tableMode));
        if (!report.reason.empty()) report.text += report.reason + "\n";
        return report;
    }
    case InputEnd::NoVariable:
        return {end, exit, 0, std::string(NoVariableText), std::string(NoVariableText) + "\n"};
    case InputEnd::Usage: break;  // the engine never ends a run so
    }
    // Reached only through the `break` above; it gives the function a value on that path.
    return {InputEnd::Message, ExitReported, 0, {}, {}};
}

// The forms, the derivation and the circuit, as asked, under one deadline
// and one notice.
void InputSolver::FindAdditions()
{
    // A circuit and some exports are made from the minimal forms, so they start that search even
    // when --minimal was not given.
    const bool forms = options_.minimal || options_.circuit || options_.formsForExport;
    const bool derive = options_.steps || options_.all;
    if (!forms && !derive) return;
    const std::optional<TruthFunction> function = TruthFunction::FromColumn(run_.RowValues());
    // Without a truth function for the column there is nothing to search, and the listing stands
    // without additions.
    if (!function) return;
    const auto search = [&] {
        // The forms and the derivation share this deadline, forms first, so a long search for the
        // forms leaves the derivation less time.
        const SearchDeadline deadline(options_.timeLimit);
        const SearchLimits limits{0, deadline.Token()};
        if (forms) FindMinimalForms(*function, limits);
        if (derive) {
            // Made on first use, then kept for the following inputs.
            if (!deriver_) deriver_ = std::make_unique<DerivationFinder>();
            derivation_ = deriver_->Derive(*function, deadline.Token());
        }
    };
    if (notice_ == nullptr) {
        search();
    } else {
        notice_->Watch(search);
    }
    // Must follow the search, since it draws from minimal_, which FindMinimalForms has just set.
    if (options_.circuit) BuildNetwork();
}

void InputSolver::FindMinimalForms(const TruthFunction& function, const SearchLimits& limits)
{
    if (!finder_) finder_ = std::make_unique<MinimalFormFinder>();
    BoundedForms found =
        FindSides(*finder_, function, SidesToSearch(options_.sides, options_.exports, options_.circuit), limits);
    // Only the `forms` member is moved from; the two proofs read on the next line are separate
    // members and still intact.
    minimal_ = std::move(found.forms);
    proofs_ = {found.sum, found.product};
}

Design InputSolver::AsDesign() const
{
    Design design;
    // A variable's name is a single char, so each input gets a name of one character.
    for (char name : run_.Variables()) design.inputs.emplace_back(1, static_cast<char16_t>(name));
    const std::optional<TruthFunction> function = TruthFunction::FromColumn(run_.RowValues());
    // If the column gives no function, a default one stands in, so the design still has its one
    // output.
    design.outputs.push_back({ResultName(), function.value_or(TruthFunction{})});
    return design;
}

ExportContent InputSolver::Exported() const
{
    ExportContent content;
    content.design = AsDesign();
    content.circuit = circuit_;
    content.loops = options_.loops;
    content.mapOutput = options_.mapOutput;
    // Without minimal forms, the content keeps just the design, the options and a circuit that is
    // empty too, since BuildNetwork needs the same forms.
    if (!minimal_) return content;
    // The span shows the single form as an array of one, as CoverOfForms takes the forms of
    // several outputs.
    content.sumCover = CoverOfForms(minimal_->variables, std::span(&minimal_->sum, 1));
    // Both lines are written whatever side was asked. That relies on options_.exports, which makes
    // SidesToSearch ask for both; a side not searched would be empty here.
    content.formLines = {MinimalSumLine(ResultName(), VariableNames(), *minimal_) + UnprovenNote(proofs_.sum),
                         MinimalProductLine(ResultName(), VariableNames(), *minimal_) +
                             UnprovenNote(proofs_.product)};
    return content;
}

void InputSolver::BuildNetwork()
{
    if (!minimal_) return;
    // A reference into minimal_, which must stay unchanged until the cover has been made.
    const TwoLevelForm& form = VariantForm(*options_.circuit) == FormKind::SumOfProducts ? minimal_->sum
                                                                                          : minimal_->product;
    const std::optional<SharedCover> cover = CoverOfForms(minimal_->variables, std::span(&form, 1));
    if (!cover) return;
    CircuitOutcome built = BuildCircuit(*cover, *options_.circuit, options_.fanIn);
    // A network that could not be built leaves circuit_ empty, as Solve reset it, and the run goes
    // on without a fault.
    if (built.end == CircuitEnd::Built) circuit_ = std::move(built.circuit);
}

std::u16string InputSolver::ResultName() const
{
    const std::u16string_view text = run_.Text();
    // The text before "=": "X=a+b" gives "X". With no "=", find returns npos and the whole text is
    // taken.
    return std::u16string(text.substr(0, text.find(u'=')));
}

std::u16string InputSolver::VariableNames() const
{
    const std::string names = run_.Variables();
    return std::u16string(names.begin(), names.end());
}

// The engine's lines come first, then the additions, which WriteAdditions reads back from this
// solver.
void InputSolver::WriteListing(OutputBuffer& out) const
{
    for (std::size_t i = 0; i < host_->LineCount(); ++i) {
        out.WriteUtf16(host_->LineView(i));
        out.Write("\n");
    }
    WriteAdditions(out, *this);
}

// Returns nothing for a good column. Characters are checked before the length, so a column wrong
// in both ways is reported for its first bad character: "01x2" names "2" at position 4, the index
// 3 plus one.
std::optional<std::string> ColumnFault(std::string_view column, std::size_t variables)
{
    // Three variables need 8 values. The shift requires fewer variables than size_t has bits.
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
