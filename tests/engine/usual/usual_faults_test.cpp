// SPDX-License-Identifier: MIT
// The usual notation's faults: each kind at its position, with its reason,
// and no design; positions count characters as typed.
#include <string>

#include <gtest/gtest.h>

#include "usual_notation.h"
#include "usual_test_support.h"

namespace kalvorin::test {
namespace {

// Feeds faulty equations to ParseUsualNotation and checks the fault kind, the character position
// and the exact French reason it gives back. The table cases are grouped by the part of the
// notation they break, and one parameterized test runs them all, also requiring an empty design.
// Inputs and reasons are written in UTF-8 and cross into the parser's UTF-16 through Utf16 and
// Utf8. The size limits and the lone surrogate have tests of their own, since their inputs are
// built in code.
struct FaultCase {
    // Becomes the test's name suffix through the lambda that closes each suite, so it must be
    // unique within its suite and hold only ASCII letters, digits and underscores.
    const char* what;
    std::string input;  // UTF-8
    // Counted from 1. A fault found at the end of the text stands one past the last character: "X
    // = a + " has 8 characters and gives 9, and the empty text gives 1.
    std::uint32_t position;
    UsualFault fault;
    std::string reason;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// FaultCase; failures then show the label.
void PrintTo(const FaultCase& c, std::ostream* out) { *out << c.what; }

class UsualFaultTest : public ::testing::TestWithParam<FaultCase> {};

TEST_P(UsualFaultTest, GivesThePositionAndReasonAndNoDesign)
{
    const UsualParse parse = ParseUsualNotation(Utf16(GetParam().input));
    EXPECT_EQ(parse.end, UsualParseEnd::Fault);
    EXPECT_EQ(parse.position, GetParam().position);
    EXPECT_EQ(parse.fault, GetParam().fault);
    EXPECT_EQ(Utf8(parse.reason), GetParam().reason);
    // A fault late in the text must not leave behind the inputs or outputs read before it.
    EXPECT_EQ(parse.design, Design{});
}

// The position is where reading stops, which may differ from the place the reason names. In "X =
// (a [b" the text ends at 10, while the reason points to the innermost open bracket at 8. In "X =
// a + . b" the fault stands on the second operator, at 9, but the reason names the "+" that lacks
// its operand. A line end stops an equation even inside a bracket, hence 7 for "X = (a\r\nY = b".
// Numbers are read whole, so 10 is refused as one number and not split into 1 and 0.
INSTANTIATE_TEST_SUITE_P(
    Expressions, UsualFaultTest,
    ::testing::Values(
        FaultCase{"bracket_of_another_kind", "X = [a + b)", 11, UsualFault::WrongClosingBracket,
                  "« ) » ferme un « [ »."},
        FaultCase{"operator_at_the_end", "X = a + ", 9, UsualFault::OperandExpected,
                  "Il manque un opérande après « + »."},
        FaultCase{"operator_at_the_start", "X = + a", 5, UsualFault::OperandBefore,
                  "Il manque un opérande avant « + »."},
        FaultCase{"operator_after_a_bracket", "X = (* a)", 6, UsualFault::OperandBefore,
                  "Il manque un opérande avant « * »."},
        FaultCase{"two_operators", "X = a + . b", 9, UsualFault::OperandExpected,
                  "Il manque un opérande après « + »."},
        FaultCase{"not_before_a_closing_bracket", "X = (a /)", 9, UsualFault::OperandExpected,
                  "Il manque un opérande après « / »."},
        FaultCase{"unknown_character", "X = a # b", 7, UsualFault::UnknownCharacter,
                  "Caractère inconnu : « # »."},
        FaultCase{"character_beyond_the_basic_plane", "X = a + 𝑏", 9, UsualFault::UnknownCharacter,
                  "Caractère inconnu : « 𝑏 »."},
        FaultCase{"bracket_left_open", "X = (a + b", 11, UsualFault::UnclosedBracket,
                  "Le « ( » de la position 5 n'est pas fermé."},
        FaultCase{"innermost_bracket_named", "X = (a [b", 10, UsualFault::UnclosedBracket,
                  "Le « [ » de la position 8 n'est pas fermé."},
        FaultCase{"bracket_open_at_a_line_end", "X = (a\r\nY = b", 7, UsualFault::UnclosedBracket,
                  "Le « ( » de la position 5 n'est pas fermé."},
        FaultCase{"bracket_closing_nothing", "X = a + b)", 10, UsualFault::UnopenedBracket,
                  "« ) » ne ferme rien."},
        FaultCase{"bracket_closing_nothing_at_the_start", "X = ]", 5, UsualFault::UnopenedBracket,
                  "« ] » ne ferme rien."},
        FaultCase{"empty_brackets", "X = a ()", 8, UsualFault::EmptyBrackets, "Rien entre « ( » et « ) »."},
        FaultCase{"postfix_without_operand", "X = ' a", 5, UsualFault::PostfixWithoutOperand,
                  "« ' » ne suit aucun opérande."},
        FaultCase{"number_other_than_0_and_1", "X = a + 2", 9, UsualFault::NotAConstant,
                  "« 2 » n'est pas une constante : seuls 0 et 1 le sont."},
        FaultCase{"ten_is_no_constant", "X = a 10", 7, UsualFault::NotAConstant,
                  "« 10 » n'est pas une constante : seuls 0 et 1 le sont."},
        FaultCase{"second_equals", "X = a = b", 7, UsualFault::SecondEquals, "Un seul « = » par équation."},
        FaultCase{"minus_is_no_operator", "X = a - b", 7, UsualFault::OutOfPlace,
                  "« - » n'a pas sa place dans une expression."},
        FaultCase{"list_word_inside_an_expression", "S(a, b) = a + m(1)", 15, UsualFault::UndeclaredName,
                  "« m » n'est pas une entrée déclarée (a, b)."},
        FaultCase{"nothing_after_equals", "X =", 4, UsualFault::EmptyRightSide,
                  "Il manque l'expression après « = »."},
        FaultCase{"blanks_after_equals", "X =  ;Y = a", 6, UsualFault::EmptyRightSide,
                  "Il manque l'expression après « = »."}),
    [](const ::testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.what); });

// A clash between an output and an input is placed on the output, even when the use comes later:
// "X = a; Y = X" gives 1. Runs split by taking the longest declared name, without retrying: in
// "S(ab, abc, cd) = abcd" the run starts at 18, abc is taken, and the d left at 21 is the fault,
// although ab and cd would fit. The limit of 8 inputs holds for separate names, runs and
// declarations alike, and the ninth name gives the position.
INSTANTIATE_TEST_SUITE_P(
    Names, UsualFaultTest,
    ::testing::Values(
        FaultCase{"output_named_as_an_input", "c = a + c", 1, UsualFault::OutputIsInput,
                  "La sortie « c » porte le nom d'une entrée."},
        FaultCase{"output_used_on_a_right_side", "X = a; Y = X", 1, UsualFault::OutputIsInput,
                  "La sortie « X » porte le nom d'une entrée."},
        FaultCase{"output_named_as_a_declared_input", "S(a, S) = a", 1, UsualFault::OutputIsInput,
                  "La sortie « S » porte le nom d'une entrée."},
        FaultCase{"undeclared_name", "S(a, b) = a + x", 15, UsualFault::UndeclaredName,
                  "« x » n'est pas une entrée déclarée (a, b)."},
        FaultCase{"run_that_does_not_split", "S(a, b, cin) = abc", 18, UsualFault::RunDoesNotSplit,
                  "« abc » ne se découpe pas en entrées déclarées (a, b, cin)."},
        FaultCase{"no_going_back", "S(ab, abc, cd) = abcd", 21, UsualFault::RunDoesNotSplit,
                  "« abcd » ne se découpe pas en entrées déclarées (ab, abc, cd)."},
        FaultCase{"digit_after_a_declared_name", "S(a, b) = a1", 12, UsualFault::RunDoesNotSplit,
                  "« a1 » ne se découpe pas en entrées déclarées (a, b)."},
        FaultCase{"underscore_without_declaration", "X = a b_c", 7, UsualFault::UndeclaredNameShape,
                  "« b_c » : sans déclaration, une entrée est une lettre suivie ou non de chiffres ; "
                  "déclarez les entrées, par exemple S(b_c) = …"},
        FaultCase{"ninth_input", "X = a b c d e f g h i", 21, UsualFault::TooManyInputs,
                  "Trop d'entrées : « i » serait la 9e (8 au plus)."},
        FaultCase{"ninth_input_in_a_run", "X = abcdefghi", 13, UsualFault::TooManyInputs,
                  "Trop d'entrées : « i » serait la 9e (8 au plus)."},
        FaultCase{"ninth_declared_input", "S(a, b, c, d, e, f, g, h, i) = a", 27, UsualFault::TooManyInputs,
                  "Trop d'entrées : « i » serait la 9e (8 au plus)."}),
    [](const ::testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.what); });

// Names ignore case, so x at 8 repeats X, and A repeats a in a declaration. A later declaration
// must match the first in order too: (b, a) after (a, b) is refused at its opening bracket, 15.
// Text holding only blanks and separators counts as no equation and is placed past its end, so the
// four characters of "  ;\n" give 5.
INSTANTIATE_TEST_SUITE_P(
    LeftSides, UsualFaultTest,
    ::testing::Values(
        FaultCase{"no_equals", "a + b", 3, UsualFault::EqualsExpected, "Il manque « = » après « a »."},
        FaultCase{"no_equals_after_a_declaration", "S(a, b) a", 9, UsualFault::EqualsExpected,
                  "Il manque « = » après « S(a, b) »."},
        FaultCase{"no_output_name", " = a", 2, UsualFault::OutputNameExpected,
                  "Une équation commence par le nom de sa sortie : une lettre, puis des lettres, des "
                  "chiffres ou « _ »."},
        FaultCase{"empty_input", "", 1, UsualFault::NoEquation,
                  "Aucune équation : il en faut au moins une, par exemple S = a + b."},
        FaultCase{"separators_only", "  ;\n", 5, UsualFault::NoEquation,
                  "Aucune équation : il en faut au moins une, par exemple S = a + b."},
        FaultCase{"output_defined_twice", "X = a; x = b", 8, UsualFault::OutputTwice,
                  "La sortie « x » est définie deux fois."},
        FaultCase{"declared_twice", "S(a, A) = a", 6, UsualFault::DeclaredTwice,
                  "L'entrée « A » est déclarée deux fois."},
        FaultCase{"declarations_differ", "S(a, b) = a; T(b, a) = b", 15, UsualFault::DeclarationDiffers,
                  "Cette déclaration diffère de la première, (a, b) : elles doivent être identiques."},
        FaultCase{"empty_declaration", "S() = 1", 3, UsualFault::DeclaredNameExpected,
                  "Il manque un nom d'entrée dans la déclaration : une lettre, puis des lettres, des "
                  "chiffres ou « _ »."},
        FaultCase{"declaration_unclosed", "S(a, b = a", 8, UsualFault::DeclarationUnclosed,
                  "La déclaration des entrées n'est pas fermée par « ) »."},
        FaultCase{"declaration_without_comma", "S(a b) = a", 5, UsualFault::DeclarationCharacter,
                  "« b » n'a pas sa place dans une déclaration : des noms d'entrées séparés par « , »."}),
    [](const ::testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.what); });

