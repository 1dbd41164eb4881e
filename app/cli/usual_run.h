// SPDX-License-Identifier: MIT
// --notation=usual: one input of equations as textbooks write them
// (usual_notation.h), its truth table with one column per input and per
// output, and each output's exact forms:
//
//   Notation usuelle : S(a, b, cin) = a ^ b ^ cin; Cout = a b + cin (a ^ b)
//
//    a | b | cin | S | Cout
//   ---+---+-----+---+------
//    0 | 0 | 0   | 0 | 0
//   …
//
//   Somme minimale : S=(/a./b.cin)+(/a.b./cin)+(a./b./cin)+(a.b.cin)
//   Produit minimal : S=…
//   Somme minimale : Cout=(a.b)+(a.cin)+(b.cin)
//   Produit minimal : Cout=…
//
// The input's line ends are written "; " on the first line. Each column is
// as wide as its name; x marks a don't-care row. With several outputs the
// shared cover follows (« Couverture commune : N termes, L littéraux » and
// its terms, as --pla writes it); then, as asked, the circuit and, for each
// output, the derivation of its minimal sum and product (--steps). A fault:
// « Erreur en position N », the line of the input that holds it, a caret
// under the character, and the reason (exit 1); an input with no input
// variable at all (S=1) is told as the program's notation tells it (exit 3).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "additions_json.h"
#include "export_file.h"
#include "multi_output.h"
#include "outcomes.h"
#include "single_run.h"
#include "usual_notation.h"

namespace kalvorin {

class OutputBuffer;
class SearchNotice;

class UsualSolver {
public:
    UsualSolver();
    ~UsualSolver();

    InputReport Solve(std::string_view input, const InputOptions& options);
    void SetSearchNotice(SearchNotice* notice) { notice_ = notice; }

    // After a completed input.
    void WriteText(OutputBuffer& out) const;
    ExportContent Exported() const;
    // The object of one input, with its line end.
    std::string JsonText(std::string_view input, const InputReport& report) const;

private:
    void FindForms();
    std::u16string StepLetters() const;
    void WriteSteps(OutputBuffer& out) const;

    InputOptions options_;
    std::u16string typed_;
    Design design_;
    std::vector<BoundedForms> forms_;
    std::vector<std::optional<Derivation>> derivations_;  // --all, --steps
    std::optional<SharedMinimum> shared_;                 // several outputs, or a circuit
    std::optional<SharedMinimum> sharedProduct_;          // --circuit=or-and or nor
    std::optional<Circuit> circuit_;
    std::unique_ptr<MinimalFormFinder> finder_;
    std::unique_ptr<SharedCoverFinder> sharedFinder_;
    std::unique_ptr<DerivationFinder> deriver_;
    SearchNotice* notice_ = nullptr;
};

// A line of the usual notation's table: each cell a blank, the text padded
// to its column's width, a blank; cells joined by "|"; the blanks at the end cut.
std::u16string UsualTableLine(const std::vector<std::u16string>& cells, const std::vector<std::size_t>& widths);
// A name's width on a terminal: its Unicode characters.
std::size_t NameWidth(std::u16string_view name);

// The report of a fault at `position` (Unicode characters from 1, line ends
// counted) of an input that may hold several lines.
std::string UsualPositionReport(std::u16string_view input, std::uint32_t position, std::u16string_view reason);

}  // namespace kalvorin
