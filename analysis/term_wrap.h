// SPDX-License-Identifier: MIT
// Lines of forms cut to a width without cutting a term: a line breaks only
// after a space, or after the operator that joins the terms of an
// expression: a "+" outside every parenthesis, or where there is none, a "."
// outside every parenthesis. So "(b+/d+g)" always stays on one line, and so
// does "/a./b" in "/a./b+c". A term longer than the width breaks the same
// way between its own terms, one parenthesis deeper (a factored form), and
// a piece that cannot break gets a line of its own, whole.
//
//   WrapBetweenTerms(u"X=(a+/b).(b+/d+g)", 12)   // {u"X=(a+/b).", u"(b+/d+g)"}
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kalvorin {

// The lines, each at most `columns` characters but for a piece that is
// longer alone; spaces at a break are dropped. One empty line for "".
std::vector<std::u16string> WrapBetweenTerms(std::u16string_view line, int columns);

}  // namespace kalvorin
