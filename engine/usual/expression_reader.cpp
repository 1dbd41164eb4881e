// SPDX-License-Identifier: MIT
// The operators are sorted by rank on a stack of pending operators, as the
// shunting-yard method does, so that no depth of brackets can exhaust the
// call stack.
#include "expression_reader_p.h"

namespace kalvorin::usual {

namespace {

// What can wait on the stack. A postfix NOT is missing because it is emitted as soon as it is
// read; a Bracket only marks where its group starts and never becomes a step.
enum class Pending : std::uint8_t { Not, And, Xor, Or, Bracket };

// A higher rank binds tighter. Bracket ranks below every operator, so the loop in Binary() stops
// at it and never takes operators from outside the open group.
constexpr int Rank(Pending p)
{
    switch (p) {
    case Pending::Not: return 4;
    case Pending::And: return 3;
    case Pending::Xor: return 2;
    case Pending::Or: return 1;
    case Pending::Bracket: return 0;
    }
    return 0;
}

// Not to be called with Bracket, which would come out as Or; Binary(), Close() and Finish() each
// stop at a bracket before they get here.
constexpr StepKind StepOf(Pending p)
{
    return p == Pending::Not   ? StepKind::Not
           : p == Pending::And ? StepKind::And
           : p == Pending::Xor ? StepKind::Xor
                               : StepKind::Or;
}

struct PendingEntry {
    Pending kind;
    std::size_t index;  // where it was written (an implicit AND: the operand after it)
};

// What the last thing read was, for the reasons of a missing operand.
enum class Last : std::uint8_t { Start, Operand, Binary, PrefixNot, Opening };

// Reads one expression by switching between two states: an operand is due, or one has just ended.
// Operands are emitted at once, while operators wait in `pending_` until a looser or equal one, a
// closing bracket or the end releases them. For a OR b AND c, the AND outranks the waiting OR, so
// the order is a, b, c, AND, OR. `last_` is not reset by Read(), so each expression needs a new
// reader.
class ExpressionReader {
public:
    ExpressionReader(Reading& reading, InputNames& names, std::vector<Step>& program, std::size_t end)
        : reading_(reading), chars_(reading.chars), names_(names), program_(program), end_(end)
    {
    }

    // Each pass consumes at least one character or returns. After a fault `program_` may hold the
    // steps emitted so far, so it is usable only when this gives true.
    bool Read(std::size_t i)
    {
        program_.clear();
        pending_.clear();
        for (;;) {
            i = reading_.SkipBlanks(i, end_);
            // Closing brackets and postfix NOTs leave `last_` at Operand, so whatever follows them
            // is treated as following a complete operand.
            if (last_ == Last::Operand) {
                if (i == end_) return Finish();
                if (!AfterOperand(i)) return false;
            } else {
                // The end is tested first because `end_` may not be a valid index into `chars_`.
                // Operand() relies on this test and does not check its character again.
                if (i == end_ || !BeginsOperand(chars_[i])) return MissingOperand(i);
                if (!Operand(i)) return false;
            }
        }
    }

private:
    static bool BeginsOperand(char32_t c)
    {
        const Symbol s = SymbolOf(c);
        return IsAsciiLetter(c) || IsDigit(c) || s == Symbol::PrefixNot || s == Symbol::Opening;
    }

    void Emit(StepKind kind, int input = 0)
    {
        AppendStep(program_, {kind, static_cast<std::uint8_t>(input), false});
    }

    // A binary operator: the pending ones of the same rank or tighter go first.
    void Binary(Pending kind, std::size_t index)
    {
        // Releasing equal ranks too makes operators group from the left: a XOR b XOR c gives a, b,
        // XOR, c, XOR. A waiting prefix NOT outranks all binary operators, so NOT a AND b negates
        // a alone.
        while (!pending_.empty() && Rank(pending_.back().kind) >= Rank(kind)) {
            Emit(StepOf(pending_.back().kind));
            pending_.pop_back();
        }
        pending_.push_back({kind, index});
    }

