// SPDX-License-Identifier: MIT
// Gate networks from a two-level cover: AND–OR and NAND–NAND from a sum of
// products, OR–AND and NOR–NOR from a product of sums, with or without a
// limit on the gates' inputs; their counts, their evaluation, and the gate
// list as the command line writes it.
//
//   kalvorin::Design adder;                  // inputs a, b, cin; outputs S, Cout (design.h)
//   kalvorin::SharedCover cover = ...;      // its shared sum of products (shared_cover.h)
//   kalvorin::CircuitOutcome built = kalvorin::BuildCircuit(cover, kalvorin::CircuitVariant::Nand);
//   // built.end == CircuitEnd::Built; built.circuit.gates: 12 NAND gates
//   kalvorin::CircuitListing(built.circuit, adder);
//   // {u"G1 = NON-ET(a)", …, u"G8 = NON-ET(G1, G2, cin)", …, u"S = G12", u"Cout = G11",
//   //  u"Portes : 12 (NON-ET 12), entrées : 28, niveaux : 3"}
//   kalvorin::BuildCircuit(cover, kalvorin::CircuitVariant::AndOr, 2);   // gates of at most 2 inputs
//
// The network. An input that a term takes negated goes through one inverter,
// shared by every gate that takes it. A term of two or more literals is one
// gate (AND for a product, OR for a sum) shared by every output that takes
// it; an output of two or more terms is one gate (OR, or AND) on its terms.
// A term of one literal is that literal, with no gate of its own; an output
// of one term is that term's signal. In NAND–NAND the output gate takes
// each term's complement: a term's NAND gate, the inverter for a term a, the
// input itself for a term /a; an output of one term of two or more literals
// is then a one-input NAND after its term's. NOR–NOR is the same with NOR
// gates on the sums. The inverters of NAND–NAND and NOR–NOR are one-input
// NAND and NOR gates, counted as gates of that kind; in the other variants
// they are NOT gates. Gates of one kind on the same inputs are one gate.
//
// Constants and wires. An output with no term, or taking the term of no
// literal, is tied to a constant (Signal Zero or One, "S = 0" in the list);
// an output equal to an input is a wire from it ("S = a"), and one equal to
// a negated input is its inverter's output. Neither has a gate of its own.
//
// The fan-in limit k (at least 2) applies to every gate. A wider AND or OR
// becomes a tree of gates of at most k inputs. A wider NAND on x1..xm is
// NAND(y1, …, yk) where each yi is one xj, or the AND of a group of them made
// as NOT(NAND(group)): the double inversion, the NOT a one-input NAND; the
// groups recurse when they are still too wide. NOR is the same with OR.
// The groups are taken as a k-ary Huffman code takes equal weights: the
// fewest gates, and the fewest levels among those.
//
// Names and counts. Gates are G1, G2, … in the order of Circuit::gates: by
// level (an input is level 0, a gate one more than its highest input), the
// inverters of inputs in table order first, then the others as built (terms
// in the cover's order, then outputs). The counts are the gates by kind, the
// gate inputs (every gate's inputs, inverters included) and the levels (the
// highest gate level).
//
// Checked. Every built network gives its cover's value on every row; debug
// builds assert it.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "design.h"
#include "shared_cover.h"

namespace kalvorin {

enum class CircuitVariant : std::uint8_t { AndOr, Nand, OrAnd, Nor };

// The command line's names: and-or, nand (from a sum of products), or-and,
// nor (from a product of sums); nothing for any other name.
std::string_view CircuitVariantName(CircuitVariant variant);
std::optional<CircuitVariant> CircuitVariantNamed(std::string_view name);

// The form a variant is built from.
constexpr FormKind VariantForm(CircuitVariant variant)
{
    return variant == CircuitVariant::AndOr || variant == CircuitVariant::Nand ? FormKind::SumOfProducts
                                                                               : FormKind::ProductOfSums;
}

enum class GateKind : std::uint8_t { Not, And, Or, Nand, Nor };
inline constexpr int GateKindCount = 5;

// A gate kind as the gate list names it: NON, ET, OU, NON-ET, NON-OU.
std::u16string_view GateKindName(GateKind kind);

enum class SignalSource : std::uint8_t { Zero, One, Input, Gate };

// What drives a gate input or an output.
struct Signal {
    SignalSource source = SignalSource::Zero;
    int index = 0;  // Input: the input's table position; Gate: its index in Circuit::gates

    friend auto operator<=>(const Signal&, const Signal&) = default;
};

// Why a gate is there: an input's inverter, a term (or a piece of its tree),
// or an output (or a piece of its tree).
enum class GateRole : std::uint8_t { Inverter, Term, Output };

struct Gate {
    GateKind kind = GateKind::And;
    GateRole role = GateRole::Term;
    int term = -1;  // Term: the index of its term in the cover
    int level = 1;  // 1 + the highest level of its inputs; an input is level 0
    std::vector<Signal> inputs;

    friend bool operator==(const Gate&, const Gate&) = default;
};

struct CircuitCounts {
    std::array<int, GateKindCount> gatesOfKind{};  // indexed by GateKind
    int gates = 0;
    int gateInputs = 0;
    int levels = 0;

    friend bool operator==(const CircuitCounts&, const CircuitCounts&) = default;
};

inline constexpr int NoFanInLimit = 0;

struct Circuit {
    CircuitVariant variant = CircuitVariant::AndOr;
    int fanIn = NoFanInLimit;
    int inputs = 0;               // the cover's variables
    std::vector<Gate> gates;      // G1, G2, … in this order; a gate's inputs come before it
    std::vector<Signal> outputs;  // one per output of the cover, in its order

    CircuitCounts Counts() const;
    // The rows where each output gives 1, by evaluating the gates.
    std::vector<RowSet> OutputRows() const;

    friend bool operator==(const Circuit&, const Circuit&) = default;
};

enum class CircuitEnd : std::uint8_t {
    Built,
    WrongForm,       // the variant needs the other form (VariantForm)
    FanInTooSmall,   // a limit below 2
    MalformedCover,  // over 8 variables, a cube outside them, a term index out of range
};

struct CircuitOutcome {
    CircuitEnd end = CircuitEnd::Built;
    Circuit circuit;  // Built: the network; otherwise empty
};

// The network of `variant` for the cover; fanIn is NoFanInLimit or k >= 2.
CircuitOutcome BuildCircuit(const SharedCover& cover, CircuitVariant variant, int fanIn = NoFanInLimit);

// The rows where each output of the cover gives 1.
std::vector<RowSet> CoverOutputRows(const SharedCover& cover);

// The circuit has the design's inputs and outputs and gives each output's
// value on every row that is not a don't-care.
bool CircuitImplements(const Circuit& circuit, const Design& design);

// One shared cover from one form per output (all of one kind, over
// `variables`): equal terms become one, in term order (minimal_forms.h).
// Nothing when the kinds differ or a form has a cube outside the variables.
// With no form: an empty sum of products.
std::optional<SharedCover> CoverOfForms(int variables, std::span<const TwoLevelForm> forms);

// The gate list: one line per gate, "G3 = NON-ET(a, G1, cin)" (inputs by
// the design's names, "0" and "1" for constants); one line per output,
// "S = G7", "S = a", "S = 0"; then the counts, "Portes : 7 (NON-ET 7),
// entrées : 18, niveaux : 3", the kinds in the order of GateKind and only
// those present. `design` names the inputs and outputs.
std::vector<std::u16string> CircuitListing(const Circuit& circuit, const Design& design);

}  // namespace kalvorin
