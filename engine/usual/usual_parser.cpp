// SPDX-License-Identifier: MIT
// The usual notation, from the input to the design: the equations and their
// left sides first (the declaration applies to every right side), then each
// right side, then the columns, evaluated once the inputs are all known.
// A faulty left side stops the first pass; the right sides before it are
// still read, so that the fault reported is the first in the text.
#include <string>
#include <vector>

#include "expression_reader_p.h"
#include "input_names_p.h"
#include "reading_p.h"
#include "row_lists_p.h"
#include "row_program_p.h"
#include "usual_notation.h"

namespace kalvorin {

namespace {

using usual::InputNames;
using usual::IsAsciiLetter;
using usual::IsNameCharacter;
using usual::Reading;
using usual::SameName;

// Turns text in the usual notation into a design, or into one fault with its position and reason.
// The passes share the decoded characters, the equations, the first declaration and the input
// names, and each stops with false once a fault is stored in `reading_`, from which Faulted builds
// the answer. The order is fixed: declared names must be known before a right side is read, and
// Parsed may number the columns only after the last right side has been read.
struct Declaration {
    std::size_t at = 0;  // its "("
    std::vector<std::u32string> names;
};

// The name and the right side are kept as positions in the decoded characters, not as copies.
// `program` counts only for an expression, whose `function` is filled in by Parsed.
struct Equation {
    std::size_t nameBegin = 0;
    std::size_t nameEnd = 0;
    std::size_t rightBegin = 0;  // after "="
    std::size_t end = 0;         // its separator, or the end of the input
    std::vector<usual::Step> program;
    bool listed = false;  // a list of rows, read into `function`
    TruthFunction function;
};

class UsualParser {
public:
    UsualParse Parse(std::u16string_view input)
    {
        if (!usual::DecodeCharacters(input, MaxUsualNotationLength, reading_.chars)) {
            // Fail adds 1, so the position reported is the first character past the limit.
            reading_.Fail(UsualFault::TooLong, MaxUsualNotationLength);
            return Faulted();
        }
        if (!LeftSides()) {
            // The right sides before a faulty left side come first in the text.
            std::optional<usual::Fault> leftSide = std::move(reading_.fault);
            // If the right sides bring no fault, the saved one goes back. Otherwise the newer
            // fault stays: only equations complete up to their "=" were kept, and those stand
            // before the faulty left side.
            if (RightSides()) reading_.fault = std::move(leftSide);
            return Faulted();
        }
        if (!RightSides() || !OutputsApart()) return Faulted();
        return Parsed();
    }

private:
    const std::vector<char32_t>& Chars() const { return reading_.chars; }

    bool LeftSides()
    {
        const std::size_t length = Chars().size();
        // `begin` may equal the length: that is the empty piece after a final separator. Pieces
        // that hold nothing but blanks are passed over without a fault.
        for (std::size_t begin = 0; begin <= length;) {
            std::size_t end = begin;
            while (end < length && !usual::IsSeparator(Chars()[end])) ++end;
            if (reading_.SkipBlanks(begin, end) < end && !LeftSide(begin, end)) return false;
            begin = end + 1;
        }
        if (equations_.empty()) return reading_.Fail(UsualFault::NoEquation, length);
        return true;
    }

    // The output name, its declaration if any, and "=".
    bool LeftSide(std::size_t begin, std::size_t end)
    {
        Equation equation;
        equation.end = end;
        std::size_t i = reading_.SkipBlanks(begin, end);
        if (!IsAsciiLetter(Chars()[i])) return reading_.Fail(UsualFault::OutputNameExpected, i);
        equation.nameBegin = i;
        while (i < end && IsNameCharacter(Chars()[i])) ++i;
        equation.nameEnd = i;
        const std::u32string_view name = reading_.View(equation.nameBegin, i);
        // The limit is tested before the name, so an output past it is reported as one too many
        // even if its name repeats.
        if (equations_.size() == MaxDesignOutputs)
            return reading_.Fail(UsualFault::TooManyOutputs, equation.nameBegin,
                                 reading_.Text(equation.nameBegin, i));
        for (const Equation& earlier : equations_)
            if (SameName(reading_.View(earlier.nameBegin, earlier.nameEnd), name))
                return reading_.Fail(UsualFault::OutputTwice, equation.nameBegin,
                                     reading_.Text(equation.nameBegin, i));
        i = reading_.SkipBlanks(i, end);
        if (i < end && Chars()[i] == U'(') {
            if (!DeclarationAt(i, end)) return false;
            i = reading_.SkipBlanks(i, end);
        }
        // `i` has passed the blanks, so LastNonBlank takes them off the quoted text again: from "S
        // (a)  b" it quotes "S (a)".
        if (i == end || Chars()[i] != U'=')
            return reading_.Fail(UsualFault::EqualsExpected, i,
                                 reading_.Text(equation.nameBegin, LastNonBlank(equation.nameBegin, i)));
        equation.rightBegin = i + 1;
        equations_.push_back(std::move(equation));
        return true;
    }

    std::size_t LastNonBlank(std::size_t begin, std::size_t end) const
    {
        while (end > begin && usual::IsBlank(Chars()[end - 1])) --end;
        return end;
    }

