// SPDX-License-Identifier: MIT
// The files --export writes, told apart by the extension (any case).
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace kalvorin {

enum class ExportFormat : std::uint8_t {
    Verilog,   // .v
    Vhdl,      // .vhd, .vhdl
    Svg,       // .svg: the Karnaugh map, or the drawing of --circuit
    Png,       // .png: the same picture, drawn by kalvorin-picture (png_picture.h)
    Csv,       // .csv: the truth table
    Latex,     // .tex
    Markdown,  // .md
    Text,      // .txt: the minimal forms
};

std::optional<ExportFormat> ExportFormatOf(std::string_view path);

}  // namespace kalvorin
