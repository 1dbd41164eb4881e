// SPDX-License-Identifier: MIT
// The « Étapes » view's tables and texts, filled from one side of the
// derivation, section by section.
#include <algorithm>

#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>

#include "form_summary.h"
#include "steps_phrases.h"
#include "steps_view.h"

namespace kalvorin {

using steps::PrimeList;
using steps::Q;
using steps::RowList;
using steps::RowsPhrase;
using steps::SideWords;
using steps::WordsOf;

namespace {

// A table taller than this many lines scrolls within itself.
constexpr int MostLinesInSight = 20;

// Makes a cell that can be selected but not edited. The item has no owner until setItem hands it
// to a table. A font is given for binary forms and terms, whose characters must line up from one
// line to the next; without one the cell follows its table.
QTableWidgetItem* Cell(const QString& text, const QFont* font = nullptr)
{
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    if (font) item->setFont(*font);
    return item;
}

// As tall as its lines, up to MostLinesInSight of them; a horizontal scroll
// bar's room is kept for a table wider than the view.
void FitHeight(QTableWidget& table)
{
    // With 64 lines of 22 pixels, 20 count: 440 pixels plus the heading, both frame edges and the
    // scroll bar. The lines share one height, set in NewTable, so a product is enough. The rows
    // must be in place before the call.
    const int lines = std::min(table.rowCount(), MostLinesInSight);
    const int lineHeight = table.verticalHeader()->defaultSectionSize();
    const int height = table.horizontalHeader()->sizeHint().height() + lines * lineHeight +
                       2 * table.frameWidth() +
                       table.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &table);
    table.setFixedHeight(height);
}

}  // namespace

void StepsView::Fill()
{
    const DerivationSide* side = Side();
    // There is no side while a derivation is under way or when the one kept belongs to another
    // column.
    if (!side) return;
    // Read before the sections are refilled, which drops the selection without a signal; the last
    // line of this function then reports the loss once.
    const bool selected = SelectedPrime() >= 0 || SelectedSolution() >= 0;
    const SideWords words = WordsOf(side->kind);
    message_->hide();
    heading_->setText(words.form + QStringLiteral(" de ") + Q(outputName_) +
                      QStringLiteral(" par la méthode de Quine–McCluskey"));
    bool renamed = false;
    QStringList pairs;
    for (std::size_t i = 0; i < inputNames_.size(); ++i) {
        // One name that differs from its letter is enough to show the legend, which then lists the
        // whole set: inputs "x1" and "b" give "a = x1, b = b". With "A" and "B" the letters are
        // the names and the legend stays hidden.
        renamed = renamed || inputNames_[i] != letters_.substr(i, 1);
        pairs.append(Q(letters_.substr(i, 1)) + QStringLiteral(" = ") + Q(inputNames_[i]));
    }
    legend_->setText(QStringLiteral("Dans les étapes, les entrées sont nommées ") +
                     pairs.join(QStringLiteral(", ")) + u'.');
    legend_->setVisible(renamed);
    scroll_->show();
    FillGroups(*side);
    FillMerges(*side);
    FillPrimes(*side);
    FillEssentials(*side);
    FillReductions(*side);
    FillSolutions(*side);
    latexButton_->setEnabled(true);
    textButton_->setEnabled(true);
    // Sent when the sections are complete, so a listener that reads the view finds the new side in
    // it.
    if (selected) emit SelectionCleared();
}

