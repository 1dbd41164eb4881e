// SPDX-License-Identifier: MIT
// The tables are real item views (QTableWidget, QListWidget) rather than one
// rich-text document: a line of the primes or of the chart, and a solution,
// are things to select (their loops go on the map), each table scrolls on
// its own past 6 variables while the others stay in sight, and the chart of
// 8 variables (hundreds of primes × 128 rows) stays quick to lay out with
// fixed column widths, which a text layout of the same table is not.
#include "steps_view.h"

#include <algorithm>

#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QSaveFile>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSplitter>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>

#include "form_summary.h"
#include "window_look.h"

namespace kalvorin {

namespace {

// Up to 6 variables a derivation takes a few milliseconds: done at once.
constexpr int LargestDerivedAtOnce = 6;
// A table taller than this many lines scrolls within itself.
constexpr int MostLinesInSight = 20;
constexpr int PrimeRole = Qt::UserRole;

QString Q(std::u16string_view text)
{
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

// The words that depend on the side: the product reads the zeros.
struct SideWords {
    QString form;       // « Somme minimale »
    QString value;      // the value of the rows to cover
    QString join;       // between the primes of a solution
    QString solutions;  // « Sommes minimales »
};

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
    for (int row : rows.Rows()) numbers.append(QString::number(row));
    return numbers.join(QStringLiteral(", "));
}

QString RowsPhrase(const RowSet& rows)
{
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
        if (name.size() != 1) {
            letters.clear();
            for (std::size_t i = 0; i < names.size(); ++i) letters += static_cast<char16_t>(u'a' + i);
            return letters;
        }
        letters += name[0];
    }
    return letters;
}

// The fixed-pitch font of the binary forms, as high as the tables' text.
QFont FixedLike(const QWidget& widget)
{
    QFont fixed = FixedFont();
    fixed.setPixelSize(QFontInfo(widget.font()).pixelSize());
    return fixed;
}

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
    const int lines = std::min(table.rowCount(), MostLinesInSight);
    const int lineHeight = table.verticalHeader()->defaultSectionSize();
    const int height = table.horizontalHeader()->sizeHint().height() + lines * lineHeight +
                       2 * table.frameWidth() +
                       table.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &table);
    table.setFixedHeight(height);
}

QLabel* NewText(QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

QLabel* NewTitle(const QString& text, QWidget* parent)
{
    QLabel* label = NewText(parent);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    label->setText(text);
    return label;
}

}  // namespace

StepsView::StepsView(QWidget* parent) : QWidget(parent)
{
    CreateControls();
    saveDialog_ = [this](const QString& filter) {
        return QFileDialog::getSaveFileName(this, QStringLiteral("Exporter les étapes"), QString(), filter);
    };
    Clear(QStringLiteral("Aucune fonction."));
}

// Stops a derivation under way before the widget goes: its answer is
// delivered to this object.
StepsView::~StepsView() { worker_ = std::jthread(); }

