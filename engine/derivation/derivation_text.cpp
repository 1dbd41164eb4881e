// SPDX-License-Identifier: MIT
// The derivation as French text for the command line: six numbered sections,
// the tables in columns padded to their widest cell.
#include <algorithm>

#include "side_words_p.h"

namespace kalvorin {

namespace {

using derivation::CostText;
using derivation::Number;
using derivation::PrimeList;
using derivation::RowList;

constexpr std::u16string_view Indent = u"   ";
// One UTF-16 unit, so the tick counts as one place where TextTable measures a cell by its size.
constexpr std::u16string_view Tick = u"✓";

// Lines of cells, written with each column as wide as its widest cell and
// `gap` blanks between columns; trailing blanks are left out.
class TextTable {
public:
    // The charts pass a gap of 1; the other tables keep 2.
    explicit TextTable(std::size_t gap = 2) : gap_(gap) {}

    // Lines may hold different numbers of cells: WriteTo widens its list of columns to the longest
    // line, so a heading can be shorter than the rows under it.
    void Add(std::vector<std::u16string> cells) { lines_.push_back(std::move(cells)); }

    void WriteTo(std::u16string& text) const
    {
        // The widths need a pass over the whole table before the first line can be written, which
        // is why Add stores the cells and writes nothing.
        std::vector<std::size_t> widths;
        for (const auto& line : lines_) {
            widths.resize(std::max(widths.size(), line.size()), 0);
            // A width is a count of UTF-16 units, not of places on the screen; columns line up as
            // long as a cell's characters take one unit and one place each.
            for (std::size_t c = 0; c < line.size(); ++c) widths[c] = std::max(widths[c], line[c].size());
        }
        for (const auto& line : lines_) {
            // The indent is part of what gets trimmed, so a line whose cells are all empty comes
            // out as a bare line break.
            std::u16string out(Indent);
            for (std::size_t c = 0; c < line.size(); ++c) {
                out += line[c];
                // The last cell of a line gets no padding. With a column 5 wide, a cell of 2 and a
                // gap of 2, this adds 5 - 2 + 2 = 5 blanks, and the next cell starts at place 7 of
                // the line after the indent.
                if (c + 1 < line.size()) out.append(widths[c] - line[c].size() + gap_, u' ');
            }
            while (!out.empty() && out.back() == u' ') out.pop_back();
            text += out;
            text += u'\n';
        }
    }

private:
    std::size_t gap_;
    std::vector<std::vector<std::u16string>> lines_;
};

// Writes one side's derivation by appending section after section to text_. The sections compute
// no part of the derivation: they read the finished results in side_ and choose the wording by
// what is empty there. Each table is collected in a local TextTable and goes into text_ once it is
// complete, so a sentence that belongs before a table has to be appended before that table's
// WriteTo.
class TextWriter {
public:
    // The side is held by reference and both names as views, so the caller's objects must outlive
    // the writer.
    TextWriter(const DerivationSide& side, std::u16string_view resultName, std::u16string_view names)
        : side_(side), words_(derivation::WordsOf(side.kind)), resultName_(resultName), names_(names)
    {
    }

    // Moves text_ out at the end, so a writer serves for a single call. The sections carry their
    // numbers in their titles, so the order of the calls here must follow them.
    std::u16string Write()
    {
        text_ += std::u16string(words_.form) + u" de " + std::u16string(resultName_) +
                 u" par la méthode de Quine–McCluskey\n";
        WriteGroups();
        WriteMerges();
        WritePrimes();
        WriteChart();
        WriteReductions();
        WriteSolutions();
        return std::move(text_);
    }

private:
    void Section(std::u16string_view title)
    {
        text_ += u'\n';
        text_ += title;
        text_ += u'\n';
    }

    std::u16string TermRows(const MergedTerm& term) const
    {
        return RowList(term.cube.Rows(side_.variables), u",");
    }

    // A term that went into a merge is ticked; one that did not is a prime and shows its name
    // instead. The index term.prime is read just for the unmerged terms.
    std::u16string Mark(const MergedTerm& term) const
    {
        return term.used ? std::u16string(Tick) : PrimeName(term.prime);
    }

