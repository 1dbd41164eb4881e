// SPDX-License-Identifier: MIT
// The derivation as LaTeX that a student pastes into a report: the same six
// sections as the text, each table a tabular environment, terms in math
// mode with a bar for a negated variable. Plain LaTeX with UTF-8 input, and
// amssymb for \checkmark.
#include "side_words_p.h"

namespace kalvorin {

namespace {

using derivation::CostText;
using derivation::Number;
using derivation::RowList;

// Writes one side of a derivation as French LaTeX. DerivationLatex builds a LatexWriter and calls
// Write once, which runs the section writers in their numbered order; they read the side without
// changing it and append to the shared text_ through Section and Line. The free functions turn
// names, primes and terms into fragments without dollar signs, and the writers add those where
// math mode starts and ends. The side must be fully derived beforehand, since nothing is computed
// here beyond wording and layout.
char16_t LowerLetter(char16_t c) { return c >= u'A' && c <= u'Z' ? c + (u'a' - u'A') : c; }

// A name in text or math: the characters LaTeX reserves are escaped.
std::u16string Escaped(std::u16string_view text)
{
    std::u16string out;
    for (char16_t c : text) {
        switch (c) {
        case u'\\': out += u"\\textbackslash{}"; break;
        case u'~': out += u"\\textasciitilde{}"; break;
        case u'^': out += u"\\textasciicircum{}"; break;
        case u'&':
        case u'%':
        case u'$':
        case u'#':
        case u'_':
        case u'{':
        case u'}':
            // These characters print when a backslash precedes them, so A_1 becomes A\_1. The text
            // is read character by character, so the added backslashes aren't escaped again.
            out += u'\\';
            out += c;
            break;
        default: out += c;
        }
    }
    return out;
}

// Primes are counted from 0 in the data and from 1 on paper, so prime 11 is written P_{12}. The
// braces keep both digits in the subscript.
std::u16string PrimeMath(int p) { return u"P_{" + Number(p + 1) + u"}"; }

std::u16string PrimesMath(const std::vector<int>& primes, std::u16string_view join)
{
    std::u16string text;
    for (int p : primes) {
        // The separator goes before each prime but the first. With an empty `join` the primes
        // stand side by side, which reads as a product.
        if (!text.empty()) text += join;
        text += PrimeMath(p);
    }
    return text;
}

// A term in math mode: a product by juxtaposition, a sum with "+".
std::u16string TermMath(const Cube& cube, FormKind kind, std::u16string_view names)
{
    const bool product = kind == FormKind::SumOfProducts;
    const int n = static_cast<int>(names.size());
    std::u16string text;
    for (int i = 0; i < n; ++i) {
        // The first name belongs to the highest bit: with four names, i = 0 looks at bit 3.
        const int bit = n - 1 - i;
        if (!((cube.fixed >> bit) & 1)) continue;
        if (!text.empty()) text += product ? u"\\," : u"+";
        const std::u16string letter = Escaped(std::u16string(1, LowerLetter(names[i])));
        const bool one = (cube.values >> bit) & 1;
        // A product bars the variables fixed at 0, a sum those fixed at 1. With names ABCD, fixed
        // 1010 and values 1000, the product is a and barred c, the sum barred a plus c.
        text += one != product ? u"\\overline{" + letter + u"}" : letter;
    }
    // A term that fixes no variable is constant: the empty product is 1 and the empty sum 0.
    if (text.empty()) text = product ? u"1" : u"0";
    return text;
}

// Gathers the text of one side. It keeps a reference to the side and a view of the variable names,
// so both must outlive it; the result name is escaped once and stored. The variable names stay
// raw, because TermMath lowers and escapes them letter by letter.
class LatexWriter {
public:
    LatexWriter(const DerivationSide& side, std::u16string_view resultName, std::u16string_view names)
        : side_(side), words_(derivation::WordsOf(side.kind)), resultName_(Escaped(resultName)), names_(names)
    {
    }

