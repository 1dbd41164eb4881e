// SPDX-License-Identifier: MIT
#include "usual_run.h"

#include "additions_text.h"
#include "json_output.h"
#include "output.h"
#include "output_forms.h"
#include "reports.h"
#include "search_deadline.h"
#include "search_notice.h"
#include "shared_cover_output.h"
#include "utf8.h"

namespace kalvorin {

namespace {

// The second unit of a surrogate pair. The counting loops skip it, so a character outside the
// 16-bit range counts once, at its first unit.
bool LowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

std::size_t Width(std::u16string_view name) { return NameWidth(name); }
std::u16string TableLine(const std::vector<std::u16string>& cells, const std::vector<std::size_t>& widths)
{
    return UsualTableLine(cells, widths);
}

// Writes the heading, the rule and one line per row. The column widths come from the names alone,
// since a value is a single character.
void WriteTable(OutputBuffer& out, const Design& design)
{
    // The inputs come first, then the outputs; the cells of each row below keep that order.
    std::vector<std::u16string> names(design.inputs);
    for (const DesignOutput& output : design.outputs) names.push_back(output.name);
    std::vector<std::size_t> widths;
    std::u16string rule;
    for (const std::u16string& name : names) {
        widths.push_back(Width(name));
        if (!rule.empty()) rule += u'+';
        // Two dashes more than the name, for the blank on either side of a cell: "a" gives three
        // dashes and "cin" five, so the two join as "---+-----".
        rule += std::u16string(Width(name) + 2, u'-');
    }
    out.WriteUtf16(TableLine(names, widths) + u"\n" + rule + u"\n");
    const int n = static_cast<int>(design.inputs.size());
    std::vector<std::string> columns;
    for (const DesignOutput& output : design.outputs) columns.push_back(output.function.Column());
    std::vector<std::u16string> cells(names.size());
    for (int row = 0; row < (1 << n); ++row) {
        // The first input is the highest bit of the row number. With three inputs, row 5 reads 1,
        // 0, 1. The same row number indexes the output columns, so both must follow one order.
        for (int i = 0; i < n; ++i) cells[static_cast<std::size_t>(i)] = ((row >> (n - 1 - i)) & 1) ? u"1" : u"0";
        for (std::size_t o = 0; o < columns.size(); ++o) {
            cells[static_cast<std::size_t>(n) + o] = std::u16string(1, static_cast<char16_t>(columns[o][row]));
        }
        out.WriteUtf16(TableLine(cells, widths) + u"\n");
    }
}

// The input on one line: its line ends as "; ".
std::u16string OneLine(std::u16string_view typed)
{
    std::u16string line;
    for (std::size_t i = 0; i < typed.size(); ++i) {
        // The "\r" of a "\r\n" is dropped and its "\n" writes the separator, so "a\r\nb" becomes
        // "a; b" and not "a; ; b".
        if (typed[i] == u'\r' && i + 1 < typed.size() && typed[i + 1] == u'\n') continue;
        if (typed[i] == u'\n' || typed[i] == u'\r') {
            line += u"; ";
        } else {
            line += typed[i];
        }
    }
    return line;
}

}  // namespace

std::size_t NameWidth(std::u16string_view name)
{
    std::size_t width = 0;
    for (char16_t c : name) width += LowSurrogate(c) ? 0 : 1;
    return width;
}

// Needs one width per cell, none smaller than its cell: the padding is an unsigned subtraction and
// would wrap round.
std::u16string UsualTableLine(const std::vector<std::u16string>& cells, const std::vector<std::size_t>& widths)
{
    std::u16string line;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i > 0) line += u'|';
        // With a width of 3, the cell "0" is written as a blank, the digit, then 3 - 1 + 1 = 3
        // blanks.
        line += u' ' + cells[i] + std::u16string(widths[i] - NameWidth(cells[i]) + 1, u' ');
    }
    while (!line.empty() && line.back() == u' ') line.pop_back();
    return line;
}

