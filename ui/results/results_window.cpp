// SPDX-License-Identifier: MIT
#include "results_window.h"

#include <algorithm>

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QShortcut>
#include <QSignalBlocker>
#include <QStyledItemDelegate>

#include "key_press.h"
#include "lamp.h"
#include "listing_actions.h"
#include "pictures.h"
#include "result_listing.h"
#include "settings.h"
#include "window_look.h"

namespace kalvorin {

namespace {

constexpr int ItemHeight = 14;

// Every line of the listing is 14 pixels high, whatever the font asks for.
class FixedHeightDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        return {QStyledItemDelegate::sizeHint(option, index).width(), ItemHeight};
    }
};

// The character at a position counted from 1, or a null character beyond
// the line: a short line then matches no digit.
QChar CharAt(const QString& line, int position)
{
    return position >= 1 && position <= line.size() ? line[position - 1] : QChar();
}

QString CharText(const QString& line, int position)
{
    const QChar c = CharAt(line, position);
    return c.isNull() ? QString() : QString(c);
}

// The value of variable j stands at position 4j - 2 of a table line, the
// result right after the value columns and a blank.
int ValuePosition(int j) { return 4 * j - 2; }
int ResultPosition(int lampCount) { return 4 * lampCount + 2; }

// The number of variables of a table with this many rows: how many times the
// count halves before it is 1 or less.
int VariablesOfRows(int rows)
{
    int halvings = 0;
    for (; rows > 1; rows /= 2) ++halvings;
    return std::min(halvings, LampSlots);
}

void Light(Lamp& lamp, bool on) { lamp.SetFillColor(on ? LampOn : LampOff); }

}  // namespace

ResultsWindow::ResultsWindow(StoredPosition& position, QWidget* parent)
    : ProgramWindow(parent), position_(position)
{
    CreateControls();
    SetTexts();
    ConnectEvents();
    SetUpFixedWindow(*this, QSize(688, 360), ResultsWindowIcon());
    ApplyStoredPosition(*this, position_);
}

ResultsWindow::~ResultsWindow() { StorePosition(*this, position_); }

void ResultsWindow::ShowListing(const ResultListing& listing)
{
    QListWidget* list = listing_;
    connect(&listing, &ResultListing::Cleared, list, &QListWidget::clear);
    connect(&listing, &ResultListing::LineAppended, list, [list](const QString& text) { list->addItem(text); });
    connect(&listing, &ResultListing::LastLineChanged, list,
            [list](const QString& text) { list->item(list->count() - 1)->setText(text); });
    connect(&listing, &ResultListing::Replaced, this, [this](const QStringList& lines) {
        listing_->clear();
        listing_->addItems(lines);
        ListingReplaced();
    });
}

void ResultsWindow::CreateControls()
{
    setFont(WindowFont());
    setAttribute(Qt::WA_QuitOnClose, false);
    move(55, 115);

    listing_ = new QListWidget(this);
    listing_->setGeometry(8, 8, 673, 257);
    listing_->setFont(FixedFont());
    listing_->setSelectionMode(QAbstractItemView::SingleSelection);
    listing_->setUniformItemSizes(true);
    listing_->setItemDelegate(new FixedHeightDelegate(listing_));
    // Black on white as in the help text, whatever the desktop's palette:
    // black on a dark palette's base would not read.
    QPalette ink = listing_->palette();
    ink.setColor(QPalette::Text, Qt::black);
    ink.setColor(QPalette::Base, Qt::white);
    listing_->setPalette(ink);

    // Lamp j stands above push button j, 40 pixels from one pair to the next.
    for (int i = 0; i < LampSlots; ++i) {
        variableLamps_[i] = new Lamp(this);
        variableLamps_[i]->setGeometry(128 + 40 * i, 288, 17, 17);
    }
    for (int i = 0; i < LampSlots; ++i) {
        variableButtons_[i] = new QPushButton(this);
        variableButtons_[i]->setGeometry(120 + 40 * i, 320, 33, 25);
        variableButtons_[i]->setAutoDefault(true);
    }

    resultLamp_ = new Lamp(this);
    resultLamp_->setGeometry(536, 280, 33, 33);
    resultLabel_ = new QLabel(this);
    resultLabel_->setGeometry(528, 328, 49, 17);
    resultLabel_->setAlignment(Qt::AlignCenter);

    actions_ = new ListingActions(*listing_, *this);

    // In the free corner right of the result lamp, flush with the listing.
    analysisButton_ = new QPushButton(this);
    analysisButton_->setGeometry(600, 320, 81, 25);
    analysisButton_->setAutoDefault(true);

    QWidget* previous = listing_;
    for (QPushButton* button : variableButtons_) {
        setTabOrder(previous, button);
        previous = button;
    }
    setTabOrder(previous, analysisButton_);
}

void ResultsWindow::SetTexts()
{
    setWindowTitle(QStringLiteral("Résultats"));
    listing_->addItem(QStringLiteral("LResultat"));  // the design-time line, shown until the first run
    for (QPushButton* button : variableButtons_) button->setText(QStringLiteral("a"));
    resultLabel_->setText(QStringLiteral("L"));
    analysisButton_->setText(QStringLiteral("Analyse"));
    analysisButton_->setToolTip(QStringLiteral("Tableau de Karnaugh et formes minimales (F3)"));
}

