// SPDX-License-Identifier: MIT
// The minimal forms are exact: every function of up to 4 variables against
// an independent brute force (primes, essentials and the very cover the
// tie-break names), named functions against their known costs, functions of
// 5 to 8 variables against forms found apart by an integer-programming solver
// (make_known_forms.py), and seeded functions of 5 to 8 variables for sound
// primes and covers.
#include <fstream>
#include <random>
#include <sstream>

#include <gtest/gtest.h>

#include "brute_force_forms.h"
#include "minimal_forms.h"

namespace kalvorin {

// Found by argument-dependent lookup, so in the namespace of FormCost.
inline void PrintTo(const FormCost& cost, std::ostream* out)
{
    *out << cost.terms << " terms, " << cost.literals << " literals";
}

}  // namespace kalvorin

namespace kalvorin::test {
namespace {

// A cube as the brute force writes it: one character per variable.
std::string CubeText(const Cube& cube, int n)
{
    std::string text;
    for (int i = 0; i < n; ++i) {
        const int bit = n - 1 - i;
        text += !((cube.fixed >> bit) & 1) ? '-' : ((cube.values >> bit) & 1) ? '1' : '0';
    }
    return text;
}

std::vector<std::string> CubeTexts(const std::vector<Cube>& cubes, int n)
{
    std::vector<std::string> texts;
    for (const Cube& cube : cubes) texts.push_back(CubeText(cube, n));
    return texts;
}

std::string Joined(const std::vector<std::string>& texts)
{
    std::string joined;
    for (const std::string& text : texts) joined += (joined.empty() ? "" : " ") + text;
    return "[" + joined + "]";
}

// The form gives the function's value on every row that is 1 or 0.
::testing::AssertionResult FitsCareRows(const TwoLevelForm& form, const TruthFunction& f)
{
    const RowSet wrong = (form.TrueRows(f.Variables()) ^ f.Ones()) & f.CareRows();
    if (wrong.Empty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "wrong on row " << wrong.First();
}

::testing::AssertionResult SideMatches(const TwoLevelForm& form, const BruteSide& brute, int n)
{
    const std::vector<std::string> primes = CubeTexts(form.primes, n);
    const std::vector<std::string> essentials = CubeTexts(form.essentials, n);
    const std::vector<std::string> terms = CubeTexts(form.terms, n);
    if (primes != brute.primes)
        return ::testing::AssertionFailure()
               << "primes " << Joined(primes) << ", expected " << Joined(brute.primes);
    if (essentials != brute.essentials)
        return ::testing::AssertionFailure()
               << "essentials " << Joined(essentials) << ", expected " << Joined(brute.essentials);
    if (terms != brute.terms)
        return ::testing::AssertionFailure()
               << "cover " << Joined(terms) << ", expected " << Joined(brute.terms);
    return ::testing::AssertionSuccess();
}

class MinimalFormsExhaustiveTest : public ::testing::Test {
protected:
    // False after the first mismatch, so one fault gives one report.
    bool Check(const Column& column)
    {
        const int n = VariablesOf(column);
        const std::optional<TruthFunction> f = TruthFunction::FromColumn(column);
        EXPECT_TRUE(f.has_value()) << column;
        if (!f) return false;
        const MinimalForms forms = finder.Find(*f);
        const BruteForceForms& brute = bruteForce[n];
        EXPECT_TRUE(SideMatches(forms.sum, brute.Side(column, true), n)) << "sum of " << column;
        EXPECT_TRUE(SideMatches(forms.product, brute.Side(column, false), n)) << "product of " << column;
        EXPECT_TRUE(FitsCareRows(forms.sum, *f)) << "sum of " << column;
        EXPECT_TRUE(FitsCareRows(forms.product, *f)) << "product of " << column;
        return !HasFailure();
    }

    static int VariablesOf(const Column& column)
    {
        int n = 0;
        while ((std::size_t{1} << n) < column.size()) ++n;
        return n;
    }

    MinimalFormFinder finder;  // one finder for all: no state may leak between calls
    std::vector<BruteForceForms> bruteForce{BruteForceForms(0), BruteForceForms(1), BruteForceForms(2),
                                            BruteForceForms(3), BruteForceForms(4)};
};

TEST_F(MinimalFormsExhaustiveTest, EveryFunctionOfUpToThreeVariablesWithEveryDontCareSet)
{
    for (int n = 0; n <= 3; ++n) {
        const int rows = 1 << n;
        int functions = 1;
        for (int row = 0; row < rows; ++row) functions *= 3;
        for (int code = 0; code < functions; ++code) {
            Column column;
            for (int row = 0, rest = code; row < rows; ++row, rest /= 3) column += "01x"[rest % 3];
            if (!Check(column)) return;
        }
    }
}

TEST_F(MinimalFormsExhaustiveTest, EveryFunctionOfFourVariables)
{
    for (std::uint32_t ones = 0; ones < (1u << 16); ++ones) {
        Column column;
        for (int row = 0; row < 16; ++row) column += (ones >> row) & 1 ? '1' : '0';
        if (!Check(column)) return;
    }
}

// For every function of 4 variables, two seeded sets of don't-care rows: one
// row in four, and one in two.
TEST_F(MinimalFormsExhaustiveTest, EveryFunctionOfFourVariablesWithSampledDontCares)
{
    std::mt19937 random(1601);
    for (std::uint32_t ones = 0; ones < (1u << 16); ++ones) {
        for (std::uint32_t share : {4u, 2u}) {
            Column column;
            for (int row = 0; row < 16; ++row)
                column += random() % share == 0 ? 'x' : (ones >> row) & 1 ? '1' : '0';
            if (!Check(column)) return;
        }
    }
}

struct NamedFunction {
    const char* name;
    Column column;  // or empty, with `rule`
    int variables;
    bool (*rule)(int row);
    FormCost sum;
    FormCost product;
};

void PrintTo(const NamedFunction& f, std::ostream* out) { *out << f.name; }

int Weight(int row) { return std::popcount(static_cast<unsigned>(row)); }

Column ColumnOf(const NamedFunction& f)
{
    if (!f.column.empty()) return f.column;
    Column column;
    for (int row = 0; row < (1 << f.variables); ++row) column += f.rule(row) ? '1' : '0';
    return column;
}

class NamedFunctionTest : public ::testing::TestWithParam<NamedFunction> {};

TEST_P(NamedFunctionTest, HasItsKnownMinimumCosts)
{
    const NamedFunction& named = GetParam();
    const std::optional<TruthFunction> f = TruthFunction::FromColumn(ColumnOf(named));
    ASSERT_TRUE(f.has_value());
    MinimalFormFinder finder;
    const MinimalForms forms = finder.Find(*f);
    EXPECT_EQ(forms.sum.Cost(), named.sum);
    EXPECT_EQ(forms.product.Cost(), named.product);
    EXPECT_TRUE(FitsCareRows(forms.sum, *f));
    EXPECT_TRUE(FitsCareRows(forms.product, *f));
}

// Rows in the listing's order: the first variable is the highest bit.
INSTANTIATE_TEST_SUITE_P(
    Textbook, NamedFunctionTest,
    ::testing::Values(
        NamedFunction{"CyclicThreeVariablesAllRowsBut000And111", "01111110", 3, nullptr, {3, 6}, {2, 6}},
        NamedFunction{"CyclicThreeVariablesRows012567", "11100111", 3, nullptr, {3, 6}, {2, 6}},
        NamedFunction{"MajorityOfThree", "00010111", 3, nullptr, {3, 6}, {3, 6}},
        NamedFunction{"ParityOfThree", "01101001", 3, nullptr, {4, 12}, {4, 12}},
        // Σm(1,3,7,11,15) + d(0,2,5): y.z + /w./x, and z.(/w+y).
        NamedFunction{"FourVariablesWithDontCares", "x1x10x0100010001", 4, nullptr, {2, 4}, {2, 3}},
        // Σm(0,1,2,5,8,9,10): /b./d + /b./c + /a./c.d, and (/a+/b).(/c+/d).(/b+d).
        NamedFunction{"FourVariablesSevenOnes", "1110010011100000", 4, nullptr, {3, 7}, {3, 6}},
        // Σm(4,8,10,11,12,15) + d(9,14): b./c./d + a./b + a.c, and (a+b).(a+/c).(c+/d).
        NamedFunction{"FourVariablesWithTwoDontCares", "000010001x1110x1", 4, nullptr, {3, 7}, {3, 6}},
        NamedFunction{"EverythingDontCare", "xxxx", 2, nullptr, {0, 0}, {1, 0}},
        NamedFunction{"ConstantOne", "1111", 2, nullptr, {1, 0}, {0, 0}},
        NamedFunction{"ConstantZero", "0000", 2, nullptr, {0, 0}, {1, 0}},
        NamedFunction{"NoVariableOne", "1", 0, nullptr, {1, 0}, {0, 0}},
        NamedFunction{
            "ParityOfEight", "", 8, [](int row) { return Weight(row) % 2 == 1; }, {128, 1024}, {128, 1024}},
        // A strongly connected cycle of 8 terms x./y; the zeros are two rows.
        NamedFunction{"CyclicEightVariablesAllRowsBut0And255",
                      "",
                      8,
                      [](int row) { return row != 0 && row != 255; },
                      {8, 16},
                      {2, 16}},
        NamedFunction{
            "AtLeastFiveOfEight", "", 8, [](int row) { return Weight(row) >= 5; }, {56, 280}, {70, 280}},
        NamedFunction{"ASingleRowOfEight", "", 8, [](int row) { return row == 0x5A; }, {1, 8}, {8, 8}},
        // The multiples of 11: no two ones are neighbours, so the sum is the
        // 24 rows; the product is a hard covering problem, where the bound
        // of the linear relaxation (22.14 sums) falls short of the least
        // cost. Both costs agree with a separate integer-programming solver.
        NamedFunction{
            "MultiplesOfElevenInEight", "", 8, [](int row) { return row % 11 == 0; }, {24, 192}, {23, 96}}),
    [](const ::testing::TestParamInfo<NamedFunction>& info) { return std::string(info.param.name); });

// Columns of 6 variables where slips in how the search solves its small parts
// (the sets of columns tried, their limits) kept the product's cost and
// changed its cover, or made it costlier; variables a to f.
struct ProductTextCase {
    const char* name;
    const char* column;
    FormCost cost;
    const char* product;
};

void PrintTo(const ProductTextCase& c, std::ostream* out) { *out << c.name; }

class SmallPartProductTest : public ::testing::TestWithParam<ProductTextCase> {};

TEST_P(SmallPartProductTest, WritesTheChosenProduct)
{
    const ProductTextCase& c = GetParam();
    MinimalFormFinder finder;
    const MinimalForms forms = finder.Find(*TruthFunction::FromColumn(c.column));
    EXPECT_EQ(forms.product.Cost(), c.cost);
    const std::u16string text = FormText(u"X", u"abcdef", forms.product);
    EXPECT_EQ(std::string(text.begin(), text.end()), c.product);
}

INSTANTIATE_TEST_SUITE_P(
    SixVariables, SmallPartProductTest,
    ::testing::Values(
        ProductTextCase{
            "A",
            "0000000000000000000000000001000010000101100101000100000000011000",
            {10, 29},
            "X=(a+b).(a+e).(b+d+e+/f).(b+/d+f).(/b+c+/d).(/b+/c+e+/f).(/b+d+f).(c+d+/e).(/c+/d+/e).(/e+f)"},
        ProductTextCase{"B",
                        "1000010000010100000000010000110011001001100000100110000010000101",
                        {16, 66},
                        "X=(a+b+c+/e).(a+b+/c+f).(a+b+/d+f).(a+/b+c+e).(a+/b+d).(a+/c+/d+/e).(a+d+e+/f)."
                        "(/a+b+/c+/f).(/a+b+d+/e).(/a+/b+c+/e+/f).(/a+c+/d+e+/f).(/a+/c+d+/f).(/a+/c+/d+e+f)."
                        "(/b+c+e+f).(/b+/c+/e+f).(c+/d+/e+f)"},
        ProductTextCase{
            "C",
            "0010000000000000010000000100000010000001000000000000001000000000",
            {10, 27},
            "X=(a+b+e).(a+b+/f).(a+/d).(/a+b+/e+f).(/a+/c).(/a+d+/f).(b+/c).(/b+d+f).(/b+/e+/f).(/d+e)"}),
    [](const ::testing::TestParamInfo<ProductTextCase>& info) { return std::string(info.param.name); });

// One side of known_forms.txt: terms, literals, the cover (cubes joined by
// commas, or "none").
struct KnownSide {
    FormCost cost;
    std::vector<std::string> terms;
};

KnownSide ReadSide(std::istringstream& line)
{
    KnownSide side;
    std::string cover;
    line >> side.cost.terms >> side.cost.literals >> cover;
    std::istringstream cubes(cover == "none" ? "" : cover);
    for (std::string cube; std::getline(cubes, cube, ',');) side.terms.push_back(cube);
    return side;
}

// Random and structured functions of 5 to 8 variables, some with don't-cares,
// against costs and covers found by an integer-programming solver (see
// make_known_forms.py): the least cost and the very cover the tie-break
// names, on both sides.
TEST(KnownFormsTest, MatchFormsFoundApart)
{
    std::ifstream file(KALVORIN_KNOWN_FORMS);
    ASSERT_TRUE(file.is_open()) << KALVORIN_KNOWN_FORMS;
    MinimalFormFinder finder;  // one for all: no state may leak between calls
    int functions = 0;
    for (std::string text; std::getline(file, text);) {
        if (text.empty() || text[0] == '#') continue;
        std::istringstream line(text);
        std::string name;
        Column column;
        line >> name >> column;
        const KnownSide sum = ReadSide(line);
        const KnownSide product = ReadSide(line);
        ASSERT_TRUE(line) << text;
        SCOPED_TRACE(name);
        const std::optional<TruthFunction> f = TruthFunction::FromColumn(column);
        ASSERT_TRUE(f.has_value());
        const MinimalForms forms = finder.Find(*f);
        const int n = f->Variables();
        EXPECT_EQ(forms.sum.Cost(), sum.cost);
        EXPECT_EQ(Joined(CubeTexts(forms.sum.terms, n)), Joined(sum.terms));
        EXPECT_EQ(forms.product.Cost(), product.cost);
        EXPECT_EQ(Joined(CubeTexts(forms.product.terms, n)), Joined(product.terms));
        ++functions;
    }
    EXPECT_GE(functions, 30);
}

// Functions of 5 to 8 variables (one with a third of its rows don't-care):
// each prime is an implicant no literal of which can go, every implicant cube
// lies in a prime, the essentials are exactly the primes that alone cover a
// row, and the forms cover with primes and fit the care rows.
TEST(MinimalFormsSampleTest, PrimesEssentialsAndCoversAreSoundFromFiveToEightVariables)
{
    std::mt19937 random(4093);
    MinimalFormFinder finder;
    for (int n = 5; n <= 8; ++n) {
        for (int sample = 0; sample < 6; ++sample) {
            Column column;
            for (int row = 0; row < (1 << n); ++row)
                column += sample % 2 == 1 && random() % 3 == 0 ? 'x' : random() % 2 ? '1' : '0';
            const TruthFunction f = *TruthFunction::FromColumn(column);
            const MinimalForms forms = finder.Find(f);
            for (const TwoLevelForm* form : {&forms.sum, &forms.product}) {
                const bool sum = form == &forms.sum;
                const RowSet toCover = sum ? f.Ones() : f.Zeros();
                const RowSet allowed = toCover | f.DontCares();
                SCOPED_TRACE((sum ? "sum of " : "product of ") + column);

                for (const Cube& prime : form->primes) {
                    ASSERT_TRUE(prime.Rows(n).IsSubsetOf(allowed)) << CubeText(prime, n);
                    for (int bit = 0; bit < n; ++bit) {
                        if (!((prime.fixed >> bit) & 1)) continue;
                        const std::uint8_t fixed = prime.fixed & ~(1u << bit);
                        const Cube larger{fixed, static_cast<std::uint8_t>(prime.values & fixed)};
                        EXPECT_FALSE(larger.Rows(n).IsSubsetOf(allowed)) << CubeText(prime, n);
                    }
                }
                // Every implicant cube, all 3^n of them tried, lies in a prime.
                for (int fixed = 0; fixed < (1 << n); ++fixed) {
                    for (int values = fixed;; values = (values - 1) & fixed) {
                        const Cube cube{static_cast<std::uint8_t>(fixed), static_cast<std::uint8_t>(values)};
                        const RowSet rows = cube.Rows(n);
                        if (rows.IsSubsetOf(allowed)) {
                            bool within = false;
                            for (const Cube& prime : form->primes)
                                within = within || rows.IsSubsetOf(prime.Rows(n));
                            EXPECT_TRUE(within) << CubeText(cube, n);
                        }
                        if (values == 0) break;
                    }
                }
                std::vector<Cube> essentials;
                for (const Cube& prime : form->primes) {
                    RowSet others;
                    for (const Cube& other : form->primes)
                        if (!(other == prime)) others |= other.Rows(n);
                    if (!(prime.Rows(n) & (toCover - others)).Empty()) essentials.push_back(prime);
                }
                EXPECT_EQ(CubeTexts(form->essentials, n), CubeTexts(essentials, n));
                for (const Cube& term : form->terms)
                    EXPECT_NE(std::find(form->primes.begin(), form->primes.end(), term), form->primes.end());
                for (const Cube& essential : essentials)
                    EXPECT_NE(std::find(form->terms.begin(), form->terms.end(), essential),
                              form->terms.end());
                EXPECT_TRUE(FitsCareRows(*form, f));
            }
        }
    }
}

}  // namespace
}  // namespace kalvorin::test