// Finds the line in a first pass and the caret's column in a second. For "S=a\nT=b+" and position
// 7, the first pass leaves the second line starting at character 5, and the second adds two
// blanks, which puts the caret under "b".
std::string UsualPositionReport(std::u16string_view input, std::uint32_t position, std::u16string_view reason)
{
    // The line that holds the position, and the position within it, both
    // counted in Unicode characters; a line end is a character of its line.
    std::size_t start = 0;
    std::uint32_t character = 1;  // the position of input[start]
    std::uint32_t at = 1;
    // Stops on reaching the position, before passing that character: a fault on a line end is
    // therefore shown on the line it closes, not on the next one.
    for (std::size_t i = 0; i < input.size() && at < position; ++i) {
        if (LowSurrogate(input[i])) continue;
        ++at;
        if (input[i] == u'\n') {
            // `start` counts UTF-16 units, for cutting the text, while `character` counts Unicode
            // characters, for comparing with the position. The two drift apart after a surrogate
            // pair.
            start = i + 1;
            character = at;
        }
    }
    std::size_t end = input.find(u'\n', start);
    if (end == std::u16string_view::npos) end = input.size();
    std::u16string_view line = input.substr(start, end - start);
    if (!line.empty() && line.back() == u'\r') line.remove_suffix(1);
    std::string caret;
    std::uint32_t column = character;
    for (std::size_t i = 0; i < line.size() && column < position; ++i) {
        if (LowSurrogate(line[i])) continue;
        // A tab is copied as a tab, so the caret stays aligned whatever the terminal's tab width.
        caret += line[i] == u'\t' ? '\t' : ' ';
        ++column;
    }
    for (; column < position; ++column) caret += ' ';  // the "\r" of "\r\n", or the end
    return "Erreur en position " + std::to_string(position) + "\n" + Utf16ToUtf8(line) + "\n" + caret + "^\n" +
           Utf16ToUtf8(reason) + "\n";
}

UsualSolver::UsualSolver() = default;
UsualSolver::~UsualSolver() = default;

// Decodes, parses, then searches, and returns at the first step that fails. One solver can take
// many inputs: results are emptied at the start, while the finders are kept for the next input.
InputReport UsualSolver::Solve(std::string_view input, const InputOptions& options)
{
    options_ = options;
    design_ = {};
    forms_.clear();
    derivations_.clear();
    shared_.reset();
    sharedProduct_.reset();
    circuit_.reset();
    const std::optional<std::u16string> typed = Utf8ToUtf16(input);
    if (!typed) {
        const std::string message = "les équations ne sont pas un texte UTF-8 valide.";
        return {InputEnd::Usage, ExitUsage, 0, message, UsageFaultText(message)};
    }
    typed_ = *typed;
    UsualParse parse = ParseUsualNotation(typed_);
    if (parse.end == UsualParseEnd::Fault) {
        InputReport report{InputEnd::Position, ExitReported, parse.position, {},
                           UsualPositionReport(typed_, parse.position, parse.reason)};
        report.reason = Utf16ToUtf8(parse.reason);
        return report;
    }
    design_ = std::move(parse.design);
    // Tested before any search, so forms_ stays empty here although design_ may hold outputs.
    // WriteText indexes forms_ by output and must not be called after this end.
    if (design_.inputs.empty()) {
        return {InputEnd::NoVariable, ExitNoVariable, 0, std::string(NoVariableText),
                std::string(NoVariableText) + "\n"};
    }
    FindForms();
    return {};
}

void UsualSolver::FindForms()
{
    // Kept as one callable so that the same work runs either directly or under the notice.
    const auto search = [&] {
        // One deadline covers every search of the input: time spent on the first output is no
        // longer there for the later ones, the derivations or the shared covers.
        const SearchDeadline deadline(options_.timeLimit);
        const SearchLimits limits{0, deadline.Token()};
        if (!finder_) finder_ = std::make_unique<MinimalFormFinder>();
        // The choice also weighs exports and the circuit, not just the sides asked for. The
        // writers therefore pass options_.sides again when they list the forms.
        const MinimalSides sides = SidesToSearch(options_.sides, options_.exports, options_.circuit);
        for (const DesignOutput& output : design_.outputs) {
            // One entry per output, in the design's order; the writers rely on the matching index.
            forms_.push_back(FindSides(*finder_, output.function, sides, limits));
        }
        if (options_.all || options_.steps) {
            if (!deriver_) deriver_ = std::make_unique<DerivationFinder>();
            for (const DesignOutput& output : design_.outputs) {
                // An entry is pushed even when the derivation gives nothing, which keeps the
                // indexes aligned with the outputs. Without --all or --steps the vector stays
                // empty, hence the size tests in the writers.
                derivations_.push_back(deriver_->Derive(output.function, deadline.Token()));
            }
        }
        const bool product = options_.circuit && VariantForm(*options_.circuit) == FormKind::ProductOfSums;
        // A circuit needs a cover even for a single output, because BuildCircuit works from one.
        if (design_.outputs.size() > 1 || options_.circuit || options_.formsForExport) {
            if (!sharedFinder_) sharedFinder_ = std::make_unique<SharedCoverFinder>();
            // Searched even when the circuit is built from the product: the listing, the JSON and
            // the export take their shared cover from here.
            shared_ = sharedFinder_->Find(design_, FormKind::SumOfProducts, limits);
            if (product) sharedProduct_ = sharedFinder_->Find(design_, FormKind::ProductOfSums, limits);
        }
    };
    if (notice_ == nullptr) {
        search();
    } else {
        // The code below reads shared_, so the search must have ended when Watch returns.
        notice_->Watch(search);
    }
    if (options_.circuit && shared_) {
        // The product cover exists only when the circuit's variant calls for it, so its presence
        // is enough to choose it.
        const SharedCover& cover = sharedProduct_ ? sharedProduct_->cover : shared_->cover;
        CircuitOutcome built = BuildCircuit(cover, *options_.circuit, options_.fanIn);
        // On any other end circuit_ stays empty, and the text and the JSON leave the circuit out.
        if (built.end == CircuitEnd::Built) circuit_ = std::move(built.circuit);
    }
}

