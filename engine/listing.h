// SPDX-License-Identifier: MIT
// The result listing, written like a text stream onto its last line, and the
// two fault reports. All go to the active host (HostScope).
#pragma once

#include <cstdint>
#include <string_view>

namespace kalvorin {

// Extends the last line (or starts the first one); an empty text does nothing.
void ResultWrite(std::u16string_view text);
// ResultWrite, then a new empty line.
void ResultWriteLn(std::u16string_view text);
void ResultNewLine();

void ShowErrorBox(std::u16string_view message);
void ShowErrorPosition(std::uint32_t position);

}  // namespace kalvorin
