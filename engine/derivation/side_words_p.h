// SPDX-License-Identifier: MIT
// The French words of a derivation that depend on its side, and the number
// and list texts that the text and the LaTeX share.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "derivation.h"

namespace kalvorin::derivation {

struct SideWords {
    std::u16string_view form;       // "Somme minimale"
    std::u16string_view value;      // "1": the rows to cover give it
    std::u16string_view join;       // "+" between the terms of a solution
    std::u16string_view solutions;  // "Sommes minimales" / "Produits minimaux"
};

SideWords WordsOf(FormKind kind);

std::u16string Number(std::uint64_t value);
// "0, 1, 5"
std::u16string RowList(const RowSet& rows, std::u16string_view separator = u", ");
// "la ligne 8" or "les lignes 8, 10"
std::u16string RowsPhrase(const RowSet& rows);
// "P1+P4+P6" (sum) or "P1.P4.P6" (product)
std::u16string PrimeList(const std::vector<int>& primes, std::u16string_view join);
// "3 termes, 6 littéraux"
std::u16string CostText(const FormCost& cost);
// "X=(/a./b)+(a.c)": the solution as FormText writes it
std::u16string SolutionText(const DerivationSide& side, const std::vector<int>& solution,
                            std::u16string_view resultName, std::u16string_view variableNames);

}  // namespace kalvorin::derivation