void UsualSolver::WriteText(OutputBuffer& out) const
{
    out.WriteUtf16(u"Notation usuelle : " + OneLine(typed_) + u"\n\n");
    WriteTable(out, design_);
    out.Write("\n");
    const bool sum = options_.sides != MinimalSides::Product;
    const bool product = options_.sides != MinimalSides::Sum;
    for (std::size_t o = 0; o < design_.outputs.size(); ++o) {
        const DesignOutput& output = design_.outputs[o];
        // Without a derivation for this output, as when the time limit stopped it, --all falls
        // back to the forms found by the search.
        if (!options_.all || o >= derivations_.size() || !derivations_[o]) {
            for (const std::u16string& line : OutputFormLines(output, design_.inputs, forms_[o], options_.sides)) {
                out.WriteUtf16(line + u"\n");
            }
            continue;
        }
        // Every minimal solution: derived, so proven.
        const auto writeAll = [&](const DerivationSide& side, std::u16string_view heading) {
            for (const TwoLevelForm& form : SolutionForms(side)) {
                out.WriteUtf16(std::u16string(heading) + FormText(output.name, design_.inputs, form) + u"\n");
            }
        };
        if (sum) writeAll(derivations_[o]->sum, u"Somme minimale : ");
        if (product) writeAll(derivations_[o]->product, u"Produit minimal : ");
    }
    // A single output may have a shared cover too, found for a circuit or an export, but it is not
    // listed.
    if (design_.outputs.size() > 1 && shared_) {
        out.Write("\n");
        WriteSharedCover(out, design_, *shared_);
    }
    if (circuit_) {
        out.Write("\n");
        for (const std::u16string& line : CircuitListing(*circuit_, design_)) out.WriteUtf16(line + u"\n");
    }
    if (options_.steps) WriteSteps(out);
}

// The derivation's tables name each variable by one letter: the inputs'
// own names when they are single letters, otherwise a, b, c… with a legend.
std::u16string UsualSolver::StepLetters() const
{
    std::u16string letters;
    for (const std::u16string& name : design_.inputs) {
        if (name.size() != 1) {
            // One longer name renames all the inputs, dropping letters already gathered, so that
            // own names and substitutes never mix. Inputs a, b, cin give "abc"; inputs x, cin give
            // "ab".
            letters.clear();
            for (std::size_t i = 0; i < design_.inputs.size(); ++i) letters += static_cast<char16_t>(u'a' + i);
            return letters;
        }
        letters += name[0];
    }
    return letters;
}

