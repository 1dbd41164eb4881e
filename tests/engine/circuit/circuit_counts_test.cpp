// SPDX-License-Identifier: MIT
// The networks of named designs, gate by gate: the full adder's shared sum
// of products in every variant and fan-in, its gate list, outputs that are
// constants or wires, a term shared by two outputs, and the merged cover.
#include <gtest/gtest.h>

#include "circuit_samples.h"

namespace kalvorin::test {
namespace {

// Inputs a, b, cin. Its sum of products, written by hand in term order:
// the four rows of S, then a.b, a.cin, b.cin for Cout.
SharedCover FullAdderSum()
{
    // A term is a pair of bit masks: the first selects the variables it contains, the second gives
    // their values. The highest bit is the first input, so {0b111, 0b001} is /a./b.cin and {0b110,
    // 0b110} is a.b.
    SharedCover cover;
    cover.kind = FormKind::SumOfProducts;
    cover.variables = 3;
    cover.terms = {{0b111, 0b001}, {0b111, 0b010}, {0b111, 0b100}, {0b111, 0b111},
                   {0b110, 0b110}, {0b101, 0b101}, {0b011, 0b011}};
    // One list for each output, holding indexes into the terms: S takes the first four, Cout the
    // last three.
    cover.outputTerms = {{0, 1, 2, 3}, {4, 5, 6}};
    return cover;
}

// Relies on the full adder being the first sample design, as does the product taken from the same
// entry below.
Design FullAdder() { return SampleDesigns().front().design; }

// The listing ends with the line of totals, after the gates and the outputs.
std::u16string CountsLine(const Circuit& circuit, const Design& design)
{
    return CircuitListing(circuit, design).back();
}

struct CountCase {
    CircuitVariant variant;
    int fanIn;
    std::u16string counts;
};

// The totals can be checked by hand. Without a limit, the AND-OR network has 3 inverters, 7 AND
// gates and 2 OR gates; their inputs are 3 + (4 * 3 + 3 * 2) + (4 + 3) = 28. With 2 inputs a gate,
// the four products of three need 8 AND gates and the three pairs 3 more, less the shared a.b: 10.
TEST(CircuitCounts, FullAdderInEveryVariant)
{
    const Design adder = FullAdder();
    const SharedCover product = SampleDesigns().front().product;
    // With 3 inputs a gate, S's gate of 4 becomes two (NAND: three, the
    // double inversion). With 2, a.b is one gate for the product a.b.cin of
    // S and the term a.b of Cout.
    const CountCase cases[] = {
        {CircuitVariant::AndOr, NoFanInLimit, u"Portes : 12 (NON 3, ET 7, OU 2), entrées : 28, niveaux : 3"},
        {CircuitVariant::Nand, NoFanInLimit, u"Portes : 12 (NON-ET 12), entrées : 28, niveaux : 3"},
        {CircuitVariant::AndOr, 3, u"Portes : 13 (NON 3, ET 7, OU 3), entrées : 29, niveaux : 4"},
        {CircuitVariant::AndOr, 2, u"Portes : 18 (NON 3, ET 10, OU 5), entrées : 33, niveaux : 5"},
        {CircuitVariant::Nand, 2, u"Portes : 25 (NON-ET 25), entrées : 40, niveaux : 7"},
        {CircuitVariant::Nand, 3, u"Portes : 14 (NON-ET 14), entrées : 30, niveaux : 5"},
        {CircuitVariant::OrAnd, NoFanInLimit, u"Portes : 12 (NON 3, ET 2, OU 7), entrées : 28, niveaux : 3"},
        {CircuitVariant::Nor, NoFanInLimit, u"Portes : 12 (NON-OU 12), entrées : 28, niveaux : 3"},
    };
    for (const CountCase& c : cases) {
        // The cover's form has to suit the variant: AND-OR and NAND are built from a sum of
        // products, OR-AND and NOR from a product of sums. BuildCircuit refuses any other pairing.
        const SharedCover& cover =
            VariantForm(c.variant) == FormKind::SumOfProducts ? FullAdderSum() : product;
        const CircuitOutcome built = BuildCircuit(cover, c.variant, c.fanIn);
        ASSERT_EQ(built.end, CircuitEnd::Built);
        EXPECT_EQ(Utf8(CountsLine(built.circuit, adder)), Utf8(c.counts))
            << VariantName(c.variant) << " fan-in " << c.fanIn;
    }
}

// The first three counts are the inverters, the AND gates and the OR gates. With a fan-in of 2 the
// inputs add up to 3 * 1 + 15 * 2 = 33.
TEST(CircuitCounts, CountsByKind)
{
    const CircuitCounts counts = BuildCircuit(FullAdderSum(), CircuitVariant::AndOr, 2).circuit.Counts();
    CircuitCounts expected;
    expected.gatesOfKind = {3, 10, 5, 0, 0};
    expected.gates = 18;
    expected.gateInputs = 33;
    expected.levels = 5;
    EXPECT_EQ(counts, expected);
}

TEST(CircuitListing, FullAdderInNandGates)
{
    // A NAND of NANDs is the sum of the products, so the gate types never mix. Gates are numbered
    // level by level: G1 to G7 read inputs only, G8 to G11 read at least one of those, and G12
    // reads level two, which is why Cout's gate comes before S's. G12 names G4 last because its
    // inputs follow the order of the cover's terms.
    const CircuitOutcome built = BuildCircuit(FullAdderSum(), CircuitVariant::Nand);
    const std::vector<std::u16string> expected = {
        u"G1 = NON-ET(a)",
        u"G2 = NON-ET(b)",
        u"G3 = NON-ET(cin)",
        u"G4 = NON-ET(a, b, cin)",
        u"G5 = NON-ET(a, b)",
        u"G6 = NON-ET(a, cin)",
        u"G7 = NON-ET(b, cin)",
        u"G8 = NON-ET(G1, G2, cin)",
        u"G9 = NON-ET(G1, b, G3)",
        u"G10 = NON-ET(a, G2, G3)",
        u"G11 = NON-ET(G5, G6, G7)",
        u"G12 = NON-ET(G8, G9, G10, G4)",
        u"S = G12",
        u"Cout = G11",
        u"Portes : 12 (NON-ET 12), entrées : 28, niveaux : 3",
    };
    EXPECT_EQ(CircuitListing(built.circuit, FullAdder()), expected);
}

// Constants, a wire, an inverted input, an output of no care row, and a + b.
TEST(CircuitListing, ConstantsAndWires)
{
    // The sample is picked by position, so its name is asserted first; a reordered list then fails
    // here and not in the comparisons.
    const SampleDesign constants = SampleDesigns()[2];
    ASSERT_EQ(constants.name, "constants");
    const std::vector<std::u16string> andOr = {
        u"G1 = NON(b)", u"G2 = OU(a, b)", u"zero = 0",
        u"one = 1",     u"wire = a",      u"inverted = G1",
        u"free = 0",    u"either = G2",   u"Portes : 2 (NON 1, OU 1), entrées : 3, niveaux : 1",
    };
    EXPECT_EQ(CircuitListing(BuildCircuit(constants.sum, CircuitVariant::AndOr).circuit, constants.design),
              andOr);
    // In NAND gates a + b is the NAND of /a and /b. That needs an inverter for a as well, while
    // the inverter of b also serves the output "inverted".
    const std::vector<std::u16string> nand = {
        u"G1 = NON-ET(a)",
        u"G2 = NON-ET(b)",
        u"G3 = NON-ET(G1, G2)",
        u"zero = 0",
        u"one = 1",
        u"wire = a",
        u"inverted = G2",
        u"free = 0",
        u"either = G3",
        u"Portes : 3 (NON-ET 3), entrées : 4, niveaux : 2",
    };
    EXPECT_EQ(CircuitListing(BuildCircuit(constants.sum, CircuitVariant::Nand).circuit, constants.design),
              nand);
    // From the product of sums, a + b is a single factor: G2 gives its complement and G3, a NOR of
    // one input, inverts it back.
    const std::vector<std::u16string> nor = {
        u"G1 = NON-OU(b)",  u"G2 = NON-OU(a, b)",
        u"G3 = NON-OU(G2)", u"zero = 0",
        u"one = 1",         u"wire = a",
        u"inverted = G1",   u"free = 0",
        u"either = G3",     u"Portes : 3 (NON-OU 3), entrées : 4, niveaux : 2",
    };
    EXPECT_EQ(CircuitListing(BuildCircuit(constants.product, CircuitVariant::Nor).circuit, constants.design),
              nor);
}

// Terms listed out of order or twice are taken once, in the cover's order.
TEST(CircuitListing, TermsOnceInOrder)
{
    SharedCover cover = FullAdderSum();
    // Both lists hold the same terms as before, shuffled and with one repeated: term 0 for S, term
    // 4 for Cout. Equal listings show that neither adds a gate or an input.
    cover.outputTerms = {{3, 0, 2, 1, 0}, {6, 4, 5, 4}};
    EXPECT_EQ(CircuitListing(BuildCircuit(cover, CircuitVariant::Nand).circuit, FullAdder()),
              CircuitListing(BuildCircuit(FullAdderSum(), CircuitVariant::Nand).circuit, FullAdder()));
}

// A term of one plain variable needs no gate, so the output is the input itself. With no gates,
// the totals line drops the brackets with the counts by kind.
TEST(CircuitListing, NoGate)
{
    Design design;
    design.inputs = {u"a"};
    design.outputs = {{u"Y", *TruthFunction::FromColumn("01")}};
    const SharedCover cover{FormKind::SumOfProducts, 1, {{1, 1}}, {{0}}};
    const std::vector<std::u16string> expected = {u"Y = a", u"Portes : 0, entrées : 0, niveaux : 0"};
    EXPECT_EQ(CircuitListing(BuildCircuit(cover, CircuitVariant::Nand).circuit, design), expected);
}

// X = a.b + c and Y = a.b + /c.d: the AND gate of a.b feeds both OR gates.
TEST(SharedTerms, OneGateFeedsBothOutputs)
{
    const SampleDesign shared = SampleDesigns()[1];
    ASSERT_EQ(shared.name, "shared");
    // Checking the cover first tells a wrong cover from a wrong network. Term 0 is a.b and stands
    // in both output lists; this is what lets G2 feed both G4 and G5.
    const SharedCover expectedCover{
        FormKind::SumOfProducts, 4, {{0b1100, 0b1100}, {0b0011, 0b0001}, {0b0010, 0b0010}}, {{0, 2}, {0, 1}}};
    EXPECT_EQ(shared.sum, expectedCover);
    const std::vector<std::u16string> expected = {
        u"G1 = NON(c)",     u"G2 = ET(a, b)",
        u"G3 = ET(G1, d)",  u"G4 = OU(G2, c)",
        u"G5 = OU(G2, G3)", u"X = G4",
        u"Y = G5",          u"Portes : 5 (NON 1, ET 2, OU 2), entrées : 9, niveaux : 3",
    };
    EXPECT_EQ(CircuitListing(BuildCircuit(shared.sum, CircuitVariant::AndOr).circuit, shared.design),
              expected);
}

// Each name must lead back to its variant. The lookup is exact, so other capitals, another
// separator or a trailing blank find nothing.
TEST(CircuitVariant, NamesBothWays)
{
    const std::pair<CircuitVariant, std::string_view> names[] = {{CircuitVariant::AndOr, "and-or"},
                                                                 {CircuitVariant::Nand, "nand"},
                                                                 {CircuitVariant::OrAnd, "or-and"},
                                                                 {CircuitVariant::Nor, "nor"}};
    for (const auto& [variant, name] : names) {
        EXPECT_EQ(CircuitVariantName(variant), name);
        EXPECT_EQ(CircuitVariantNamed(name), variant);
    }
    for (std::string_view other : {"", "NAND", "and_or", "xor", "nand "})
        EXPECT_FALSE(CircuitVariantNamed(other)) << other;
}

// Both forms contain the term a, which appears once in the merged list at index 1. Each output's
// indexes are rewritten to that list: x becomes {1, 2} and y {0, 1}.
TEST(CoverOfForms, MergesEqualTermsInTermOrder)
{
    const TwoLevelForm x{FormKind::SumOfProducts, {}, {}, {{0b10, 0b10}, {0b01, 0b00}}};  // a + /b
    const TwoLevelForm y{FormKind::SumOfProducts, {}, {}, {{0b11, 0b01}, {0b10, 0b10}}};  // /a.b + a
    const TwoLevelForm forms[] = {x, y};
    const SharedCover expected{
        FormKind::SumOfProducts, 2, {{0b11, 0b01}, {0b10, 0b10}, {0b01, 0b00}}, {{1, 2}, {0, 1}}};
    EXPECT_EQ(CoverOfForms(2, forms), expected);

    // Forms of different kinds cannot share one cover, so the result is empty.
    const TwoLevelForm product{FormKind::ProductOfSums, {}, {}, {{0b10, 0b00}}};
    const TwoLevelForm mixed[] = {x, product};
    EXPECT_FALSE(CoverOfForms(2, mixed));
    // Two variables use bits 0 and 1 only; this term has bit 2 and is refused.
    const TwoLevelForm outside{FormKind::SumOfProducts, {}, {}, {{0b100, 0b100}}};
    EXPECT_FALSE(CoverOfForms(2, {&outside, 1}));
    // No forms at all is still valid and gives an empty sum of products.
    EXPECT_EQ(CoverOfForms(0, {}), (SharedCover{FormKind::SumOfProducts, 0, {}, {}}));
}

}  // namespace
}  // namespace kalvorin::test