    bool AfterOperand(std::size_t& i)
    {
        const char32_t c = chars_[i];
        switch (SymbolOf(c)) {
        case Symbol::PostfixNot:
            // Goes past the stack, so it applies to the operand just finished, before any waiting
            // operator: in a AND b followed by a postfix NOT, only b is negated. After a closing
            // bracket it negates the whole group.
            Emit(StepKind::Not);
            ++i;
            return true;
        case Symbol::And: return Operator(Pending::And, i);
        case Symbol::Xor: return Operator(Pending::Xor, i);
        case Symbol::Or: return Operator(Pending::Or, i);
        case Symbol::Closing: return Close(i);
        default:
            if (!BeginsOperand(c)) return Misplaced(i);
            // The implied AND has the rank of a written one, so a OR b c means a OR (b AND c). `i`
            // stays on the second operand, which Operand() then reads.
            Binary(Pending::And, i);  // two operands side by side
            return Operand(i);
        }
    }

    bool Operator(Pending kind, std::size_t& i)
    {
        Binary(kind, i);
        last_ = Last::Binary;
        lastIndex_ = i++;
        return true;
    }

    bool Operand(std::size_t& i)
    {
        const char32_t c = chars_[i];
        if (IsAsciiLetter(c)) return Run(i);
        if (IsDigit(c)) return Constant(i);
        // Nothing is released here: a prefix NOT or a bracket begins an operand, and the operators
        // already waiting still need that operand. Repeated NOTs simply pile up.
        pending_.push_back({SymbolOf(c) == Symbol::PrefixNot ? Pending::Not : Pending::Bracket, i});
        last_ = SymbolOf(c) == Symbol::PrefixNot ? Last::PrefixNot : Last::Opening;
        lastIndex_ = i++;
        return true;
    }

    bool Constant(std::size_t& i)
    {
        // The whole run of digits is taken first, so that 10 is refused as one text instead of
        // being read as 1 AND 0. A letter ends the run: 1a is 1 AND a.
        std::size_t r = i;
        while (r < end_ && IsDigit(chars_[r])) ++r;
        if (r - i != 1 || chars_[i] > U'1')
            return reading_.Fail(UsualFault::NotAConstant, i, reading_.Text(i, r));
        Emit(chars_[i] == U'1' ? StepKind::One : StepKind::Zero);
        last_ = Last::Operand;
        i = r;
        return true;
    }

    // A run of letters, digits and "_": one or more names, ANDed.
    bool Run(std::size_t& i)
    {
        std::size_t r = i;
        while (r < end_ && IsNameCharacter(chars_[r])) ++r;
        if (!(names_.Declared() ? DeclaredNames(i, r) : UndeclaredNames(i, r))) return false;
        last_ = Last::Operand;
        i = r;
        return true;
    }

    // Only the names after the first bring their own AND; whatever joins the run to the text
    // before it is already on the stack. Hence NOT ab negates only a, and a postfix NOT after ab
    // only b.
    bool Name(int input, std::size_t begin, std::size_t end, bool first)
    {
        if (!first) Binary(Pending::And, begin);
        names_.NoteWritten(input, reading_.View(begin, end));
        Emit(StepKind::Input, input);
        return true;
    }

    // A letter and the digits after it, again and again.
    bool UndeclaredNames(std::size_t begin, std::size_t end)
    {
        for (std::size_t at = begin; at < end;) {
            std::size_t next = at + 1;
            while (next < end && IsDigit(chars_[next])) ++next;
            // With "_" refused, the character at `next` can only be a letter or the end of the
            // run. Each name therefore starts with a letter, which the letter tables in InputNames
            // need as their index.
            if (next < end && chars_[next] == U'_')
                return reading_.Fail(UsualFault::UndeclaredNameShape, begin, reading_.Text(begin, end));
            const int input = names_.Meet(reading_.View(at, next));
            if (input < 0) return reading_.Fail(UsualFault::TooManyInputs, at, reading_.Text(at, next));
            Name(input, at, next, at == begin);
            at = next;
        }
        return true;
    }

    // The longest declared name, again and again, never going back.
    bool DeclaredNames(std::size_t begin, std::size_t end)
    {
        for (std::size_t at = begin; at < end;) {
            // With a, ab and bc declared, the run abc takes ab and then fails at c, although a and
            // bc would fit. A length of 0 must return here, or the loop would never advance.
            const InputNames::Prefix prefix = names_.LongestDeclaredPrefix(reading_.View(at, end));
            if (prefix.length == 0) {
                return reading_.Fail(at == begin ? UsualFault::UndeclaredName : UsualFault::RunDoesNotSplit,
                                     at, reading_.Text(begin, end), names_.DeclaredList());
            }
            Name(prefix.input, at, at + prefix.length, at == begin);
            at += prefix.length;
        }
        return true;
    }

