// SPDX-License-Identifier: MIT
// The renderings of a derivation, pinned for one small function each: the
// French text of a sum with don't-cares, essentials and reductions, and the
// LaTeX of a sum whose cyclic core Petrick's method resolves.
#include <string>

#include <gtest/gtest.h>

#include "derivation.h"

namespace kalvorin::test {
namespace {

// Failure output in UTF-8, so that a difference can be read.
std::string Utf8(const std::u16string& text)
{
    std::string out;
    for (char16_t c : text) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

// Σm(4,8,10,11,12,15) + d(9,14) of a, b, c, d.
TEST(DerivationRenderingTest, TextOfASumWithDontCaresAndReductions)
{
    DerivationFinder finder;
    const Derivation d = finder.Derive(*TruthFunction::FromColumn("000010001x1110x1"));
    const std::u16string expected =
        uR"pin(Somme minimale de X par la méthode de Quine–McCluskey

1. Lignes à 1 et indifférentes, groupées par nombre de 1
   Groupe  Ligne  abcd
   1       4      0100  ✓
           8      1000  ✓
   2       9      1001  ✓  indifférente
           10     1010  ✓
           12     1100  ✓
   3       11     1011  ✓
           14     1110  ✓  indifférente
   4       15     1111  ✓

2. Fusions (deux termes de groupes voisins qui ne diffèrent que par une variable)
   Tour 1 : termes de 2 lignes
   Groupe  Lignes  abcd  Issu de
   1       4,12    -100  4 + 12   P4
           8,9     100-  8 + 9    ✓
           8,10    10-0  8 + 10   ✓
           8,12    1-00  8 + 12   ✓
   2       9,11    10-1  9 + 11   ✓
           10,11   101-  10 + 11  ✓
           10,14   1-10  10 + 14  ✓
           12,14   11-0  12 + 14  ✓
   3       11,15   1-11  11 + 15  ✓
           14,15   111-  14 + 15  ✓
   Tour 2 : termes de 4 lignes
   Groupe  Lignes       abcd  Issu de
   1       8,9,10,11    10--  8,9 + 10,11    P1
           8,10,12,14   1--0  8,10 + 12,14   P3
   2       10,11,14,15  1-1-  10,11 + 14,15  P2

3. Impliquants premiers (les termes non cochés)
   P1  10--  a./b     lignes 8, 9, 10, 11
   P2  1-1-  a.c      lignes 10, 11, 14, 15
   P3  1--0  a./d     lignes 8, 10, 12, 14
   P4  -100  b./c./d  lignes 4, 12

4. Table des impliquants premiers (colonnes : les lignes à 1 ; les indifférentes n'y sont pas)
            4 8 10 11 12 15
    P1 10-- . x x  x  .  .
   *P2 1-1- . . x  x  .  X
    P3 1--0 . x x  .  x  .
   *P4 -100 X . .  .  x  .
   Impliquants essentiels (*, X : seul à couvrir la ligne) :
   - P2, seul à couvrir la ligne 15
   - P4, seul à couvrir la ligne 4
   Lignes couvertes par les essentiels : 4, 10, 11, 12, 15.

5. Table réduite (sans les essentiels ni les lignes qu'ils couvrent)
            8
    P1 10-- x
    P3 1--0 x
   Réductions :
   - P3 est dominé par P1 (qui couvre aussi sa ligne 8, avec au plus autant de littéraux) : retiré.
   - P1 est essentiel secondaire : seul à couvrir la ligne 8, il est pris ; il couvre la ligne 8.
   Toutes les lignes sont couvertes : pas de noyau cyclique.

6. Sommes minimales (3 termes, 7 littéraux) : 2
   1.  P1+P2+P4  X=(a./b)+(a.c)+(b./c./d)  (celle de « Somme minimale »)
   2.  P2+P3+P4  X=(a.c)+(a./d)+(b./c./d)
)pin";
    EXPECT_EQ(Utf8(DerivationText(d.sum, u"X", u"abcd")), Utf8(expected));
}

// Σm(0,1,2,5,6,7) of a, b, c.
TEST(DerivationRenderingTest, LatexOfASumWithACyclicCore)
{
    DerivationFinder finder;
    const Derivation d = finder.Derive(*TruthFunction::FromColumn("11100111"));
    const std::u16string expected =
        uR"pin(% Somme minimale de X par la méthode de Quine--McCluskey (\checkmark : paquet amssymb).

\paragraph{1. Lignes à 1 et indifférentes, groupées par nombre de 1}

\begin{tabular}{cclcl}
\hline
Groupe & Ligne & $abc$ & & \\
\hline
0 & 0 & \texttt{000} & $\checkmark$ &  \\
\hline
1 & 1 & \texttt{001} & $\checkmark$ &  \\
 & 2 & \texttt{010} & $\checkmark$ &  \\
\hline
2 & 5 & \texttt{101} & $\checkmark$ &  \\
 & 6 & \texttt{110} & $\checkmark$ &  \\
\hline
3 & 7 & \texttt{111} & $\checkmark$ &  \\
\hline
\end{tabular}

\paragraph{2. Fusions}

Tour 1 : termes de 2 lignes.

\begin{tabular}{cclcc}
\hline
Groupe & Lignes & $abc$ & Issu de & \\
\hline
0 & 0,1 & \texttt{00-} & 0 + 1 & $P_{1}$ \\
 & 0,2 & \texttt{0-0} & 0 + 2 & $P_{2}$ \\
\hline
1 & 1,5 & \texttt{-01} & 1 + 5 & $P_{5}$ \\
 & 2,6 & \texttt{-10} & 2 + 6 & $P_{6}$ \\
\hline
2 & 5,7 & \texttt{1-1} & 5 + 7 & $P_{4}$ \\
 & 6,7 & \texttt{11-} & 6 + 7 & $P_{3}$ \\
\hline
\end{tabular}

\paragraph{3. Impliquants premiers}

\begin{tabular}{clll}
\hline
 & $abc$ & Terme & Lignes \\
\hline
$P_{1}$ & \texttt{00-} & $\overline{a}\,\overline{b}$ & 0, 1 \\
$P_{2}$ & \texttt{0-0} & $\overline{a}\,\overline{c}$ & 0, 2 \\
$P_{3}$ & \texttt{11-} & $a\,b$ & 6, 7 \\
$P_{4}$ & \texttt{1-1} & $a\,c$ & 5, 7 \\
$P_{5}$ & \texttt{-01} & $\overline{b}\,c$ & 1, 5 \\
$P_{6}$ & \texttt{-10} & $b\,\overline{c}$ & 2, 6 \\
\hline
\end{tabular}

\paragraph{4. Table des impliquants premiers}
Colonnes : les lignes à 1 (les indifférentes n'y sont pas). $\otimes$ : seul impliquant de la ligne.

\begin{tabular}{cc|cccccc}
 &  & 0 & 1 & 2 & 5 & 6 & 7 \\
\hline
$P_{1}$ & \texttt{00-} & $\times$ & $\times$ &  &  &  &  \\
$P_{2}$ & \texttt{0-0} & $\times$ &  & $\times$ &  &  &  \\
$P_{3}$ & \texttt{11-} &  &  &  &  & $\times$ & $\times$ \\
$P_{4}$ & \texttt{1-1} &  &  &  & $\times$ &  & $\times$ \\
$P_{5}$ & \texttt{-01} &  & $\times$ &  & $\times$ &  &  \\
$P_{6}$ & \texttt{-10} &  &  & $\times$ &  & $\times$ &  \\
\end{tabular}

Aucun impliquant essentiel : chaque ligne est couverte au moins deux fois.

\paragraph{5. Table réduite (sans les essentiels ni les lignes qu'ils couvrent)}

\begin{tabular}{cc|cccccc}
 &  & 0 & 1 & 2 & 5 & 6 & 7 \\
\hline
$P_{1}$ & \texttt{00-} & $\times$ & $\times$ &  &  &  &  \\
$P_{2}$ & \texttt{0-0} & $\times$ &  & $\times$ &  &  &  \\
$P_{3}$ & \texttt{11-} &  &  &  &  & $\times$ & $\times$ \\
$P_{4}$ & \texttt{1-1} &  &  &  & $\times$ &  & $\times$ \\
$P_{5}$ & \texttt{-01} &  & $\times$ &  & $\times$ &  &  \\
$P_{6}$ & \texttt{-10} &  &  & $\times$ &  & $\times$ &  \\
\end{tabular}

Aucune ligne ni aucun impliquant ne se laisse retirer.

Noyau cyclique : lignes 0, 1, 2, 5, 6, 7 ; impliquants $P_{1}, P_{2}, P_{3}, P_{4}, P_{5}, P_{6}$.

Méthode de Petrick : $(P_{1}+P_{2})(P_{1}+P_{5})(P_{2}+P_{6})(P_{4}+P_{5})(P_{3}+P_{6})(P_{3}+P_{4}) = P_{1}P_{4}P_{6} + P_{2}P_{3}P_{5} + P_{1}P_{2}P_{3}P_{4} + P_{1}P_{3}P_{5}P_{6} + P_{2}P_{4}P_{5}P_{6}$.
Produits les moins chers (3 termes, 6 littéraux) : $P_{1}P_{4}P_{6}$, $P_{2}P_{3}P_{5}$.

\paragraph{6. Sommes minimales (3 termes, 6 littéraux) : 2}

\begin{tabular}{rlll}
\hline
1. & $P_{1}+P_{4}+P_{6}$ & $X = \overline{a}\,\overline{b} + a\,c + b\,\overline{c}$ & celle que donne \emph{Somme minimale} \\
2. & $P_{2}+P_{3}+P_{5}$ & $X = \overline{a}\,\overline{c} + a\,b + \overline{b}\,c$ &  \\
\hline
\end{tabular}
)pin";
    EXPECT_EQ(Utf8(DerivationLatex(d.sum, u"X", u"abc")), Utf8(expected));
}

// What each pinned function leaves out: the essentials marked in the LaTeX
// chart, and Petrick's method in the text.
TEST(DerivationRenderingTest, EssentialsInLatexAndPetrickInText)
{
    DerivationFinder finder;
    const Derivation essentials = finder.Derive(*TruthFunction::FromColumn("000010001x1110x1"));
    const std::string latex = Utf8(DerivationLatex(essentials.sum, u"X", u"abcd"));
    EXPECT_NE(latex.find("$P_{2}^{*}$ & \\texttt{1-1-} &  &  & $\\times$ & $\\times$ &  & $\\otimes$ \\\\\n"),
              std::string::npos);
    EXPECT_NE(latex.find("$P_{4}^{*}$ & \\texttt{-100} & $\\otimes$ &  &  &  & $\\times$ &  \\\\\n"),
              std::string::npos);

    const Derivation cyclic = finder.Derive(*TruthFunction::FromColumn("11100111"));
    EXPECT_NE(Utf8(DerivationText(cyclic.sum, u"X", u"abc"))
                  .find("     (P1+P2)(P1+P5)(P2+P6)(P4+P5)(P3+P6)(P3+P4)\n"
                        "     = P1.P4.P6 + P2.P3.P5 + P1.P2.P3.P4 + P1.P3.P5.P6 + P2.P4.P5.P6\n"
                        "   Produits les moins chers (3 termes, 6 littéraux) : P1.P4.P6, P2.P3.P5.\n"),
              std::string::npos);
}

}  // namespace
}  // namespace kalvorin::test
