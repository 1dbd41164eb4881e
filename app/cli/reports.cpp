// SPDX-License-Identifier: MIT
#include "reports.h"

#include "utf8.h"

namespace kalvorin {

const std::string_view NoVariableText =
    "L'équation n'a aucune variable : il n'y a pas de table de vérité à lister.";

std::string UsageFaultText(std::string_view message)
{
    return "kalvorin-cli : " + std::string(message) + "\nEssayez « kalvorin-cli --help ».\n";
}

// A character outside the 16-bit range takes two positions but one column.
std::string PositionReport(std::u16string_view line, std::uint32_t position)
{
    std::string caret;
    // `position` counts from 1, so position 3 puts two blanks before the caret. A tab is copied as
    // a tab to keep the caret aligned, and a position past the end stops just after the line.
    for (std::size_t i = 0; i + 1 < position && i < line.size(); ++i) {
        if (line[i] < 0xDC00 || line[i] > 0xDFFF) caret += line[i] == u'\t' ? '\t' : ' ';
    }
    return "Erreur en position " + std::to_string(position) + "\n" + Utf16ToUtf8(line) + "\n" + caret + "^\n";
}

std::string BoxText(std::u16string_view message)
{
    std::string text = Utf16ToUtf8(message);
    for (char& c : text) {
        // Working on the UTF-8 text is sound, as a byte equal to '\r' cannot be part of a longer
        // character.
        if (c == '\r') c = '\n';
    }
    return text;
}

}  // namespace kalvorin
