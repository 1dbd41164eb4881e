// SPDX-License-Identifier: MIT
// The French phrases of the « Étapes » view that depend on the derivation:
// the words of a side, lists of rows and primes, the reductions, Petrick's
// method and the search's bound, as the command line's text words them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <QString>
#include <QStringList>

#include "derivation.h"

namespace kalvorin::steps {

QString Q(std::u16string_view text);

// The words that depend on the side: the product reads the zeros.
struct SideWords {
    QString form;       // « Somme minimale »
    QString value;      // the value of the rows to cover
    QString join;       // between the primes of a solution
    QString solutions;  // « Sommes minimales »
};

SideWords WordsOf(FormKind kind);

// "0, 1, 5"
QString RowList(const RowSet& rows);
// "la ligne 8" or "les lignes 8, 10"
QString RowsPhrase(const RowSet& rows);
// "P1+P4+P6"
QString PrimeList(const std::vector<int>& primes, const QString& join);
// The letters the tables name the inputs with: their own names when each is
// one character, else a, b, c…
std::u16string LettersOf(const std::vector<std::u16string>& names);

// "P4 est dominé par P1 (…) : retiré."
QString ReductionLine(const Reduction& reduction);
// The product of sums, its expansion and the cheapest products.
QStringList PetrickLines(const DerivationSide& side, const PetrickExpansion& petrick);
// The branch and bound's choice and the bound that shows it minimal.
QStringList SearchLines(const CoreSearch& search);

}  // namespace kalvorin::steps
