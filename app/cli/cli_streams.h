// SPDX-License-Identifier: MIT
// The standard streams of one command, as the command line's parts use them.
#pragma once

namespace kalvorin {

class LineSource;
class OutputBuffer;

struct CliStreams {
    LineSource& input;  // table-mode answers; the lines of --file -
    OutputBuffer& out;
    OutputBuffer& err;         // prompts, reports and usage faults
    bool errTerminal = false;  // stderr shows on a terminal: a long search is told there
};

}  // namespace kalvorin
