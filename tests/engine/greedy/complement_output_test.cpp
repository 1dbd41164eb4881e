// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "greedy/complement_output_p.h"
#include "reference_evaluator.h"

namespace kalvorin::test {
namespace {

// Complements expressions held in a term buffer and breaks such expressions into lines, comparing
// both with texts written out by hand. Text is appended to a buffer, the call under test works on
// it with its count, and the result is copied out from index 1, where a buffer's text starts.
// Complements are also evaluated row by row, so a wrong expected text would show too. The line
// tests join the pieces again to show that the breaks lose nothing.
std::u16string Complement(std::u16string_view expression)
{
    TermBuffer buffer;
    std::uint16_t count = 0;
    TermBufAppend(buffer, expression, count);
    ComplementTerms(buffer, count);
    return TermBufCopy(buffer, 1, count, count);
}

struct ComplementCase {
    const char* rule;
    std::u16string expression;
    std::u16string expected;
};

// Failure lines name the case.
void PrintTo(const ComplementCase& c, std::ostream* os) { *os << c.rule; }

class ComplementTermsTest : public ::testing::TestWithParam<ComplementCase> {};

TEST_P(ComplementTermsTest, ExchangesOperatorsAndFlipsLiterals)
{
    const ComplementCase& c = GetParam();
    const std::u16string result = Complement(c.expression);
    EXPECT_EQ(result, c.expected);
    // The result is the complement: no row has the same value in both.
    const std::string before = ExpressionValues(c.expression, "ABCD");
    const std::string after = ExpressionValues(result, "ABCD");
    // This has to come before the row loop: a '?' differs from both '0' and '1', so a malformed
    // result would pass there as a complement.
    ASSERT_EQ((before + after).find('?'), std::string::npos) << "malformed expression";
    for (std::size_t row = 0; row < before.size(); ++row) EXPECT_NE(before[row], after[row]) << row;
}

// Brackets stay where they are while each literal flips and each operator is exchanged: (/A./B)+C
// becomes (A+B)./C. The '!' and '*' spellings are read, but the result is written with '/' and
// '+'. A constant gets a slash, 0 giving /0, and is not replaced by the other constant.
INSTANTIATE_TEST_SUITE_P(Cases, ComplementTermsTest,
                         ::testing::Values(ComplementCase{"product_of_negations", u"/A./B", u"A+B"},
                                           ComplementCase{"product", u"A./B", u"/A+B"},
                                           ComplementCase{"sum_with_a_product", u"(/A./B)+C", u"(A+B)./C"},
                                           ComplementCase{"group", u"A.(C+B)", u"/A+(/C./B)"},
                                           ComplementCase{"nested_groups",
                                                          u"(/B.((/C.(/A+/D))))+(B.((/C.(/D+A))))",
                                                          u"(B+((C+(A.D)))).(/B+((C+(D./A))))"},
                                           ComplementCase{"bang_and_star", u"!A*B", u"A+/B"},
                                           ComplementCase{"constant_zero", u"0", u"/0"},
                                           ComplementCase{"constant_one", u"1", u"/1"}),
                         [](const auto& info) { return std::string(info.param.rule); });

TEST(ComplementTerms, EmptyStaysEmpty) { EXPECT_EQ(Complement(u""), u""); }

// A full buffer grows by a half: what does not fit is dropped, as the
// buffer drops any text beyond its capacity, and the count stops there.
TEST(ComplementTerms, FullBufferKeepsWhatFits)
{
    std::u16string sum = u"A";
    while (sum.size() + 2 <= TermBufferCapacity) sum += u"+A";
    // The sum grows by two characters from one, so it fills the buffer exactly when the capacity
    // is odd; this stops the test if that ever changes.
    ASSERT_EQ(sum.size(), TermBufferCapacity);
    std::u16string expected;
    while (expected.size() < TermBufferCapacity) expected += u"/A.";
    // Each "A+" of the sum turns into "/A.", three characters for two, so the cut may fall inside
    // such a group.
    expected.resize(TermBufferCapacity);
    EXPECT_EQ(Complement(sum), expected);
}

struct WrapCase {
    const char* rule;
    std::u16string expression;
    std::uint8_t width;
    std::vector<std::u16string> lines;  // the result lines, the header "X=" in front
    std::u16string whole;               // the expression as written, lines joined
};

void PrintTo(const WrapCase& c, std::ostream* out) { *out << c.rule; }

class WrappedTermLinesTest : public ::testing::TestWithParam<WrapCase> {};

TEST_P(WrappedTermLinesTest, BreaksAfterPlusWithinTheWidth)
{
    const WrapCase& c = GetParam();
    TermBuffer buffer;
    std::uint16_t count = 0;
    TermBufAppend(buffer, c.expression, count);
    std::vector<std::u16string> lines = WrappedTermLines(buffer, c.width, count);
    // With no line returned, front() would have nothing to refer to; an empty line takes the
    // header instead.
    if (lines.empty()) lines.emplace_back();
    lines.front().insert(0, u"X=");
    EXPECT_EQ(lines, c.lines);
    // Nothing is lost or doubled at the breaks: the pieces make the whole text.
    std::u16string written;
    for (const auto& line : lines) written += line;
    EXPECT_EQ(written, u"X=" + c.whole);
}

// The width does not count the header: 11 characters stay on one line at width 11. A longer text
// breaks after a '+' that comes before the width: at width 10, (a.b)+ ends at 6 and is cut off. At
// width 6 that same piece fills the width exactly and the line stays whole, as it does when the
// first '+' lies further on, so a line can be longer than the width.
INSTANTIATE_TEST_SUITE_P(
    Cases, WrappedTermLinesTest,
    ::testing::Values(WrapCase{"fits", u"(A./B)+(A.B)", 78, {u"X=(a./b)+(a.b)"}, u"(a./b)+(a.b)"},
                      WrapCase{"three_lines",
                               u"(A.B)+(C.D)+(E./F)",
                               10,
                               {u"X=(a.b)+", u"(c.d)+", u"(e./f)"},
                               u"(a.b)+(c.d)+(e./f)"},
                      WrapCase{"piece_of_exactly_the_width_keeps_the_line",
                               u"(A.B)+(C.D)",
                               6,
                               {u"X=(a.b)+(c.d)"},
                               u"(a.b)+(c.d)"},
                      WrapCase{"rest_of_exactly_the_width_stays_on_one_line",
                               u"(A.B)+(C.D)",
                               11,
                               {u"X=(a.b)+(c.d)"},
                               u"(a.b)+(c.d)"},
                      WrapCase{"no_plus_cut_at_the_width", u"(A.B)+C", 4, {u"X=(a.b)+c"}, u"(a.b)+c"},
                      WrapCase{"nothing_to_write", u"", 10, {u"X="}, u""},
                      WrapCase{"width_one", u"A+B", 1, {u"X=a+b"}, u"a+b"}),
    [](const auto& info) { return std::string(info.param.rule); });

}  // namespace
}  // namespace kalvorin::test