void StepsView::FillGroups(const DerivationSide& side)
{
    const SideWords words = WordsOf(side.kind);
    groupsTitle_->setText(QStringLiteral("1. Lignes à ") + words.value +
                          QStringLiteral(" et indifférentes, groupées par nombre de 1"));
    const QFont fixed = FixedLike(*groups_);
    // The first column of the derivation holds the terms before any merge, and it must exist, even
    // if it has no terms.
    const std::vector<MergedTerm>& terms = side.columns.front().terms;
    groups_->clear();
    groups_->setColumnCount(5);
    groups_->setHorizontalHeaderLabels(
        {QStringLiteral("Groupe"), QStringLiteral("Ligne"), Q(letters_), QString(), QString()});
    groups_->setRowCount(static_cast<int>(terms.size()));
    // No count of ones is -1, so the first line shows its group. After that the number is written
    // where it changes: counts 0, 1, 1, 2 give "0", "1", a blank and "2". This relies on terms
    // with equal counts standing together.
    int group = -1;
    for (int i = 0; i < static_cast<int>(terms.size()); ++i) {
        const MergedTerm& term = terms[i];
        groups_->setItem(i, 0, Cell(term.ones != group ? QString::number(term.ones) : QString()));
        groups_->setItem(i, 1, Cell(RowList(term.cube.Rows(side.variables))));
        groups_->setItem(i, 2, Cell(Q(CubeText(term.cube, side.variables)), &fixed));
        // A term that went into a merge is ticked; one that did not is a prime and shows its name,
        // so `prime` is read just for unused terms.
        groups_->setItem(i, 3, Cell(term.used ? QStringLiteral("✓") : Q(PrimeName(term.prime))));
        groups_->setItem(i, 4, Cell(term.dontCareOnly ? QStringLiteral("indifférente") : QString()));
        group = term.ones;
    }
    // The widths are measured once the cells are filled, the height after that.
    groups_->resizeColumnsToContents();
    FitHeight(*groups_);
}

void StepsView::FillMerges(const DerivationSide& side)
{
    // Deleting a widget also takes it out of the layout and of the page. The tables in `merges_`
    // are in this list too, so that vector is just emptied; deleting from both would free them
    // twice.
    for (QWidget* widget : mergeWidgets_) delete widget;
    mergeWidgets_.clear();
    merges_.clear();
    QWidget* page = scroll_->widget();
    // A single column means that no two terms could be merged.
    if (side.columns.size() < 2) {
        QLabel* none = NewText(page);
        none->setText(QStringLiteral("Aucune fusion possible."));
        mergesBox_->addWidget(none);
        // Listed with the others so that the next call removes it.
        mergeWidgets_.push_back(none);
        return;
    }
    const QFont fixed = FixedLike(*groups_);
    // Column 0 is the groups' table, so the rounds start at 1.
    for (std::size_t c = 1; c < side.columns.size(); ++c) {
        QLabel* title = NewText(page);
        // Each round doubles the rows of a term: round 1 gives 2, round 3 gives 1 << 3 = 8.
        title->setText(QStringLiteral("Tour %1 : termes de %2 lignes").arg(c).arg(1u << c));
        QTableWidget* table = NewTable(false);
        // `from` holds two indices into the previous round's terms, so both columns are needed
        // side by side.
        const std::vector<MergedTerm>& before = side.columns[c - 1].terms;
        const std::vector<MergedTerm>& terms = side.columns[c].terms;
        table->setColumnCount(5);
        table->setHorizontalHeaderLabels({QStringLiteral("Groupe"), QStringLiteral("Lignes"), Q(letters_),
                                          QStringLiteral("Issu de"), QString()});
        table->setRowCount(static_cast<int>(terms.size()));
        int group = -1;
        for (int i = 0; i < static_cast<int>(terms.size()); ++i) {
            const MergedTerm& term = terms[i];
            // A term over rows 0, 1, 8 and 9 that was merged from two pairs reads "0, 1 + 8, 9"
            // here.
            const QString from = RowList(before[term.from[0]].cube.Rows(side.variables)) +
                                 QStringLiteral(" + ") +
                                 RowList(before[term.from[1]].cube.Rows(side.variables));
            table->setItem(i, 0, Cell(term.ones != group ? QString::number(term.ones) : QString()));
            table->setItem(i, 1, Cell(RowList(term.cube.Rows(side.variables))));
            table->setItem(i, 2, Cell(Q(CubeText(term.cube, side.variables)), &fixed));
            table->setItem(i, 3, Cell(from));
            table->setItem(i, 4, Cell(term.used ? QStringLiteral("✓") : Q(PrimeName(term.prime))));
            group = term.ones;
        }
        table->resizeColumnsToContents();
        FitHeight(*table);
        mergesBox_->addWidget(title);
        // NewTable made the table a child of the view; adding it to this layout moves it to the
        // scrolled page.
        mergesBox_->addWidget(table);
        mergeWidgets_.push_back(title);
        mergeWidgets_.push_back(table);
        merges_.push_back(table);
    }
}