void StepsView::CreateControls()
{
    auto* layout = new QVBoxLayout(this);
    heading_ = NewTitle(QString(), this);
    legend_ = NewText(this);
    message_ = NewText(this);
    layout->addWidget(heading_);
    layout->addWidget(legend_);
    layout->addWidget(message_);

    scroll_ = new QScrollArea(this);
    scroll_->setWidgetResizable(true);
    auto* steps = new QWidget(scroll_);
    auto* column = new QVBoxLayout(steps);
    groupsTitle_ = NewTitle(QString(), steps);
    groups_ = NewTable(false);
    column->addWidget(groupsTitle_);
    column->addWidget(groups_);
    column->addWidget(NewTitle(
        QStringLiteral("2. Fusions (deux termes de groupes voisins qui ne diffèrent que par une variable)"),
        steps));
    mergesBox_ = new QVBoxLayout();
    column->addLayout(mergesBox_);
    column->addWidget(NewTitle(QStringLiteral("3. Impliquants premiers (les termes non cochés)"), steps));
    primes_ = NewTable(true);
    column->addWidget(primes_);
    chartTitle_ = NewTitle(QString(), steps);
    chart_ = NewTable(true);
    essentials_ = NewText(steps);
    column->addWidget(chartTitle_);
    column->addWidget(chart_);
    column->addWidget(essentials_);
    column->addWidget(
        NewTitle(QStringLiteral("5. Table réduite (sans les essentiels ni les lignes qu'ils couvrent)"), steps));
    reduced_ = NewTable(true);
    reductions_ = NewText(steps);
    column->addWidget(reduced_);
    column->addWidget(reductions_);
    column->addStretch(1);
    scroll_->setWidget(steps);

    // The solutions stay in sight below the steps: they are the answer.
    auto* bottom = new QWidget(this);
    auto* bottomLayout = new QVBoxLayout(bottom);
    bottomLayout->setContentsMargins(0, 0, 0, 0);
    solutionsLabel_ = NewTitle(QString(), bottom);
    solutions_ = new QListWidget(bottom);
    solutions_->setSelectionMode(QAbstractItemView::SingleSelection);
    solutions_->setFont(FixedLike(*solutions_));
    bottomLayout->addWidget(solutionsLabel_);
    bottomLayout->addWidget(solutions_);
    auto* buttons = new QHBoxLayout();
    latexButton_ = new QPushButton(QStringLiteral("Exporter en LaTeX…"), bottom);
    textButton_ = new QPushButton(QStringLiteral("Exporter en texte…"), bottom);
    buttons->addWidget(latexButton_);
    buttons->addWidget(textButton_);
    buttons->addStretch(1);
    bottomLayout->addLayout(buttons);

    auto* split = new QSplitter(Qt::Vertical, this);
    split->addWidget(scroll_);
    split->addWidget(bottom);
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 1);
    split->setChildrenCollapsible(false);
    layout->addWidget(split, 1);

    for (QTableWidget* table : {primes_, chart_, reduced_}) {
        connect(table, &QTableWidget::itemSelectionChanged, this, [this, table] { PrimeLineSelected(table); });
    }
    connect(solutions_, &QListWidget::itemSelectionChanged, this, &StepsView::SolutionLineSelected);
    connect(latexButton_, &QPushButton::clicked, this, [this] { ExportAs(StepsExport::Latex); });
    connect(textButton_, &QPushButton::clicked, this, [this] { ExportAs(StepsExport::Text); });
}

QTableWidget* StepsView::NewTable(bool selectable)
{
    auto* table = new QTableWidget(this);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(selectable ? QAbstractItemView::SingleSelection : QAbstractItemView::NoSelection);
    table->verticalHeader()->hide();
    table->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    table->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    table->setWordWrap(false);
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 6);
    return table;
}

void StepsView::SetFunction(std::vector<std::u16string> inputNames, std::u16string outputName,
                            std::string column, bool product)
{
    const bool sameFunction = column == column_ && inputNames == inputNames_ && outputName == outputName_;
    if (sameFunction && product == product_ && !stale_ && (derivation_ || pending_)) return;
    inputNames_ = std::move(inputNames);
    outputName_ = std::move(outputName);
    letters_ = LettersOf(inputNames_);
    column_ = std::move(column);
    product_ = product;
    if (isVisible()) {
        Derive();
    } else {
        stale_ = true;
    }
}

const DerivationSide* StepsView::Side() const
{
    if (pending_ || !derivation_ || derivedColumn_ != column_) return nullptr;
    return product_ ? &derivation_->product : &derivation_->sum;
}

void StepsView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (stale_) Derive();
}

// A derivation nobody sees is stopped; it starts again when shown. The map
// gets the form's loops back.
void StepsView::hideEvent(QHideEvent* event)
{
    if (pending_) {
        worker_ = std::jthread();
        pending_ = false;
        stale_ = true;
    }
    if (SelectedPrime() >= 0 || SelectedSolution() >= 0) {
        ClearSelection();
        emit SelectionCleared();
    }
    QWidget::hideEvent(event);
}

