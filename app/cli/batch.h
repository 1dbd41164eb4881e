// SPDX-License-Identifier: MIT
// --file FILE: one input per line, '-' for the standard input; a UTF-8 byte
// order mark at its start is passed over; blank lines and lines whose first
// character past the blanks is '#' are skipped. Each
// line goes through the same checks and run as a single run's argument, with
// the same options. With --table a line is the heading, blanks, then the
// column as --column takes it: "X=abcd 0110100110010110".
//
// Everything goes to the standard output, in the order of the lines, but
// the notes on the program's notation, « Remarque (ligne N) : … » on stderr. Without
// --json each line's output is what a single run prints (the listing, or the
// report it writes on stderr), after a line naming the input, and a blank
// line comes before every such line but the first:
//
//   ==> ligne 1 : X=a+b <==
//   Equation à tester : X=a+b
//   …
//   X=/(/X)=a+b
//
//   ==> ligne 3 : X=a+X <==
//   Erreur en position 5
//   X=a+X
//       ^
//
// Exit: 0 when every line completed; 1 when any did not; 2 for an unreadable
// file (a message naming it on stderr); 5 for a write failure, which ends
// the batch at the line where it happened.
#pragma once

namespace kalvorin {

struct CliOptions;
struct CliStreams;

int RunBatch(const CliOptions& options, CliStreams& streams);

}  // namespace kalvorin
