// SPDX-License-Identifier: MIT
// The listing of X=a+b, written out once for every test that pins it whole:
// the engine's, the command line's and the results window's.
#pragma once

#include <string>

namespace kalvorin::test {

// What `kalvorin-cli X=a+b` prints, each line with its line end: the
// listing that most tests expect.
inline const std::string XPlusBListing =
    "Equation à tester : X=a+b\n"
    "\n"
    " a | b | X                            NON X\n"
    "---+---+---\n"
    " 0 | 0 | 0 ------------------------> /a./b\n"
    " 0 | 1 | 1 ---> /a.b\n"
    " 1 | 0 | 1 ---> a./b\n"
    " 1 | 1 | 1 ---> a.b\n"
    "\n"
    "X=/(/X)=a+b\n";

}  // namespace kalvorin::test
