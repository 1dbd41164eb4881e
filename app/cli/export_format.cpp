// SPDX-License-Identifier: MIT
#include "export_format.h"

#include <array>
#include <string>
#include <utility>

namespace kalvorin {

std::optional<ExportFormat> ExportFormatOf(std::string_view path)
{
    // The keys are in lower case with their dot, as the lookup below compares them; a new entry
    // also needs the array's size raised.
    static constexpr std::array<std::pair<std::string_view, ExportFormat>, 9> Extensions{{
        {".v", ExportFormat::Verilog},
        {".vhd", ExportFormat::Vhdl},
        {".vhdl", ExportFormat::Vhdl},
        {".svg", ExportFormat::Svg},
        {".png", ExportFormat::Png},
        {".csv", ExportFormat::Csv},
        {".tex", ExportFormat::Latex},
        {".md", ExportFormat::Markdown},
        {".txt", ExportFormat::Text},
    }};
    const std::size_t slash = path.rfind('/');
    // Cutting the folder first keeps its dots out: "v1.0/out" has no extension.
    const std::string_view name = path.substr(slash == std::string_view::npos ? 0 : slash + 1);
    const std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos || dot == 0) return std::nullopt;  // "x", ".v": no base name
    // Only the last extension counts: "map.old.SVG" gives ".SVG", then ".svg". The copy is needed
    // because a string_view cannot be changed in place.
    std::string extension(name.substr(dot));
    for (char& c : extension) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    for (const auto& [known, format] : Extensions) {
        if (extension == known) return format;
    }
    return std::nullopt;
}

}  // namespace kalvorin
