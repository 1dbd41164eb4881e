// SPDX-License-Identifier: MIT
// Berkeley PLA files, the exchange format of two-level logic (espresso,
// ABC): a design read from one, and a shared cover written as one. The text
// is in memory, UTF-8; the engine opens no file.
//
//   const kalvorin::PlaRead read = kalvorin::ReadPla(".i 2\n.o 1\n.ob X\n11 1\n0- -\n.e\n");
//   // read.end == kalvorin::PlaReadEnd::Read; read.design.inputs == {u"a", u"b"};
//   // X is 1 on row 3, a don't-care on rows 0 and 1, 0 on row 2 (.type fd).
//   kalvorin::SharedCoverFinder finder;                                  // multi_output.h
//   const kalvorin::SharedMinimum sum = finder.Find(read.design, kalvorin::FormKind::SumOfProducts);
//   const kalvorin::PlaWrite written = kalvorin::WritePla(read.design, sum.cover);
//   // written.text == ".i 2\n.o 1\n.ilb a b\n.ob X\n.type f\n.p 1\n-1 1\n.e\n"
//
// Reading. Lines end with "\n" (a "\r" before it is a blank); blanks are
// spaces, tabs, "\r", "\f" and "\v". A line whose first character other than
// a blank is "#" is a comment. The keywords:
//   .i N, .o N   the numbers of inputs (0 to 8) and outputs (1 to 64), each
//                once, before any term;
//   .ilb, .ob    the input and output names, as many as .i and .o say, once
//                each, after .i (or .o); names are kept as written (UTF-8,
//                no control character), and no two inputs, nor two outputs,
//                share one. Without them the inputs are a, b, c… in column
//                order and the outputs y0, y1…;
//   .type T      f, fd, fr or fdr, before any term; fd when absent, as
//                espresso;
//   .p N         the number of terms, which is not checked, as espresso;
//   .e, .end     the end of the description: what follows is not read;
//   .phase, .pair, and keywords this reader does not know, are passed over
//                as espresso does (they steer a minimiser, not the
//                function); .mv, .label, .symbolic, .symbolic-output and
//                .kiss (functions of more than two values) are faults.
// A term is a line of .i input characters, 0, 1, or - (2 also) for an input
// left out, then .o output characters; blanks and "|" may stand anywhere
// between characters. An output character places the term's rows as
// Berkeley's PLA format manual says for the type: 1 (or 4) in the ON-set;
// 0 in the OFF-set for fr and fdr, and of no meaning for f and fd; - (or 2)
// in the DC-set for fd and fdr, and of no meaning for f and fr; ~ (or 3) of
// no meaning whatever the type. Then, for each output: with f, the ON-set is
// 1 and the rest 0; with fd, the DC-set is a don't-care (even where it meets
// the ON-set, as espresso), the rest of the ON-set 1, all else 0; with fr,
// ON is 1, OFF is 0, all else a don't-care; with fdr, the DC-set is a
// don't-care, the rest of ON 1, of OFF 0, and a row no term places a
// don't-care as with fr. A row that the file puts in both the ON-set and
// the OFF-set of an output is a fault, at the line of the term that makes
// it so.
//
// A fault gives the line (from 1) and the reason, in French, and no design:
// nothing is half read. A fault found at the end (no .i, no .o) is at the
// last line.
//
// Writing. A sum-of-products cover of .type f, which espresso and ABC read
// as the ON-set that the cover implements: .i, .o, .ilb (when there is an
// input), .ob, .type f, .p, then one line per term in the cover's order,
// its inputs in column order (0, 1, -), a space, and for each output 1
// when it takes the term and 0 otherwise; then .e. A cover of no term (every
// output 0) is written with one line that no output takes (every input -,
// every output 0): neither espresso nor ABC reads a PLA without a line.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "design.h"
#include "shared_cover.h"

namespace kalvorin {

enum class PlaReadEnd : std::uint8_t { Read, Fault };

struct PlaRead {
    PlaReadEnd end = PlaReadEnd::Read;
    Design design;          // the outputs over the inputs; empty on a fault
    int line = 0;           // the faulty line, from 1
    std::u16string reason;  // why, in French

    friend bool operator==(const PlaRead&, const PlaRead&) = default;
};

PlaRead ReadPla(std::string_view text);

struct PlaWrite {
    bool written = false;
    std::string text;       // the file, UTF-8, when written
    std::u16string reason;  // why not, in French

    friend bool operator==(const PlaWrite&, const PlaWrite&) = default;
};

// The cover with the design's names (its functions are not looked at).
// Not written: a product of sums, names that do not match the cover in
// number, a name that a PLA cannot hold (empty, with a blank or a control
// character, not Unicode) or that two inputs or two outputs share, a term
// index outside the cover, or no output.
PlaWrite WritePla(const Design& names, const SharedCover& cover);

}  // namespace kalvorin
