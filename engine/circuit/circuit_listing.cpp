// SPDX-License-Identifier: MIT
// The gate list as the command line writes it.
#include <string>

#include "circuit.h"

namespace kalvorin {
namespace {

// Writes a circuit as lines of text: one for each gate, one for each output, then a line of totals
// in French. Signal names come from the design for inputs and from the position in the gate list
// for gates, so the list's order decides the numbering the reader sees.
std::u16string Number(int value)
{
    const std::string digits = std::to_string(value);
    // Decimal digits and the minus sign have the same codes in UTF-16, so copying character by
    // character is enough.
    return {digits.begin(), digits.end()};
}

std::u16string GateName(int index) { return u"G" + Number(index + 1); }

// Keeps a reference to the design, which has to outlive this object.
class SignalNames {
public:
    explicit SignalNames(const Design& design) : design_(design) {}

    std::u16string operator()(const Signal& signal) const
    {
        switch (signal.source) {
        case SignalSource::Zero: return u"0";
        case SignalSource::One: return u"1";
        case SignalSource::Input:
            // An index past the design's inputs gives an empty name instead of reading out of
            // range.
            return signal.index < static_cast<int>(design_.inputs.size()) ? design_.inputs[signal.index]
                                                                          : std::u16string{};
        case SignalSource::Gate: return GateName(signal.index);
        }
        return {};
    }

private:
    const Design& design_;
};

std::u16string CountsLine(const CircuitCounts& counts)
{
    std::u16string line = u"Portes : " + Number(counts.gates);
    std::u16string kinds;
    // Kinds appear in the order of their enum values and absent ones are skipped, so three NAND
    // gates alone read "Portes : 3 (NON-ET 3)".
    for (int k = 0; k < GateKindCount; ++k) {
        if (counts.gatesOfKind[k] == 0) continue;
        if (!kinds.empty()) kinds += u", ";
        kinds +=
            std::u16string(GateKindName(static_cast<GateKind>(k))) + u' ' + Number(counts.gatesOfKind[k]);
    }
    if (!kinds.empty()) line += u" (" + kinds + u')';
    line += u", entrées : " + Number(counts.gateInputs) + u", niveaux : " + Number(counts.levels);
    return line;
}

}  // namespace

// The views point at string literals, so they stay valid for the whole run.
std::u16string_view GateKindName(GateKind kind)
{
    switch (kind) {
    case GateKind::Not: return u"NON";
    case GateKind::And: return u"ET";
    case GateKind::Or: return u"OU";
    case GateKind::Nand: return u"NON-ET";
    case GateKind::Nor: return u"NON-OU";
    }
    return {};
}

std::vector<std::u16string> CircuitListing(const Circuit& circuit, const Design& design)
{
    const SignalNames name(design);
    std::vector<std::u16string> lines;
    for (std::size_t g = 0; g < circuit.gates.size(); ++g) {
        const Gate& gate = circuit.gates[g];
        std::u16string line =
            GateName(static_cast<int>(g)) + u" = " + std::u16string(GateKindName(gate.kind)) + u'(';
        for (std::size_t i = 0; i < gate.inputs.size(); ++i) {
            if (i > 0) line += u", ";
            line += name(gate.inputs[i]);
        }
        lines.push_back(line + u')');
    }
    for (std::size_t o = 0; o < circuit.outputs.size(); ++o) {
        // The circuit decides how many output lines there are; one beyond the design's outputs is
        // written with an empty name.
        const std::u16string output = o < design.outputs.size() ? design.outputs[o].name : std::u16string{};
        lines.push_back(output + u" = " + name(circuit.outputs[o]));
    }
    lines.push_back(CountsLine(circuit.Counts()));
    return lines;
}

}  // namespace kalvorin
