// SPDX-License-Identifier: MIT
// The forms that the analysis window shows as text: the minimal sum and the
// minimal product with their counts of terms and literals, and the
// program's own result with its count of literals.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "minimal_forms.h"

namespace kalvorin {

// "2 termes, 3 littéraux"; French puts 0 and 1 in the singular.
std::u16string CostText(const FormCost& cost);

// The literals of the program's result: the variable letters of its
// expression, after the last "=" of the joined lines ("X=/(/X)=a+b": 2).
int ResultLiterals(const std::vector<std::u16string>& resultLines);

// Each term of the form as the form's text writes it, in term order: for
// X=(a.c)+b, {"(a.c)", "b"}; a form of one term has no brackets.
std::vector<std::u16string> TermTexts(std::u16string_view variables, const TwoLevelForm& form);

// « (minimalité non prouvée, au moins K termes) » with its leading blank,
// or nothing for a proven form: what follows a form that a stopped search
// gave.
std::u16string UnprovenNote(const SearchProof& proof);

// Three lines, each ending with "\n":
//   Somme minimale : X=a+b   (2 termes, 2 littéraux)
//   Produit minimal : X=a+b   (1 terme, 2 littéraux)
//   Résultat du programme : X=/(/X)=a+b   (2 littéraux)
// Without forms (still being found) their lines say so; without result
// lines the last line is left out. A form not proven minimal has the
// UnprovenNote after its text.
std::u16string FormSummary(std::u16string_view resultName, std::u16string_view variables,
                           const MinimalForms* forms, const std::vector<std::u16string>& resultLines,
                           const SearchProof& sumProof = {}, const SearchProof& productProof = {});

}  // namespace kalvorin
