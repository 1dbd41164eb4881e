// SPDX-License-Identifier: MIT
// The layout's rules (layout_rules.h) for random covers of 1 to 8 variables
// in every variant, fan-in and style, and for the named designs; and the
// reading order of the full adder's drawing.
#include <algorithm>
#include <array>
#include <random>

#include <gtest/gtest.h>

#include "circuit_samples.h"
#include "layout_rules.h"

namespace kalvorin::test {
namespace {

constexpr GateStyle Styles[] = {GateStyle::Distinctive, GateStyle::Rectangular};

::testing::AssertionResult KeepsTheRules(const SharedCover& cover, const Design& design, int fanIn)
{
    for (CircuitVariant variant : VariantsOf(cover.kind)) {
        const Circuit circuit = BuildCircuit(cover, variant, fanIn).circuit;
        for (GateStyle style : Styles) {
            const std::string fault = LayoutFault(LayOutCircuit(circuit, design, style), circuit);
            if (!fault.empty())
                return ::testing::AssertionFailure()
                       << VariantName(variant) << " fan-in " << fanIn
                       << (style == GateStyle::Rectangular ? " IEC: " : ": ") << fault;
        }
    }
    return ::testing::AssertionSuccess();
}

TEST(CircuitLayout, RulesHoldForRandomCovers)
{
    std::mt19937 random(91);
    for (int sample = 0; sample < 240; ++sample) {
        const int n = 1 + sample % 8;
        const FormKind kind = sample % 2 == 0 ? FormKind::SumOfProducts : FormKind::ProductOfSums;
        const SharedCover cover = RandomCover(random, kind, n, 1 + sample % 5, 2 + sample % 23);
        const int fanIn = std::array{NoFanInLimit, 2, 3, 4}[sample % 4];
        ASSERT_TRUE(KeepsTheRules(cover, DesignOfCover(cover), fanIn))
            << "sample " << sample << ", " << n << " variables";
    }
}

TEST(CircuitLayout, RulesHoldForNamedDesigns)
{
    for (const SampleDesign& sample : SampleDesigns())
        for (int fanIn : {NoFanInLimit, 2, 3})
            for (const SharedCover* cover : {&sample.sum, &sample.product})
                EXPECT_TRUE(KeepsTheRules(*cover, sample.design, fanIn)) << sample.name;
}

// Inputs top to bottom on the left, outputs in order on the right, the
// inverters beside their inputs, then the AND gates, then the OR gates.
TEST(CircuitLayout, FullAdderReadsLeftToRight)
{
    const SampleDesign adder = SampleDesigns().front();
    const Circuit circuit = BuildCircuit(adder.sum, CircuitVariant::AndOr).circuit;
    const CircuitLayout layout = LayOutCircuit(circuit, adder.design);
    ASSERT_EQ(LayoutFault(layout, circuit), "");
    std::vector<LayoutTerminal> inputs;
    std::vector<LayoutTerminal> outputs;
    for (const LayoutTerminal& t : layout.terminals) (t.input ? inputs : outputs).push_back(t);
    ASSERT_EQ(inputs.size(), 3u);
    ASSERT_EQ(outputs.size(), 2u);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(inputs[i].index, static_cast<int>(i));
    EXPECT_TRUE(inputs[0].at.y < inputs[1].at.y && inputs[1].at.y < inputs[2].at.y);
    EXPECT_LT(outputs[0].at.y, outputs[1].at.y);
    const auto rightmost = [&](GateKind kind, bool leftEdge) {
        int x = leftEdge ? 1 << 30 : 0;
        for (const PlacedGate& g : layout.gates)
            if (g.kind == kind) x = leftEdge ? std::min(x, g.box.x) : std::max(x, g.box.x + g.box.width);
        return x;
    };
    EXPECT_LT(inputs[0].at.x, rightmost(GateKind::Not, true));
    EXPECT_LT(rightmost(GateKind::Not, false), rightmost(GateKind::And, true));
    EXPECT_LT(rightmost(GateKind::And, false), rightmost(GateKind::Or, true));
    EXPECT_LT(rightmost(GateKind::Or, false), outputs[0].at.x);
    for (const LayoutTerminal& t : layout.terminals) EXPECT_LE(t.at.x, layout.width);
    // Each inverter on its input's line.
    for (const PlacedGate& g : layout.gates) {
        if (g.kind == GateKind::Not) {
            EXPECT_EQ(g.inputs.front().y, inputs[circuit.gates[g.gate].inputs.front().index].at.y);
        }
    }
    // The names: every input, output and gate.
    std::vector<std::u16string> texts;
    for (const LayoutLabel& label : layout.labels) texts.push_back(label.text);
    for (const std::u16string_view name : {u"a", u"b", u"cin", u"S", u"Cout", u"G1", u"G12"})
        EXPECT_NE(std::ranges::find(texts, name), texts.end()) << Utf8(name);
}

// The AND gate of a.b feeds both OR gates: its wire branches, with a dot.
TEST(CircuitLayout, SharedTermBranches)
{
    const SampleDesign shared = SampleDesigns()[1];
    const Circuit circuit = BuildCircuit(shared.sum, CircuitVariant::AndOr).circuit;
    const CircuitLayout layout = LayOutCircuit(circuit, shared.design);
    ASSERT_EQ(LayoutFault(layout, circuit), "");
    const auto net = std::ranges::find(layout.nets, Signal{SignalSource::Gate, 1}, &LayoutNet::signal);
    ASSERT_NE(net, layout.nets.end());
    EXPECT_EQ(net->junctions.size(), 1u);
}

}  // namespace
}  // namespace kalvorin::test
