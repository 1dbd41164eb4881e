// SPDX-License-Identifier: MIT
#include "EcrAff.h"

#include <algorithm>

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyledItemDelegate>

#include "EcrPrinc.h"
#include "key_press.h"
#include "lamp.h"
#include "pictures.h"
#include "settings.h"
#include "window_look.h"

namespace kalvorin {

// Steps through a truth table that exists as plain lines in a list widget, with lamps and push
// buttons beside it. SetUpFromListing, run by the first activation after creation or a close,
// measures the table and leaves its row range and lamp count in the shared LampState. Two opposite
// paths rely on those numbers: LResultatClick turns the current line into lamps, and
// ShowResultForLamps turns lamp values back into a line. SelectLine moves the selection silently,
// so neither path sets off the other.
TEcran03* Ecran03 = nullptr;
ResultsLampState LampState;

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
    // A missing character becomes an empty caption instead of a string holding a null character.
    const QChar c = CharAt(line, position);
    return c.isNull() ? QString() : QString(c);
}

// The value of variable j stands at position 4j - 2 of a table line, the
// result right after the value columns and a blank.
int ValuePosition(int j) { return 4 * j - 2; }
// With three variables the values stand at 2, 6 and 10 and the result at 14.
int ResultPosition(int lampCount) { return 4 * lampCount + 2; }

// The number of variables of a table with this many rows: how many times the
// count halves before it is 1 or less.
int VariablesOfRows(int rows)
{
    int halvings = 0;
    // 8 rows go 8, 4, 2, 1: three halvings, three variables. The cap keeps indices within the
    // eight lamps and buttons.
    for (; rows > 1; rows /= 2) ++halvings;
    return std::min(halvings, LampSlots);
}

void Light(Lamp& lamp, bool on) { lamp.SetFillColor(on ? LampOn : LampOff); }

}  // namespace

TEcran03::TEcran03(QWidget* parent) : ProgramWindow(parent)
{
    // The widgets must exist before the next two calls use them. Texts come before the
    // connections, so adding the first list line cannot reach the click handler.
    CreateComponents();
    SetTexts();
    ConnectEvents();
    FormCreate();
}

TEcran03::~TEcran03() { FormDestroy(); }

std::array<Lamp*, LampSlots> TEcran03::Voyants() const
{
    return {Voyant1, Voyant2, Voyant3, Voyant4, Voyant5, Voyant6, Voyant7, Voyant8};
}

std::array<QPushButton*, LampSlots> TEcran03::Poussoirs() const
{
    return {Poussoir1, Poussoir2, Poussoir3, Poussoir4, Poussoir5, Poussoir6, Poussoir7, Poussoir8};
}

void TEcran03::CreateComponents()
{
    setFont(WindowFont());
    // Keeps this window out of Qt's rule that closing the last window ends the application.
    setAttribute(Qt::WA_QuitOnClose, false);
    // The design position; FormCreate later replaces each coordinate for which a stored value
    // exists.
    move(55, 115);

    LResultat = new QListWidget(this);
    LResultat->setGeometry(8, 8, 673, 257);
    LResultat->setFont(FixedFont());
    LResultat->setSelectionMode(QAbstractItemView::SingleSelection);
    LResultat->setUniformItemSizes(true);
    // The view does not own its delegate; the parent given here deletes it.
    LResultat->setItemDelegate(new FixedHeightDelegate(LResultat));
    QPalette ink = LResultat->palette();
    ink.setColor(QPalette::Text, Qt::black);
    LResultat->setPalette(ink);

    // Lamp j stands above push button j, 40 pixels from one pair to the next.
    const auto newLamp = [this](int j) {
        auto* lamp = new Lamp(this);
        // For j = 3 the lamp spans x 208 to 225 and its button 200 to 233, so both centre on
        // 216.5.
        lamp->setGeometry(128 + 40 * (j - 1), 288, 17, 17);
        return lamp;
    };
    const auto newButton = [this](int j) {
        auto* button = new QPushButton(this);
        button->setGeometry(120 + 40 * (j - 1), 320, 33, 25);
        button->setAutoDefault(true);
        return button;
    };
    Voyant1 = newLamp(1);
    Voyant2 = newLamp(2);
    Voyant3 = newLamp(3);
    Voyant4 = newLamp(4);
    Voyant5 = newLamp(5);
    Voyant6 = newLamp(6);
    Voyant7 = newLamp(7);
    Voyant8 = newLamp(8);
    Poussoir1 = newButton(1);
    Poussoir2 = newButton(2);
    Poussoir3 = newButton(3);
    Poussoir4 = newButton(4);
    Poussoir5 = newButton(5);
    Poussoir6 = newButton(6);
    Poussoir7 = newButton(7);
    Poussoir8 = newButton(8);

    VoyantResult = new Lamp(this);
    VoyantResult->setGeometry(536, 280, 33, 33);
    LResult = new QLabel(this);
    LResult->setGeometry(528, 328, 49, 17);
    LResult->setAlignment(Qt::AlignCenter);

    QWidget* previous = LResultat;
    for (QPushButton* button : Poussoirs()) {
        setTabOrder(previous, button);
        previous = button;
    }
}

