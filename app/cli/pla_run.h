// SPDX-License-Identifier: MIT
// --pla=FILE: a design of several outputs read from a Berkeley PLA file
// ("-": the standard input), and its exact forms:
//
//   S : 4 lignes à 1, 4 lignes à 0, 0 ligne indifférente
//   Cout : 4 lignes à 1, 4 lignes à 0, 0 ligne indifférente
//
//   Somme minimale : S=(/a./b.cin)+…
//   Produit minimal : S=…
//   Somme minimale : Cout=(a.b)+(a.cin)+(b.cin)
//   Produit minimal : Cout=…
//
//   Couverture commune : 7 termes, 18 littéraux
//     /a./b.cin : S
//     a.b : Cout
//
// each output's forms (--minimal=sum or =product: one of them), then the
// shared sum of products, each term with the outputs it feeds. --circuit
// adds the gates of the shared cover; --pla-out writes the shared cover as
// a PLA file, --export a hardware description or the drawing.
//
// Exit: 0 done; 1 a fault in the file (« FICHIER, ligne N : … » on stderr);
// 2 an unreadable file; 6 a file of --pla-out or --export not written.
#pragma once

namespace kalvorin {

struct CliOptions;
struct CliStreams;

int RunPla(const CliOptions& options, CliStreams& streams);

}  // namespace kalvorin