    void WriteGroups()
    {
        Section(u"1. Lignes à " + std::u16string(words_.value) +
                u" et indifférentes, groupées par nombre de 1");
        // Reads the first column without a test, so a side must have at least one column even when
        // that column holds no terms.
        if (side_.columns.front().terms.empty()) {
            text_ += std::u16string(Indent) + u"Aucune.\n";
            return;
        }
        TextTable table;
        // Four headings stand over rows of five cells: the last cell, the remark on don't-care
        // terms, has none.
        table.Add({u"Groupe", u"Ligne", std::u16string(names_), u""});
        // No term has -1 ones, so the first row shows its group. After that the number appears
        // where it differs from the row above, which gives one number per group as long as the
        // terms come ordered by their ones.
        int group = -1;
        for (const MergedTerm& term : side_.columns.front().terms) {
            table.Add({term.ones != group ? Number(term.ones) : u"", TermRows(term),
                       CubeText(term.cube, side_.variables), Mark(term),
                       term.dontCareOnly ? u"indifférente" : u""});
            group = term.ones;
        }
        table.WriteTo(text_);
    }

    void WriteMerges()
    {
        Section(u"2. Fusions (deux termes de groupes voisins qui ne diffèrent que par une variable)");
        // The first column holds the unmerged terms, so merges exist from the second column on.
        if (side_.columns.size() < 2) {
            text_ += std::u16string(Indent) + u"Aucune fusion possible.\n";
            return;
        }
        for (std::size_t c = 1; c < side_.columns.size(); ++c) {
            // Each round doubles the rows of a term: column 1 holds pairs, column 3 terms of 1 <<
            // 3 = 8 rows.
            text_ += std::u16string(Indent) + u"Tour " + Number(c) + u" : termes de " + Number(1u << c) +
                     u" lignes\n";
            // The two indices in term.from point into the column just before, not into the current
            // one; they give the "Issu de" cell the rows of both parents.
            const std::vector<MergedTerm>& before = side_.columns[c - 1].terms;
            TextTable table;
            table.Add({u"Groupe", u"Lignes", std::u16string(names_), u"Issu de", u""});
            int group = -1;
            for (const MergedTerm& term : side_.columns[c].terms) {
                table.Add({term.ones != group ? Number(term.ones) : u"", TermRows(term),
                           CubeText(term.cube, side_.variables),
                           TermRows(before[term.from[0]]) + u" + " + TermRows(before[term.from[1]]),
                           Mark(term)});
                group = term.ones;
            }
            table.WriteTo(text_);
        }
    }

    void WritePrimes()
    {
        Section(u"3. Impliquants premiers (les termes non cochés)");
        TextTable table;
        // The position in side_.primes is the prime's identity throughout: PrimeName, the chart,
        // the reductions and the solutions all refer to a prime by this index.
        for (int p = 0; p < static_cast<int>(side_.primes.size()); ++p) {
            const DerivedPrime& prime = side_.primes[p];
            table.Add({PrimeName(p), CubeText(prime.cube, side_.variables),
                       TermText(prime.cube, side_.kind, names_),
                       (prime.rows.Count() > 1 ? u"lignes " : u"ligne ") + RowList(prime.rows)});
        }
        table.WriteTo(text_);
    }

    // A chart of the given rows and primes: "x" where a prime covers a row,
    // "X" where it alone does, "*" before an essential prime. One blank
    // between the rows' columns keeps a chart of 6 variables on a screen.
    void WriteChartOf(const RowSet& rows, const std::vector<int>& primes, bool markEssentials)
    {
        TextTable table(1);
        // Two empty headings stand above the prime's name and its cube, so the row numbers start
        // over the third column.
        std::vector<std::u16string> heading{u"", u""};
        for (int row : rows.Rows()) heading.push_back(Number(row));
        table.Add(heading);
        for (int p : primes) {
            const EssentialPrime* essential = EssentialOf(p);
            // A prime without the star gets a blank in its place, which keeps the names aligned.
            std::vector<std::u16string> line{(markEssentials && essential ? u"*" : u" ") + PrimeName(p),
                                             CubeText(side_.primes[p].cube, side_.variables)};
            for (int row : rows.Rows()) {
                const bool covers = side_.primes[p].rows.Test(row);
                // Needs markEssentials, so the reduced table, written with false, shows plain "x"
                // marks and no "X".
                const bool alone = markEssentials && essential && essential->ownRows.Test(row);
                line.push_back(alone ? u"X" : covers ? u"x" : u".");
            }
            table.Add(line);
        }
        table.WriteTo(text_);
    }

    // Returns a pointer into side_.essentials, or null when the prime is not essential;
    // WriteChartOf uses that null as its test.
    const EssentialPrime* EssentialOf(int p) const
    {
        for (const EssentialPrime& e : side_.essentials)
            if (e.prime == p) return &e;
        return nullptr;
    }