// Two declared inputs make a table of four rows, 0 to 3, so row 4 is refused. The number
// 99999999999 does not fit in 32 bits, yet the reason must quote it as typed. A row may be listed
// once across both lists, ranges included: 0-2 already covers the 1 at position 18. A reversed
// range is placed on its first number. The list word M is accepted in capitals, but D is not.
INSTANTIATE_TEST_SUITE_P(
    Lists, UsualFaultTest,
    ::testing::Values(
        FaultCase{
            "list_without_declaration", "S = m(1, 2)", 5, UsualFault::ListNeedsDeclaration,
            "Une liste de lignes demande la déclaration des entrées, par exemple S(a, b, c) = m(1, 2)."},
        FaultCase{"row_past_the_table", "S(a, b) = m(1, 4)", 16, UsualFault::RowOutOfRange,
                  "La ligne 4 n'existe pas : la table va de 0 à 3."},
        FaultCase{"range_end_past_the_table", "S(a, b) = M(1-99999999999)", 15, UsualFault::RowOutOfRange,
                  "La ligne 99999999999 n'existe pas : la table va de 0 à 3."},
        FaultCase{"row_in_two_lists", "S(a, b) = m(1, 2) + d(2)", 23, UsualFault::RowTwice,
                  "La ligne 2 est déjà dans une liste."},
        FaultCase{"row_twice_in_one_list", "S(a, b) = m(0-2, 1)", 18, UsualFault::RowTwice,
                  "La ligne 1 est déjà dans une liste."},
        FaultCase{"range_reversed", "S(a, b) = m(3-1)", 13, UsualFault::RangeReversed,
                  "L'intervalle 3-1 va à l'envers : le premier numéro doit être le plus petit."},
        FaultCase{"place_without_number", "S(a, b) = m(1, )", 16, UsualFault::RowNumberExpected,
                  "Il manque un numéro de ligne."},
        FaultCase{"letter_in_a_list", "S(a, b) = m(1, a)", 16, UsualFault::ListCharacter,
                  "« a » n'a pas sa place dans une liste de lignes : des numéros, « - » et « , »."},
        FaultCase{"list_cut_by_a_separator", "S(a, b) = m(1; 2)", 14, UsualFault::ListUnclosed,
                  "La liste de lignes n'est pas fermée par « ) »."},
        FaultCase{"anything_after_a_list", "S(a, b) = m(1) a", 16, UsualFault::AfterList,
                  "Après une liste de lignes ne peut venir que « + d(…) » ou « + x(…) »."},
        FaultCase{"two_dont_care_lists", "S(a, b) = m(1) + d(2) + d(3)", 23, UsualFault::AfterList,
                  "Après une liste de lignes ne peut venir que « + d(…) » ou « + x(…) »."},
        FaultCase{"capital_d", "S(a, b) = m(1) + D(2)", 18, UsualFault::AfterList,
                  "Après une liste de lignes ne peut venir que « + d(…) » ou « + x(…) »."}),
    [](const ::testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.what); });

