// SPDX-License-Identifier: MIT
// The text of the SVG documents the program writes (the Karnaugh map, the
// circuit): numbers as short as they can be, and text made safe for XML.
//
//   kalvorin::SvgNumber(12.50);          // "12.5"
//   kalvorin::XmlEscaped("a<b & \"c\""); // "a&lt;b &amp; &quot;c&quot;"
#pragma once

#include <string>
#include <string_view>

namespace kalvorin {

// At most two decimals, without trailing zeros ("-0" is "0").
std::string SvgNumber(double value);

// UTF-8 text with & < > and " escaped, for element text and attributes.
std::string XmlEscaped(std::string_view utf8);

}  // namespace kalvorin