    void WriteChart()
    {
        Section(u"4. Table des impliquants premiers (colonnes : les lignes à " +
                std::u16string(words_.value) + u" ; les indifférentes n'y sont pas)");
        if (side_.rowsToCover.Empty()) {
            text_ += std::u16string(Indent) + u"Aucune ligne à " + std::u16string(words_.value) +
                     u" : rien à couvrir.\n";
            return;
        }
        // Primes that have no row in the chart are left out here, though section 3 lists them; the
        // others keep their index and so their name.
        std::vector<int> charted;
        for (int p = 0; p < static_cast<int>(side_.primes.size()); ++p)
            if (!side_.ChartRows(p).Empty()) charted.push_back(p);
        WriteChartOf(side_.rowsToCover, charted, true);
        // The sentence follows from there being no essentials: a row covered by a single prime
        // would make that prime essential.
        if (side_.essentials.empty()) {
            text_ += std::u16string(Indent) +
                     u"Aucun impliquant essentiel : chaque ligne est couverte au moins deux fois.\n";
            return;
        }
        text_ += std::u16string(Indent) + u"Impliquants essentiels (*, X : seul à couvrir la ligne) :\n";
        for (const EssentialPrime& e : side_.essentials)
            text_ += std::u16string(Indent) + u"- " + PrimeName(e.prime) + u", seul à couvrir " +
                     derivation::RowsPhrase(e.ownRows) + u"\n";
        text_ += std::u16string(Indent) + u"Lignes couvertes par les essentiels : " +
                 RowList(side_.essentialRows) + u".\n";
    }

    // Which fields of a reduction count depends on its kind. The secondary essential uses prime,
    // row and rows; the dominated prime uses prime, byPrime and rows; the dominating row uses row
    // and byRow; the empty prime uses prime alone.
    std::u16string ReductionText(const Reduction& r) const
    {
        switch (r.kind) {
        case ReductionKind::SecondaryEssential:
            return PrimeName(r.prime) + u" est essentiel secondaire : seul à couvrir la ligne " +
                   Number(r.row) + u", il est pris ; il couvre " + derivation::RowsPhrase(r.rows) + u".";
        case ReductionKind::DominatedPrime:
            return PrimeName(r.prime) + u" est dominé par " + PrimeName(r.byPrime) + u" (qui couvre aussi " +
                   (r.rows.Count() > 1 ? u"ses lignes " : u"sa ligne ") + RowList(r.rows) +
                   u", avec au plus autant de littéraux) : retiré.";
        case ReductionKind::DominatingRow:
            // The dominating row is the one that goes. If the primes of row 5 are A and B and
            // those of row 7 are A, B and C, covering row 5 covers row 7 too, so row 7 asks for
            // nothing more.
            return u"La ligne " + Number(r.row) + u" domine la ligne " + Number(r.byRow) +
                   u" (tout impliquant qui couvre " + Number(r.byRow) + u" couvre " + Number(r.row) +
                   u") : retirée.";
        case ReductionKind::EmptyPrime: return PrimeName(r.prime) + u" ne couvre plus aucune ligne : retiré.";
        }
        // Reached only by a value outside the cases above, and gives an empty text.
        return {};
    }

    // Follows the reduction until no rows are left: it ends early if the essentials cover
    // everything, or if the reductions leave no core. Only a remaining core leads on to Petrick's
    // method or the search.
    void WriteReductions()
    {
        Section(u"5. Table réduite (sans les essentiels ni les lignes qu'ils couvrent)");
        if (side_.reducedRows.Empty()) {
            text_ += std::u16string(Indent) + u"Vide : les essentiels couvrent toutes les lignes.\n";
            return;
        }
        WriteChartOf(side_.reducedRows, side_.reducedPrimes, false);
        if (side_.reductions.empty()) {
            text_ += std::u16string(Indent) + u"Aucune ligne ni aucun impliquant ne se laisse retirer.\n";
        } else {
            text_ += std::u16string(Indent) + u"Réductions :\n";
            for (const Reduction& r : side_.reductions)
                text_ += std::u16string(Indent) + u"- " + ReductionText(r) + u'\n';
        }
        if (side_.coreRows.Empty()) {
            text_ += std::u16string(Indent) + u"Toutes les lignes sont couvertes : pas de noyau cyclique.\n";
            return;
        }
        text_ += std::u16string(Indent) + u"Noyau cyclique : lignes " + RowList(side_.coreRows) +
                 u" ; impliquants " + PrimeList(side_.corePrimes, u", ") + u".\n";
        // Both results are optional and tested separately, so a core without either ends after its
        // list of rows and primes.
        if (side_.petrick) WritePetrick(*side_.petrick);
        if (side_.search) WriteSearch(*side_.search);
    }

