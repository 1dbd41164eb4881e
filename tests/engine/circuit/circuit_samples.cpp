// SPDX-License-Identifier: MIT
#include "circuit_samples.h"

#include <algorithm>
#include <bit>
#include <functional>
#include <set>

#include "utf8_encoding.h"

namespace kalvorin::test {
namespace {

// A function given row by row: '1', '0' or 'x'.
TruthFunction FunctionOf(int variables, const std::function<char(int)>& value)
{
    // The column is built with row 0 first, the order FromColumn reads. The result is dereferenced
    // unchecked, so value must return only '0', '1' or 'x', and variables must give a column that
    // FromColumn accepts.
    std::string column;
    for (int row = 0; row < (1 << variables); ++row) column += value(row);
    return *TruthFunction::FromColumn(column);
}

// Input 0 is the most significant bit of the row, as in a truth table read from left to right.
// With 3 variables, row 6 is 110: input 0 takes shift 2 and gives 1, input 1 takes shift 1 and
// gives 1, input 2 takes shift 0 and gives 0. The test benches wire their ports in the same order.
int Bit(int row, int variables, int input) { return (row >> (variables - 1 - input)) & 1; }

// Minimises each output on its own; merging equal terms between outputs is left to CoverOfForms.
// The forms are pushed in the order of design.outputs, so output o of either cover is output o of
// the design.
SampleDesign WithCovers(std::string name, Design design)
{
    MinimalFormFinder finder;
    std::vector<TwoLevelForm> sums;
    std::vector<TwoLevelForm> products;
    for (const DesignOutput& output : design.outputs) {
        const MinimalForms forms = finder.Find(output.function);
        sums.push_back(forms.sum);
        products.push_back(forms.product);
    }
    const int n = static_cast<int>(design.inputs.size());
    return {std::move(name), design, *CoverOfForms(n, sums), *CoverOfForms(n, products)};
}

}  // namespace

std::vector<SampleDesign> SampleDesigns()
{
    // The order matters to callers that pick a design by position: the text tests take the full
    // adder with front() and the constants with index 2. A new design belongs at the end.
    std::vector<SampleDesign> samples;

    Design adder;
    adder.inputs = {u"a", u"b", u"cin"};
    // Row 0 comes first in a column. S is 1 on rows 1, 2, 4 and 7, which have an odd number of
    // inputs at 1; Cout is 1 on rows 3, 5, 6 and 7, which have at least two.
    adder.outputs = {{u"S", *TruthFunction::FromColumn("01101001")},
                     {u"Cout", *TruthFunction::FromColumn("00010111")}};
    samples.push_back(WithCovers("full_adder", adder));

    // X = a.b + c and Y = a.b + /c.d: one AND gate for both.
    Design shared;
    shared.inputs = {u"a", u"b", u"c", u"d"};
    // The outer lambdas capture this one by reference, which holds because FunctionOf calls them
    // before it returns.
    const auto sharedBit = [](int row, int input) { return Bit(row, 4, input); };
    shared.outputs = {
        {u"X",
         FunctionOf(
             4, [&](int r) { return (sharedBit(r, 0) && sharedBit(r, 1)) || sharedBit(r, 2) ? '1' : '0'; })},
        {u"Y", FunctionOf(4, [&](int r) {
             return (sharedBit(r, 0) && sharedBit(r, 1)) || (!sharedBit(r, 2) && sharedBit(r, 3)) ? '1' : '0';
         })}};
    samples.push_back(WithCovers("shared", shared));

    Design constants;
    constants.inputs = {u"a", u"b"};
    // Rows run 00, 01, 10, 11 over a and b. So 0011 is a itself, 1010 is the inverse of b, and
    // 0111 is a or b. The column of x alone leaves the finder free to choose, and hdl_text_test
    // expects the constant 0 in the sum form.
    constants.outputs = {
        {u"zero", *TruthFunction::FromColumn("0000")}, {u"one", *TruthFunction::FromColumn("1111")},
        {u"wire", *TruthFunction::FromColumn("0011")}, {u"inverted", *TruthFunction::FromColumn("1010")},
        {u"free", *TruthFunction::FromColumn("xxxx")}, {u"either", *TruthFunction::FromColumn("0111")}};
    samples.push_back(WithCovers("constants", constants));

    // At least six of eight inputs at 1 (28 products of 6, 56 sums of 3),
    // and a product of all eight.
    Design wide;
    wide.inputs = {u"a", u"b", u"c", u"d", u"e", u"f", u"g", u"h"};
    // M is 1 on a single row, with a, c, d, f and g at 1. Its don't-care row 0 differs from that
    // row in five bits, so the two cannot merge and the product keeps all eight literals.
    wide.outputs = {
        {u"T", FunctionOf(8, [](int r) { return std::popcount(static_cast<unsigned>(r)) >= 6 ? '1' : '0'; })},
        {u"M", FunctionOf(8, [](int r) { return r == 0b10110110 ? '1'
                                                : r == 0        ? 'x'
                                                                : '0'; })}};
    samples.push_back(WithCovers("wide", wide));

    // Keywords of both languages, a name in another case, characters no
    // identifier takes, a name of the gates' own.
    Design names;
    names.inputs = {u"and", u"a+b", u"x", u"X", u"entrée"};
    const auto nameBit = [](int row, int input) { return Bit(row, 5, input); };
    // The don't-care test of the second output comes first, so it wins over the comparison of x
    // and X on rows 3, 10, 17, 24 and 31.
    names.outputs = {
        {u"G1",
         FunctionOf(5,
                    [&](int r) { return nameBit(r, 0) + nameBit(r, 1) + nameBit(r, 2) >= 2 ? '1' : '0'; })},
        {u"sortie é",
         FunctionOf(5, [&](int r) { return r % 7 == 3                       ? 'x'
                                           : nameBit(r, 2) != nameBit(r, 3) ? '1'
                                                                            : '0'; })},
        {u"in", FunctionOf(5, [&](int r) {
             // Rows 29 to 31 are the don't-cares. They have input 0 at 1, so the first condition
             // never claims them.
             return nameBit(r, 4) && !nameBit(r, 0) ? '1' : r > 28 ? 'x' : '0';
         })}};
    samples.push_back(WithCovers("names", names));
    return samples;
}

// Draws terms first, then lets each output pick among them, so that outputs share terms. The
// result may hold fewer terms than asked for, since a repeated draw is dropped. The masks are
// stored in 8 bits, so variables may be 8 at most.
SharedCover RandomCover(std::mt19937& random, FormKind kind, int variables, int outputs, int terms)
{
    SharedCover cover;
    cover.kind = kind;
    cover.variables = variables;
    std::set<std::pair<int, int>> seen;
    const int mask = (1 << variables) - 1;
    for (int t = 0; t < terms; ++t) {
        // Mostly terms of a few literals, now and then of none or all.
        const int odds = std::uniform_int_distribution<int>(0, 9)(random);
        // Each bit is fixed with a chance of odds in ten. With odds 0 no draw is below it, so
        // fixed stays 0 and the term covers every row; with odds 9 nearly all the literals are
        // there.
        int fixed = 0;
        for (int bit = 0; bit < variables; ++bit)
            if (std::uniform_int_distribution<int>(0, 9)(random) < odds) fixed |= 1 << bit;
        // Value bits outside fixed must be 0. RowByRowCover compares row & fixed with values, so a
        // stray bit would make a term that matches no row, and the set below would take equal
        // terms for different ones.
        const int values = static_cast<int>(random()) & fixed & mask;
        if (seen.emplace(fixed, values).second)
            cover.terms.push_back({static_cast<std::uint8_t>(fixed), static_cast<std::uint8_t>(values)});
    }
    const int count = static_cast<int>(cover.terms.size());
    for (int o = 0; o < outputs; ++o) {
        std::vector<int> chosen;
        const int shape = std::uniform_int_distribution<int>(0, 9)(random);
        // The test for count 0 also keeps the next branch from asking for a number between 0 and
        // -1, a range the distribution does not allow.
        if (shape == 0 || count == 0) {
            // no term: a constant
        } else if (shape == 1) {
            chosen.push_back(std::uniform_int_distribution<int>(0, count - 1)(random));
        } else {
            // Each term is taken with a chance of one in three, in ascending order and without
            // repeats. An output can end up with no term here too.
            for (int t = 0; t < count; ++t)
                if (std::uniform_int_distribution<int>(0, 2)(random) == 0) chosen.push_back(t);
        }
        // An empty choice is pushed as well, so that index o stays the number of the output.
        cover.outputTerms.push_back(chosen);
    }
    return cover;
}

// Tests every row against every term of an output, with no use of the engine's own evaluation. A
// term with fixed 110 and values 100 matches rows 4 and 5, since both leave 100 under the mask.
// With no term any_of is false, so an output is 0 everywhere as a sum and 1 everywhere as a
// product.
std::vector<RowSet> RowByRowCover(const SharedCover& cover)
{
    std::vector<RowSet> outputs(cover.outputTerms.size());
    for (int row = 0; row < (1 << cover.variables); ++row) {
        for (std::size_t o = 0; o < outputs.size(); ++o) {
            const bool onATerm = std::ranges::any_of(cover.outputTerms[o], [&](int t) {
                return (row & cover.terms[t].fixed) == cover.terms[t].values;
            });
            // A product is 1 on its cube, a sum 0 on its cube.
            if (onATerm == (cover.kind == FormKind::SumOfProducts)) outputs[o].Set(row);
        }
    }
    return outputs;
}

Design DesignOfCover(const SharedCover& cover)
{
    Design design;
    // The number is a single character counted up from '0', so the names are digits for at most
    // ten inputs.
    for (int i = 0; i < cover.variables; ++i) design.inputs.push_back(u"i" + std::u16string(1, u'0' + i));
    const RowSet all = RowSet::FirstRows(1 << cover.variables);
    const std::vector<RowSet> rows = RowByRowCover(cover);
    for (std::size_t o = 0; o < rows.size(); ++o) {
        std::u16string name = u"o";
        for (char c : std::to_string(o)) name += static_cast<char16_t>(c);
        // The rows at 0 are the complement within the first 2^variables rows, so each row is
        // either 1 or 0 and none is left free.
        design.outputs.push_back(
            {name, *TruthFunction::FromRows(cover.variables, rows[o], all - rows[o], {})});
    }
    return design;
}

std::vector<RowSet> RowByRowOutputs(const Circuit& circuit)
{
    std::vector<RowSet> outputs(circuit.outputs.size());
    for (int row = 0; row < (1 << circuit.inputs); ++row) {
        // Holds the values of the gates evaluated so far in this row. A gate may read only gates
        // that stand before it in circuit.gates, else the index would run past the end;
        // StructureFault checks that order.
        std::vector<bool> gates;
        const auto value = [&](const Signal& signal) {
            switch (signal.source) {
            case SignalSource::Zero: return false;
            case SignalSource::One: return true;
            case SignalSource::Input: return Bit(row, circuit.inputs, signal.index) == 1;
            // The cast turns the proxy of vector<bool> into a plain bool, so that all the returns
            // of the lambda have one type.
            case SignalSource::Gate: return static_cast<bool>(gates[signal.index]);
            }
            return false;
        };
        for (const Gate& gate : circuit.gates) {
            // Both results are gathered before the kind is known. A NAND or NOR of one input comes
            // out as its inverse, which is how those variants make inverters.
            bool all = true;
            bool any = false;
            for (const Signal& input : gate.inputs) {
                all = all && value(input);
                any = any || value(input);
            }
            switch (gate.kind) {
            case GateKind::Not: gates.push_back(!value(gate.inputs.front())); break;
            case GateKind::And: gates.push_back(all); break;
            case GateKind::Or: gates.push_back(any); break;
            case GateKind::Nand: gates.push_back(!all); break;
            case GateKind::Nor: gates.push_back(!any); break;
            }
        }
        for (std::size_t o = 0; o < circuit.outputs.size(); ++o)
            if (value(circuit.outputs[o])) outputs[o].Set(row);
    }
    return outputs;
}

// Returns the first fault met, going through the gates in order, then the outputs, then the gates
// that nothing reads. That last check relies on the marks left by the earlier ones, so it has to
// stay at the end.
std::string StructureFault(const Circuit& circuit)
{
    const bool andOr = circuit.variant == CircuitVariant::AndOr || circuit.variant == CircuitVariant::OrAnd;
    const GateKind single = circuit.variant == CircuitVariant::Nand ? GateKind::Nand : GateKind::Nor;
    // Two gates are the same when their kind and their list of inputs agree in order; the same
    // inputs in another order count as a different gate.
    std::set<std::pair<GateKind, std::vector<Signal>>> distinct;
    std::vector<bool> used(circuit.gates.size(), false);
    // Accepts gates with an index below before: the gate's own index for a gate, the number of
    // gates for an output. It also marks the gate as used. Constants pass here, since an output
    // may be one; the loop over the gates refuses them itself.
    const auto signalFault = [&](const Signal& signal, std::size_t before) -> std::string {
        if (signal.source == SignalSource::Input && (signal.index < 0 || signal.index >= circuit.inputs))
            return "an input out of range";
        if (signal.source == SignalSource::Gate) {
            if (signal.index < 0 || static_cast<std::size_t>(signal.index) >= before)
                return "a gate not before";
            used[signal.index] = true;
        }
        return "";
    };
    int previousLevel = 0;
    for (std::size_t g = 0; g < circuit.gates.size(); ++g) {
        const Gate& gate = circuit.gates[g];
        const std::string at = "G" + std::to_string(g + 1) + ": ";
        const int width = static_cast<int>(gate.inputs.size());
        // AND-OR and OR-AND networks may mix NOT, AND and OR. The other two variants hold a single
        // kind, so even a NOT gate is a fault there.
        if (andOr ? gate.kind == GateKind::Nand || gate.kind == GateKind::Nor : gate.kind != single)
            return at + "a kind of another variant";
        // NOT takes exactly one input and AND and OR at least two, while NAND and NOR may have one
        // and then invert it.
        if (gate.kind == GateKind::Not                                  ? width != 1
            : (gate.kind == GateKind::And || gate.kind == GateKind::Or) ? width < 2
                                                                        : width < 1)
            return at + "a wrong number of inputs";
        if (circuit.fanIn != NoFanInLimit && width > circuit.fanIn) return at + "wider than the fan-in";
        int level = 0;
        for (const Signal& input : gate.inputs) {
            if (input.source == SignalSource::Zero || input.source == SignalSource::One)
                return at + "a constant input";
            // This has to come before the level is read, because it proves that input.index lies
            // within circuit.gates.
            if (const std::string fault = signalFault(input, g); !fault.empty()) return at + fault;
            level =
                std::max(level, input.source == SignalSource::Gate ? circuit.gates[input.index].level : 0);
        }
        // Inputs of the circuit count as level 0, and a gate lies one above its deepest input. In
        // the NAND full adder G1 reads a and is at level 1, G8 reads G1 and is at 2, and G12 reads
        // G8 and is at 3.
        if (gate.level != level + 1) return at + "a wrong level";
        if (gate.level < previousLevel) return at + "out of level order";
        previousLevel = gate.level;
        if (!distinct.emplace(gate.kind, gate.inputs).second) return at + "the same gate twice";
        if (gate.role == GateRole::Inverter &&
            (width != 1 || gate.inputs.front().source != SignalSource::Input))
            return at + "an inverter not on an input";
    }
    for (const Signal& output : circuit.outputs)
        if (const std::string fault = signalFault(output, circuit.gates.size()); !fault.empty())
            return "output: " + fault;
    // Gates are numbered from 1 in messages, as in the written files, so position 0 is reported as
    // G1.
    if (const auto idle = std::ranges::find(used, false); idle != used.end())
        return "G" + std::to_string(idle - used.begin() + 1) + ": drives nothing";
    return "";
}

const std::vector<CircuitVariant>& VariantsOf(FormKind kind)
{
    // The lists are static because a reference to them is returned; callers can loop over it
    // without a copy.
    static const std::vector<CircuitVariant> sum{CircuitVariant::AndOr, CircuitVariant::Nand};
    static const std::vector<CircuitVariant> product{CircuitVariant::OrAnd, CircuitVariant::Nor};
    return kind == FormKind::SumOfProducts ? sum : product;
}

// The name becomes part of a module name in the simulation tests, such as full_adder_nand_2, so it
// keeps to letters and underscores.
std::string VariantName(CircuitVariant variant)
{
    switch (variant) {
    case CircuitVariant::AndOr: return "and_or";
    case CircuitVariant::Nand: return "nand";
    case CircuitVariant::OrAnd: return "or_and";
    case CircuitVariant::Nor: return "nor";
    }
    return "";
}

std::string Utf8(std::u16string_view text) { return EncodeUtf8(text); }

}  // namespace kalvorin::test
