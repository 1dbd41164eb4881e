// SPDX-License-Identifier: MIT
// The variants' names on the command line.
#include <array>

#include "circuit.h"

namespace kalvorin {
namespace {

constexpr std::array<std::string_view, 4> Names = {"and-or", "nand", "or-and", "nor"};

}  // namespace

std::string_view CircuitVariantName(CircuitVariant variant) { return Names[static_cast<int>(variant)]; }

std::optional<CircuitVariant> CircuitVariantNamed(std::string_view name)
{
    for (std::size_t v = 0; v < Names.size(); ++v)
        if (Names[v] == name) return static_cast<CircuitVariant>(v);
    return std::nullopt;
}

}  // namespace kalvorin