void ResultsWindow::ConnectEvents()
{
    // A programmatic selection blocks the list's signals (SelectLine), so
    // these come from the user only.
    connect(listing_, &QListWidget::currentRowChanged, this, &ResultsWindow::ShowSelectedRow);
    connect(listing_, &QListWidget::itemClicked, this, &ResultsWindow::ShowSelectedRow);
    listing_->installEventFilter(this);
    for (int i = 0; i < LampSlots; ++i) {
        connect(variableButtons_[i], &QPushButton::clicked, this, [this, i] { ToggleVariable(i + 1); });
    }
    const auto openAnalysis = [this] {
        emit AnalysisRequested();
        hide();
    };
    connect(analysisButton_, &QPushButton::clicked, this, openAnalysis);
    connect(new QShortcut(QKeySequence(Qt::Key_F3), this), &QShortcut::activated, this, openAnalysis);
}

bool ResultsWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == listing_) {
        return DispatchCharacterKey(event, [this](char16_t& key) { HandleListingKey(key); });
    }
    return ProgramWindow::eventFilter(watched, event);
}

void ResultsWindow::OnActivate()
{
    listing_->setFocus();
    if (!lamps_.layoutDone) SetUpFromListing();
}

void ResultsWindow::OnClose() { lamps_.layoutDone = false; }

QString ResultsWindow::LineText(int index) const
{
    const QListWidgetItem* item = listing_->item(index);
    return item ? item->text() : QString();
}

void ResultsWindow::SelectLine(int index)
{
    const QSignalBlocker programmatic(listing_);
    listing_->setCurrentRow(index);
}

// The table is found by its first row, whose values are all 0, and its last
// row, whose values are all 1; the header two lines above the first row
// names the variables and the result.
void ResultsWindow::SetUpFromListing()
{
    ResultsLampState& s = lamps_;
    s.layoutDone = true;
    for (Lamp* lamp : variableLamps_) Light(*lamp, false);
    Light(*resultLamp_, false);

    const int count = listing_->count();
    for (int i = 0; i < count; ++i) {
        if (!LineText(i).startsWith(QStringLiteral(" 0 "))) continue;
        SelectLine(i);
        s.firstRowLine = i;
        break;
    }
    for (int i = count - 1; i >= 0; --i) {
        if (!LineText(i).startsWith(QStringLiteral(" 1 "))) continue;
        s.lastRowLine = i;
        break;
    }
    s.lampCount = VariablesOfRows(s.lastRowLine - s.firstRowLine + 1);

    const QString header = LineText(s.firstRowLine - 2);
    for (int j = 1; j <= LampSlots; ++j) {
        const bool used = j <= s.lampCount;
        variableButtons_[j - 1]->setVisible(used);
        variableLamps_[j - 1]->setVisible(used);
        if (!used) continue;
        variableButtons_[j - 1]->setText(CharText(header, ValuePosition(j)));
        s.lampValues[j - 1] = 0;
    }
    resultLabel_->setText(CharText(header, ResultPosition(s.lampCount)));
}

void ResultsWindow::ShowSelectedRow()
{
    ResultsLampState& s = lamps_;
    const int i = listing_->currentRow();
    if (i < s.firstRowLine || i > s.lastRowLine) return;
    const QString line = LineText(i);
    for (int j = 1; j <= s.lampCount; ++j) {
        const bool on = CharAt(line, ValuePosition(j)) == u'1';
        Light(*variableLamps_[j - 1], on);
        s.lampValues[j - 1] = on ? 1 : 0;
    }
    Light(*resultLamp_, CharAt(line, ResultPosition(s.lampCount)) == u'1');
}

void ResultsWindow::HandleListingKey(char16_t& key)
{
    const int last = listing_->count() - 1;
    const int current = listing_->currentRow();
    switch (key) {
    case KeyEscape:
        key = 0;
        close();
        break;
    case KeyEnter:
        key = 0;
        SelectLine(current + 1 > last ? 0 : current + 1);
        ShowSelectedRow();
        break;
    case KeyBackspace:
        key = 0;
        SelectLine(current - 1 < 0 ? last : current - 1);
        ShowSelectedRow();
        break;
    default: break;
    }
}

void ResultsWindow::ToggleVariable(int j)
{
    Lamp& lamp = *variableLamps_[j - 1];
    Light(lamp, lamp.FillColor() == LampOff);
    lamps_.lampValues[j - 1] = lamp.IsOn() ? 1 : 0;
    ShowRowOfLamps();
    listing_->setFocus();
}

void ResultsWindow::ShowRowOfLamps()
{
    const ResultsLampState& s = lamps_;
    for (int i = s.firstRowLine; i <= s.lastRowLine; ++i) {
        const QString line = LineText(i);
        bool matches = true;
        for (int j = 1; j <= s.lampCount && matches; ++j) {
            matches = CharAt(line, ValuePosition(j)) == QChar(u'0' + s.lampValues[j - 1]);
        }
        if (!matches) continue;
        Light(*resultLamp_, CharAt(line, ResultPosition(s.lampCount)) == u'1');
        SelectLine(i);
        return;
    }
}

}  // namespace kalvorin