void StepsView::Derive()
{
    stale_ = false;
    if (column_.empty()) {
        Clear(QStringLiteral("Aucune fonction."));
        return;
    }
    if (derivation_ && derivedColumn_ == column_) {
        Fill();
        return;
    }
    const std::optional<TruthFunction> function = TruthFunction::FromColumn(column_);
    if (!function) {
        Clear(QStringLiteral("Pas d'étapes pour cette colonne : elle n'a pas 2, 4, 8… 256 valeurs."));
        return;
    }
    const std::uint64_t request = ++request_;
    worker_ = std::jthread();  // a derivation of an older column is stopped
    if (function->Variables() <= LargestDerivedAtOnce) {
        if (!finder_) finder_ = std::make_unique<DerivationFinder>();
        Derived(request, column_, std::make_shared<const Derivation>(finder_->Derive(*function)));
        return;
    }
    pending_ = true;
    Clear(QStringLiteral("Les étapes sont en cours de calcul…"));
    worker_ = std::jthread([this, request, column = column_, f = *function](std::stop_token stop) {
        DerivationFinder finder;
        std::optional<Derivation> derivation = finder.Derive(f, stop);
        if (!derivation) return;  // stopped
        auto shared = std::make_shared<const Derivation>(std::move(*derivation));
        QMetaObject::invokeMethod(
            this, [this, request, column, shared] { Derived(request, column, shared); }, Qt::QueuedConnection);
    });
}

void StepsView::Derived(std::uint64_t request, const std::string& column,
                        std::shared_ptr<const Derivation> derivation)
{
    if (request != request_ || column != column_) return;  // the column has changed since
    derivation_ = std::move(derivation);
    derivedColumn_ = column;
    pending_ = false;
    Fill();
}

void StepsView::Clear(const QString& message)
{
    const bool selected = SelectedPrime() >= 0 || SelectedSolution() >= 0;
    message_->setText(message);
    message_->show();
    heading_->clear();
    legend_->hide();
    scroll_->hide();
    solutionsLabel_->clear();
    {
        const QSignalBlocker blocker(solutions_);
        solutions_->clear();
    }
    latexButton_->setEnabled(false);
    textButton_->setEnabled(false);
    if (selected) emit SelectionCleared();
}