    // "(a, b, cin)" at `i`; `i` ends past the ")".
    bool DeclarationAt(std::size_t& i, std::size_t end)
    {
        Declaration declaration;
        declaration.at = i;
        ++i;
        for (;;) {
            i = reading_.SkipBlanks(i, end);
            if (i == end) return reading_.Fail(UsualFault::DeclarationUnclosed, i);
            // A name is required after "(" and after each ",", so () and (a,) both fail at the
            // ")".
            if (!IsAsciiLetter(Chars()[i])) return reading_.Fail(UsualFault::DeclaredNameExpected, i);
            const std::size_t nameBegin = i;
            while (i < end && IsNameCharacter(Chars()[i])) ++i;
            const std::u32string_view name = reading_.View(nameBegin, i);
            for (const std::u32string& earlier : declaration.names)
                if (SameName(earlier, name))
                    return reading_.Fail(UsualFault::DeclaredTwice, nameBegin, reading_.Text(nameBegin, i));
            if (declaration.names.size() == InputNames::Capacity)
                return reading_.Fail(UsualFault::TooManyInputs, nameBegin, reading_.Text(nameBegin, i));
            declaration.names.emplace_back(name);
            i = reading_.SkipBlanks(i, end);
            if (i == end) return reading_.Fail(UsualFault::DeclarationUnclosed, i);
            if (Chars()[i] == U')') break;
            // A "=" here means that the ")" was forgotten, as in S(a, b = a, and is reported as
            // such.
            if (Chars()[i] == U'=') return reading_.Fail(UsualFault::DeclarationUnclosed, i);
            if (Chars()[i] != U',')
                return reading_.Fail(UsualFault::DeclarationCharacter, i, usual::Encoded(Chars()[i]));
            ++i;
        }
        ++i;
        // The first declaration holds for every equation. A later one is only compared with it,
        // name by name and in order, so S(a, b) and T(b, a) differ.
        if (!declaration_) {
            declaration_ = std::move(declaration);
            return true;
        }
        const std::vector<std::u32string>& first = declaration_->names;
        bool same = first.size() == declaration.names.size();
        for (std::size_t k = 0; same && k < first.size(); ++k)
            same = SameName(first[k], declaration.names[k]);
        if (!same)
            return reading_.Fail(UsualFault::DeclarationDiffers, declaration.at,
                                 reading_.Text(declaration_->at, LastOf(declaration_->at)));
        return true;
    }

    // Past the ")" of the declaration whose "(" is at `at`.
    std::size_t LastOf(std::size_t at) const
    {
        while (Chars()[at] != U')') ++at;
        // The scan needs no end test, since a declaration is stored only once its ")" has been
        // read.
        return at + 1;
    }

    bool RightSides()
    {
        // Declared before any right side is read, so a declaration on the last equation also
        // governs the first.
        if (declaration_) names_.Declare(declaration_->names);
        for (Equation& equation : equations_) {
            const std::size_t i = reading_.SkipBlanks(equation.rightBegin, equation.end);
            if (i == equation.end) return reading_.Fail(UsualFault::EmptyRightSide, i);
            if (const std::size_t word = usual::ListWordLength(reading_, i, equation.end); word > 0) {
                // A row number has a meaning only once the number and order of the inputs are
                // fixed, and a list names no inputs itself.
                if (!names_.Declared()) return reading_.Fail(UsualFault::ListNeedsDeclaration, i);
                equation.listed = true;
                if (!usual::ReadRowLists(reading_, i, word, equation.end, names_.Count(), equation.function))
                    return false;
            } else if (!usual::ReadExpression(reading_, i, equation.end, names_, equation.program)) {
                return false;
            }
        }
        return true;
    }

    // No output written as an input is.
    bool OutputsApart()
    {
        // Without a declaration the inputs come from the right sides, so this check has to follow
        // RightSides: the last equation may bring the input that an earlier output is named after.
        for (const Equation& equation : equations_)
            if (names_.WrittenAs(reading_.View(equation.nameBegin, equation.nameEnd)))
                return reading_.Fail(UsualFault::OutputIsInput, equation.nameBegin,
                                     reading_.Text(equation.nameBegin, equation.nameEnd));
        return true;
    }

    UsualParse Parsed()
    {
        UsualParse parse;
        // The inputs must be complete here, since the rows depend on their count: with a alone, a
        // is 1 in row 1 of 2 rows; with a and b in that order, in rows 2 and 3 of 4.
        const int inputs = names_.Count();
        const std::vector<int> columns = names_.Columns();
        const RowSet all = RowSet::FirstRows(1 << inputs);
        std::vector<RowSet> stack;
        parse.design.inputs = names_.NamesInColumnOrder();
        parse.design.outputs.reserve(equations_.size());
        for (Equation& equation : equations_) {
            if (!equation.listed) {
                const RowSet ones = usual::RunProgram(equation.program, columns, inputs, stack);
                // An expression leaves no don't-care rows: those outside `ones` give 0.
                equation.function = *TruthFunction::FromRows(inputs, ones, all - ones, RowSet{});
            }
            parse.design.outputs.push_back(
                {reading_.Text(equation.nameBegin, equation.nameEnd), std::move(equation.function)});
        }
        return parse;
    }

    UsualParse Faulted()
    {
        UsualParse parse;
        parse.end = UsualParseEnd::Fault;
        if (usual::Fault* fault = reading_.fault ? &*reading_.fault : nullptr) {
            parse.position = fault->position;
            parse.fault = fault->kind;
            parse.reason = std::move(fault->reason);
        }
        return parse;
    }

    Reading reading_;
    std::vector<Equation> equations_;
    std::optional<Declaration> declaration_;
    InputNames names_;
};

}  // namespace

// Each call takes a new parser, because Parse does not clear the equations, names or declaration
// of an earlier run.
UsualParse ParseUsualNotation(std::u16string_view input) { return UsualParser().Parse(input); }

}  // namespace kalvorin
