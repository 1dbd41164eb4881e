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
#include <QSignalBlocker>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>

#include "steps_phrases.h"
#include "window_look.h"

namespace kalvorin {

using steps::Q;

namespace {

// Up to 6 variables a derivation takes a few milliseconds: done at once.
constexpr int LargestDerivedAtOnce = 6;

}  // namespace

// The fixed-pitch font of the binary forms, as high as the tables' text.
QFont StepsView::FixedLike(const QWidget& widget)
{
    QFont fixed = FixedFont();
    // QFontInfo gives the size really used, in pixels, even for a font that was set in points,
    // where QFont::pixelSize() would give -1.
    fixed.setPixelSize(QFontInfo(widget.font()).pixelSize());
    return fixed;
}

QLabel* StepsView::NewText(QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setWordWrap(true);
    // Input and output names end up in these labels; as plain text, a name that looks like markup
    // is shown as typed.
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

QLabel* StepsView::NewTitle(const QString& text, QWidget* parent)
{
    QLabel* label = NewText(parent);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    label->setText(text);
    return label;
}

StepsView::StepsView(QWidget* parent) : QWidget(parent)
{
    // The controls must exist before Clear below, which writes to the labels and asks the tables
    // and the list for their selection.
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
    // From top to bottom: the heading, the legend and the message, then a splitter with the
    // scrolling steps above and the solutions below. Clear hides the steps and shows the message
    // in their place; Fill does the reverse.
    auto* layout = new QVBoxLayout(this);
    heading_ = NewTitle(QString(), this);
    legend_ = NewText(this);
    message_ = NewText(this);
    layout->addWidget(heading_);
    layout->addWidget(legend_);
    layout->addWidget(message_);

    scroll_ = new QScrollArea(this);
    scroll_->setWidgetResizable(true);
    auto* page = new QWidget(scroll_);
    auto* column = new QVBoxLayout(page);
    groupsTitle_ = NewTitle(QString(), page);
    groups_ = NewTable(false);
    column->addWidget(groupsTitle_);
    column->addWidget(groups_);
    column->addWidget(NewTitle(
        QStringLiteral("2. Fusions (deux termes de groupes voisins qui ne diffèrent que par une variable)"),
        page));
    // This layout stays empty here and holds the place between titles 2 and 3. FillMerges puts one
    // title and one table per round in it, as their number changes with the function.
    mergesBox_ = new QVBoxLayout();
    column->addLayout(mergesBox_);
    column->addWidget(NewTitle(QStringLiteral("3. Impliquants premiers (les termes non cochés)"), page));
    primes_ = NewTable(true);
    column->addWidget(primes_);
    chartTitle_ = NewTitle(QString(), page);
    chart_ = NewTable(true);
    essentials_ = NewText(page);
    column->addWidget(chartTitle_);
    column->addWidget(chart_);
    column->addWidget(essentials_);
    column->addWidget(NewTitle(
        QStringLiteral("5. Table réduite (sans les essentiels ni les lignes qu'ils couvrent)"), page));
    reduced_ = NewTable(true);
    reductions_ = NewText(page);
    column->addWidget(reduced_);
    column->addWidget(reductions_);
    column->addStretch(1);
    scroll_->setWidget(page);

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
    // Neither half can be dragged down to nothing, so the solutions cannot be lost from sight by
    // accident.
    split->setChildrenCollapsible(false);
    layout->addWidget(split, 1);

    // These three tables have a prime on each line and share one handler, which is told the table
    // that changed. The groups and the merges are made without selection and need no connection.
    for (QTableWidget* table : {primes_, chart_, reduced_}) {
        connect(table, &QTableWidget::itemSelectionChanged, this,
                [this, table] { PrimeLineSelected(table); });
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
    // The handlers read just the first selected line, which single selection makes the whole
    // answer.
    table->setSelectionMode(selectable ? QAbstractItemView::SingleSelection : QAbstractItemView::NoSelection);
    table->verticalHeader()->hide();
    table->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    table->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    table->setWordWrap(false);
    // One height for all lines, taken from the font: FitHeight multiplies it by the number of
    // lines instead of measuring each.
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 6);
    return table;
}

void StepsView::SetFunction(std::vector<std::u16string> inputNames, std::u16string outputName,
                            std::string column, bool product)
{
    // Compared before the arguments are moved into the members below.
    const bool sameFunction = column == column_ && inputNames == inputNames_ && outputName == outputName_;
    if (sameFunction && pending_) {
        product_ = product;  // the derivation under way gives both sides
        return;
    }
    // Nothing differs and the tables are up to date, so the user's selection and scroll positions
    // are left as they are.
    if (sameFunction && product == product_ && !stale_ && derivation_) return;
    inputNames_ = std::move(inputNames);
    outputName_ = std::move(outputName);
    // Worked out from the new names, so it has to follow the move above; the tables, the legend
    // and the exports use these letters.
    letters_ = steps::LettersOf(inputNames_);
    column_ = std::move(column);
    product_ = product;
    if (isVisible()) {
        Derive();
    } else {
        // Several changes while hidden cost one derivation, that of the last function, when
        // showEvent finds the mark.
        stale_ = true;
    }
}

const DerivationSide* StepsView::Side() const
{
    // An older derivation stays in memory when the column changes. Comparing the columns keeps it
    // from being taken for the answer to the new function.
    if (pending_ || !derivation_ || derivedColumn_ != column_) return nullptr;
    // The pointer leads into `derivation_` and holds until another derivation replaces it, so
    // callers ask again instead of keeping it.
    return product_ ? &derivation_->product : &derivation_->sum;
}

void StepsView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The mark is set by SetFunction while hidden and by hideEvent when it stops a derivation.
    if (stale_) Derive();
}

// A derivation nobody sees is stopped; it starts again when shown. The map
// gets the form's loops back.
void StepsView::hideEvent(QHideEvent* event)
{
    if (pending_) {
        // Assigning an empty thread asks the old one to stop and waits for it to end.
        worker_ = std::jthread();
        pending_ = false;
        // An answer queued just before the stop can still arrive and be accepted, as the request
        // number is unchanged. The next show then finds the column derived and just fills the
        // tables again.
        stale_ = true;
    }
    if (SelectedPrime() >= 0 || SelectedSolution() >= 0) {
        // ClearSelection is silent, so the signal below is the single notice, sent once nothing is
        // selected any more.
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
    // There is no function when the column's length does not fit; the message takes the place of
    // the tables.
    const std::optional<TruthFunction> function = TruthFunction::FromColumn(column_);
    if (!function) {
        Clear(QStringLiteral("Pas d'étapes pour cette colonne : elle n'a pas 2, 4, 8… 256 valeurs."));
        return;
    }
    // The number goes up before the old worker is stopped, so an answer that worker has already
    // queued is recognised as old.
    const std::uint64_t request = ++request_;
    worker_ = std::jthread();  // a derivation of an older column is stopped
    // Six variables make 64 rows, short enough for the interface thread. The finder is kept for
    // later calls here; the worker below makes its own, so the two threads share none.
    if (function->Variables() <= LargestDerivedAtOnce) {
        if (!finder_) finder_ = std::make_unique<DerivationFinder>();
        Derived(request, column_, std::make_shared<const Derivation>(finder_->Derive(*function)));
        return;
    }
    // Set before Clear, whose SelectionCleared signal may lead a listener to ask Pending().
    pending_ = true;
    Clear(QStringLiteral("Les étapes sont en cours de calcul…"));
    // The worker gets copies of the column and the function and reads no member of the view, which
    // SetFunction may change meanwhile. The stop token comes from the jthread itself.
    worker_ = std::jthread([this, request, column = column_, f = *function](std::stop_token stop) {
        DerivationFinder finder;
        std::optional<Derivation> derivation = finder.Derive(f, stop);
        if (!derivation) return;  // stopped
        auto shared = std::make_shared<const Derivation>(std::move(*derivation));
        // The queued call runs Derived on the view's own thread, where widgets may be touched. The
        // shared pointer lets the call be copied without copying the derivation.
        QMetaObject::invokeMethod(
            this, [this, request, column, shared] { Derived(request, column, shared); },
            Qt::QueuedConnection);
    });
}

void StepsView::Derived(std::uint64_t request, const std::string& column,
                        std::shared_ptr<const Derivation> derivation)
{
    // The number rejects an older run, even one for the same column. The column test is needed as
    // well: a function changed while hidden starts no request, so the number alone would let a
    // late answer for the old column through.
    if (request != request_ || column != column_) return;  // the column has changed since
    derivation_ = std::move(derivation);
    derivedColumn_ = column;
    // The column and this flag must be set before Fill, which asks Side() and does nothing when it
    // gets nullptr.
    pending_ = false;
    Fill();
}

void StepsView::Clear(const QString& message)
{
    // Read first, because emptying the list of solutions below drops its selection.
    const bool selected = SelectedPrime() >= 0 || SelectedSolution() >= 0;
    message_->setText(message);
    message_->show();
    heading_->clear();
    legend_->hide();
    scroll_->hide();
    solutionsLabel_->clear();
    {
        // Without the blocker, emptying the list would call SolutionLineSelected and could send
        // SelectionCleared a second time.
        const QSignalBlocker blocker(solutions_);
        solutions_->clear();
    }
    latexButton_->setEnabled(false);
    textButton_->setEnabled(false);
    if (selected) emit SelectionCleared();
}

int StepsView::SelectedPrime() const
{
    // The selection handlers keep at most one of these tables selected, so the order of the search
    // does not matter.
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
    // FillPrimes writes prime p on line p, so here the number serves as the line. The change of
    // selection then runs PrimeLineSelected, as a click would.
    primes_->selectRow(prime);
}

void StepsView::SelectSolution(int solution)
{
    if (solution < 0 || solution >= solutions_->count()) {
        solutions_->clearSelection();
        return;
    }
    // With single selection, making a row current also selects it, which runs
    // SolutionLineSelected.
    solutions_->setCurrentRow(solution);
}

void StepsView::ClearSelection()
{
    for (QWidget* widget : {static_cast<QWidget*>(primes_), static_cast<QWidget*>(chart_),
                            static_cast<QWidget*>(reduced_), static_cast<QWidget*>(solutions_)}) {
        // This silences the widget's own signals, so no handler runs. The selection model is a
        // separate object and still tells the view to repaint. Callers send SelectionCleared
        // themselves.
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
        // A lost selection is reported when no other view holds one; otherwise the map would drop
        // loops that are still selected elsewhere.
        if (SelectedPrime() < 0 && SelectedSolution() < 0) emit SelectionCleared();
        return;
    }
    const int prime = table->item(rows.front().row(), 0)->data(PrimeRole).toInt();
    for (QAbstractItemView* other :
         {static_cast<QAbstractItemView*>(primes_), static_cast<QAbstractItemView*>(chart_),
          static_cast<QAbstractItemView*>(reduced_), static_cast<QAbstractItemView*>(solutions_)}) {
        if (other == table) continue;
        // Blocked so that clearing the others does not come back into these handlers.
        const QSignalBlocker blocker(other);
        other->clearSelection();
    }
    // Sent last, when the other views are already clear, so a listener that asks SelectedPrime()
    // gets this prime.
    emit PrimeSelected(side->primes[prime].cube);
}

void StepsView::SolutionLineSelected()
{
    const DerivationSide* side = Side();
    const int k = SelectedSolution();
    // The list's row is used as an index into the solutions, so it is checked against the side in
    // force.
    if (!side || k < 0 || k >= static_cast<int>(side->solutions.size())) {
        if (SelectedPrime() < 0) emit SelectionCleared();
        return;
    }
    for (QTableWidget* table : {primes_, chart_, reduced_}) {
        const QSignalBlocker blocker(table);
        table->clearSelection();
    }
    std::vector<Cube> terms;
    // A solution is a list of prime indices: {0, 2} sends the cubes of primes 0 and 2, in that
    // order.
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
    if (!side)
        return QStringLiteral("Les étapes ne sont pas encore calculées : rien n'est écrit dans %1.")
            .arg(path);
    // The letters go along with the text, so the export names the inputs as the tables do.
    const std::u16string text = format == StepsExport::Latex ? DerivationLatex(*side, outputName_, letters_)
                                                             : DerivationText(*side, outputName_, letters_);
    const QByteArray bytes = Q(text).toUtf8();
    QSaveFile file(path);  // the file is replaced whole or not at all
    // Compared in bytes and not in characters, since an accented letter takes two bytes in UTF-8.
    // The steps stop at the first failure, and without a commit the temporary file is dropped and
    // the old one stays.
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
    // The ending is added just when the name has none: "etapes" becomes "etapes.tex", while
    // "etapes.v2" is kept as typed.
    if (QFileInfo(path).suffix().isEmpty()) path += latex ? QStringLiteral(".tex") : QStringLiteral(".txt");
    const QString fault = Export(path, format);
    if (fault.isEmpty()) return;
    QMessageBox box(QMessageBox::Critical, window()->windowTitle(), fault, QMessageBox::Ok, this);
    // The message contains the path, which is to be shown as typed and not read as markup.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

}  // namespace kalvorin