    std::u16string Write()
    {
        // The leading % makes this line a LaTeX comment: it tells the reader which package to load
        // without showing in the report.
        text_ += u"% " + std::u16string(words_.form) + u" de " + resultName_ +
                 u" par la méthode de Quine--McCluskey (\\checkmark : paquet amssymb).\n";
        WriteGroups();
        WriteMerges();
        WritePrimes();
        WriteChart();
        WriteReductions();
        WriteSolutions();
        // The text is moved out, so a writer serves for a single call.
        return std::move(text_);
    }

private:
    void Section(const std::u16string& title) { text_ += u"\n\\paragraph{" + title + u"}\n"; }
    void Line(const std::u16string& line) { text_ += line + u"\n"; }
    // Inside the class the name Cube means this method, which is why the type is written
    // kalvorin::Cube here and in FormMath.
    std::u16string Cube(const kalvorin::Cube& cube) const
    {
        return u"\\texttt{" + CubeText(cube, side_.variables) + u"}";
    }
    std::u16string TermRows(const MergedTerm& term) const
    {
        return RowList(term.cube.Rows(side_.variables), u",");
    }
    std::u16string Mark(const MergedTerm& term) const
    {
        // A term that went into a merge gets a check mark. One that didn't is itself a prime
        // implicant and shows its number instead.
        return term.used ? u"$\\checkmark$" : u"$" + PrimeMath(term.prime) + u"$";
    }
    std::u16string Names() const { return u"$" + Escaped(names_) + u"$"; }

    // Writes one column of the merging table. `before` is null for the starting rows, whose last
    // cell flags don't-cares; for a later column it is the column the terms were merged from, and
    // term.from holds places in it.
    void WriteTerms(const std::vector<MergedTerm>& terms, const std::vector<MergedTerm>* before)
    {
        Line(before ? u"\\begin{tabular}{cclcc}" : u"\\begin{tabular}{cclcl}");
        Line(u"\\hline");
        Line(before ? u"Groupe & Lignes & " + Names() + u" & Issu de & \\\\"
                    : u"Groupe & Ligne & " + Names() + u" & & \\\\");
        // No term has -1 ones, so the first term always opens a group with a rule and its number.
        int group = -1;
        for (const MergedTerm& term : terms) {
            if (term.ones != group) Line(u"\\hline");
            // The number of ones is printed on the first line of a group and left blank below it.
            // This relies on terms of equal count standing together; otherwise a group would be
            // opened twice.
            std::u16string line = (term.ones != group ? Number(term.ones) : u"") + u" & " + TermRows(term) +
                                  u" & " + Cube(term.cube) + u" & ";
            if (before) {
                line += TermRows((*before)[term.from[0]]) + u" + " + TermRows((*before)[term.from[1]]) +
                        u" & " + Mark(term);
            } else {
                line += Mark(term) + u" & " + (term.dontCareOnly ? u"indifférente" : u"");
            }
            Line(line + u" \\\\");
            // Updated last, because both tests above compare with the previous term's group.
            group = term.ones;
        }
        Line(u"\\hline");
        Line(u"\\end{tabular}");
    }

    void WriteGroups()
    {
        Section(u"1. Lignes à " + std::u16string(words_.value) +
                u" et indifférentes, groupées par nombre de 1");
        // The side must have at least one column, even when that column holds no terms.
        if (side_.columns.front().terms.empty()) {
            Line(u"Aucune.");
            return;
        }
        // An empty line ends the paragraph in LaTeX, so the table starts on a line of its own.
        Line(u"");
        WriteTerms(side_.columns.front().terms, nullptr);
    }

    void WriteMerges()
    {
        Section(u"2. Fusions");
        if (side_.columns.size() < 2) {
            Line(u"Aucune fusion possible.");
            return;
        }
        // Column 0 is the starting rows, so the rounds begin at 1. Each merge doubles a term:
        // round c has terms of 2^c rows, so round 2 announces 4.
        for (std::size_t c = 1; c < side_.columns.size(); ++c) {
            Line(u"");
            Line(u"Tour " + Number(c) + u" : termes de " + Number(1u << c) + u" lignes.");
            Line(u"");
            WriteTerms(side_.columns[c].terms, &side_.columns[c - 1].terms);
        }
    }

