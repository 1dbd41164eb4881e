// SPDX-License-Identifier: MIT
// Verilog (IEEE 1364-2005): one module, its ports declared in its header.
#include "cover_expression_p.h"
#include "hdl.h"
#include "hdl_names_p.h"

namespace kalvorin {
namespace {

// Turns a design into the text of one Verilog module, from a two-level cover or from a gate
// network. Both entry points first compare the design's counts with the cover's or circuit's, then
// have NameDesign check and write the names; a failure in either returns its HdlEnd with no text.
// The helpers then read the same DesignNames, whose ports hold the inputs first, so output o is
// ports[inputs + o]. Text is appended in the module's order: header, wires, gates, output
// assignments, endmodule.
constexpr hdl::Operators VerilogOperators{"~", " & ", " | ", "1'b0", "1'b1"};

std::string ModuleHeader(const hdl::DesignNames& names, std::size_t inputs)
{
    // Without ports the brackets are left out altogether. An escaped module name brings its own
    // closing blank, so the semicolon does not run into it.
    if (names.ports.empty()) return "module " + names.module + ";\n";
    std::string text = "module " + names.module + " (\n";
    for (std::size_t p = 0; p < names.ports.size(); ++p) {
        text += p < inputs ? "    input wire " : "    output wire ";
        text += names.ports[p];
        // The comma separates ports, so the last one must go without.
        text += p + 1 < names.ports.size() ? ",\n" : "\n";
    }
    return text + ");\n";
}

std::string GateWire(const hdl::DesignNames& names, int gate)
{
    // Gates count from 0 but their names from 1: gate 0 is G1 under the prefix "G".
    return names.gatePrefix + std::to_string(gate + 1);
}

std::string SignalText(const hdl::DesignNames& names, const Signal& signal)
{
    // An input's index serves directly as a port index because the inputs come first in ports.
    switch (signal.source) {
    case SignalSource::Zero: return "1'b0";
    case SignalSource::One: return "1'b1";
    case SignalSource::Input: return names.ports[signal.index];
    case SignalSource::Gate: return GateWire(names, signal.index);
    }
    return {};
}

std::string_view Primitive(GateKind kind)
{
    switch (kind) {
    case GateKind::Not: return "not";
    case GateKind::And: return "and";
    case GateKind::Or: return "or";
    case GateKind::Nand: return "nand";
    case GateKind::Nor: return "nor";
    }
    return {};
}

// The gates' wires, eight a line.
std::string WireDeclarations(const hdl::DesignNames& names, std::size_t gates)
{
    std::string text;
    for (std::size_t g = 0; g < gates; ++g) {
        // Nine gates give G1 to G8 on the first line; at g = 8 the remainder is 0, so G9 opens a
        // second, indented line.
        text += g == 0 ? "    wire " : g % 8 == 0 ? ",\n        " : ", ";
        text += GateWire(names, static_cast<int>(g));
    }
    // No gate means no declaration at all, since "wire" needs at least one name.
    return gates == 0 ? text : text + ";\n";
}

HdlOutcome Fault(const hdl::DesignNames& names) { return {names.end, names.name, {}}; }

}  // namespace

HdlOutcome VerilogOfCover(const Design& design, const SharedCover& cover, std::u16string_view moduleName)
{
    // Must come before any text is built: the loops below index ports and inputNames by the
    // cover's own numbers.
    if (static_cast<int>(design.inputs.size()) != cover.variables ||
        design.outputs.size() != cover.outputTerms.size())
        return {HdlEnd::MismatchedDesign, -1, {}};
    const hdl::DesignNames names = hdl::NameDesign(hdl::Language::Verilog, design, moduleName, 0);
    if (names.end != HdlEnd::Written) return Fault(names);

    const std::size_t inputs = design.inputs.size();
    const std::vector<std::string> inputNames(names.ports.begin(), names.ports.begin() + inputs);
    std::string text = ModuleHeader(names, inputs);
    for (std::size_t o = 0; o < cover.outputTerms.size(); ++o) {
        text += "    assign " + names.ports[inputs + o] + " = ";
        text += hdl::CoverExpression(VerilogOperators, cover, cover.outputTerms[o], inputNames, "\n        ");
        text += ";\n";
    }
    return {HdlEnd::Written, -1, text + "endmodule\n"};
}

HdlOutcome VerilogOfCircuit(const Design& design, const Circuit& circuit, std::u16string_view moduleName)
{
    if (static_cast<int>(design.inputs.size()) != circuit.inputs ||
        design.outputs.size() != circuit.outputs.size())
        return {HdlEnd::MismatchedDesign, -1, {}};
    // The gate count decides the prefix: a port "g2" forces "GG" when there are two gates, but
    // leaves "G" when there is one.
    const hdl::DesignNames names =
        hdl::NameDesign(hdl::Language::Verilog, design, moduleName, static_cast<int>(circuit.gates.size()));
    if (names.end != HdlEnd::Written) return Fault(names);

    const std::size_t inputs = design.inputs.size();
    std::string text = ModuleHeader(names, inputs) + WireDeclarations(names, circuit.gates.size());
    for (std::size_t g = 0; g < circuit.gates.size(); ++g) {
        const Gate& gate = circuit.gates[g];
        // A primitive takes its output first, so the gate's own wire precedes its inputs.
        text += "    " + std::string(Primitive(gate.kind)) + " (" + GateWire(names, static_cast<int>(g));
        for (const Signal& input : gate.inputs) text += ", " + SignalText(names, input);
        text += ");\n";
    }
    for (std::size_t o = 0; o < circuit.outputs.size(); ++o)
        text +=
            "    assign " + names.ports[inputs + o] + " = " + SignalText(names, circuit.outputs[o]) + ";\n";
    return {HdlEnd::Written, -1, text + "endmodule\n"};
}

}  // namespace kalvorin