    void WritePetrick(const PetrickExpansion& petrick)
    {
        text_ += std::u16string(Indent) +
                 u"Méthode de Petrick : chaque ligne doit être couverte par l'un de ses impliquants :\n";
        // One bracket per row of the core, a sum of the primes that cover it. With primes A, B and
        // C, the sums {A, B} and {B, C} give "(A+B)(B+C)".
        std::u16string product;
        for (const std::vector<int>& sum : petrick.sums) {
            product += u'(';
            product += PrimeList(sum, u"+");
            product += u')';
        }
        text_ += std::u16string(Indent) + u"  " + product + u"\n";
        // The multiplied-out form of the same product: for the example above, the products {B} and
        // {A, C} give "B + A.C".
        std::u16string expanded;
        for (const std::vector<int>& p : petrick.products) {
            if (!expanded.empty()) expanded += u" + ";
            expanded += PrimeList(p, u".");
        }
        text_ += std::u16string(Indent) + u"  = " + expanded + u"\n";
        std::u16string cheapest;
        // The cheapest products must stand first in the list, petrick.cheapest of them, all at one
        // cost; the cost shown below is read from products[0], so the list must not be empty.
        for (int k = 0; k < petrick.cheapest; ++k) {
            if (k > 0) cheapest += u", ";
            cheapest += PrimeList(petrick.products[k], u".");
        }
        text_ += std::u16string(Indent) + u"Produits les moins chers (" +
                 CostText(side_.CostOf(petrick.products[0])) + u") : " + cheapest + u".\n";
    }

    // Shows the search's choice along with a bound the reader can check by hand: rows that share
    // no prime, two by two, need a term each, so three such rows prove that at least three terms
    // are needed.
    void WriteSearch(const CoreSearch& search)
    {
        text_ += std::u16string(Indent) +
                 u"Noyau trop grand pour la méthode de Petrick : la recherche par séparation et\n" +
                 std::u16string(Indent) + u"évaluation choisit " + PrimeList(search.chosen, u", ") + u" (" +
                 CostText(search.cost) + u") et prouve qu'aucun choix ne coûte moins.\n" +
                 std::u16string(Indent) + u"Borne : les lignes " + RowList(RowsOf(search.disjointRows)) +
                 u" n'ont deux à deux aucun impliquant commun : il faut au moins " +
                 Number(search.disjointRows.size()) +
                 (search.disjointRows.size() > 1 ? u" termes.\n" : u" terme.\n");
    }

    static RowSet RowsOf(const std::vector<int>& rows)
    {
        RowSet set;
        for (int row : rows) set.Set(row);
        return set;
    }

    void WriteSolutions()
    {
        std::u16string heading =
            u"6. " + std::u16string(words_.solutions) + u" (" + CostText(side_.cost) + u") : ";
        // An inexact count is a lower bound and is worded as one.
        if (!side_.solutionCountExact) heading += u"au moins ";
        heading += Number(side_.solutionCount);
        // The count can exceed the list: 5 solutions with 3 listed read "5, dont les 3 premières".
        if (side_.solutions.size() < side_.solutionCount)
            heading += u", dont les " + Number(side_.solutions.size()) + u" premières";
        Section(heading);
        TextTable table;
        for (std::size_t k = 0; k < side_.solutions.size(); ++k) {
            const std::vector<int>& solution = side_.solutions[k];
            // An empty solution, one that takes no prime, is shown as "-" so that its cell is not
            // blank.
            table.Add({Number(k + 1) + u".", solution.empty() ? u"-" : PrimeList(solution, words_.join),
                       derivation::SolutionText(side_, solution, resultName_, names_),
                       static_cast<int>(k) == side_.shown
                           ? u"(celle de « " + std::u16string(words_.form) + u" »)"
                           : u""});
        }
        table.WriteTo(text_);
    }

    const DerivationSide& side_;
    derivation::SideWords words_;
    std::u16string_view resultName_;
    std::u16string_view names_;
    std::u16string text_;
};

}  // namespace

// The writer lives within this one expression, so the views and the reference it holds stay valid,
// and the returned string owns its text.
std::u16string DerivationText(const DerivationSide& side, std::u16string_view resultName,
                              std::u16string_view variableNames)
{
    return TextWriter(side, resultName, variableNames).Write();
}

}  // namespace kalvorin