    void WritePrimes()
    {
        Section(u"3. Impliquants premiers");
        Line(u"");
        Line(u"\\begin{tabular}{clll}");
        Line(u"\\hline");
        Line(u" & " + Names() + u" & Terme & Lignes \\\\");
        Line(u"\\hline");
        for (int p = 0; p < static_cast<int>(side_.primes.size()); ++p) {
            const DerivedPrime& prime = side_.primes[p];
            // The full row list is shown here, not cut down to the rows to cover as in the chart
            // of section 4.
            Line(u"$" + PrimeMath(p) + u"$ & " + Cube(prime.cube) + u" & $" +
                 TermMath(prime.cube, side_.kind, names_) + u"$ & " + RowList(prime.rows) + u" \\\\");
        }
        Line(u"\\hline");
        Line(u"\\end{tabular}");
    }

    // Null when the prime isn't essential. The pointer leads into the side's own list, so it stays
    // valid as long as that list is unchanged.
    const EssentialPrime* EssentialOf(int p) const
    {
        for (const EssentialPrime& e : side_.essentials)
            if (e.prime == p) return &e;
        return nullptr;
    }

    // Writes a chart with one line per prime and one column per row; it serves both the full chart
    // and the reduced one. With markEssentials off, no prime gets a star or a circled cross.
    void WriteChartOf(const RowSet& rows, const std::vector<int>& primes, bool markEssentials)
    {
        const std::vector<int> columns = rows.Rows();
        Line(u"\\begin{tabular}{cc|" + std::u16string(columns.size(), u'c') + u"}");
        // The heading needs two blank cells above the prime's number and its cube. Rows 1 and 3
        // give two empty cells, then 1 and 3, which matches the four columns of cc|cc.
        std::u16string heading = u" & ";
        for (int row : columns) heading += u" & " + Number(row);
        Line(heading + u" \\\\");
        Line(u"\\hline");
        for (int p : primes) {
            const EssentialPrime* essential = markEssentials ? EssentialOf(p) : nullptr;
            std::u16string line =
                u"$" + PrimeMath(p) + (essential ? u"^{*}" : u"") + u"$ & " + Cube(side_.primes[p].cube);
            for (int row : columns) {
                // The separator is written whether or not the prime holds the row, so blank cells
                // keep their place.
                line += u" & ";
                // Tested first, because a row that the prime alone covers would pass the plain
                // test too and lose its special mark.
                if (essential && essential->ownRows.Test(row)) {
                    line += u"$\\otimes$";
                } else if (side_.primes[p].rows.Test(row)) {
                    line += u"$\\times$";
                }
            }
            Line(line + u" \\\\");
        }
        Line(u"\\end{tabular}");
    }

    void WriteChart()
    {
        Section(u"4. Table des impliquants premiers");
        if (side_.rowsToCover.Empty()) {
            Line(u"Aucune ligne à " + std::u16string(words_.value) + u" : rien à couvrir.");
            return;
        }
        Line(u"Colonnes : les lignes à " + std::u16string(words_.value) +
             u" (les indifférentes n'y sont pas). $\\otimes$ : seul impliquant de la ligne.");
        Line(u"");
        std::vector<int> charted;
        // Primes that cover none of the chart's rows would give blank lines, so they are left out
        // here, though section 3 lists them.
        for (int p = 0; p < static_cast<int>(side_.primes.size()); ++p)
            if (!side_.ChartRows(p).Empty()) charted.push_back(p);
        WriteChartOf(side_.rowsToCover, charted, true);
        Line(u"");
        if (side_.essentials.empty()) {
            Line(u"Aucun impliquant essentiel : chaque ligne est couverte au moins deux fois.");
            return;
        }
        std::u16string line = u"Impliquants essentiels ($^{*}$) :";
        for (std::size_t k = 0; k < side_.essentials.size(); ++k) {
            const EssentialPrime& e = side_.essentials[k];
            // The dollar sign opens math mode for each prime and closes before the remark in
            // brackets, which is ordinary text.
            line += (k == 0 ? u" $" : u", $") + PrimeMath(e.prime) + u"$ (seul à couvrir " +
                    derivation::RowsPhrase(e.ownRows) + u")";
        }
        Line(line + u". Lignes couvertes par les essentiels : " + RowList(side_.essentialRows) + u".");
    }

