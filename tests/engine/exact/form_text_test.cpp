// SPDX-License-Identifier: MIT
// The forms as text: brackets, joins, negation, constants and the two lines;
// and every form, read strictly from left to right, gives the function.
#include <gtest/gtest.h>

#include "minimal_forms.h"

namespace kalvorin::test {
namespace {

// Checks form text in two ways. A table of columns is solved by a finder and both forms are
// compared with fixed strings; then enumerated columns are solved, written and read back by a
// small recursive parser, which evaluates the text for one row at a time. Narrow lets UTF-16 text
// be compared with plain strings and printed in failure messages; it is lossy, as each code unit
// from 0x80 up becomes a question mark.
std::string Narrow(const std::u16string& text)
{
    std::string narrow;
    for (char16_t c : text) narrow += c < 0x80 ? static_cast<char>(c) : '?';
    return narrow;
}

struct FormTextCase {
    const char* name;
    const char* column;
    // The first name is the highest bit of the row: in column 0000000100000000 the one is row 7,
    // binary 0111, which under dcba is /d.c.b.a.
    std::u16string_view variables;
    const char* sum;
    const char* product;
};

// GoogleTest finds this overload by argument-dependent lookup and shows the case by its name.
void PrintTo(const FormTextCase& c, std::ostream* out) { *out << c.name; }

class FormTextTest : public ::testing::TestWithParam<FormTextCase> {};

TEST_P(FormTextTest, WritesBothForms)
{
    const FormTextCase& c = GetParam();
    MinimalFormFinder finder;
    // The optional is dereferenced untested, so a table column must be one that FromColumn
    // accepts.
    const MinimalForms forms = finder.Find(*TruthFunction::FromColumn(c.column));
    EXPECT_EQ(Narrow(FormText(u"X", c.variables, forms.sum)), c.sum);
    EXPECT_EQ(Narrow(FormText(u"X", c.variables, forms.product)), c.product);
}

// The last argument turns each case's name into part of the test name, so names must be unique and
// hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Forms, FormTextTest,
    ::testing::Values(
        FormTextCase{"OneProductHasNoBrackets", "0001", u"ab", "X=a.b", "X=a.b"},
        FormTextCase{"OneSumHasNoBrackets", "0111", u"ab", "X=a+b", "X=a+b"},
        FormTextCase{"NegatedLiterals", "1000", u"ab", "X=/a./b", "X=/a./b"},
        FormTextCase{"SeveralTermsAreBracketed", "0110", u"ab", "X=(/a.b)+(a./b)", "X=(a+b).(/a+/b)"},
        FormTextCase{"SingleLiteralTermsAreNot", "01001111", u"abc", "X=a+(/b.c)", "X=(a+/b).(a+c)"},
        FormTextCase{"TermsInTermOrder", "00010111", u"abc", "X=(a.b)+(a.c)+(b.c)", "X=(a+b).(a+c).(b+c)"},
        FormTextCase{"NamesInLowerCase", "0001", u"QZ", "X=q.z", "X=q.z"},
        FormTextCase{"LiteralsInTableOrder", "0000000100000000", u"dcba", "X=/d.c.b.a", "X=/d.c.b.a"},
        FormTextCase{"ConstantZero", "00", u"a", "X=0", "X=0"},
        FormTextCase{"ConstantOne", "11", u"a", "X=1", "X=1"},
        FormTextCase{"OnesAndDontCaresGiveOne", "1x1x", u"ab", "X=1", "X=1"},
        FormTextCase{"AllDontCareGivesZero", "xxxx", u"ab", "X=0", "X=0"},
        FormTextCase{"NoVariable", "1", u"", "X=1", "X=1"}),
    [](const ::testing::TestParamInfo<FormTextCase>& info) { return std::string(info.param.name); });

TEST(FormLineTest, NamesEachFormAndKeepsTheResultName)
{
    MinimalFormFinder finder;
    const MinimalForms forms = finder.Find(*TruthFunction::FromColumn("0110"));
    EXPECT_EQ(MinimalSumLine(u"S", u"AB", forms), u"Somme minimale : S=(/a.b)+(a./b)");
    EXPECT_EQ(MinimalProductLine(u"S", u"AB", forms), u"Produit minimal : S=(a+b).(/a+/b)");
}

// Reads a form strictly from left to right, AND and OR of the same rank;
// variables are the letters of `names`, valued by the bits of the row.
class LeftToRightReader {
public:
    // Only views are kept, so the text and names must outlive the reader. The text starts after
    // the "X=".
    LeftToRightReader(std::u16string_view text, std::u16string_view names, int row)
        : text_(text), names_(names), row_(row)
    {
    }

