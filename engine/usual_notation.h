// SPDX-License-Identifier: MIT
// The usual notation: equations as textbooks write them, read into a design;
// and, for an equation in the program's own notation, the notes that tell
// where it reads differently from the usual one and the reasons of its
// faults.
//
//   const kalvorin::UsualParse adder =
//       kalvorin::ParseUsualNotation(u"S(a, b, cin) = a ^ b ^ cin; Cout = a b + cin (a ^ b)");
//   // adder.end == kalvorin::UsualParseEnd::Parsed; adder.design.inputs == {u"a", u"b", u"cin"};
//   // outputs S (column 01101001) and Cout (column 00010111), rows as rows.h numbers them.
//   const kalvorin::UsualParse segment =
//       kalvorin::ParseUsualNotation(u"A(w, x, y, z) = m(0, 2, 3, 5-9) + d(10-15)");
//   const kalvorin::UsualParse wrong = kalvorin::ParseUsualNotation(u"X = [a + b)");
//   // wrong.end == kalvorin::UsualParseEnd::Fault, wrong.position == 11,
//   // wrong.fault == kalvorin::UsualFault::WrongClosingBracket,
//   // wrong.reason == u"« ) » ferme un « [ »."
//   kalvorin::ProgramNotationNotes(u"X=a+b.c");
//   // one note, LeftToRight: u"lue de gauche à droite, a+b.c vaut (a+b).c ;
//   //                          en notation usuelle ce serait a+(b.c)"
//
// The notation. An input holds one or more equations, separated by ";" or
// line ends (empty ones are passed over). An equation is an output name (a
// letter, then letters, digits or "_"), optionally its inputs declared in
// brackets, "=", and a right side.
//   Inputs. With a declaration, S(a, b, cin) = …, the inputs are the names
//   declared, in that order, for every equation of the input; every
//   declaration must name the same inputs in the same order. A run of
//   letters, digits and "_" on a right side splits into declared names,
//   longest first, without going back; a run that does not split is a fault.
//   Without a declaration an input is one letter and the digits after it
//   (a, B, x1, x10); letters written together are ANDed (ab'c, x1x2); the
//   columns are ordered by letter, case ignored, then by the number after
//   it, numerically (x, x2, x10). Input names ignore case everywhere; the
//   design keeps the declared spelling, or the first one met. At most 8.
//   Outputs. At most 64, each defined once (case ignored); an output's name
//   may not be written exactly as an input is (C beside the input c is
//   fine, since an output never stands on a right side).
//   Operators, from the tightest: NOT (prefix / ! ~ ¬, postfix '); AND
//   (. * & ∧ ·, or two operands side by side); XOR (^ ⊕); OR (+ | ∨).
//   Operators of one rank apply from left to right. Constants 0 and 1;
//   brackets ( ) [ ] { }, each closed by its own kind. Blanks are spaces,
//   tabs and the no-break spaces U+00A0 and U+202F.
//   Lists. A right side that starts with m, Σm, ∑m, Σ, ∑ (the rows that
//   give 1) or M, ΠM, ∏M, Π, ∏ (the rows that give 0), these words written
//   exactly so, then "(" and a number, is a list of rows: numbers and ranges
//   a-b (a <= b) separated by commas; optionally followed by + d(…) or
//   + x(…) for the don't-care rows; nothing else. Rows are numbered as
//   rows.h says over the declared inputs, which a list requires.
//   Size. At most 4096 characters.
//
// Positions count Unicode characters as typed, blanks and line ends
// included ("\r\n" is two), from 1; the length plus 1 is the end. The left
// sides are read first (the declaration must be known before any right
// side), then the right sides in order; a fault ends the parse, with its
// position, its kind and a French reason, and no design. The fault given is
// the first in the text (a faulty left side stops the first pass, and the
// right sides before it are read before it is given); an output written as
// an input is looked for once all the rest is sound.
// Every fault kind has one reason, all of them in one table
// (usual/usual_faults.cpp).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "design.h"