    // Puts one logged step into words. Each case reads just the fields that ChartReducer fills for
    // that kind; the unused numbers are -1 and must not be printed. A new kind needs its own case,
    // or its list item would be empty.
    std::u16string ReductionText(const Reduction& r) const
    {
        const auto prime = [](int p) { return u"$" + PrimeMath(p) + u"$"; };
        switch (r.kind) {
        case ReductionKind::SecondaryEssential:
            return prime(r.prime) + u" est essentiel secondaire : seul à couvrir la ligne " + Number(r.row) +
                   u", il est pris ; il couvre " + derivation::RowsPhrase(r.rows) + u".";
        // r.rows holds the rows the prime still had when it was dropped, which may be fewer than
        // section 3 lists for it.
        case ReductionKind::DominatedPrime:
            return prime(r.prime) + u" est dominé par " + prime(r.byPrime) + u" (qui couvre aussi " +
                   (r.rows.Count() > 1 ? u"ses lignes " : u"sa ligne ") + RowList(r.rows) +
                   u", avec au plus autant de littéraux) : retiré.";
        case ReductionKind::DominatingRow:
            return u"La ligne " + Number(r.row) + u" domine la ligne " + Number(r.byRow) +
                   u" (tout impliquant qui couvre " + Number(r.byRow) + u" couvre " + Number(r.row) +
                   u") : retirée.";
        case ReductionKind::EmptyPrime: return prime(r.prime) + u" ne couvre plus aucune ligne : retiré.";
        }
        return {};
    }

    // Goes from the reduced chart to the steps taken on it and then to the core, and stops as soon
    // as no rows are left to discuss.
    void WriteReductions()
    {
        Section(u"5. Table réduite (sans les essentiels ni les lignes qu'ils couvrent)");
        if (side_.reducedRows.Empty()) {
            Line(u"Vide : les essentiels couvrent toutes les lignes.");
            return;
        }
        Line(u"");
        WriteChartOf(side_.reducedRows, side_.reducedPrimes, false);
        Line(u"");
        // LaTeX reports an error for an itemize without an \item, so a chart with no reductions
        // gets a sentence instead.
        if (side_.reductions.empty()) {
            Line(u"Aucune ligne ni aucun impliquant ne se laisse retirer.");
            Line(u"");
        } else {
            Line(u"\\begin{itemize}");
            for (const Reduction& r : side_.reductions) Line(u"\\item " + ReductionText(r));
            Line(u"\\end{itemize}");
        }
        if (side_.coreRows.Empty()) {
            Line(u"Toutes les lignes sont couvertes : pas de noyau cyclique.");
            return;
        }
        Line(u"Noyau cyclique : lignes " + RowList(side_.coreRows) + u" ; impliquants $" +
             PrimesMath(side_.corePrimes, u", ") + u"$.");
        // For a core that isn't empty, DeriveSide leaves either this expansion or the search
        // result below, so one of the two blocks is written.
        if (side_.petrick) {
            const PetrickExpansion& petrick = *side_.petrick;
            Line(u"");
            std::u16string product;
            // Each row's sum becomes a bracket, and the brackets stand side by side as factors:
            // sums {0,1} and {1,2} give (P_{1}+P_{2})(P_{2}+P_{3}).
            for (const std::vector<int>& sum : petrick.sums) {
                product += u'(';
                product += PrimesMath(sum, u"+");
                product += u')';
            }
            std::u16string expanded;
            for (const std::vector<int>& p : petrick.products) {
                if (!expanded.empty()) expanded += u" + ";
                expanded += PrimesMath(p, u"");
            }
            Line(u"Méthode de Petrick : $" + product + u" = " + expanded + u"$.");
            std::u16string cheapest;
            // The first `cheapest` products share the least cost, so the cost of products[0]
            // printed below holds for the whole list.
            for (int k = 0; k < petrick.cheapest; ++k) {
                if (k > 0) cheapest += u", ";
                cheapest += u"$" + PrimesMath(petrick.products[k], u"") + u"$";
            }
            Line(u"Produits les moins chers (" + CostText(side_.CostOf(petrick.products[0])) + u") : " + cheapest +
                 u".");
        }
        if (side_.search) {
            const CoreSearch& search = *side_.search;
            // The rows are put back into a set because RowList writes sets.
            RowSet disjoint;
            for (int row : search.disjointRows) disjoint.Set(row);
            Line(u"");
            Line(
                u"Noyau trop grand pour la méthode de Petrick : la recherche par séparation et évaluation "
                u"choisit $" +
                PrimesMath(search.chosen, u", ") + u"$ (" + CostText(search.cost) +
                u") et prouve qu'aucun choix ne coûte moins. Borne : les lignes " + RowList(disjoint) +
                u" n'ont deux à deux aucun impliquant commun : il faut au moins " +
                Number(search.disjointRows.size()) +
                (search.disjointRows.size() > 1 ? u" termes." : u" terme."));
        }
    }

