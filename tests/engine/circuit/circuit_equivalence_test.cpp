// SPDX-License-Identifier: MIT
// Every variant, with every fan-in limit, gives its function: all functions
// of up to 3 variables (don't-cares included), seeded designs and covers of
// 4 to 8 variables, and the named designs. The networks are evaluated row by
// row here, apart from their own evaluation, and their shape is checked
// against the rules of circuit.h.
#include <random>

#include <gtest/gtest.h>

#include "circuit_samples.h"

namespace kalvorin::test {
namespace {

// Builds networks from many covers and compares each one with the cover it came from and the
// design it should implement. Sound does this for one cover, going through the variants of its
// kind and these fan-in limits; the tests differ in where their covers come from: the minimal form
// finder, a random generator or the named samples. The last test takes the opposite side and
// checks which covers and limits BuildCircuit refuses.
constexpr int FanIns[] = {NoFanInLimit, 2, 3, 4};

// Built, shaped by the rules, equal to its cover on every row (by both
// evaluations) and to the design on every row that is not a don't-care.
::testing::AssertionResult Sound(const SharedCover& cover, const Design& design)
{
    // Worked out once from the cover alone, as the reference for every network built from it.
    const std::vector<RowSet> coverRows = RowByRowCover(cover);
    for (CircuitVariant variant : VariantsOf(cover.kind)) {
        for (int fanIn : FanIns) {
            const std::string what = VariantName(variant) + " fan-in " + std::to_string(fanIn) + ": ";
            const CircuitOutcome built = BuildCircuit(cover, variant, fanIn);
            if (built.end != CircuitEnd::Built) return ::testing::AssertionFailure() << what << "not built";
            // The structure is checked before any evaluation, so a badly formed network is
            // reported by its own fault and not as wrong rows.
            if (const std::string fault = StructureFault(built.circuit); !fault.empty())
                return ::testing::AssertionFailure() << what << fault;
            const std::vector<RowSet> rows = RowByRowOutputs(built.circuit);
            if (rows != coverRows) return ::testing::AssertionFailure() << what << "not its cover";
            // The network's own evaluation is tested against the rows worked out here, which by
            // now are known to match the cover.
            if (built.circuit.OutputRows() != rows)
                return ::testing::AssertionFailure() << what << "its own evaluation is wrong";
            if (!CircuitImplements(built.circuit, design))
                return ::testing::AssertionFailure() << what << "not the design";
        }
    }
    return ::testing::AssertionSuccess();
}

// One output's function and its two minimal covers.
::testing::AssertionResult SoundForms(MinimalFormFinder& finder, const TruthFunction& function)
{
    Design design;
    for (int i = 0; i < function.Variables(); ++i) design.inputs.push_back(std::u16string(1, u'a' + i));
    design.outputs.push_back({u"X", function});
    const MinimalForms forms = finder.Find(function);
    // The sum and the product each go through the variants of their own kind, so one function
    // exercises both kinds of network.
    for (const TwoLevelForm& form : {forms.sum, forms.product}) {
        const std::optional<SharedCover> cover = CoverOfForms(function.Variables(), {&form, 1});
        if (!cover) return ::testing::AssertionFailure() << "no cover";
        if (const auto sound = Sound(*cover, design); !sound) return sound;
    }
    return ::testing::AssertionSuccess();
}

// Reads the code as a number in base 3, lowest digit first, with one digit for each row: 0, 1 and
// 2 stand for '0', '1' and 'x'. For one variable, code 5 gives 5 % 3 = 2 and then 1 % 3 = 1, hence
// "x1". Codes from 0 up to 3 to the power of the row count, exclusive, give each column once.
std::string Column(int variables, int code)
{
    std::string column;
    for (int row = 0; row < (1 << variables); ++row, code /= 3) column += "01x"[code % 3];
    return column;
}

TEST(CircuitEquivalence, EveryFunctionOfUpToThreeVariables)
{
    MinimalFormFinder finder;
    int functions = 0;
    for (int n = 0; n <= 3; ++n) {
        // There are 2^n rows with three choices each: 3, 9, 81 and 6561 columns for n from 0 to 3.
        int count = 1;
        for (int row = 0; row < (1 << n); ++row) count *= 3;
        for (int code = 0; code < count; ++code, ++functions) {
            const std::string column = Column(n, code);
            ASSERT_TRUE(SoundForms(finder, *TruthFunction::FromColumn(column))) << column;
        }
    }
    // Guards the loops themselves: a range cut short would otherwise pass unnoticed.
    EXPECT_EQ(functions, 3 + 9 + 81 + 6561);
}

TEST(CircuitEquivalence, SeededDesignsOfFourToSixVariables)
{
    // The standard fixes this generator's sequence for a given seed, and the draws use plain
    // remainders instead of a library distribution, so the same designs come up on every platform.
    std::mt19937 random(22);
    MinimalFormFinder finder;
    for (int n = 4; n <= 6; ++n) {
        for (int sample = 0; sample < 40; ++sample) {
            Design design;
            for (int i = 0; i < n; ++i) design.inputs.push_back(std::u16string(1, u'a' + i));
            std::vector<TwoLevelForm> sums;
            std::vector<TwoLevelForm> products;
            const int outputs = 1 + sample % 3;
            // Few ones, or few zeros, or half and half, with some don't-cares.
            const int ones = 1 + static_cast<int>(random() % 9);
            for (int o = 0; o < outputs; ++o) {
                std::string column;
                for (int row = 0; row < (1 << n); ++row) {
                    // A draw is 0 to 9. Zero gives a don't-care, 1 up to the number of ones a '1',
                    // the rest a '0'. With ones = 3, about three rows in ten are '1' and six are
                    // '0'; with 9 there are no zeros at all.
                    const int draw = static_cast<int>(random() % 10);
                    column += draw == 0 ? 'x' : draw <= ones ? '1' : '0';
                }
                const TruthFunction function = *TruthFunction::FromColumn(column);
                design.outputs.push_back({u"o" + std::u16string(1, u'0' + o), function});
                const MinimalForms forms = finder.Find(function);
                sums.push_back(forms.sum);
                products.push_back(forms.product);
            }
            // All outputs are merged into one cover, so terms shared between them are tested too.
            // Both forms are held against the same design.
            ASSERT_TRUE(Sound(*CoverOfForms(n, sums), design)) << n << " variables, sample " << sample;
            ASSERT_TRUE(Sound(*CoverOfForms(n, products), design)) << n << " variables, sample " << sample;
        }
    }
}

// Random covers: the finder would take long on some functions of 8 variables.
TEST(CircuitEquivalence, SeededCoversOfSevenAndEightVariables)
{
    std::mt19937 random(2022);
    for (int n = 7; n <= 8; ++n) {
        for (int sample = 0; sample < 60; ++sample) {
            const FormKind kind = sample % 2 == 0 ? FormKind::SumOfProducts : FormKind::ProductOfSums;
            const SharedCover cover = RandomCover(random, kind, n, 1 + sample % 4, 4 + sample % 37);
            // The design is derived from the cover itself, as no function was given beforehand.
            ASSERT_TRUE(Sound(cover, DesignOfCover(cover))) << n << " variables, sample " << sample;
        }
    }
}

TEST(CircuitEquivalence, NamedDesigns)
{
    // A failed expectation does not stop the loop, so each sample's result is reported.
    for (const SampleDesign& sample : SampleDesigns()) {
        EXPECT_TRUE(Sound(sample.sum, sample.design)) << sample.name;
        EXPECT_TRUE(Sound(sample.product, sample.design)) << sample.name;
    }
}

struct Refusal {
    const char* what;
    SharedCover cover;
    CircuitVariant variant;
    int fanIn;
    CircuitEnd end;
};

TEST(CircuitBuild, RefusesWhatItCannotBuild)
{
    // A valid cover with the single term /a.b. Each copy below changes one thing, so a refusal can
    // only come from that change.
    const SharedCover good{FormKind::SumOfProducts, 2, {{0b11, 0b01}}, {{0}}};
    SharedCover product = good;
    product.kind = FormKind::ProductOfSums;
    SharedCover farTerm = good;
    // The list has one term, so 0 is the only valid index.
    farTerm.outputTerms = {{1}};
    SharedCover negativeTerm = good;
    negativeTerm.outputTerms = {{-1}};
    SharedCover wideCube = good;
    wideCube.terms = {{0b100, 0b000}};
    SharedCover strayValue = good;
    // The value sets bit 1, a variable that the mask leaves out of the term.
    strayValue.terms = {{0b01, 0b11}};
    SharedCover nineVariables = good;
    nineVariables.variables = 9;
    const Refusal refusals[] = {
        {"a sum of products", good, CircuitVariant::AndOr, 2, CircuitEnd::Built},
        {"or-and from a sum", good, CircuitVariant::OrAnd, 0, CircuitEnd::WrongForm},
        {"nor from a sum", good, CircuitVariant::Nor, 0, CircuitEnd::WrongForm},
        {"nand from a product", product, CircuitVariant::Nand, 0, CircuitEnd::WrongForm},
        {"and-or from a product", product, CircuitVariant::AndOr, 0, CircuitEnd::WrongForm},
        {"fan-in 1", good, CircuitVariant::Nand, 1, CircuitEnd::FanInTooSmall},
        {"fan-in -2", good, CircuitVariant::AndOr, -2, CircuitEnd::FanInTooSmall},
        {"a term past the list", farTerm, CircuitVariant::AndOr, 0, CircuitEnd::MalformedCover},
        {"a negative term", negativeTerm, CircuitVariant::AndOr, 0, CircuitEnd::MalformedCover},
        {"a cube past the variables", wideCube, CircuitVariant::AndOr, 0, CircuitEnd::MalformedCover},
        {"a value outside the cube", strayValue, CircuitVariant::Nand, 0, CircuitEnd::MalformedCover},
        {"nine variables", nineVariables, CircuitVariant::AndOr, 0, CircuitEnd::MalformedCover},
    };
    for (const Refusal& refusal : refusals) {
        const CircuitOutcome outcome = BuildCircuit(refusal.cover, refusal.variant, refusal.fanIn);
        EXPECT_EQ(outcome.end, refusal.end) << refusal.what;
        if (outcome.end != CircuitEnd::Built) {
            // A refused build must not hand back part of a network.
            EXPECT_TRUE(outcome.circuit.gates.empty()) << refusal.what;
        }
    }
}

}  // namespace
}  // namespace kalvorin::test