void UsualSolver::WriteSteps(OutputBuffer& out) const
{
    const std::u16string letters = StepLetters();
    bool renamed = false;
    // The legend appears as soon as one letter differs from its input's name, and then lists every
    // input, unchanged ones included: "a = a, b = b, c = cin".
    for (std::size_t i = 0; i < design_.inputs.size(); ++i) renamed = renamed || design_.inputs[i] != letters.substr(i, 1);
    if (renamed) {
        std::u16string legend = u"\nDans les étapes, les entrées sont nommées";
        for (std::size_t i = 0; i < design_.inputs.size(); ++i) {
            legend += (i == 0 ? u" " : u", ") + letters.substr(i, 1) + u" = " + design_.inputs[i];
        }
        out.WriteUtf16(legend + u".\n");
    }
    for (std::size_t o = 0; o < design_.outputs.size(); ++o) {
        const std::u16string& name = design_.outputs[o].name;
        if (o >= derivations_.size() || !derivations_[o]) {
            out.WriteUtf16(u"\nLes étapes de " + name + u" ont été arrêtées par la limite de temps.\n");
            continue;
        }
        // Both sides are written whatever options_.sides says; that option limits the forms, not
        // the steps.
        for (const DerivationSide* side : {&derivations_[o]->sum, &derivations_[o]->product}) {
            std::u16string text = DerivationText(*side, name, letters);
            while (text.ends_with(u'\n')) text.pop_back();
            out.WriteUtf16(u"\n" + text + u"\n");
        }
    }
}

ExportContent UsualSolver::Exported() const
{
    // Filled by position, so the order must follow the members of ExportContent. The two empty
    // braces are the sum cover and the form lines, filled below.
    ExportContent content{design_, {}, circuit_, {}, options_.loops, options_.mapOutput};
    if (shared_) content.sumCover = shared_->cover;
    for (std::size_t o = 0; o < design_.outputs.size() && o < forms_.size(); ++o) {
        // Called without the sides asked for, unlike in WriteText: the option that narrows the
        // listing is not applied to the export.
        for (std::u16string& line : OutputFormLines(design_.outputs[o], design_.inputs, forms_[o])) {
            content.formLines.push_back(std::move(line));
        }
    }
    return content;
}

// Serves failed inputs as well as completed ones; the results are read only after a completed run.
std::string UsualSolver::JsonText(std::string_view input, const InputReport& report) const
{
    Json object;
    // The input may be the very text refused as invalid UTF-8, so its bad bytes are replaced
    // before it enters the JSON.
    object["input"] = ValidUtf8(input);
    object["outcome"] = OutcomeName(report.end);
    object["exit"] = report.exit;
    object["notation"] = "usual";
    if (report.end == InputEnd::Position) {
        object["position"] = report.position;
        object["reason"] = report.reason;
    } else if (report.end != InputEnd::Completed) {
        object["message"] = report.message;
    }
    if (report.end == InputEnd::Completed) {
        Json variables = Json::array();
        for (const std::u16string& name : design_.inputs) variables.push_back(Utf16ToUtf8(name));
        object["variables"] = std::move(variables);
        const bool sum = options_.sides != MinimalSides::Product;
        const bool product = options_.sides != MinimalSides::Sum;
        Json outputs = Json::array();
        for (std::size_t o = 0; o < design_.outputs.size(); ++o) {
            const DesignOutput& output = design_.outputs[o];
            Json entry = OutputFormsJson(output, design_.inputs, forms_[o], options_.sides);
            // Where the derivation is missing, the "steps" key is left out rather than written
            // empty; "solutions" below follows the same rule.
            if (options_.steps && o < derivations_.size() && derivations_[o]) {
                entry["steps"] = {{"sum", DerivationSideJson(derivations_[o]->sum)},
                                  {"product", DerivationSideJson(derivations_[o]->product)}};
            }
            if (options_.all && o < derivations_.size() && derivations_[o]) {
                Json solutions = Json::object();
                const auto add = [&](const DerivationSide& side, const char* key) {
                    Json forms = Json::array();
                    for (const TwoLevelForm& form : SolutionForms(side)) {
                        forms.push_back(Utf16ToUtf8(FormText(output.name, design_.inputs, form)));
                    }
                    solutions[key] = std::move(forms);
                };
                if (sum) add(derivations_[o]->sum, "sop");
                if (product) add(derivations_[o]->product, "pos");
                entry["solutions"] = std::move(solutions);
            }
            outputs.push_back(std::move(entry));
        }
        object["outputs"] = std::move(outputs);
        if (design_.outputs.size() > 1 && shared_) object["shared"] = SharedCoverJson(design_, *shared_);
        if (circuit_) object["circuit"] = CircuitJson(*circuit_, design_);
    }
    // Outside the tests on the outcome: an export can fail after the input itself completed, and
    // the results then stay in the object beside the error.
    if (!report.exportFault.empty()) object["export_error"] = report.exportFault;
    // The indent of -1 keeps the object on one line, so a batch gives one object per line. The
    // replace handler substitutes invalid UTF-8 where the default would throw.
    return object.dump(-1, ' ', false, Json::error_handler_t::replace) + "\n";
}

}  // namespace kalvorin