void TEcran03::SetTexts()
{
    setWindowTitle(QStringLiteral("Résultats"));
    LResultat->addItem(QStringLiteral("LResultat"));
    for (QPushButton* button : Poussoirs()) button->setText(QStringLiteral("a"));
    LResult->setText(QStringLiteral("L"));
}

void TEcran03::ConnectEvents()
{
    // A programmatic selection blocks the list's signals (SelectLine), so
    // these come from the user only.
    connect(LResultat, &QListWidget::currentRowChanged, this, &TEcran03::LResultatClick);
    // Clicking the line that is already current changes no row, so this second signal is needed to
    // bring the lamps back to it. On a new line the handler may run twice, with the same outcome.
    connect(LResultat, &QListWidget::itemClicked, this, &TEcran03::LResultatClick);
    LResultat->installEventFilter(this);
    const std::array<void (TEcran03::*)(), LampSlots> handlers = {
        &TEcran03::Poussoir1Click, &TEcran03::Poussoir2Click, &TEcran03::Poussoir3Click, &TEcran03::Poussoir4Click,
        &TEcran03::Poussoir5Click, &TEcran03::Poussoir6Click, &TEcran03::Poussoir7Click, &TEcran03::Poussoir8Click};
    for (int j = 0; j < LampSlots; ++j) connect(Poussoirs()[j], &QPushButton::clicked, this, handlers[j]);
}

bool TEcran03::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == LResultat) {
        // A consumed key stops here. Others, such as the arrows, go on to the list, whose row
        // change then updates the lamps.
        return DispatchCharacterKey(event, [this](char16_t& key) { LResultatKeyPress(key); });
    }
    return ProgramWindow::eventFilter(watched, event);
}

void TEcran03::FormCreate()
{
    SetUpFixedWindow(*this, QSize(688, 360), ResultsWindowIcon());
    ApplyStoredPosition(*this, WindowPositions.ResultsTop, WindowPositions.ResultsLeft);
    // LampState is global and can outlive a window, so a new window must not inherit a finished
    // layout.
    LampState.LayoutDone = false;
}

void TEcran03::FormActivate()
{
    LResultat->setFocus();
    // Coming back to a window that was not closed keeps the user's row and lamps.
    if (!LampState.LayoutDone) SetUpFromListing();
}

void TEcran03::FormClose()
{
    LampState.LayoutDone = false;
    BringToFront(*Ecran01);
}

void TEcran03::FormDestroy() { StorePosition(*this, WindowPositions.ResultsTop, WindowPositions.ResultsLeft); }

QString TEcran03::LineText(int index) const
{
    const QListWidgetItem* item = LResultat->item(index);
    return item ? item->text() : QString();
}

void TEcran03::SelectLine(int index)
{
    // Without the blocker, setCurrentRow would emit currentRowChanged and run LResultatClick.
    // Callers that want the lamps to follow call it themselves. Signals resume when the function
    // returns.
    const QSignalBlocker programmatic(LResultat);
    LResultat->setCurrentRow(index);
}

