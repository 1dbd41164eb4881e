// SPDX-License-Identifier: MIT
// Hardware descriptions of a design, as text: Verilog (IEEE 1364-2005) and
// VHDL (IEEE 1076-2008), either one assignment per output from a two-level
// cover, or one gate per gate of a network.
//
//   kalvorin::HdlOutcome verilog = kalvorin::VerilogOfCover(adder, cover, u"full_adder");
//   // verilog.end == HdlEnd::Written; verilog.text:
//   //   module full_adder (
//   //       input wire a,
//   //       ...
//   //       output wire Cout
//   //   );
//   //       assign S = (~a & ~b & cin)
//   //           | (~a & b & ~cin)
//   //       ...
//   //   endmodule
//   kalvorin::VerilogOfCircuit(adder, nand.circuit, u"full_adder");  // nand (G3, a, G1, cin); ...
//   kalvorin::VhdlOfCover(adder, cover, u"full_adder");              // S <= (not a and not b and cin) or ...
//   kalvorin::VhdlOfCircuit(adder, nand.circuit, u"full_adder");    // G3 <= not (a and G1 and cin); ...
//
// The module (entity) is named after the given name; its ports are the
// design's inputs, then its outputs, in the table's order, each one bit
// (VHDL: std_logic). From a cover, each output is one continuous assignment
// of its sum of products or product of sums; constants are 1'b0 / 1'b1 and
// '0' / '1'. From a network, each gate is a wire (signal) named as in the
// gate list, G1, G2, …, driven by a primitive (not, and, or, nand, nor) or
// in VHDL by a concurrent assignment (a one-input NAND or NOR is "not x"),
// and each output is assigned its gate, input or constant. Should a port be
// named like a gate (any case), the gates are GG1, GG2, … instead, and so on.
//
// Names. A name that is a legal identifier and not a reserved word is
// written as it is. Any other becomes an escaped identifier, "\a+b " in
// Verilog (the blank ends it), or an extended identifier, "\a+b\" in VHDL
// (where a backslash is doubled). VHDL ignores the case of plain names, so
// ports whose names differ only by case, and a port named like the entity,
// are written as extended identifiers too. The texts are ASCII: within an
// escaped or extended identifier, each byte of the name's UTF-8 form that is
// not a printable ASCII character other than '%', the blank included, is
// written %XX (its hexadecimal value), so "sortie é" becomes
// "\sortie%20%C3%A9 ". Distinct names stay distinct.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "circuit.h"
#include "design.h"
#include "shared_cover.h"

namespace kalvorin {

enum class HdlEnd : std::uint8_t {
    Written,
    MismatchedDesign,  // the cover or network has other numbers of inputs or outputs than the design
    EmptyName,         // a name of no character
    DuplicateName,     // two ports of the same name
};

struct HdlOutcome {
    HdlEnd end = HdlEnd::Written;
    // EmptyName, DuplicateName: the name at fault: -1 for the module's,
    // i for input i, inputs + o for output o (the second of two equal names).
    int name = -1;
    std::string text;  // Written: the whole file, lines ended by "\n"
};

HdlOutcome VerilogOfCover(const Design& design, const SharedCover& cover, std::u16string_view moduleName);
HdlOutcome VerilogOfCircuit(const Design& design, const Circuit& circuit, std::u16string_view moduleName);
HdlOutcome VhdlOfCover(const Design& design, const SharedCover& cover, std::u16string_view entityName);
HdlOutcome VhdlOfCircuit(const Design& design, const Circuit& circuit, std::u16string_view entityName);

// A name as the Verilog writer writes it: as it is, or escaped, with the
// blank that ends an escaped identifier ("\a+b ").
std::string VerilogIdentifier(std::u16string_view name);
// A name as the VHDL writer writes an entity's: as it is, or extended ("\a+b\").
std::string VhdlIdentifier(std::u16string_view name);

}  // namespace kalvorin
