// SPDX-License-Identifier: MIT
// The four variants built from a cover: the terms first, in the cover's
// order, then the outputs; then the gates put in level order.
#include <algorithm>
#include <cassert>
#include <numeric>
#include <optional>

#include "circuit.h"
#include "gate_network_p.h"
#include "term_literals_p.h"

namespace kalvorin {
namespace {

// Turns a two-level cover into a network of gates. BuildCircuit first checks the variant, the
// fan-in and the cover, and the builder relies on those checks when it shifts masks and indexes
// terms. The gates gather in one network that hands back an existing gate when the same kind and
// inputs are asked for again, so outputs share terms and inverters. Term signals are made before
// the outputs that take them. At the end the gates are sorted by level and the indices that refer
// to them rewritten.
bool WellFormed(const SharedCover& cover)
{
    if (cover.variables < 0 || cover.variables > MaxFormVariables) return false;
    const unsigned mask = (1u << cover.variables) - 1;
    for (const Cube& term : cover.terms)
        if ((term.fixed & ~mask) != 0 || (term.values & ~term.fixed) != 0) return false;
    const int termCount = static_cast<int>(cover.terms.size());
    for (const std::vector<int>& terms : cover.outputTerms)
        for (int t : terms)
            if (t < 0 || t >= termCount) return false;
    return true;
}

using circuit::Literal;

class VariantBuilder {
public:
    VariantBuilder(const SharedCover& cover, CircuitVariant variant, int fanIn)
        : cover_(cover), variant_(variant), fanIn_(fanIn)
    {
    }

    Circuit Build()
    {
        // Each output's terms once each, in the cover's order.
        std::vector<std::vector<int>> outputTerms = cover_.outputTerms;
        for (std::vector<int>& terms : outputTerms) {
            std::ranges::sort(terms);
            // Settled recognises a lone term by the list's size, so {3, 3} has to shrink to {3};
            // unique removes neighbours alone, hence the sort.
            terms.erase(std::unique(terms.begin(), terms.end()), terms.end());
        }
        // The terms that output gates take, made in the cover's order so
        // that their gates are numbered so.
        std::vector<bool> used(cover_.terms.size(), false);
        // Settled may already add an inverter to the network here. Its second call, in the output
        // loop, gets the same gate back, so nothing is made twice.
        for (const std::vector<int>& terms : outputTerms)
            if (!Settled(terms))
                for (int t : terms) used[t] = true;
        std::vector<Signal> termSignals(cover_.terms.size());
        for (std::size_t t = 0; t < cover_.terms.size(); ++t)
            if (used[t]) termSignals[t] = TermSignal(static_cast<int>(t));

        Circuit circuit;
        circuit.variant = variant_;
        circuit.fanIn = fanIn_;
        circuit.inputs = cover_.variables;
        for (const std::vector<int>& terms : outputTerms) {
            const std::optional<Signal> settled = Settled(terms);
            circuit.outputs.push_back(settled ? *settled : OutputGate(terms, termSignals));
        }
        // This empties the network, so it has to come after the last OutputGate call.
        circuit.gates = network_.TakeGates();
        return circuit;
    }

private:
    bool SumOfProducts() const { return cover_.kind == FormKind::SumOfProducts; }
    bool SingleKind() const { return variant_ == CircuitVariant::Nand || variant_ == CircuitVariant::Nor; }
    // A NAND or NOR with one input inverts it, so those variants need no Not gate; their term and
    // output gates take this kind too.
    GateKind InverterKind() const
    {
        return variant_ == CircuitVariant::Nand  ? GateKind::Nand
               : variant_ == CircuitVariant::Nor ? GateKind::Nor
                                                 : GateKind::Not;
    }

    std::vector<Literal> Literals(const Cube& term) const
    {
        return circuit::TermLiterals(term, cover_.variables, cover_.kind);
    }

    Signal LiteralSignal(Literal literal)
    {
        const Signal input{SignalSource::Input, literal.variable};
        if (literal.positive) return input;
        return network_.Add(InverterKind(), GateRole::Inverter, -1, {input});
    }