// The table is found by its first row, whose values are all 0, and its last
// row, whose values are all 1; the header two lines above the first row
// names the variables and the result.
void TEcran03::SetUpFromListing()
{
    ResultsLampState& s = LampState;
    s.LayoutDone = true;
    for (Lamp* lamp : Voyants()) Light(*lamp, false);
    Light(*VoyantResult, false);

    const int count = LResultat->count();
    // The tested digit is at position 2, the value of variable 1. Searching down for 0 and then up
    // for 1 gives the two ends of the table.
    for (int i = 0; i < count; ++i) {
        if (!LineText(i).startsWith(QStringLiteral(" 0 "))) continue;
        SelectLine(i);
        s.FirstRowLine = i;
        break;
    }
    for (int i = count - 1; i >= 0; --i) {
        if (!LineText(i).startsWith(QStringLiteral(" 1 "))) continue;
        s.LastRowLine = i;
        break;
    }
    s.LampCount = VariablesOfRows(s.LastRowLine - s.FirstRowLine + 1);

    // An index outside the list gives an empty header, and the captions are then blank.
    const QString header = LineText(s.FirstRowLine - 2);
    for (int j = 1; j <= LampSlots; ++j) {
        const bool used = j <= s.LampCount;
        Poussoirs()[j - 1]->setVisible(used);
        Voyants()[j - 1]->setVisible(used);
        if (!used) continue;
        Poussoirs()[j - 1]->setText(CharText(header, ValuePosition(j)));
        s.LampValues[j - 1] = 0;
    }
    LResult->setText(CharText(header, ResultPosition(s.LampCount)));
}

void TEcran03::LResultatClick()
{
    const ResultsLampState& s = LampState;
    const int i = LResultat->currentRow();
    // Headers and other lines around the table leave the lamps as they are.
    if (i < s.FirstRowLine || i > s.LastRowLine) return;
    const QString line = LineText(i);
    for (int j = 1; j <= s.LampCount; ++j) {
        const bool on = CharAt(line, ValuePosition(j)) == u'1';
        Light(*Voyants()[j - 1], on);
        LampState.LampValues[j - 1] = on ? 1 : 0;
    }
    Light(*VoyantResult, CharAt(line, ResultPosition(s.LampCount)) == u'1');
}

void TEcran03::LResultatKeyPress(char16_t& key)
{
    const int last = LResultat->count() - 1;
    const int current = LResultat->currentRow();
    switch (key) {
    case KeyEscape:
        key = 0;
        close();
        break;
    case KeyEnter:
        key = 0;
        // Steps through all lines of the list, not just table rows, and wraps: from the last line
        // to 0. With no current line (-1) it also goes to 0.
        SelectLine(current + 1 > last ? 0 : current + 1);
        // SelectLine sends no signal, so the lamps have to be updated by hand.
        LResultatClick();
        break;
    case KeyBackspace:
        key = 0;
        SelectLine(current - 1 < 0 ? last : current - 1);
        LResultatClick();
        break;
    default: break;
    }
}

void TEcran03::PoussoirClick(int j)
{
    Lamp& lamp = *Voyants()[j - 1];
    // The lamp's colour is the state being switched; the stored value is then read back from the
    // lamp, which keeps the two equal.
    Light(lamp, lamp.FillColor() == LampOff);
    LampState.LampValues[j - 1] = lamp.IsOn() ? 1 : 0;
    ShowResultForLamps();
    // The click may have moved the focus to the button; returning it lets Enter and Backspace walk
    // the rows again.
    LResultat->setFocus();
}

void TEcran03::ShowResultForLamps()
{
    const ResultsLampState& s = LampState;
    for (int i = s.FirstRowLine; i <= s.LastRowLine; ++i) {
        const QString line = LineText(i);
        bool matches = true;
        for (int j = 1; j <= s.LampCount && matches; ++j) {
            // A stored 1 becomes the character '1'. The loop ends at the first difference, and a
            // line too short yields a null character, which equals neither digit.
            matches = CharAt(line, ValuePosition(j)) == QChar(u'0' + s.LampValues[j - 1]);
        }
        if (!matches) continue;
        Light(*VoyantResult, CharAt(line, ResultPosition(s.LampCount)) == u'1');
        SelectLine(i);
        return;
    }
}

}  // namespace kalvorin