void StepsView::FillPrimes(const DerivationSide& side)
{
    const QFont fixed = FixedLike(*primes_);
    // Clearing drops a selected line, which would run PrimeLineSelected on a table that is half
    // filled. Fill reports the lost selection at its end.
    const QSignalBlocker blocker(primes_);
    primes_->clear();
    primes_->setColumnCount(4);
    primes_->setHorizontalHeaderLabels(
        {QStringLiteral("Nom"), Q(letters_), QStringLiteral("Terme"), QStringLiteral("Lignes")});
    primes_->setRowCount(static_cast<int>(side.primes.size()));
    // The line number is the prime's index here, and SelectPrime counts on it, so this table must
    // not be sorted or filtered.
    for (int p = 0; p < static_cast<int>(side.primes.size()); ++p) {
        const DerivedPrime& prime = side.primes[p];
        QTableWidgetItem* name = Cell(Q(PrimeName(p)));
        // Stored even so, because the three tables of primes are read the same way, through the
        // first cell.
        name->setData(PrimeRole, p);
        primes_->setItem(p, 0, name);
        primes_->setItem(p, 1, Cell(Q(CubeText(prime.cube, side.variables)), &fixed));
        primes_->setItem(p, 2, Cell(Q(TermText(prime.cube, side.kind, letters_)), &fixed));
        primes_->setItem(p, 3, Cell(RowList(prime.rows)));
    }
    primes_->resizeColumnsToContents();
    FitHeight(*primes_);
}

// One line per prime, one column per row: "×" where the prime covers the
// row, "⊗" where it alone does (the mark that makes it essential); an
// essential prime's name is starred and its line tinted, and the rows the
// essentials cover are ticked in the heading.
void StepsView::FillChart(QTableWidget& table, const DerivationSide& side, const RowSet& rows,
                          const std::vector<int>& primes, bool markEssentials)
{
    const QFont fixed = FixedLike(table);
    QFont bold = table.font();
    bold.setBold(true);
    // Clearing the table drops its selection as well, and PrimeLineSelected must not run
    // meanwhile.
    const QSignalBlocker blocker(&table);
    table.clear();
    // Maps a place in the chart to a row of the function. Two columns come before the marks: with
    // rows 1, 5 and 7, row 5 has place 1 and stands in table column 3.
    const std::vector<int> columns = rows.Rows();
    table.setColumnCount(2 + static_cast<int>(columns.size()));
    QStringList headings{QStringLiteral("Impliquant"), Q(letters_)};
    // The rows the essentials cover are ticked, as on paper.
    for (int row : columns)
        headings.append(QString::number(row) +
                        (markEssentials && side.essentialRows.Test(row) ? QStringLiteral("✓") : QString()));
    table.setHorizontalHeaderLabels(headings);
    table.setRowCount(static_cast<int>(primes.size()));
    const QBrush tint = palette().brush(QPalette::AlternateBase);
    for (int line = 0; line < static_cast<int>(primes.size()); ++line) {
        const int p = primes[line];
        // Stays null for the reduced chart, where markEssentials is false, and that alone turns
        // off the star, the tint and the circled marks there.
        const EssentialPrime* essential = nullptr;
        for (const EssentialPrime& e : side.essentials)
            if (markEssentials && e.prime == p) essential = &e;
        QTableWidgetItem* name = Cell(Q(PrimeName(p)) + (essential ? QStringLiteral(" *") : QString()));
        // The lines follow the list `primes`, which may skip some, so the line number would not
        // tell which prime was selected.
        name->setData(PrimeRole, p);
        if (essential) name->setFont(bold);
        table.setItem(line, 0, name);
        table.setItem(line, 1, Cell(Q(CubeText(side.primes[p].cube, side.variables)), &fixed));
        for (int c = 0; c < static_cast<int>(columns.size()); ++c) {
            // No item is made for a row the prime does not cover, which keeps a chart of hundreds
            // of lines light.
            if (!side.primes[p].rows.Test(columns[c])) continue;
            // `ownRows` holds the rows this prime is alone to cover; an essential prime's other
            // rows get the plain mark.
            const bool alone = essential && essential->ownRows.Test(columns[c]);
            QTableWidgetItem* mark = Cell(alone ? QStringLiteral("⊗") : QStringLiteral("×"));
            mark->setTextAlignment(Qt::AlignCenter);
            if (alone) mark->setFont(bold);
            table.setItem(line, 2 + c, mark);
        }
        if (essential) {
            for (int c = 0; c < table.columnCount(); ++c) {
                // A background needs an item to carry it, so the gaps of an essential line are
                // filled with blank cells; otherwise the tint would show just at the marks.
                if (!table.item(line, c)) table.setItem(line, c, Cell(QString()));
                table.item(line, c)->setBackground(tint);
            }
        }
    }
    // Fixed widths: measuring hundreds of lines × 128 columns is slow.
    table.resizeColumnToContents(0);
    // These two columns can be measured, as their texts vary and there are just two of them.
    table.resizeColumnToContents(1);
    // Takes the last row number as the widest, which holds when Rows() ascends: with 8 variables
    // that is at most "255✓". Without rows there is no column left for the width to apply to.
    const QString widest =
        columns.empty() ? QString() : QString::number(columns.back()) + QStringLiteral("✓");
    const int width = table.fontMetrics().horizontalAdvance(widest) + 12;
    for (int c = 2; c < table.columnCount(); ++c) table.setColumnWidth(c, width);
    FitHeight(table);
}