void StepsView::Fill()
{
    const DerivationSide* side = Side();
    if (!side) return;
    const bool selected = SelectedPrime() >= 0 || SelectedSolution() >= 0;
    const SideWords words = WordsOf(side->kind);
    message_->hide();
    heading_->setText(words.form + QStringLiteral(" de ") + Q(outputName_) +
                      QStringLiteral(" par la méthode de Quine–McCluskey"));
    bool renamed = false;
    QStringList pairs;
    for (std::size_t i = 0; i < inputNames_.size(); ++i) {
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
    if (selected) emit SelectionCleared();
}

void StepsView::FillGroups(const DerivationSide& side)
{
    const SideWords words = WordsOf(side.kind);
    groupsTitle_->setText(QStringLiteral("1. Lignes à ") + words.value +
                          QStringLiteral(" et indifférentes, groupées par nombre de 1"));
    const QFont fixed = FixedLike(*groups_);
    const std::vector<MergedTerm>& terms = side.columns.front().terms;
    groups_->clear();
    groups_->setColumnCount(5);
    groups_->setHorizontalHeaderLabels(
        {QStringLiteral("Groupe"), QStringLiteral("Ligne"), Q(letters_), QString(), QString()});
    groups_->setRowCount(static_cast<int>(terms.size()));
    int group = -1;
    for (int i = 0; i < static_cast<int>(terms.size()); ++i) {
        const MergedTerm& term = terms[i];
        groups_->setItem(i, 0, Cell(term.ones != group ? QString::number(term.ones) : QString()));
        groups_->setItem(i, 1, Cell(RowList(term.cube.Rows(side.variables))));
        groups_->setItem(i, 2, Cell(Q(CubeText(term.cube, side.variables)), &fixed));
        groups_->setItem(i, 3, Cell(term.used ? QStringLiteral("✓") : Q(PrimeName(term.prime))));
        groups_->setItem(i, 4, Cell(term.dontCareOnly ? QStringLiteral("indifférente") : QString()));
        group = term.ones;
    }
    groups_->resizeColumnsToContents();
    FitHeight(*groups_);
}

void StepsView::FillMerges(const DerivationSide& side)
{
    for (QWidget* widget : mergeWidgets_) delete widget;
    mergeWidgets_.clear();
    merges_.clear();
    QWidget* steps = scroll_->widget();
    if (side.columns.size() < 2) {
        QLabel* none = NewText(steps);
        none->setText(QStringLiteral("Aucune fusion possible."));
        mergesBox_->addWidget(none);
        mergeWidgets_.push_back(none);
        return;
    }
    const QFont fixed = FixedLike(*groups_);
    for (std::size_t c = 1; c < side.columns.size(); ++c) {
        QLabel* title = NewText(steps);
        title->setText(QStringLiteral("Tour %1 : termes de %2 lignes").arg(c).arg(1u << c));
        QTableWidget* table = NewTable(false);
        const std::vector<MergedTerm>& before = side.columns[c - 1].terms;
        const std::vector<MergedTerm>& terms = side.columns[c].terms;
        table->setColumnCount(5);
        table->setHorizontalHeaderLabels({QStringLiteral("Groupe"), QStringLiteral("Lignes"), Q(letters_),
                                          QStringLiteral("Issu de"), QString()});
        table->setRowCount(static_cast<int>(terms.size()));
        int group = -1;
        for (int i = 0; i < static_cast<int>(terms.size()); ++i) {
            const MergedTerm& term = terms[i];
            const QString from = RowList(before[term.from[0]].cube.Rows(side.variables)) + QStringLiteral(" + ") +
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
        mergesBox_->addWidget(table);
        mergeWidgets_.push_back(title);
        mergeWidgets_.push_back(table);
        merges_.push_back(table);
    }
}

void StepsView::FillPrimes(const DerivationSide& side)
{
    const QFont fixed = FixedLike(*primes_);
    const QSignalBlocker blocker(primes_);
    primes_->clear();
    primes_->setColumnCount(4);
    primes_->setHorizontalHeaderLabels(
        {QStringLiteral("Nom"), Q(letters_), QStringLiteral("Terme"), QStringLiteral("Lignes")});
    primes_->setRowCount(static_cast<int>(side.primes.size()));
    for (int p = 0; p < static_cast<int>(side.primes.size()); ++p) {
        const DerivedPrime& prime = side.primes[p];
        QTableWidgetItem* name = Cell(Q(PrimeName(p)));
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
// essential prime's name is starred and its line tinted.
void StepsView::FillChart(QTableWidget& table, const DerivationSide& side, const RowSet& rows,
                          const std::vector<int>& primes, bool markEssentials)
{
    const QFont fixed = FixedLike(table);
    QFont bold = table.font();
    bold.setBold(true);
    const QSignalBlocker blocker(&table);
    table.clear();
    const std::vector<int> columns = rows.Rows();
    table.setColumnCount(2 + static_cast<int>(columns.size()));
    QStringList headings{QStringLiteral("Impliquant"), Q(letters_)};
    for (int row : columns) headings.append(QString::number(row));
    table.setHorizontalHeaderLabels(headings);
    table.setRowCount(static_cast<int>(primes.size()));
    const QBrush tint = palette().brush(QPalette::AlternateBase);
    for (int line = 0; line < static_cast<int>(primes.size()); ++line) {
        const int p = primes[line];
        const EssentialPrime* essential = nullptr;
        for (const EssentialPrime& e : side.essentials)
            if (markEssentials && e.prime == p) essential = &e;
        QTableWidgetItem* name = Cell(Q(PrimeName(p)) + (essential ? QStringLiteral(" *") : QString()));
        name->setData(PrimeRole, p);
        if (essential) name->setFont(bold);
        table.setItem(line, 0, name);
        table.setItem(line, 1, Cell(Q(CubeText(side.primes[p].cube, side.variables)), &fixed));
        for (int c = 0; c < static_cast<int>(columns.size()); ++c) {
            if (!side.primes[p].rows.Test(columns[c])) continue;
            const bool alone = essential && essential->ownRows.Test(columns[c]);
            QTableWidgetItem* mark = Cell(alone ? QStringLiteral("⊗") : QStringLiteral("×"));
            mark->setTextAlignment(Qt::AlignCenter);
            if (alone) mark->setFont(bold);
            table.setItem(line, 2 + c, mark);
        }
        if (essential) {
            for (int c = 0; c < table.columnCount(); ++c) {
                if (!table.item(line, c)) table.setItem(line, c, Cell(QString()));
                table.item(line, c)->setBackground(tint);
            }
        }
    }
    // Fixed widths: measuring hundreds of lines × 128 columns is slow.
    table.resizeColumnToContents(0);
    table.resizeColumnToContents(1);
    const QString widest = columns.empty() ? QString() : QString::number(columns.back());
    const int width = std::max(table.fontMetrics().horizontalAdvance(widest),
                               table.fontMetrics().horizontalAdvance(QStringLiteral("⊗"))) +
                      12;
    for (int c = 2; c < table.columnCount(); ++c) table.setColumnWidth(c, width);
    FitHeight(table);
}

void StepsView::FillEssentials(const DerivationSide& side)
{
    const SideWords words = WordsOf(side.kind);
    chartTitle_->setText(QStringLiteral("4. Table des impliquants premiers (colonnes : les lignes à ") + words.value +
                         QStringLiteral(" ; les indifférentes n'y sont pas)"));
    std::vector<int> charted;
    for (int p = 0; p < static_cast<int>(side.primes.size()); ++p)
        if (!side.ChartRows(p).Empty()) charted.push_back(p);
    FillChart(*chart_, side, side.rowsToCover, charted, true);
    chart_->setVisible(!side.rowsToCover.Empty());
    if (side.rowsToCover.Empty()) {
        essentials_->setText(QStringLiteral("Aucune ligne à ") + words.value + QStringLiteral(" : rien à couvrir."));
        return;
    }
    if (side.essentials.empty()) {
        essentials_->setText(
            QStringLiteral("Aucun impliquant essentiel : chaque ligne est couverte au moins deux fois."));
        return;
    }
    QStringList lines{QStringLiteral("Impliquants essentiels (*, ⊗ : seul à couvrir la ligne) :")};
    for (const EssentialPrime& e : side.essentials)
        lines.append(QStringLiteral("– ") + Q(PrimeName(e.prime)) + QStringLiteral(", seul à couvrir ") +
                     RowsPhrase(e.ownRows));
    lines.append(QStringLiteral("Lignes couvertes par les essentiels : ") + RowList(side.essentialRows) + u'.');
    essentials_->setText(lines.join(u'\n'));
}

namespace {

QString ReductionLine(const Reduction& r)
{
    const QString prime = Q(PrimeName(std::max(r.prime, 0)));
    switch (r.kind) {
    case ReductionKind::SecondaryEssential:
        return prime + QStringLiteral(" est essentiel secondaire : seul à couvrir la ligne %1, il est pris ; il couvre ")
                           .arg(r.row) +
               RowsPhrase(r.rows) + u'.';
    case ReductionKind::DominatedPrime:
        return prime + QStringLiteral(" est dominé par ") + Q(PrimeName(r.byPrime)) +
               QStringLiteral(" (qui couvre aussi ") +
               (r.rows.Count() > 1 ? QStringLiteral("ses lignes ") : QStringLiteral("sa ligne ")) + RowList(r.rows) +
               QStringLiteral(", avec au plus autant de littéraux) : retiré.");
    case ReductionKind::DominatingRow:
        return QStringLiteral("La ligne %1 domine la ligne %2 (tout impliquant qui couvre %2 couvre %1) : retirée.")
            .arg(r.row)
            .arg(r.byRow);
    case ReductionKind::EmptyPrime: return prime + QStringLiteral(" ne couvre plus aucune ligne : retiré.");
    }
    return {};
}

FormCost CostOf(const DerivationSide& side, const std::vector<int>& primes)
{
    FormCost cost{static_cast<int>(primes.size()), 0};
    for (int p : primes) cost.literals += side.primes[p].cube.Literals();
    return cost;
}

QStringList PetrickLines(const DerivationSide& side, const PetrickExpansion& petrick)
{
    QStringList sums;
    for (const std::vector<int>& sum : petrick.sums) sums.append(u'(' + PrimeList(sum, QStringLiteral("+")) + u')');
    QStringList products;
    for (const std::vector<int>& product : petrick.products) products.append(PrimeList(product, QStringLiteral(".")));
    const QStringList cheapest = products.mid(0, petrick.cheapest);
    return {QStringLiteral("Méthode de Petrick : chaque ligne doit être couverte par l'un de ses impliquants :"),
            QStringLiteral("   ") + sums.join(QString()),
            QStringLiteral("   = ") + products.join(QStringLiteral(" + ")),
            QStringLiteral("Produits les moins chers (") +
                Q(CostText(CostOf(side, petrick.products.front()))) + QStringLiteral(") : ") +
                cheapest.join(QStringLiteral(", ")) + u'.'};
}

QStringList SearchLines(const CoreSearch& search)
{
    RowSet disjoint;
    for (int row : search.disjointRows) disjoint.Set(row);
    const std::size_t bound = search.disjointRows.size();
    return {QStringLiteral("Noyau trop grand pour la méthode de Petrick : la recherche par séparation et "
                           "évaluation choisit ") +
                PrimeList(search.chosen, QStringLiteral(", ")) + QStringLiteral(" (") + Q(CostText(search.cost)) +
                QStringLiteral(") et prouve qu'aucun choix ne coûte moins."),
            QStringLiteral("Borne : les lignes ") + RowList(disjoint) +
                QStringLiteral(" n'ont deux à deux aucun impliquant commun : il faut au moins %1 %2.")
                    .arg(bound)
                    .arg(bound > 1 ? QStringLiteral("termes") : QStringLiteral("terme"))};
}

}  // namespace

void StepsView::FillReductions(const DerivationSide& side)
{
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
        for (const Reduction& r : side.reductions) lines.append(QStringLiteral("– ") + ReductionLine(r));
    }
    if (side.coreRows.Empty()) {
        lines.append(QStringLiteral("Toutes les lignes sont couvertes : pas de noyau cyclique."));
    } else {
        lines.append(QStringLiteral("Noyau cyclique : lignes ") + RowList(side.coreRows) +
                     QStringLiteral(" ; impliquants ") + PrimeList(side.corePrimes, QStringLiteral(", ")) + u'.');
        if (side.petrick) lines.append(PetrickLines(side, *side.petrick));
        if (side.search) lines.append(SearchLines(*side.search));
    }
    reductions_->setText(lines.join(u'\n'));
}

// « Toutes les solutions »: each minimal solution as its primes and its
// form; the one the forms show is marked.
void StepsView::FillSolutions(const DerivationSide& side)
{
    const SideWords words = WordsOf(side.kind);
    QString count = side.solutionCountExact ? QString() : QStringLiteral("au moins ");
    count += QString::number(side.solutionCount);
    if (side.solutions.size() < side.solutionCount)
        count += QStringLiteral(", dont les %1 premières").arg(side.solutions.size());
    solutionsLabel_->setText(QStringLiteral("6. Toutes les solutions — ") + words.solutions + QStringLiteral(" (") +
                             Q(CostText(side.cost)) + QStringLiteral(") : ") + count);
    const QSignalBlocker blocker(solutions_);
    solutions_->clear();
    QFont bold = solutions_->font();
    bold.setBold(true);
    // The forms start in one column: the lists of primes are padded.
    QStringList names;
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
        for (int p : side.solutions[k]) form.terms.push_back(side.primes[p].cube);
        QString line = names[k].leftJustified(widest) + QStringLiteral("   ") +
                       Q(FormText(outputName_, letters_, form));
        if (k == side.shown) line += QStringLiteral("   (celle de « ") + words.form + QStringLiteral(" »)");
        auto* item = new QListWidgetItem(line, solutions_);
        if (k == side.shown) item->setFont(bold);
    }
}

int StepsView::SelectedPrime() const
{
    for (QTableWidget* table : {primes_, chart_, reduced_}) {
        const QModelIndexList rows = table->selectionModel()->selectedRows();
        if (!rows.isEmpty() && table->item(rows.front().row(), 0))
            return table->item(rows.front().row(), 0)->data(PrimeRole).toInt();
    }
    return -1;
}

int StepsView::SelectedSolution() const
{
    const QList<QListWidgetItem*> items = solutions_->selectedItems();
    return items.isEmpty() ? -1 : solutions_->row(items.front());
}

void StepsView::SelectPrime(int prime)
{
    if (prime < 0 || prime >= primes_->rowCount()) {
        primes_->clearSelection();
        return;
    }
    primes_->selectRow(prime);
}

void StepsView::SelectSolution(int solution)
{
    if (solution < 0 || solution >= solutions_->count()) {
        solutions_->clearSelection();
        return;
    }
    solutions_->setCurrentRow(solution);
}

void StepsView::ClearSelection()
{
    for (QWidget* widget : {static_cast<QWidget*>(primes_), static_cast<QWidget*>(chart_),
                            static_cast<QWidget*>(reduced_), static_cast<QWidget*>(solutions_)}) {
        const QSignalBlocker blocker(widget);
        static_cast<QAbstractItemView*>(widget)->clearSelection();
    }
}

// One thing is selected at a time: a prime (in any of the three tables) or
// a solution.
void StepsView::PrimeLineSelected(QTableWidget* table)
{
    const DerivationSide* side = Side();
    const QModelIndexList rows = table->selectionModel()->selectedRows();
    if (!side || rows.isEmpty() || !table->item(rows.front().row(), 0)) {
        if (SelectedPrime() < 0 && SelectedSolution() < 0) emit SelectionCleared();
        return;
    }
    const int prime = table->item(rows.front().row(), 0)->data(PrimeRole).toInt();
    for (QAbstractItemView* other : {static_cast<QAbstractItemView*>(primes_), static_cast<QAbstractItemView*>(chart_),
                                     static_cast<QAbstractItemView*>(reduced_),
                                     static_cast<QAbstractItemView*>(solutions_)}) {
        if (other == table) continue;
        const QSignalBlocker blocker(other);
        other->clearSelection();
    }
    emit PrimeSelected(side->primes[prime].cube);
}

void StepsView::SolutionLineSelected()
{
    const DerivationSide* side = Side();
    const int k = SelectedSolution();
    if (!side || k < 0 || k >= static_cast<int>(side->solutions.size())) {
        if (SelectedPrime() < 0) emit SelectionCleared();
        return;
    }
    for (QTableWidget* table : {primes_, chart_, reduced_}) {
        const QSignalBlocker blocker(table);
        table->clearSelection();
    }
    std::vector<Cube> terms;
    for (int p : side->solutions[k]) terms.push_back(side->primes[p].cube);
    emit SolutionSelected(terms);
}

void StepsView::SetSaveDialog(std::function<QString(const QString& filter)> dialog)
{
    saveDialog_ = std::move(dialog);
}

QString StepsView::Export(const QString& path, StepsExport format) const
{
    const DerivationSide* side = Side();
    if (!side) return QStringLiteral("Les étapes ne sont pas encore calculées : rien n'est écrit dans %1.").arg(path);
    const std::u16string text = format == StepsExport::Latex ? DerivationLatex(*side, outputName_, letters_)
                                                              : DerivationText(*side, outputName_, letters_);
    const QByteArray bytes = Q(text).toUtf8();
    QSaveFile file(path);  // the file is replaced whole or not at all
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return QStringLiteral("Impossible d'écrire dans %1.").arg(path);
    return {};
}

void StepsView::ExportAs(StepsExport format)
{
    const bool latex = format == StepsExport::Latex;
    QString path = saveDialog_(latex ? QStringLiteral("Étapes en LaTeX (*.tex)")
                                     : QStringLiteral("Étapes en texte (*.txt)"));
    if (path.isEmpty()) return;
    if (QFileInfo(path).suffix().isEmpty()) path += latex ? QStringLiteral(".tex") : QStringLiteral(".txt");
    const QString fault = Export(path, format);
    if (fault.isEmpty()) return;
    QMessageBox box(QMessageBox::Critical, window()->windowTitle(), fault, QMessageBox::Ok, this);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

}  // namespace kalvorin