    // Good for one call, since next_ is not rewound. Expression stops quietly at a character that
    // is no operator, so the end position is checked here.
    bool Read()
    {
        const bool value = Expression();
        EXPECT_EQ(next_, text_.size()) << "text left over in " << Narrow(std::u16string(text_));
        return value;
    }

private:
    // With equal ranks, a+b.c at a=1, b=0, c=0 gives (1 or 0) and 0 = 0, where the usual
    // precedence gives 1; a missing bracket can thus show up as a wrong value.
    bool Expression()
    {
        bool value = Operand();
        while (next_ < text_.size() && (text_[next_] == u'+' || text_[next_] == u'.')) {
            const bool isOr = text_[next_++] == u'+';
            // Read before combining: inside the || or &&, short-circuiting could skip the call and
            // leave next_ in front of the operand.
            const bool right = Operand();
            value = isOr ? value || right : value && right;
        }
        return value;
    }

    bool Operand()
    {
        if (next_ >= text_.size()) {
            ADD_FAILURE() << "operand missing";
            return false;
        }
        const char16_t c = text_[next_++];
        // Negation takes just the next operand, so /a.b is (/a).b.
        if (c == u'/') return !Operand();
        if (c == u'0' || c == u'1') return c == u'1';
        if (c == u'(') {
            const bool value = Expression();
            EXPECT_TRUE(next_ < text_.size() && text_[next_] == u')') << "bracket not closed";
            // Steps on even when the bracket is missing, so next_ can pass the end; the bounds
            // tests therefore use < and >=.
            ++next_;
            return value;
        }
        const std::size_t i = names_.find(c);
        if (i == std::u16string_view::npos) {
            ADD_FAILURE() << "unknown character " << static_cast<int>(c);
            return false;
        }
        // For names abc and row 4, binary 100, a has i = 0 and shift 2, giving 1.
        return (row_ >> (names_.size() - 1 - i)) & 1;
    }

    std::u16string_view text_;
    std::u16string_view names_;
    int row_;
    std::size_t next_ = 0;
};

// Every function of up to 3 variables with every set of don't-cares, and
// every function of 4: both texts give the function on each 1 and 0 row.
TEST(FormTextReadingTest, EveryFormReadsAsItsFunction)
{
    const std::u16string names = u"abcd";
    MinimalFormFinder finder;
    for (int n = 0; n <= 4; ++n) {
        const int rows = 1 << n;
        // Base 3 adds the don't-cares: 3^8 = 6561 columns at n = 3. Four variables would need
        // 3^16, about 43 million, so base 2 keeps it to 65536.
        const int base = n <= 3 ? 3 : 2;
        int functions = 1;
        for (int row = 0; row < rows; ++row) functions *= base;
        for (int code = 0; code < functions; ++code) {
            std::string column;
            // Row 0 takes the lowest digit: at n = 1, code 5 gives 5 % 3 = 2, then 1, so the
            // column is "x1".
            for (int row = 0, rest = code; row < rows; ++row, rest /= base) column += "01x"[rest % base];
            const MinimalForms forms = finder.Find(*TruthFunction::FromColumn(column));
            const std::u16string variables = names.substr(0, n);
            for (const TwoLevelForm* form : {&forms.sum, &forms.product}) {
                const std::u16string text = FormText(u"X", variables, *form);
                // Being fatal, this also ensures that the substr(2) below starts within the text.
                ASSERT_EQ(text.substr(0, 2), u"X=");
                for (int row = 0; row < rows; ++row) {
                    // A form may take either value on a don't-care row.
                    if (column[row] == 'x') continue;
                    LeftToRightReader reader(std::u16string_view(text).substr(2), variables, row);
                    ASSERT_EQ(reader.Read(), column[row] == '1')
                        << Narrow(text) << " of " << column << " on row " << row;
                }
            }
        }
    }
}

}  // namespace
}  // namespace kalvorin::test
