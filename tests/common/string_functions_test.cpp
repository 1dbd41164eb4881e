// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "ascii_case.h"
#include "string_functions.h"

namespace kalvorin {
namespace {

// Checks the shared text helpers on exact inputs and outputs, mostly at their edges: empty text,
// counts below one, widths that are too small, and characters next to the ranges a helper acts on.
// Replacement and alignment run from tables, where each row holds the arguments and the expected
// text and its rule names the test. The remaining helpers are called directly, and no test depends
// on another.
TEST(RepeatString, JoinsTheTextCountTimesAndNothingBelowOne)
{
    EXPECT_EQ(RepeatString(3, u"ab"), u"ababab");
    EXPECT_EQ(RepeatString(1, u"---+"), u"---+");
    EXPECT_EQ(RepeatString(0, u"ab"), u"");
    EXPECT_EQ(RepeatString(-4, u"ab"), u"");
}

TEST(RemoveSpaces, RemovesOnlyTheBlank)
{
    EXPECT_EQ(RemoveSpaces(u" X = a + b "), u"X=a+b");
    EXPECT_EQ(RemoveSpaces(u"X=\ta\u00A0b"), u"X=\ta\u00A0b");  // tab and no-break space stay
    EXPECT_EQ(RemoveSpaces(u"   "), u"");
}

// One call of ReplaceAll; the rule serves as the test's name and as its printed form.
struct ReplaceCase {
    const char* rule;
    std::u16string text, pattern, replacement, expected;
};

// Failure lines name the case.
void PrintTo(const ReplaceCase& c, std::ostream* os) { *os << c.rule; }

class ReplaceAllTest : public ::testing::TestWithParam<ReplaceCase> {};

TEST_P(ReplaceAllTest, ReplacesLeftToRightWithoutRescanning)
{
    const ReplaceCase& c = GetParam();
    EXPECT_EQ(ReplaceAll(c.text, c.pattern, c.replacement), c.expected);
}

// The scan goes on behind each match and never enters the inserted text: in "aaa" the pattern "aa"
// matches at the first character, the search resumes at the third, and the single "a" left over
// gives "ba". An empty pattern changes nothing. The rules become parts of test names, so they must
// be unique and use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, ReplaceAllTest,
                         ::testing::Values(ReplaceCase{"placeholders", u"%A%-%A%", u"%A%", u"12", u"12-12"},
                                           ReplaceCase{"adjacent_shorter", u"%A%%A%", u"%A%", u"1", u"11"},
                                           ReplaceCase{"adjacent_longer", u"xx", u"x", u"yyy", u"yyyyyy"},
                                           ReplaceCase{"replacement_not_searched", u"aXa", u"a", u"aa",
                                                       u"aaXaa"},
                                           ReplaceCase{"no_overlap", u"aaa", u"aa", u"b", u"ba"},
                                           ReplaceCase{"empty_pattern", u"abc", u"", u"z", u"abc"},
                                           ReplaceCase{"empty_text", u"", u"a", u"z", u""},
                                           ReplaceCase{"to_nothing", u"a-b-c", u"-", u"", u"abc"}),
                         [](const auto& info) { return std::string(info.param.rule); });

// Positions start at 1 and the result is counted from the start position, with 0 for no match.
// From the third character of "abcabc", the "c", the next "a" is one further on, so the result is
// 2 and not 4.
TEST(FindFrom, CountsFromTheStartPosition)
{
    EXPECT_EQ(FindFrom(3, u"abcabc", u"a"), 2);
    EXPECT_EQ(FindFrom(1, u"abcabc", u"a"), 1);
    EXPECT_EQ(FindFrom(1, u"abc", u"bc"), 2);
    EXPECT_EQ(FindFrom(5, u"abcabc", u"a"), 0);  // not after the start
    EXPECT_EQ(FindFrom(7, u"abcabc", u"c"), 0);  // start beyond the text
    EXPECT_EQ(FindFrom(1, u"abc", u""), 0);      // empty pattern
}

// Codes up to 32 include the tab, the line ends and the blank. Blanks inside the text and at the
// other end stay.
TEST(Trim, RemovesCharactersUpTo32AtOneEndOnly)
{
    EXPECT_EQ(TrimTrailing(u"ab\t "), u"ab");
    EXPECT_EQ(TrimTrailing(u" \r\n\t"), u"");
    EXPECT_EQ(TrimTrailing(u" a b"), u" a b");
    EXPECT_EQ(TrimLeading(u"\t a b  "), u"a b  ");
    EXPECT_EQ(TrimLeading(u"\u00A0a"), u"\u00A0a");  // code 160 is not a blank
}

// The padding is half of the width left over, rounded down, and the margin does not count towards
// the width: "abc" in 10 gets (10 - 3) / 2 = 3 blanks, and in 9 also 3, placed after the margin. A
// width below the text's length adds none.
TEST(CenterText, PadsOnTheLeftOnlyBehindTheMargin)
{
    EXPECT_EQ(CenterText(u"abc", 10, u""), u"   abc");
    EXPECT_EQ(CenterText(u"abc", 2, u"*"), u"*abc");
    EXPECT_EQ(CenterText(u"abc", 9, u"--"), u"--   abc");
    EXPECT_EQ(CenterText(u"ab  ", 10, u""), u"   ab  ");  // not trimmed first
}

struct AlignCase {
    const char* rule;
    std::u16string text;
    std::int32_t width;
    std::u16string margin, mode, expected;
};

// Failure lines name the case.
void PrintTo(const AlignCase& c, std::ostream* os) { *os << c.rule; }

class AlignTextTest : public ::testing::TestWithParam<AlignCase> {};

TEST_P(AlignTextTest, Aligns)
{
    const AlignCase& c = GetParam();
    EXPECT_EQ(AlignText(c.text, c.width, c.margin, c.mode), c.expected);
}

// Any mode other than left or right justifies, even an unknown one. "a b c" has 5 characters and
// needs 7 more to reach 12, so its gaps end up 5 and 4 blanks wide, the left one taking the odd
// blank. Text that ends in a full stop or colon, starts with a blank or has no gap is not widened.
INSTANTIATE_TEST_SUITE_P(
    Cases, AlignTextTest,
    ::testing::Values(AlignCase{"right", u"ab  ", 6, u"", u"right", u"    ab"},
                      AlignCase{"right_mode_case_blind", u"ab", 4, u"", u"RiGhT", u"  ab"},
                      AlignCase{"right_never_shortens", u"abcdef", 3, u"", u"RIGHT", u"abcdef"},
                      AlignCase{"left_trims_leading_only", u" \tab  ", 8, u"", u"left", u"ab  "},
                      AlignCase{"justify_widens_gaps_pass_by_pass", u"a b c", 12, u"", u"", u"a     b    c"},
                      AlignCase{"justify_full_stop", u"a b.", 10, u"", u"", u"a b."},
                      AlignCase{"justify_colon", u"a b:", 10, u"", u"", u"a b:"},
                      AlignCase{"justify_leading_blank", u" a b", 10, u"", u"", u" a b"},
                      AlignCase{"justify_no_gap", u"abc", 10, u"", u"", u"abc"},
                      AlignCase{"justify_already_wide", u"a b c  \t", 3, u"", u"", u"a b c"},
                      AlignCase{"justify_empty_with_margin", u"", 5, u"--", u"", u"--"},
                      AlignCase{"justify_unknown_mode", u"a b", 5, u"  ", u"centre", u"  a   b"},
                      AlignCase{"justify_existing_run_grows_faster", u"a  b c", 9, u"", u"", u"a    b  c"}),
    [](const auto& info) { return std::string(info.param.rule); });

// The line has 72 characters, so 6 blanks are missing to 78 and the first 6 of its 10 gaps are
// doubled. The margin of 2 comes on top, which makes 80.
TEST(AlignText, JustifiedTextReachesTheWidthExactly)
{
    const std::u16string line = u"Ce logiciel permet de tester des équations de logique binaire comportant";
    const std::u16string laid = AlignText(line, 78, u"  ", u"");
    EXPECT_EQ(laid.size(), 80u);
    EXPECT_EQ(laid, u"  Ce  logiciel  permet  de  tester  des  équations de logique binaire comportant");
}

}  // namespace
}  // namespace kalvorin

namespace kalvorin {
namespace {

TEST(AsciiCase, ChangesTheAsciiLettersOnly)
{
    // The neighbours of the letter ranges, and letters beyond ASCII.
    const std::u16string text = u"@AZ[`az{éÉ\u0142";
    std::u16string upper, lower;
    // The characters @, [, ` and { sit directly beside A to Z and a to z, so a range that is off
    // by one would change one of them.
    for (char16_t c : text) {
        upper += AsciiUpper(c);
        lower += AsciiLower(c);
    }
    EXPECT_EQ(upper, u"@AZ[`AZ{éÉ\u0142");
    EXPECT_EQ(lower, u"@az[`az{éÉ\u0142");
    EXPECT_EQ(AsciiLower('Q'), 'q');
    EXPECT_EQ(AsciiUpper(static_cast<char>(0xE9)), static_cast<char>(0xE9));  // an 8-bit cell
}

}  // namespace
}  // namespace kalvorin
