// SPDX-License-Identifier: MIT
// The identifiers of a design's module and ports in Verilog and VHDL, and
// the prefix of its gates' wires.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "hdl.h"

namespace kalvorin::hdl {

enum class Language { Verilog, Vhdl };

struct DesignNames {
    HdlEnd end = HdlEnd::Written;
    int name = -1;  // as HdlOutcome::name
    std::string module;
    std::vector<std::string> ports;  // the inputs, then the outputs
    std::string gatePrefix;          // gate g (from 0) is gatePrefix + (g + 1)
};

// Checks the names (none empty, no two ports alike) and writes them.
DesignNames NameDesign(Language language, const Design& design, std::u16string_view module, int gates);

}  // namespace kalvorin::hdl
