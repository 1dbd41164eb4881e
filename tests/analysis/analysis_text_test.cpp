// SPDX-License-Identifier: MIT
// The analysis window's texts: the column read from pasted text, the value
// cycle, the truth table as CSV, LaTeX and Markdown, the forms as text.
#include <gtest/gtest.h>

#include <string>

#include "form_summary.h"
#include "function_column.h"
#include "minimal_forms.h"
#include "table_export.h"

namespace kalvorin::test {
namespace {

// Compares the texts of the column reader, the table exports and the form summaries with expected
// strings written out in full, so a change in wording, spacing or line ends fails a test. Column
// readings, costs and summaries come back as UTF-16 and pass through this converter, because the
// expected literals and the failure messages are byte strings. Reading cases run through one
// parameterised test, while the exports share one small constant table. The summary tests first
// run a real search on a short column and then format its result, so they depend on the search as
// well as on the formatting.
std::string Utf8(const std::u16string& text)
{
    std::string bytes;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        // A high surrogate takes the next unit with it: D83D DE00 gives 0x10000 + (0x3D << 10) +
        // 0x200 = 0x1F600, and the increment keeps the loop from reading the second half again.
        // The bound check lets a high half at the very end fall through to the three-byte branch
        // instead of reading past the text.
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size())
            c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
        if (c < 0x80) {
            bytes += static_cast<char>(c);
        } else if (c < 0x800) {
            // é (U+00E9) becomes C3 A9: the top bits 3 go into the lead byte, the low six bits
            // 0x29 into the second.
            bytes += static_cast<char>(0xC0 | (c >> 6));
            bytes += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            bytes += static_cast<char>(0xE0 | (c >> 12));
            bytes += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            bytes += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            bytes += static_cast<char>(0xF0 | (c >> 18));
            bytes += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            bytes += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            bytes += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return bytes;
}

// One of column and fault is empty in each case: a reading gives values or a message, not both.
struct ColumnCase {
    const char* name;
    std::u16string_view text;
    int variables;
    const char* column;  // what is read, or "" for a fault
    const char* fault;   // the message, UTF-8
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name in place
// of its raw bytes.
void PrintTo(const ColumnCase& c, std::ostream* out) { *out << c.name; }

class ValueColumnTest : public ::testing::TestWithParam<ColumnCase> {};

TEST_P(ValueColumnTest, ReadsTheColumnOrNamesTheFault)
{
    const ColumnCase& c = GetParam();
    const ColumnReading reading = ReadValueColumn(c.text, c.variables);
    // Both fields are compared in every case, so a fault must also leave the column empty, and a
    // good column must leave the fault empty.
    EXPECT_EQ(reading.column, c.column);
    EXPECT_EQ(Utf8(reading.fault), c.fault);
}

// Positions count from 1 and include skipped characters: in "01 12" the 2 is the fourth value but
// stands at position 5. The number of values needed is 2 to the power of the variables, so 3
// variables need 8. The last argument turns each case's name into a test name, so names must be
// unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Columns, ValueColumnTest,
    ::testing::Values(
        ColumnCase{"PlainDigits", u"0110", 2, "0110", ""},
        ColumnCase{"DashAndXAreDontCares", u"0x-1", 2, "0xx1", ""},
        ColumnCase{"SpreadsheetColumnWithLineEnds", u"0\r\n1\r\n1\r\n0\r\n", 2, "0110", ""},
        ColumnCase{"SeparatorsAndBlanksSkipped", u" 0,1;\t1 ,0\u00A0", 2, "0110", ""},
        ColumnCase{"OtherCharacterNamedWithItsPosition", u"01 12", 2, "",
                   "Caractère « 2 » en position 5 : une colonne ne contient que 0, 1, x ou -."},
        ColumnCase{"CapitalXIsNoValue", u"0X10", 2, "",
                   "Caractère « X » en position 2 : une colonne ne contient que 0, 1, x ou -."},
        ColumnCase{"CharacterBeyondSixteenBitsShownWhole", u"0\U0001F600\U0001F6001", 2, "",
                   "Caractère « \U0001F600 » en position 2 : une colonne ne contient que 0, 1, x ou -."},
        ColumnCase{"LoneSurrogateHalfByItsCode", u"0;\xD83D", 1, "",
                   "Caractère U+D83D en position 3 : une colonne ne contient que 0, 1, x ou -."},
        ColumnCase{"InvisibleCharacterByItsCode", u"01\u0007", 1, "",
                   "Caractère U+0007 en position 3 : une colonne ne contient que 0, 1, x ou -."},
        ColumnCase{"TooFewValues", u"011", 2, "",
                   "La colonne a 3 valeurs ; il en faut 4, une par ligne de la table."},
        ColumnCase{"TooManyValues", u"01101", 2, "",
                   "La colonne a 5 valeurs ; il en faut 4, une par ligne de la table."},
        ColumnCase{"OneValue", u"1", 3, "",
                   "La colonne a 1 valeur ; il en faut 8, une par ligne de la table."},
        ColumnCase{"Empty", u" ,\n", 1, "",
                   "La colonne est vide ; il en faut 2, une par ligne de la table."}),
    [](const ::testing::TestParamInfo<ColumnCase>& info) { return std::string(info.param.name); });

TEST(ValueColumnTest, EightVariablesTakeTwoHundredFiftySixValues)
{
    std::u16string text;
    // The dash is read back as x, so the repeating input 1, 0, - must begin 10x10x.
    for (int i = 0; i < 256; ++i) text += i % 3 == 0 ? u"1\n" : i % 3 == 1 ? u"0\n" : u"-\n";
    const ColumnReading reading = ReadValueColumn(text, 8);
    ASSERT_EQ(reading.column.size(), 256u);
    EXPECT_EQ(reading.column.substr(0, 6), "10x10x");
    EXPECT_TRUE(reading.fault.empty());
}

TEST(ValueCycleTest, ZeroOneDontCareAndBack)
{
    EXPECT_EQ(NextValue('0'), '1');
    EXPECT_EQ(NextValue('1'), 'x');
    EXPECT_EQ(NextValue('x'), '0');
}

// a and b, with one don't-care row: each format written whole.
const FunctionTable SmallTable{"ab", "X", "01x1"};

TEST(TableExportTest, CsvHasAHeaderRowAndOneRowPerTableRow)
{
    EXPECT_EQ(TableCsv(SmallTable),
              "a,b,X\n"
              "0,0,0\n"
              "0,1,1\n"
              "1,0,x\n"
              "1,1,1\n");
}

TEST(TableExportTest, LatexTabularRulesOffTheResult)
{
    EXPECT_EQ(TableLatex(SmallTable),
              "\\begin{tabular}{cc|c}\n"
              "\\hline\n"
              "$a$ & $b$ & $X$ \\\\\n"
              "\\hline\n"
              "0 & 0 & 0 \\\\\n"
              "0 & 1 & 1 \\\\\n"
              "1 & 0 & x \\\\\n"
              "1 & 1 & 1 \\\\\n"
              "\\hline\n"
              "\\end{tabular}\n");
}

TEST(TableExportTest, MarkdownTableWithCentredColumns)
{
    EXPECT_EQ(TableMarkdown(SmallTable),
              "| a | b | X |\n"
              "|:-:|:-:|:-:|\n"
              "| 0 | 0 | 0 |\n"
              "| 0 | 1 | 1 |\n"
              "| 1 | 0 | x |\n"
              "| 1 | 1 | 1 |\n");
}

TEST(TableExportTest, RowValuesFollowTheTableOrder)
{
    // The single 1 stands at index 6, binary 110, with the first variable as the high bit. A
    // reversed bit order would put it on the row 0,1,1 instead.
    const std::string csv = TableCsv({"abc", "S", "00000010"});
    EXPECT_NE(csv.find("\n1,1,0,1\n"), std::string::npos) << csv;  // row 6: a=1 b=1 c=0
    EXPECT_EQ(csv.substr(0, 8), "a,b,c,S\n");
}

struct CostCase {
    FormCost cost;
    const char* text;
};

TEST(FormSummaryTest, CountsInTheSingularForZeroAndOne)
{
    // French keeps the singular for 0 and 1; the plural starts at 2.
    const CostCase cases[] = {
        {{0, 0}, "0 terme, 0 littéral"}, {{1, 1}, "1 terme, 1 littéral"}, {{2, 5}, "2 termes, 5 littéraux"}};
    for (const CostCase& c : cases) EXPECT_EQ(Utf8(CostText(c.cost)), c.text);
}

TEST(FormSummaryTest, ResultLiteralsAreTheLettersAfterTheLastEquals)
{
    // Counting starts after the second equals sign, so the X inside the brackets is left out and
    // only a and b count.
    EXPECT_EQ(ResultLiterals({u"X=/(/X)=a+b"}), 2);
    EXPECT_EQ(ResultLiterals({u"X=(/a.b)+(a./b)"}), 4);
    EXPECT_EQ(ResultLiterals({u"X=(a.b.c)+", u"(d.e)"}), 5);  // wrapped lines are one expression
    EXPECT_EQ(ResultLiterals({u"X=1"}), 0);
}

TEST(FormSummaryTest, ThreeLinesWithTheirCounts)
{
    MinimalFormFinder finder;
    // 0111 is a or b: two terms of one literal as a sum, but a single factor of two literals as a
    // product, hence the different term counts below.
    const MinimalForms forms = finder.Find(*TruthFunction::FromColumn("0111"));
    EXPECT_EQ(Utf8(FormSummary(u"X", u"ab", &forms, std::vector<std::u16string>{u"X=/(/X)=a+b"})),
              "Somme minimale : X=a+b   (2 termes, 2 littéraux)\n"
              "Produit minimal : X=a+b   (1 terme, 2 littéraux)\n"
              "Résultat du programme : X=/(/X)=a+b   (2 littéraux)\n");
    // A null pointer stands for a search still running; with no program result given, the third
    // line is left out.
    EXPECT_EQ(Utf8(FormSummary(u"X", u"ab", nullptr, {})),
              "Somme minimale : en cours de calcul…\n"
              "Produit minimal : en cours de calcul…\n");
}

// A form that « Arrêter » ended has the command line's note after its text,
// before its counts; a proven one has none.
TEST(FormSummaryTest, AFormNotProvenSaysSo)
{
    MinimalFormFinder finder;
    const MinimalForms forms = finder.Find(*TruthFunction::FromColumn("0111"));
    // The last argument qualifies the product and the one before it the sum; an empty one adds no
    // note. The call below swaps them to show that each marks only its own line.
    EXPECT_EQ(Utf8(FormSummary(u"X", u"ab", &forms, {}, {}, SearchProof{false, 1})),
              "Somme minimale : X=a+b   (2 termes, 2 littéraux)\n"
              "Produit minimal : X=a+b (minimalité non prouvée, au moins 1 terme)   (1 terme, 2 littéraux)\n");
    EXPECT_EQ(Utf8(FormSummary(u"X", u"ab", &forms, {}, SearchProof{false, 2}, {})),
              "Somme minimale : X=a+b (minimalité non prouvée, au moins 2 termes)   (2 termes, 2 littéraux)\n"
              "Produit minimal : X=a+b   (1 terme, 2 littéraux)\n");
}

// The terms as the form's text writes them, so that a window finds each one
// in that text, in order.
TEST(FormSummaryTest, TermTextsAreTheFormsOwnPieces)
{
    MinimalFormFinder finder;
    // Ones stand on rows 001, 101 and 111: /b.c covers the first two, a.c the last two.
    const MinimalForms forms = finder.Find(*TruthFunction::FromColumn("01000101"));  // X=(a+/b).c
    std::u16string joined;
    for (const std::u16string& term : TermTexts(u"abc", forms.sum))
        joined += (joined.empty() ? u"" : u"+") + term;
    EXPECT_EQ(Utf8(joined), "(a.c)+(/b.c)");
    std::vector<std::string> product;
    for (const std::u16string& term : TermTexts(u"abc", forms.product)) product.push_back(Utf8(term));
    // A factor of one literal has no brackets, even beside a bracketed one.
    EXPECT_EQ(product, (std::vector<std::string>{"(a+/b)", "c"}));
    const MinimalForms one = finder.Find(*TruthFunction::FromColumn("0001"));
    EXPECT_EQ(Utf8(TermTexts(u"ab", one.sum).front()), "a.b");  // alone, without brackets
}

}  // namespace
}  // namespace kalvorin::test