    std::u16string FormMath(const std::vector<int>& solution) const
    {
        const bool sum = side_.kind == FormKind::SumOfProducts;
        std::u16string text = resultName_ + u" = ";
        // Without terms the function is constant: an empty sum of products is 0, an empty product
        // of sums is 1.
        if (solution.empty()) return text + (sum ? u"0" : u"1");
        for (std::size_t k = 0; k < solution.size(); ++k) {
            if (k > 0 && sum) text += u" + ";
            const kalvorin::Cube& cube = side_.primes[solution[k]].cube;
            // Brackets are needed just around a sum of several literals that stands next to other
            // factors: a(b+c) needs them for b+c, while b+c alone or a single literal does not.
            const bool bracketed = !sum && solution.size() > 1 && cube.Literals() > 1;
            const std::u16string term = TermMath(cube, side_.kind, names_);
            text += bracketed ? u"(" + term + u")" : term;
        }
        return text;
    }

    void WriteSolutions()
    {
        std::u16string heading =
            u"6. " + std::u16string(words_.solutions) + u" (" + CostText(side_.cost) + u") : ";
        // When the count isn't exact, the number that follows is given as a lower bound.
        if (!side_.solutionCountExact) heading += u"au moins ";
        heading += Number(side_.solutionCount);
        // The list may hold fewer solutions than were counted: with 12 counted and 10 stored, the
        // heading says that the first 10 are shown.
        if (side_.solutions.size() < side_.solutionCount)
            heading += u", dont les " + Number(side_.solutions.size()) + u" premières";
        Section(heading);
        Line(u"");
        Line(u"\\begin{tabular}{rlll}");
        Line(u"\\hline");
        for (std::size_t k = 0; k < side_.solutions.size(); ++k) {
            const std::vector<int>& solution = side_.solutions[k];
            // A solution without primes gets a dash in the second cell, since empty math would
            // leave it blank; FormMath still writes the constant.
            Line(Number(k + 1) + u". & $" + (solution.empty() ? u"-" : PrimesMath(solution, words_.join)) +
                 u"$ & $" + FormMath(solution) + u"$ & " +
                 (static_cast<int>(k) == side_.shown
                      ? u"celle que donne \\emph{" + std::u16string(words_.form) + u"}"
                      : u"") +
                 u" \\\\");
        }
        Line(u"\\hline");
        Line(u"\\end{tabular}");
    }

    const DerivationSide& side_;
    derivation::SideWords words_;
    std::u16string resultName_;
    std::u16string_view names_;
    std::u16string text_;
};

}  // namespace

std::u16string DerivationLatex(const DerivationSide& side, std::u16string_view resultName,
                               std::u16string_view variableNames)
{
    // The writer lives just for this call, so the side and the names it refers to can't go away
    // before it does.
    return LatexWriter(side, resultName, variableNames).Write();
}

}  // namespace kalvorin