namespace kalvorin {

inline constexpr int MaxUsualNotationLength = 4096;

enum class UsualParseEnd : std::uint8_t { Parsed, Fault };

enum class UsualFault : std::uint8_t {
    None,
    TooLong,                // more than 4096 characters
    NoEquation,             // nothing but blanks and separators
    UnknownCharacter,       // a character the notation does not know
    OutputNameExpected,     // an equation that does not start with a name
    EqualsExpected,         // the left side is not followed by "="
    DeclaredNameExpected,   // a declaration with an empty or malformed place
    DeclarationUnclosed,    // a declaration without its ")"
    DeclarationCharacter,   // a character that has no place in a declaration
    DeclaredTwice,          // one name twice in a declaration
    DeclarationDiffers,     // two declarations that differ
    TooManyInputs,          // a ninth input
    TooManyOutputs,         // a sixty-fifth output
    OutputTwice,            // an output defined twice
    OutputIsInput,          // an output written as an input is
    EmptyRightSide,         // nothing after "="
    SecondEquals,           // a second "=" in one equation
    OperandExpected,        // an operator, or the end, where an operand must stand
    OperandBefore,          // a binary operator with nothing on its left
    EmptyBrackets,          // "()" and the like
    UnopenedBracket,        // a closing bracket that closes nothing
    WrongClosingBracket,    // a closing bracket of another kind than the open one
    UnclosedBracket,        // an opening bracket never closed
    PostfixWithoutOperand,  // "'" with nothing before it
    NotAConstant,           // a number other than 0 and 1 in an expression
    UndeclaredNameShape,    // "_" in a name without a declaration
    UndeclaredName,         // a name that no declared input starts
    RunDoesNotSplit,        // a run that splits only in part into declared names
    OutOfPlace,             // a known character where it has no meaning ("," "-" in an expression)
    ListNeedsDeclaration,   // a list of rows without declared inputs
    RowNumberExpected,      // a list place without a number
    RowOutOfRange,          // a row past the table
    RowTwice,               // a row in two lists, or twice in one
    RangeReversed,          // a range a-b with a > b
    ListCharacter,          // a character that has no place in a list
    ListUnclosed,           // a list without its ")"
    AfterList,              // anything after a list but + d(…) or + x(…)
};

// How a parse ended: the design, or the first fault.
struct UsualParse {
    UsualParseEnd end = UsualParseEnd::Parsed;
    Design design;                        // empty on a fault
    std::uint32_t position = 0;           // a fault's position, 1 to the length plus 1
    UsualFault fault = UsualFault::None;  // its kind
    std::u16string reason;                // why, in French

    friend bool operator==(const UsualParse&, const UsualParse&) = default;
};

UsualParse ParseUsualNotation(std::u16string_view input);

// The program's notation read beside the usual one. An equation that the
// program accepts may read differently in the usual notation:
//   LeftToRight        its function with AND and OR applied from left to
//                      right differs from its function with AND before OR.
//                      The note gives both readings of the first place
//                      where they part: the shortest start of a bracketed
//                      group (or of the right side) whose two readings
//                      differ, groups met in the order their text ends.
//                      A group that opens with an operator applies it to
//                      0, as the program does, and the readings show it.
//   SkippedCharacters  characters right after "=" that the program passes
//                      over unread (X=~(a.b) is X=(a.b)); the note names
//                      them and gives the equation as read.
// Variables are shown in lower case, AND as ".", as the listing shows them.
enum class ProgramNoteKind : std::uint8_t { LeftToRight, SkippedCharacters };

struct ProgramNote {
    ProgramNoteKind kind = ProgramNoteKind::LeftToRight;
    std::u16string text;  // French, without the "Remarque : " that shows it

    friend bool operator==(const ProgramNote&, const ProgramNote&) = default;
};

// The notes on an equation in the program's notation, as typed on the input
// line (blanks are removed as the run removes them), LeftToRight first. None
// when both readings agree, and none for an equation the program refuses
// before reading its variables (no result name, more than 60 characters, a
// syntax fault); with more than 8 variables there is no LeftToRight note.
std::vector<ProgramNote> ProgramNotationNotes(std::u16string_view equation);

// Why the program refuses an equation at a position: the French reason
// behind "Erreur en position N" of a run on this input line (as typed;
// blanks are removed as the run removes them). Empty for a position that
// the run does not give for this line.
//   kalvorin::ProgramNotationFaultReason(u"X=AB", 4);
//   // u"Il manque un opérateur avant « B » : « . » pour ET, « + » pour OU."
std::u16string ProgramNotationFaultReason(std::u16string_view equation, std::uint32_t position,
                                          bool tableMode = false);

}  // namespace kalvorin
