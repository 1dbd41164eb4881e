// SPDX-License-Identifier: MIT
#include "steps_phrases.h"

#include <algorithm>

#include "form_summary.h"

namespace kalvorin::steps {

// Turns the numbers of a derivation into French text for the steps view: rows are printed as they
// are, primes go through PrimeName, and the small list helpers feed the longer sentences on
// reductions, Petrick's method and the search. The functions keep no state and return new strings,
// so they can be called in any order. UTF-16 engine text enters QString here, with an explicit
// length because a view need not end in a zero.
QString Q(std::u16string_view text)
{
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

SideWords WordsOf(FormKind kind)
{
    if (kind == FormKind::SumOfProducts) {
        return {QStringLiteral("Somme minimale"), QStringLiteral("1"), QStringLiteral("+"),
                QStringLiteral("Sommes minimales")};
    }
    return {QStringLiteral("Produit minimal"), QStringLiteral("0"), QStringLiteral("."),
            QStringLiteral("Produits minimaux")};
}

QString RowList(const RowSet& rows)
{
    QStringList numbers;
    // The numbers come in the order Rows() gives; an empty set gives an empty string.
    for (int row : rows.Rows()) numbers.append(QString::number(row));
    return numbers.join(QStringLiteral(", "));
}

QString RowsPhrase(const RowSet& rows)
{
    // A count of zero takes the plural, so callers deal with an empty set before they ask for a
    // phrase.
    return (rows.Count() == 1 ? QStringLiteral("la ligne ") : QStringLiteral("les lignes ")) + RowList(rows);
}

QString PrimeList(const std::vector<int>& primes, const QString& join)
{
    QStringList names;
    for (int p : primes) names.append(Q(PrimeName(p)));
    return names.join(join);
}

std::u16string LettersOf(const std::vector<std::u16string>& names)
{
    std::u16string letters;
    for (const std::u16string& name : names) {
        // One name that is not a single UTF-16 unit renames the whole list, so own names and
        // made-up letters do not mix: "A", "x1", "C" gives "abc", while "A", "B" gives "AB". The
        // result has one unit per input, and Fill relies on that when it cuts it by index.
        if (name.size() != 1) {
            letters.clear();
            for (std::size_t i = 0; i < names.size(); ++i) letters += static_cast<char16_t>(u'a' + i);
            return letters;
        }
        letters += name[0];
    }
    return letters;
}

QString ReductionLine(const Reduction& r)
{
    // The name is built before the kind is known. The dominating row's sentence does not use it,
    // so a negative prime is raised to 0 just to have an index to name.
    const QString prime = Q(PrimeName(std::max(r.prime, 0)));
    switch (r.kind) {
    case ReductionKind::SecondaryEssential:
        return prime +
               QStringLiteral(
                   " est essentiel secondaire : seul à couvrir la ligne %1, il est pris ; il couvre ")
                   .arg(r.row) +
               RowsPhrase(r.rows) + u'.';
    case ReductionKind::DominatedPrime:
        return prime + QStringLiteral(" est dominé par ") + Q(PrimeName(r.byPrime)) +
               QStringLiteral(" (qui couvre aussi ") +
               (r.rows.Count() > 1 ? QStringLiteral("ses lignes ") : QStringLiteral("sa ligne ")) +
               RowList(r.rows) + QStringLiteral(", avec au plus autant de littéraux) : retiré.");
    case ReductionKind::DominatingRow:
        // A call of arg fills both places of the lowest marker left: with rows 5 and 1, %1 becomes
        // 5 twice, then %2 becomes 1 twice.
        return QStringLiteral(
                   "La ligne %1 domine la ligne %2 (tout impliquant qui couvre %2 couvre %1) : retirée.")
            .arg(r.row)
            .arg(r.byRow);
    case ReductionKind::EmptyPrime: return prime + QStringLiteral(" ne couvre plus aucune ligne : retiré.");
    }
    return {};
}

QStringList PetrickLines(const DerivationSide& side, const PetrickExpansion& petrick)
{
    QStringList sums;
    for (const std::vector<int>& sum : petrick.sums)
        sums.append(u'(' + PrimeList(sum, QStringLiteral("+")) + u')');
    QStringList products;
    for (const std::vector<int>& product : petrick.products)
        products.append(PrimeList(product, QStringLiteral(".")));
    // `cheapest` counts products from the front of the list, so the cheapest ones must come first;
    // the cost below is read from the first product, which must exist.
    const QStringList cheapest = products.mid(0, petrick.cheapest);
    return {
        QStringLiteral("Méthode de Petrick : chaque ligne doit être couverte par l'un de ses impliquants :"),
        QStringLiteral("   ") + sums.join(QString()),
        QStringLiteral("   = ") + products.join(QStringLiteral(" + ")),
        QStringLiteral("Produits les moins chers (") + Q(CostText(side.CostOf(petrick.products.front()))) +
            QStringLiteral(") : ") + cheapest.join(QStringLiteral(", ")) + u'.'};
}

QStringList SearchLines(const CoreSearch& search)
{
    // The rows are copied into a RowSet so that RowList can print them.
    RowSet disjoint;
    for (int row : search.disjointRows) disjoint.Set(row);
    // No prime covers two of these rows, so each needs a term of its own: three such rows give "au
    // moins 3 termes".
    const std::size_t bound = search.disjointRows.size();
    return {QStringLiteral("Noyau trop grand pour la méthode de Petrick : la recherche par séparation et "
                           "évaluation choisit ") +
                PrimeList(search.chosen, QStringLiteral(", ")) + QStringLiteral(" (") +
                Q(CostText(search.cost)) + QStringLiteral(") et prouve qu'aucun choix ne coûte moins."),
            QStringLiteral("Borne : les lignes ") + RowList(disjoint) +
                QStringLiteral(" n'ont deux à deux aucun impliquant commun : il faut au moins %1 %2.")
                    .arg(bound)
                    .arg(bound > 1 ? QStringLiteral("termes") : QStringLiteral("terme"))};
}

}  // namespace kalvorin::steps