void StepsView::FillEssentials(const DerivationSide& side)
{
    const SideWords words = WordsOf(side.kind);
    chartTitle_->setText(QStringLiteral("4. Table des impliquants premiers (colonnes : les lignes à ") +
                         words.value + QStringLiteral(" ; les indifférentes n'y sont pas)"));
    // A prime that covers none of the rows to cover, such as one made of don't cares alone, would
    // give a line without a mark and is left out.
    std::vector<int> charted;
    for (int p = 0; p < static_cast<int>(side.primes.size()); ++p)
        if (!side.ChartRows(p).Empty()) charted.push_back(p);
    // Filled even when there is nothing to cover, so that lines and selection of the previous
    // function do not stay behind in the hidden table.
    FillChart(*chart_, side, side.rowsToCover, charted, true);
    chart_->setVisible(!side.rowsToCover.Empty());
    if (side.rowsToCover.Empty()) {
        essentials_->setText(QStringLiteral("Aucune ligne à ") + words.value +
                             QStringLiteral(" : rien à couvrir."));
        return;
    }
    // Each row to cover has at least one prime; when no prime is alone on a row, each row has two
    // or more, which is what the sentence says.
    if (side.essentials.empty()) {
        essentials_->setText(
            QStringLiteral("Aucun impliquant essentiel : chaque ligne est couverte au moins deux fois."));
        return;
    }
    QStringList lines{QStringLiteral("Impliquants essentiels (*, ⊗ : seul à couvrir la ligne) :")};
    for (const EssentialPrime& e : side.essentials)
        lines.append(QStringLiteral("– ") + Q(PrimeName(e.prime)) + QStringLiteral(", seul à couvrir ") +
                     RowsPhrase(e.ownRows));
    lines.append(QStringLiteral("Lignes couvertes par les essentiels (✓) : ") + RowList(side.essentialRows) +
                 u'.');
    essentials_->setText(lines.join(u'\n'));
}

