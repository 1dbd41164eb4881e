// SPDX-License-Identifier: MIT
// The texts a run writes when it does not complete, as a single run writes
// them on the standard error.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kalvorin {

// "kalvorin-cli : MESSAGE" and the line pointing to the help.
std::string UsageFaultText(std::string_view message);

// "Erreur en position N", the blank-free input line, then a caret under its
// N-th character.
std::string PositionReport(std::u16string_view line, std::uint32_t position);

// A message box's text; the carriage returns between its lines become line ends.
std::string BoxText(std::u16string_view message);

extern const std::string_view NoVariableText;  // without its line end

}  // namespace kalvorin