    bool Close(std::size_t& i)
    {
        // Emits what the group still has waiting, down to its opening bracket, so that the group
        // is complete before anything outside it.
        while (!pending_.empty() && pending_.back().kind != Pending::Bracket) {
            Emit(StepOf(pending_.back().kind));
            pending_.pop_back();
        }
        const char32_t c = chars_[i];
        // Must precede the use of back(): an empty stack here means that no bracket was open.
        if (pending_.empty()) return reading_.Fail(UsualFault::UnopenedBracket, i, Encoded(c));
        const char32_t opening = chars_[pending_.back().index];
        if (ClosingOf(opening) != c)
            return reading_.Fail(UsualFault::WrongClosingBracket, i, Encoded(c), Encoded(opening));
        pending_.pop_back();
        ++i;
        return true;
    }

    bool Finish()
    {
        while (!pending_.empty()) {
            const PendingEntry entry = pending_.back();
            // The stack is emptied from the top, so the innermost open bracket is the one
            // reported. In (a+(b that is index 3, given as position 4.
            if (entry.kind == Pending::Bracket)
                return reading_.Fail(UsualFault::UnclosedBracket, end_, Encoded(chars_[entry.index]),
                                     Decimal(static_cast<std::uint32_t>(entry.index + 1)));
            Emit(StepOf(entry.kind));
            pending_.pop_back();
        }
        return true;
    }

    // Where an operand must stand, something else, or the end.
    bool MissingOperand(std::size_t i)
    {
        const bool atEnd = i == end_;
        const Symbol s = atEnd ? Symbol::Other : SymbolOf(chars_[i]);
        const bool operatorOrBracket = atEnd || s == Symbol::And || s == Symbol::Xor || s == Symbol::Or ||
                                       s == Symbol::Closing || s == Symbol::PostfixNot;
        if (!operatorOrBracket) return Misplaced(i);
        // `lastIndex_` means something only once an operator or an opening bracket has been read,
        // so at Start no character is looked up.
        const std::u16string last = last_ == Last::Start ? std::u16string() : Encoded(chars_[lastIndex_]);
        switch (last_) {
        case Last::Start:
            if (atEnd) return reading_.Fail(UsualFault::EmptyRightSide, i);
            if (s == Symbol::Closing)
                return reading_.Fail(UsualFault::UnopenedBracket, i, Encoded(chars_[i]));
            if (s == Symbol::PostfixNot) return reading_.Fail(UsualFault::PostfixWithoutOperand, i);
            return reading_.Fail(UsualFault::OperandBefore, i, Encoded(chars_[i]));
        case Last::Opening:
            // Any closing bracket counts here, whether or not it matches; the message gets both
            // characters.
            if (s == Symbol::Closing)
                return reading_.Fail(UsualFault::EmptyBrackets, i, last, Encoded(chars_[i]));
            if (s == Symbol::PostfixNot) return reading_.Fail(UsualFault::PostfixWithoutOperand, i);
            if (!atEnd) return reading_.Fail(UsualFault::OperandBefore, i, Encoded(chars_[i]));
            return reading_.Fail(UsualFault::OperandExpected, i, last);
        // Reached after a binary operator or a prefix NOT, which the message names.
        default: return reading_.Fail(UsualFault::OperandExpected, i, last);
        }
    }

    // A character that has no place in an expression.
    bool Misplaced(std::size_t i)
    {
        const char32_t c = chars_[i];
        if (c == U'=') return reading_.Fail(UsualFault::SecondEquals, i);
        if (c == U',' || c == U'-' || c == U'_') return reading_.Fail(UsualFault::OutOfPlace, i, Encoded(c));
        return reading_.Fail(UsualFault::UnknownCharacter, i, Encoded(c));
    }

    Reading& reading_;
    const std::vector<char32_t>& chars_;
    InputNames& names_;
    std::vector<Step>& program_;
    std::size_t end_;
    std::vector<PendingEntry> pending_;
    Last last_ = Last::Start;
    // Index of the latest operator, prefix NOT or opening bracket; operands do not move it.
    std::size_t lastIndex_ = 0;
};

}  // namespace

bool ReadExpression(Reading& reading, std::size_t begin, std::size_t end, InputNames& names,
                    std::vector<Step>& program)
{
    // A fresh reader for each call, while `names` keeps its inputs and their numbers from one call
    // to the next.
    return ExpressionReader(reading, names, program, end).Read(begin);
}

}  // namespace kalvorin::usual