    // What the output gate takes for a term: the term itself (AND–OR,
    // OR–AND), or its complement (NAND–NAND, NOR–NOR).
    Signal TermSignal(int t)
    {
        const std::vector<Literal> literals = Literals(cover_.terms[t]);
        // A lone literal needs no term gate. For NAND, the term a becomes /a through an inverter,
        // while the term /a becomes plain a without a gate.
        if (literals.size() == 1) {
            Literal literal = literals.front();
            if (SingleKind()) literal.positive = !literal.positive;
            return LiteralSignal(literal);
        }
        // At least two literals remain here: a term with none settles its outputs to a constant,
        // so Build does not ask for its signal.
        std::vector<Signal> inputs;
        for (const Literal& literal : literals) inputs.push_back(LiteralSignal(literal));
        const GateKind kind = SingleKind() ? InverterKind() : SumOfProducts() ? GateKind::And : GateKind::Or;
        return circuit::WideGate(network_, kind, GateRole::Term, t, std::move(inputs), fanIn_);
    }

    // An output that needs no gate of its own: a constant, or one literal.
    std::optional<Signal> Settled(const std::vector<int>& terms)
    {
        // No term is the sum's 0 or the product's 1; the term of no
        // literal is the product's 1 or the sum's 0, and decides the output.
        if (terms.empty()) return Signal{SumOfProducts() ? SignalSource::Zero : SignalSource::One, 0};
        for (int t : terms)
            if (cover_.terms[t].fixed == 0)
                return Signal{SumOfProducts() ? SignalSource::One : SignalSource::Zero, 0};
        if (terms.size() == 1 && cover_.terms[terms.front()].Literals() == 1)
            return LiteralSignal(Literals(cover_.terms[terms.front()]).front());
        return std::nullopt;
    }

    // By De Morgan's laws NAND(/(a.b), /c) is a.b+c, so one kind serves both levels. Given a
    // single term, WideGate returns that term's signal for AND–OR and OR–AND, but adds a one-input
    // gate for NAND and NOR, which undoes the complement.
    Signal OutputGate(const std::vector<int>& terms, const std::vector<Signal>& termSignals)
    {
        std::vector<Signal> inputs;
        for (int t : terms) inputs.push_back(termSignals[t]);
        const GateKind kind = SingleKind() ? InverterKind() : SumOfProducts() ? GateKind::Or : GateKind::And;
        return circuit::WideGate(network_, kind, GateRole::Output, -1, std::move(inputs), fanIn_);
    }

    const SharedCover& cover_;
    CircuitVariant variant_;
    int fanIn_;
    circuit::GateNetwork network_;
};

// The gates by level; among the first, the inputs' inverters in table order.
void PutInLevelOrder(Circuit& circuit)
{
    const std::vector<Gate>& gates = circuit.gates;
    const auto inverterOf = [&gates](int g) {
        const Gate& gate = gates[g];
        return gate.role == GateRole::Inverter ? gate.inputs.front().index : MaxFormVariables;
    };
    std::vector<int> order(gates.size());
    std::iota(order.begin(), order.end(), 0);
    // A gate's level is above that of the gates feeding it, so this order keeps inputs ahead of
    // their users, as the evaluation requires. Being stable, the sort leaves ties in order of
    // creation.
    std::ranges::stable_sort(order, [&](int a, int b) {
        if (gates[a].level != gates[b].level) return gates[a].level < gates[b].level;
        return inverterOf(a) < inverterOf(b);
    });
    // The inverse of order, from old index to new: order {2, 0, 1} gives newIndex {1, 2, 0}.
    std::vector<int> newIndex(gates.size());
    for (std::size_t i = 0; i < order.size(); ++i) newIndex[order[i]] = static_cast<int>(i);
    const auto renumber = [&newIndex](Signal& signal) {
        if (signal.source == SignalSource::Gate) signal.index = newIndex[signal.index];
    };
    std::vector<Gate> sorted;
    sorted.reserve(gates.size());
    for (int g : order) {
        sorted.push_back(gates[g]);
        for (Signal& input : sorted.back().inputs) renumber(input);
    }
    for (Signal& output : circuit.outputs) renumber(output);
    circuit.gates = std::move(sorted);
}

}  // namespace

CircuitOutcome BuildCircuit(const SharedCover& cover, CircuitVariant variant, int fanIn)
{
    if (VariantForm(variant) != cover.kind) return {CircuitEnd::WrongForm, {}};
    // WideGate takes a remainder by fanIn - 1 and shrinks its queue by grouping, which needs at
    // least two inputs per gate.
    if (fanIn != NoFanInLimit && fanIn < 2) return {CircuitEnd::FanInTooSmall, {}};
    if (!WellFormed(cover)) return {CircuitEnd::MalformedCover, {}};
    CircuitOutcome outcome{CircuitEnd::Built, VariantBuilder(cover, variant, fanIn).Build()};
    PutInLevelOrder(outcome.circuit);
    assert(outcome.circuit.OutputRows() == CoverOutputRows(cover));
    return outcome;
}

}  // namespace kalvorin
