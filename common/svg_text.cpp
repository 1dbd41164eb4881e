// SPDX-License-Identifier: MIT
#include "svg_text.h"

#include <cmath>
#include <cstdio>

namespace kalvorin {

// Writes numbers and text for SVG, rounding to hundredths before stripping zeros and escaping byte
// by byte.
std::string SvgNumber(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", std::round(value * 100) / 100);
    std::string number = text;
    while (number.back() == '0') number.pop_back();
    // The dot stopped the loop above, so 100.00 becomes "100", not "1".
    if (number.back() == '.') number.pop_back();
    // -0.001 rounds to "-0.00" and arrives here as "-0".
    return number == "-0" ? "0" : number;
}

std::string XmlEscaped(std::string_view utf8)
{
    std::string escaped;
    for (const char c : utf8) {
        switch (c) {
        case '&': escaped += "&amp;"; break;
        case '<': escaped += "&lt;"; break;
        case '>': escaped += "&gt;"; break;
        case '"': escaped += "&quot;"; break;
        default: escaped += c;
        }
    }
    return escaped;
}

}  // namespace kalvorin
