// SPDX-License-Identifier: MIT
// The usual notation read into designs: precedence, NOT before and after,
// juxtaposition, names declared or not and their columns, XOR, lists of rows
// with ranges and don't-cares, brackets, case, several outputs.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "usual_notation.h"
#include "usual_test_support.h"

namespace kalvorin::test {
namespace {

// Parses equations in the usual notation and compares the resulting design with expected input
// names and output columns. The parameterised test serves four tables, on precedence, operators,
// names and lists of rows, through the helpers InputNames and OutputColumns. Separate tests go to
// the limits: the longest input, eight inputs and the largest number of outputs.
struct EquationCase {
    const char* what;
    std::string input;                 // UTF-8
    std::vector<std::string> inputs;   // in column order
    std::vector<std::string> outputs;  // "NAME=column", rows as rows.h numbers them
};

void PrintTo(const EquationCase& c, std::ostream* out) { *out << c.what; }

class UsualEquationTest : public ::testing::TestWithParam<EquationCase> {};

TEST_P(UsualEquationTest, GivesTheInputsAndColumns)
{
    const UsualParse parse = ParseUsualNotation(Utf16(GetParam().input));
    // A refused input stops here with the parser's position and reason in the message, as the
    // design is compared below.
    ASSERT_EQ(parse.end, UsualParseEnd::Parsed) << parse.position << ": " << Utf8(parse.reason);
    EXPECT_EQ(parse.fault, UsualFault::None);
    EXPECT_EQ(InputNames(parse.design), GetParam().inputs);
    EXPECT_EQ(OutputColumns(parse.design), GetParam().outputs);
}

// Column of a six-input AND: 64 rows, of which the last, with every input at 1, gives 1.
const std::string Ones63 = std::string(63, '0') + "1";

// A column reads from row 0 at the left, with the first input as the highest bit. For a + b . c
// row 3 (011) and rows 4 to 7 are 1, giving 00011111; read from left to right it would be
// 00010101, the column of (a + b) c. Likewise a | b ^ c gives 01101111, where OR before XOR would
// give 01101010. A NOT before and a NOT after the same name cancel out, so /a' is a.
INSTANTIATE_TEST_SUITE_P(
    Precedence, UsualEquationTest,
    ::testing::Values(
        EquationCase{"and_before_or", "X = a + b . c", {"a", "b", "c"}, {"X=00011111"}},
        EquationCase{"and_before_or_on_the_left", "X = a . b + c", {"a", "b", "c"}, {"X=01010111"}},
        EquationCase{"xor_before_or", "X = a | b ^ c", {"a", "b", "c"}, {"X=01101111"}},
        EquationCase{"xor_before_or_on_the_left", "X = a ^ b + c", {"a", "b", "c"}, {"X=01111101"}},
        EquationCase{"and_before_xor", "X = a ^ b c", {"a", "b", "c"}, {"X=00011110"}},
        EquationCase{"not_before_and", "X = /a b", {"a", "b"}, {"X=0100"}},
        EquationCase{"not_of_a_bracket", "X = !(a b)", {"a", "b"}, {"X=1110"}},
        EquationCase{"tilde_and_logical_not", "X = ~a + ¬b", {"a", "b"}, {"X=1110"}},
        EquationCase{"postfix_on_a_name", "X = a b' c", {"a", "b", "c"}, {"X=00000100"}},
        EquationCase{"postfix_on_a_bracket", "X = (a + b)'", {"a", "b"}, {"X=1000"}},
        EquationCase{"postfix_twice", "X = a''", {"a"}, {"X=01"}},
        EquationCase{"prefix_and_postfix", "X = /a' + 0", {"a"}, {"X=01"}},
        EquationCase{"brackets_override", "X = (a + b) c", {"a", "b", "c"}, {"X=00010101"}}),
    [](const ::testing::TestParamInfo<EquationCase>& info) { return std::string(info.param.what); });

// The postfix NOT takes just the name before it: ab'c is a.b'.c, 1 in row 5 (101) alone. A digit
// belongs to the letter before it, so x1x2 is two names. Z = a 0 + 1 ^ a is (a.0) + (1 ^ a), which
// is the negation of a. A design with no input still has one row, so its column is a single
// character.
INSTANTIATE_TEST_SUITE_P(
    Operators, UsualEquationTest,
    ::testing::Values(
        EquationCase{
            "every_and", "X = a . b * c & d ∧ e · f", {"a", "b", "c", "d", "e", "f"}, {"X=" + Ones63}},
        EquationCase{"every_or", "X = a + b | c ∨ d", {"a", "b", "c", "d"}, {"X=0111111111111111"}},
        EquationCase{"every_xor", "X = a ^ b ⊕ c", {"a", "b", "c"}, {"X=01101001"}},
        EquationCase{"juxtaposition_without_blanks", "X = ab'c", {"a", "b", "c"}, {"X=00000100"}},
        EquationCase{"juxtaposition_of_indexed_names", "X = x1x2", {"x1", "x2"}, {"X=0001"}},
        EquationCase{"juxtaposition_before_a_bracket", "X = a(b + c)", {"a", "b", "c"}, {"X=00000111"}},
        EquationCase{"juxtaposition_of_brackets", "X = (a)[b]", {"a", "b"}, {"X=0001"}},
        EquationCase{"juxtaposition_before_a_not", "X = a /b", {"a", "b"}, {"X=0010"}},
        EquationCase{"constants", "X = a + 0; Y = a 1; Z = a 0 + 1 ^ a", {"a"}, {"X=01", "Y=01", "Z=10"}},
        EquationCase{"no_input", "X = 1; Y = 0 + 0", {}, {"X=1", "Y=0"}},
        EquationCase{"every_bracket_kind", "X = [a + b] {c}", {"a", "b", "c"}, {"X=00010101"}}),
    [](const ::testing::TestParamInfo<EquationCase>& info) { return std::string(info.param.what); });

// Undeclared names are sorted by letter regardless of case, then by number as a number, so x2
// comes before x10. Declared names keep their order, and a declaration in a later equation also
// orders the earlier ones: with S(b, a) the column of S = a is 0101. Where letters run together
// the longest declared name wins at each point: with a, ab and b declared, aab is a.ab, 1 in rows
// 6 and 7, while abb is ab.b, 1 in rows 3 and 7.
INSTANTIATE_TEST_SUITE_P(
    Names, UsualEquationTest,
    ::testing::Values(
        EquationCase{"case_ignored_first_spelling_kept", "X = A + a", {"A"}, {"X=01"}},
        EquationCase{"columns_by_letter_then_number",
                     "Y = x10 + c1 + x2 + B + x + b",
                     {"B", "c1", "x", "x2", "x10"},
                     {"Y=0" + std::string(31, '1')}},
        EquationCase{"output_beside_its_input_in_another_case",
                     "C = a b + a c + b c",
                     {"a", "b", "c"},
                     {"C=00010111"}},
        EquationCase{"declared_order_kept", "S(z, a) = z /a", {"z", "a"}, {"S=0010"}},
        EquationCase{"declared_spelling_kept", "S(a, B) = A b", {"a", "B"}, {"S=0001"}},
        EquationCase{"declared_name_in_any_case", "S(a, b, Cin) = CIN", {"a", "b", "Cin"}, {"S=01010101"}},
        EquationCase{"declared_longest_first", "S(a, ab, b) = aab", {"a", "ab", "b"}, {"S=00000011"}},
        EquationCase{"declared_longest_then_the_rest", "S(a, ab, b) = abb", {"a", "ab", "b"}, {"S=00010001"}},
        EquationCase{"declared_name_with_underscore", "S(x_1, y) = x_1 ^ y", {"x_1", "y"}, {"S=0110"}},
        EquationCase{"declared_input_unused", "S(a, b, c) = b", {"a", "b", "c"}, {"S=00110011"}},
        EquationCase{"full_adder",
                     "S(a, b, cin) = a ^ b ^ cin; Cout = a b + cin (a ^ b)",
                     {"a", "b", "cin"},
                     {"S=01101001", "Cout=00010111"}},
        EquationCase{
            "declaration_repeated", "S(a, b) = a + b\nT(A, B) = a b", {"a", "b"}, {"S=0111", "T=0001"}},
        EquationCase{"declaration_in_a_later_equation",
                     "T = a b\r\n\r\n S(b, a) = a;",
                     {"b", "a"},
                     {"T=0001", "S=0101"}},
        EquationCase{"inputs_shared_by_outputs", "X = a; Y = b", {"a", "b"}, {"X=0011", "Y=0101"}}),
    [](const ::testing::TestParamInfo<EquationCase>& info) { return std::string(info.param.what); });

// Small m and the sums list the rows that are 1; capital M and the products list those that are 0.
// M(0, 7) + x(3) over three inputs thus gives 011x1110. Ranges include both ends, so 5-9 covers
// five rows. Case matters in the list word, and a word followed by no number is read as names:
// m(a) with m declared is the product m.a.
INSTANTIATE_TEST_SUITE_P(
    Lists, UsualEquationTest,
    ::testing::Values(
        EquationCase{"segment_a_with_dont_cares",
                     "A(w, x, y, z) = m(0, 2, 3, 5-9) + d(10-15)",
                     {"w", "x", "y", "z"},
                     {"A=1011011111xxxxxx"}},
        EquationCase{
            "zeros_with_x_dont_cares", "S(a, b, c) = M(0, 7) + x(3)", {"a", "b", "c"}, {"S=011x1110"}},
        EquationCase{"sigma_m", "S(a, b) = Σm(1, 2)", {"a", "b"}, {"S=0110"}},
        EquationCase{"n_ary_sum_m", "S(a, b) = ∑m(2)", {"a", "b"}, {"S=0010"}},
        EquationCase{"sigma", "S(a, b) = Σ(1)", {"a", "b"}, {"S=0100"}},
        EquationCase{"n_ary_sum", "S(a, b) = ∑( 3 )", {"a", "b"}, {"S=0001"}},
        EquationCase{"pi_m", "S(a, b) = ΠM(0)", {"a", "b"}, {"S=0111"}},
        EquationCase{"n_ary_product_m", "S(a, b) = ∏M(0-1)", {"a", "b"}, {"S=0011"}},
        EquationCase{"pi", "S(a, b) = Π(3)", {"a", "b"}, {"S=1110"}},
        EquationCase{"n_ary_product", "S(a, b) = ∏(1,2) + d(0)", {"a", "b"}, {"S=x001"}},
        EquationCase{"range_of_one_row", "S(a) = m(1-1)", {"a"}, {"S=01"}},
        EquationCase{
            "list_beside_an_expression", "S(a, b) = m(1); T = a + b", {"a", "b"}, {"S=0100", "T=0111"}},
        EquationCase{"word_without_a_number_is_an_expression", "S(m, a) = m(a)", {"m", "a"}, {"S=0001"}}),
    [](const ::testing::TestParamInfo<EquationCase>& info) { return std::string(info.param.what); });

// Positions count characters as typed; an input of exactly 4096 is read.
TEST(UsualEquationSizeTest, ReadsAnInputOfTheLongestLength)
{
    std::u16string input = u"X = a";
    // Pads with blanks up to the limit, so the length alone is tested and the equation stays X =
    // a.
    input.resize(MaxUsualNotationLength, u' ');
    const UsualParse parse = ParseUsualNotation(input);
    ASSERT_EQ(parse.end, UsualParseEnd::Parsed) << Utf8(parse.reason);
    EXPECT_EQ(OutputColumns(parse.design), std::vector<std::string>{"X=01"});
}

// Eight inputs, the most: the four row words each get their rows.
TEST(UsualEquationSizeTest, EvaluatesEightInputsOverFourWords)
{
    // 256 rows at 64 to a word fill four words. The first output depends on all eight inputs, the
    // second on a, b and h.
    const UsualParse parse = ParseUsualNotation(u"X = a ^ b ^ c ^ d ^ e ^ f ^ g ^ h; Y = a b' + h");
    ASSERT_EQ(parse.end, UsualParseEnd::Parsed) << Utf8(parse.reason);
    // Both outputs are indexed below, so a different count has to end the test first.
    ASSERT_EQ(parse.design.outputs.size(), 2u);
    for (int row = 0; row < 256; ++row) {
        // The first input is the highest bit of the row number: a is bit 7 and h is bit 0.
        const bool a = (row >> 7) & 1;
        const bool b = (row >> 6) & 1;
        const bool h = row & 1;
        // The XOR of eight inputs is 1 when an odd number of them is 1. Row 129 sets a and h, so
        // the first output is 0 there and the second is 1.
        EXPECT_EQ(parse.design.outputs[0].function.Ones().Test(row), __builtin_popcount(row) % 2 == 1) << row;
        EXPECT_EQ(parse.design.outputs[1].function.Ones().Test(row), (a && !b) || h) << row;
    }
}

// Sixty-four outputs, the most.
TEST(UsualEquationSizeTest, ReadsSixtyFourOutputs)
{
    std::u16string input;
    // Two letters after the Y keep the names distinct, from YAA for k = 0 to YCL for k = 63, where
    // 63 / 26 is 2 and 63 % 26 is 11. The ";" after the last equation adds no empty output.
    for (int k = 0; k < MaxDesignOutputs; ++k) {
        input += u"Y";
        input += static_cast<char16_t>(u'A' + k / 26);
        input += static_cast<char16_t>(u'A' + k % 26);
        input += u" = a;";
    }
    const UsualParse parse = ParseUsualNotation(input);
    ASSERT_EQ(parse.end, UsualParseEnd::Parsed) << Utf8(parse.reason);
    EXPECT_EQ(parse.design.outputs.size(), 64u);
}

}  // namespace
}  // namespace kalvorin::test