// Positions count characters: a pair of surrogates is one, "\r\n" two.
TEST(UsualFaultSizeTest, RefusesMoreThan4096CharactersCountedAsTyped)
{
    std::u16string input = u"X = a";
    // Leaves room for exactly one more character before the limit.
    input.resize(MaxUsualNotationLength - 1, u' ');
    input += u"𝑎";  // 4096 characters, 4097 UTF-16 units: read, and refused for the character
    UsualParse parse = ParseUsualNotation(input);
    // This fault, and not TooLong, shows that the limit counts characters: the surrogate pair
    // fills the last allowed place and is read as one.
    EXPECT_EQ(parse.fault, UsualFault::UnknownCharacter);
    EXPECT_EQ(parse.position, 4096u);
    input += u" ";
    parse = ParseUsualNotation(input);
    EXPECT_EQ(parse.fault, UsualFault::TooLong);
    // The length fault now wins over the unknown character at 4096, and stands on the first
    // character past the limit.
    EXPECT_EQ(parse.position, 4097u);
    EXPECT_EQ(Utf8(parse.reason), "L'entrée dépasse 4096 caractères.");
}

TEST(UsualFaultSizeTest, RefusesASixtyFifthOutput)
{
    std::u16string input;
    // The bound is inclusive, to write one equation more than the limit.
    for (int k = 0; k <= MaxDesignOutputs; ++k) {
        input += u"Y";
        // Two letters keep the names distinct, so that OutputTwice cannot come first. The last
        // one, k = 64, gives 64 / 26 = 2 and 64 % 26 = 12, hence YCM.
        input += static_cast<char16_t>(u'A' + k / 26);
        input += static_cast<char16_t>(u'A' + k % 26);
        input += u"=a;";
    }
    const UsualParse parse = ParseUsualNotation(input);
    EXPECT_EQ(parse.fault, UsualFault::TooManyOutputs);
    // Each equation, such as "YAA=a;", takes 6 characters, so the 65th name starts at 385.
    EXPECT_EQ(parse.position, 64u * 6 + 1);
    EXPECT_EQ(Utf8(parse.reason), "Trop de sorties : « YCM » serait la 65e (64 au plus).");
}

// A lone surrogate is one unknown character, and never breaks the reading.
TEST(UsualFaultSizeTest, LoneSurrogateIsOneUnknownCharacter)
{
    // The surrogate is added as a number because a literal may not spell it as a universal
    // character name.
    const std::u16string input = std::u16string(u"X = a ") + char16_t(0xD800) + u"b #";
    const UsualParse parse = ParseUsualNotation(input);
    EXPECT_EQ(parse.fault, UsualFault::UnknownCharacter);
    // The surrogate itself is the fault, not the "#" further on at 10.
    EXPECT_EQ(parse.position, 7u);
}

}  // namespace
}  // namespace kalvorin::test
