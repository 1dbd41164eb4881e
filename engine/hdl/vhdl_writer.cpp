// SPDX-License-Identifier: MIT
// VHDL (IEEE 1076-2008): an entity on std_logic ports and one architecture
// of concurrent assignments.
#include "cover_expression_p.h"
#include "hdl.h"
#include "hdl_names_p.h"

namespace kalvorin {
namespace {

// Turns a design into a VHDL entity and one architecture, named dataflow for a cover and gates for
// a network. The counts are compared first, then NameDesign supplies the identifiers or the reason
// for stopping, which Fault passes on without text. Entity writes the ports from those names,
// inputs before outputs, and the architecture refers to them by the same positions. In a network
// each gate drives a signal of its own, and each output is then assigned from a signal, an input
// or a constant.
constexpr hdl::Operators VhdlOperators{"not ", " and ", " or ", "'0'", "'1'"};

std::string Entity(const hdl::DesignNames& names, std::size_t inputs)
{
    std::string text = "library ieee;\nuse ieee.std_logic_1164.all;\n\nentity " + names.module + " is\n";
    if (!names.ports.empty()) {
        text += "    port (\n";
        for (std::size_t p = 0; p < names.ports.size(); ++p) {
            text += "        " + names.ports[p] + (p < inputs ? " : in std_logic" : " : out std_logic");
            // The semicolon separates ports here, so the last has none; the one after the closing
            // bracket ends the port clause.
            text += p + 1 < names.ports.size() ? ";\n" : "\n";
        }
        text += "    );\n";
    }
    return text + "end entity " + names.module + ";\n\n";
}

std::string GateSignal(const hdl::DesignNames& names, int gate)
{
    // Must stay the sole source of gate names, as the declarations, the assignments and the
    // operands have to agree on them.
    return names.gatePrefix + std::to_string(gate + 1);
}

std::string SignalText(const hdl::DesignNames& names, const Signal& signal)
{
    switch (signal.source) {
    case SignalSource::Zero: return "'0'";
    case SignalSource::One: return "'1'";
    case SignalSource::Input: return names.ports[signal.index];
    case SignalSource::Gate: return GateSignal(names, signal.index);
    }
    return {};
}

// A gate as an expression; VHDL's nand and nor do not chain, so a wider one
// is the negation of its and / or.
std::string GateExpression(const hdl::DesignNames& names, const Gate& gate)
{
    const bool inverting =
        gate.kind == GateKind::Not || gate.kind == GateKind::Nand || gate.kind == GateKind::Nor;
    // A single operand leaves nothing to join: NOT, NAND and NOR become "not x", AND and OR just
    // "x".
    if (gate.inputs.size() == 1) return (inverting ? "not " : "") + SignalText(names, gate.inputs.front());
    const std::string_view joint =
        gate.kind == GateKind::And || gate.kind == GateKind::Nand ? " and " : " or ";
    std::string text;
    for (std::size_t i = 0; i < gate.inputs.size(); ++i) {
        if (i > 0) text += joint;
        text += SignalText(names, gate.inputs[i]);
    }
    // The brackets are needed because "not" binds tighter than "and" and "or". A NAND of a, G1 and
    // cin gives "not (a and G1 and cin)"; without them only a would be negated.
    return inverting ? "not (" + text + ")" : text;
}

// The gates' signals, eight a line.
std::string SignalDeclarations(const hdl::DesignNames& names, std::size_t gates)
{
    std::string text;
    for (std::size_t g = 0; g < gates; ++g) {
        text += g == 0 ? "    signal " : g % 8 == 0 ? ",\n        " : ", ";
        text += GateSignal(names, static_cast<int>(g));
    }
    // The type is written once, after the last name, and covers the whole list: "signal G1, G2 :
    // std_logic;".
    return gates == 0 ? text : text + " : std_logic;\n";
}

HdlOutcome Fault(const hdl::DesignNames& names) { return {names.end, names.name, {}}; }

}  // namespace

HdlOutcome VhdlOfCover(const Design& design, const SharedCover& cover, std::u16string_view entityName)
{
    // Keeps the positions used below in range: a literal's variable indexes inputNames, and o
    // indexes both the cover's outputs and the ports after the inputs.
    if (static_cast<int>(design.inputs.size()) != cover.variables ||
        design.outputs.size() != cover.outputTerms.size())
        return {HdlEnd::MismatchedDesign, -1, {}};
    // No gates are written from a cover, so the count is 0 and no port can clash with the prefix.
    const hdl::DesignNames names = hdl::NameDesign(hdl::Language::Vhdl, design, entityName, 0);
    if (names.end != HdlEnd::Written) return Fault(names);

    const std::size_t inputs = design.inputs.size();
    const std::vector<std::string> inputNames(names.ports.begin(), names.ports.begin() + inputs);
    std::string text = Entity(names, inputs) + "architecture dataflow of " + names.module + " is\nbegin\n";
    for (std::size_t o = 0; o < cover.outputTerms.size(); ++o) {
        text += "    " + names.ports[inputs + o] + " <= ";
        // An output of several terms continues on further lines, each led by the outer operator;
        // the semicolon after the call ends the whole statement.
        text += hdl::CoverExpression(VhdlOperators, cover, cover.outputTerms[o], inputNames, "\n        ");
        text += ";\n";
    }
    return {HdlEnd::Written, -1, text + "end architecture dataflow;\n"};
}

HdlOutcome VhdlOfCircuit(const Design& design, const Circuit& circuit, std::u16string_view entityName)
{
    if (static_cast<int>(design.inputs.size()) != circuit.inputs ||
        design.outputs.size() != circuit.outputs.size())
        return {HdlEnd::MismatchedDesign, -1, {}};
    const hdl::DesignNames names =
        hdl::NameDesign(hdl::Language::Vhdl, design, entityName, static_cast<int>(circuit.gates.size()));
    if (names.end != HdlEnd::Written) return Fault(names);

    const std::size_t inputs = design.inputs.size();
    // Signals have to be declared between "is" and "begin", ahead of the assignments that use
    // them.
    std::string text = Entity(names, inputs) + "architecture gates of " + names.module + " is\n" +
                       SignalDeclarations(names, circuit.gates.size()) + "begin\n";
    // These assignments are concurrent, so their order carries no meaning; they follow the
    // circuit's numbering to keep the text easy to compare with the gate list.
    for (std::size_t g = 0; g < circuit.gates.size(); ++g)
        text += "    " + GateSignal(names, static_cast<int>(g)) +
                " <= " + GateExpression(names, circuit.gates[g]) + ";\n";
    for (std::size_t o = 0; o < circuit.outputs.size(); ++o)
        text += "    " + names.ports[inputs + o] + " <= " + SignalText(names, circuit.outputs[o]) + ";\n";
    return {HdlEnd::Written, -1, text + "end architecture gates;\n"};
}

}  // namespace kalvorin