void StepsView::FillReductions(const DerivationSide& side)
{
    // The essentials are already taken out of this chart, hence no marks for them. As with the
    // full chart, it is filled before it may be hidden, to drop the old content.
    FillChart(*reduced_, side, side.reducedRows, side.reducedPrimes, false);
    reduced_->setVisible(!side.reducedRows.Empty());
    if (side.reducedRows.Empty()) {
        reductions_->setText(QStringLiteral("Vide : les essentiels couvrent toutes les lignes."));
        return;
    }
    QStringList lines;
    if (side.reductions.empty()) {
        lines.append(QStringLiteral("Aucune ligne ni aucun impliquant ne se laisse retirer."));
    } else {
        lines.append(QStringLiteral("Réductions :"));
        // The reductions are listed in the order they are stored, since a later one may depend on
        // lines removed before it.
        for (const Reduction& r : side.reductions)
            lines.append(QStringLiteral("– ") + steps::ReductionLine(r));
    }
    // Rows left after the reductions form the core, which the reductions could not settle.
    if (side.coreRows.Empty()) {
        lines.append(QStringLiteral("Toutes les lignes sont couvertes : pas de noyau cyclique."));
    } else {
        lines.append(QStringLiteral("Noyau cyclique : lignes ") + RowList(side.coreRows) +
                     QStringLiteral(" ; impliquants ") + PrimeList(side.corePrimes, QStringLiteral(", ")) +
                     u'.');
        // The two results are optional, and the text follows those that are present. Appending a
        // list adds its lines one by one to the final text.
        if (side.petrick) lines.append(steps::PetrickLines(side, *side.petrick));
        if (side.search) lines.append(steps::SearchLines(*side.search));
    }
    reductions_->setText(lines.join(u'\n'));
}

// « Toutes les solutions »: each minimal solution as its primes and its
// form; the one the forms show is marked.
void StepsView::FillSolutions(const DerivationSide& side)
{
    const SideWords words = WordsOf(side.kind);
    // An exact count of 3 with 3 solutions stored reads "3". An inexact count of 500 with 100
    // stored reads "au moins 500, dont les 100 premières".
    QString count = side.solutionCountExact ? QString() : QStringLiteral("au moins ");
    count += QString::number(side.solutionCount);
    if (side.solutions.size() < side.solutionCount)
        count += QStringLiteral(", dont les %1 premières").arg(side.solutions.size());
    solutionsLabel_->setText(QStringLiteral("6. Toutes les solutions — ") + words.solutions +
                             QStringLiteral(" (") + Q(CostText(side.cost)) + QStringLiteral(") : ") + count);
    // Refilling drops the selected solution; without the blocker SolutionLineSelected would run in
    // the middle of it.
    const QSignalBlocker blocker(solutions_);
    solutions_->clear();
    QFont bold = solutions_->font();
    bold.setBold(true);
    // The forms start in one column: the lists of primes are padded.
    QStringList names;
    // A first pass finds the longest list of primes, the second pads to it: "1. P1+P4" has 8
    // characters, so "2. P2" gets 3 spaces more. Counting characters is enough because the list
    // has a fixed-pitch font.
    qsizetype widest = 0;
    for (int k = 0; k < static_cast<int>(side.solutions.size()); ++k) {
        const std::vector<int>& solution = side.solutions[k];
        names.append(QStringLiteral("%1. ").arg(k + 1) +
                     (solution.empty() ? QStringLiteral("-") : PrimeList(solution, words.join)));
        widest = std::max(widest, names.back().size());
    }
    for (int k = 0; k < static_cast<int>(side.solutions.size()); ++k) {
        TwoLevelForm form;
        form.kind = side.kind;
        // The indices are turned into cubes in the solution's order, so the terms of the form
        // stand in the same order as the primes named before it.
        for (int p : side.solutions[k]) form.terms.push_back(side.primes[p].cube);
        QString line =
            names[k].leftJustified(widest) + QStringLiteral("   ") + Q(FormText(outputName_, letters_, form));
        // `shown` is an index into the stored solutions; if it matches none of them, no line is
        // marked.
        if (k == side.shown) line += QStringLiteral("   (celle de « ") + words.form + QStringLiteral(" »)");
        // Giving the list as parent appends the item, so row k is solution k, as
        // SolutionLineSelected and SelectSolution expect.
        auto* item = new QListWidgetItem(line, solutions_);
        if (k == side.shown) item->setFont(bold);
    }
}

}  // namespace kalvorin
