// SPDX-License-Identifier: MIT
#include "main_window.h"

#include <algorithm>
#include <limits>

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>

#include "key_press.h"
#include "pictures.h"
#include "result_listing.h"
#include "run_dialogs.h"
#include "string_functions.h"
#include "usual_notation.h"
#include "window_look.h"

namespace kalvorin {

namespace {

// Takes an equation or a table from the input line, runs the solver on it and shows how the run
// ended. Enter in the line or a click on the solve button leads to SolveInputLine, which passes
// this window to the run as its host. During the run the engine calls back to write the listing or
// ask for a row value; afterwards the outcome selects the results, a message box, the red label or
// nothing. WriteListingTo must come before the first run, since listing_ starts as null. The other
// windows are requested by signal, after which this one hides.
const QString EquationLabel = QStringLiteral("Equation :");
const QString TableLabel = QStringLiteral("Tableau :");
const QString EquationInput = QStringLiteral("L=");
const QString TableInput = QStringLiteral("T=");
const QString ErrorPositionText = QStringLiteral("Erreur en position ");

// Copies exactly the view's length, so the engine's text needs no terminator and may go away
// afterwards.
QString FromEngine(std::u16string_view text)
{
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

MainWindow::MainWindow(QWidget* parent) : ProgramWindow(parent)
{
    CreateControls();
    SetTexts();
    // Connected after CreateControls has checked the equation button, so that first check does not
    // run SwitchMode.
    ConnectEvents();
    SetUpFixedWindow(*this, QSize(427, 108), MainWindowIcon());
    inputLine_->setText(EquationInput);  // through UpdateSolveButton, "Résoudre" starts disabled
}

void MainWindow::CreateControls()
{
    setFont(WindowFont());
    setAttribute(Qt::WA_QuitOnClose, true);
    move(175, 237);

    inputLabel_ = new QLabel(this);
    inputLabel_->move(112, 35);

    faultLabel_ = new QLabel(this);
    faultLabel_->setGeometry(232, 8, 121, 13);
    faultLabel_->setAlignment(Qt::AlignCenter);
    faultLabel_->setAutoFillBackground(true);
    QPalette alarm = faultLabel_->palette();
    alarm.setColor(QPalette::Window, QColor(255, 0, 0));
    alarm.setColor(QPalette::WindowText, QColor(255, 255, 255));
    faultLabel_->setPalette(alarm);
    faultLabel_->hide();

    helpButton_ = new QPushButton(this);
    helpButton_->setGeometry(352, 72, 65, 25);

    modeBox_ = new QGroupBox(this);
    modeBox_->setGeometry(24, 16, 81, 57);
    // The two mode buttons share a parent, which makes them exclusive: testing equationButton_
    // alone is enough to know the mode.
    equationButton_ = new QRadioButton(modeBox_);
    equationButton_->setGeometry(8, 16, 65, 17);
    equationButton_->setChecked(true);
    tableButton_ = new QRadioButton(modeBox_);
    tableButton_->setGeometry(8, 32, 65, 17);

    inputLine_ = new QLineEdit(this);
    inputLine_->setGeometry(168, 32, 249, 21);
    // QLineEdit stops at 32767 characters by default, which would cut off a longer input.
    inputLine_->setMaxLength(std::numeric_limits<int>::max());

    solveButton_ = new QPushButton(this);
    solveButton_->setGeometry(168, 72, 65, 25);
    infoButton_ = new QPushButton(this);
    infoButton_->setGeometry(264, 72, 57, 25);

    // Enter on a button that has the focus presses it, as on any desktop;
    // "Résoudre" is still no default button for Enter elsewhere.
    for (QPushButton* button : {helpButton_, solveButton_, infoButton_}) button->setAutoDefault(true);

    setTabOrder(helpButton_, inputLine_);
    setTabOrder(inputLine_, equationButton_);
    setTabOrder(equationButton_, tableButton_);
    setTabOrder(tableButton_, solveButton_);
    setTabOrder(solveButton_, infoButton_);

    // Defaults that SetErrorBoxDialog and SetRowValueDialog can replace; both are called without a
    // check, so they must not be set empty.
    errorBoxDialog_ = [this](const QString& message) { ShowModalErrorBox(this, message); };
    rowValueDialog_ = [this](const QString& prompt) { return AskModalRowValue(this, prompt); };
}

void MainWindow::SetTexts()
{
    setWindowTitle(QStringLiteral("Tester les équations binaires"));
    inputLabel_->setText(EquationLabel);
    inputLabel_->adjustSize();
    faultLabel_->setText(QStringLiteral("Erreur"));
    helpButton_->setText(QStringLiteral("Aide"));
    modeBox_->setTitle(QStringLiteral(" Type  "));
    equationButton_->setText(QStringLiteral("Equation"));
    tableButton_->setText(QStringLiteral("Tableau"));
    solveButton_->setText(QStringLiteral("Résoudre"));
    infoButton_->setText(QStringLiteral("Info"));
    // The mode buttons and their group grow if this font needs it.
    WidenToFit(*equationButton_);
    WidenToFit(*tableButton_);
    // right() is the last pixel inside the button. At x 8 and width 65 it is 72, which asks for
    // 80, so the group stays 81 wide; a button widened to 90 gives 97 + 8 = 105.
    const int groupWidth = std::max(
        {modeBox_->width(), equationButton_->geometry().right() + 8, tableButton_->geometry().right() + 8});
    modeBox_->resize(groupWidth, modeBox_->height());
}

void MainWindow::ConnectEvents()
{
    connect(inputLine_, &QLineEdit::textChanged, this, &MainWindow::UpdateSolveButton);
    inputLine_->installEventFilter(this);
    // A mode button acts when it becomes checked, by mouse or by arrow key.
    connect(equationButton_, &QRadioButton::toggled, this, [this](bool on) {
        // A switch makes both buttons emit toggled, one with false; the test lets just the newly
        // checked one act.
        if (on) SwitchMode(EquationLabel, EquationInput);
    });
    connect(tableButton_, &QRadioButton::toggled, this, [this](bool on) {
        if (on) SwitchMode(TableLabel, TableInput);
    });
    connect(helpButton_, &QPushButton::clicked, this, &MainWindow::OpenHelp);
    connect(infoButton_, &QPushButton::clicked, this, &MainWindow::OpenInfo);
    connect(solveButton_, &QPushButton::clicked, this, &MainWindow::SolveInputLine);
    connect(new QShortcut(QKeySequence(Qt::Key_F3), this), &QShortcut::activated, this,
            &MainWindow::OpenAnalysis);
}

void MainWindow::SetErrorBoxDialog(std::function<void(const QString& message)> dialog)
{
    errorBoxDialog_ = std::move(dialog);
}

void MainWindow::SetRowValueDialog(std::function<QString(const QString& prompt)> dialog)
{
    rowValueDialog_ = std::move(dialog);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == inputLine_)
        return DispatchCharacterKey(event, [this](char16_t& key) { HandleInputKey(key); });
    return ProgramWindow::eventFilter(watched, event);
}

// The caret after the last character, nothing selected.
void MainWindow::OnActivate()
{
    inputLine_->setFocus();
    inputLine_->deselect();
    // For a fresh "L=" the caret goes to 2, so typing continues after the prefix.
    inputLine_->setCursorPosition(static_cast<int>(inputLine_->text().size()));
}

void MainWindow::UpdateSolveButton()
{
    solveButton_->setEnabled(SolveButtonEnabled(inputLine_->text().toStdU16String()));
}

// Enter and Escape are replaced by 0 in the caller's variable; other keys pass unchanged. Enter
// obeys the same condition as a click, so it does nothing while the solve button is disabled.
void MainWindow::HandleInputKey(char16_t& key)
{
    if (key == KeyEnter) {
        key = 0;
        if (solveButton_->isEnabled()) SolveInputLine();
    } else if (key == KeyEscape) {
        key = 0;
        close();
    }
}

void MainWindow::SwitchMode(const QString& label, const QString& input)
{
    inputLabel_->setText(label);
    inputLabel_->adjustSize();
    // Discards what was typed for the other mode; the text change also refreshes the solve button.
    inputLine_->setText(input);
    OnActivate();
    // An arrow key checks the button, then Qt gives it the focus: the
    // activation steps run again on the event loop's next turn, after that.
    const auto activateAgain = [this] {
        // The window may have lost activation before the queued call runs, and must not take the
        // focus then.
        if (isActiveWindow()) OnActivate();
    };
    // With this as the context object, Qt drops the pending call if the window is destroyed first.
    QMetaObject::invokeMethod(this, activateAgain, Qt::QueuedConnection);
}

void MainWindow::OpenHelp()
{
    // A directly connected receiver runs before hide(). Hiding ends the window's use in
    // ProgramWindow, so OnActivate runs again when the user comes back.
    emit HelpRequested();
    hide();
}

void MainWindow::OpenInfo()
{
    emit InfoRequested();
    hide();
}

void MainWindow::OpenAnalysis()
{
    emit AnalysisRequested();
    hide();
}

QString MainWindow::EquationsForAnalysis() const
{
    // Table input has no equation to hand over.
    if (!equationButton_->isChecked()) return {};
    const UsualParse parse = ParseUsualNotation(inputLine_->text().toStdU16String());
    if (parse.end != UsualParseEnd::Parsed || parse.design.inputs.empty()) return {};
    return inputLine_->text();
}

void MainWindow::SolveInputLine()
{
    const std::u16string text = RemoveSpaces(inputLine_->text().toStdU16String());
    // Clears the fault of an earlier run, so a run that succeeds leaves no stale label.
    faultLabel_->hide();
    // Fault positions count the characters that the user sees from now on.
    inputLine_->setText(FromEngine(text));
    // Calls back into this window before it returns, and may open the row value dialog. The run
    // stays in run_, since the results are shown from it later.
    const SolveOutcome outcome = run_.Solve(*this, text, equationButton_->isChecked());
    switch (outcome.end) {
    case RunEnd::Completed: ShowResults(); break;
    case RunEnd::ErrorBox:
    case RunEnd::Interrupted: ShowErrorBox(outcome.message); break;
    case RunEnd::ErrorPosition: ShowErrorPosition(outcome.position); break;
    // Nothing is reported; the window stays open with its input.
    case RunEnd::NoVariable: break;
    }
}

void MainWindow::ListingAppendLine(std::u16string_view text) { listing_->AppendLine(FromEngine(text)); }

void MainWindow::ListingExtendLastLine(std::u16string_view text) { listing_->ExtendLastLine(FromEngine(text)); }

void MainWindow::ListingClear() { listing_->Clear(); }

void MainWindow::ShowErrorBox(std::u16string_view message)
{
    // The box separates lines with "\n", so "A\rB" from the engine becomes "A\nB".
    errorBoxDialog_(FromEngine(message).replace(u'\r', u'\n'));
}

void MainWindow::ShowErrorPosition(std::uint32_t position)
{
    faultLabel_->setText(ErrorPositionText + QString::number(position));
    faultLabel_->show();
    // A click on the solve button had taken the focus, and the caret is of use just in the focused
    // line.
    inputLine_->setFocus();
    inputLine_->deselect();
    // Positions count from 1 and the caret from 0: position 5 puts the caret at 4, just before the
    // fifth character.
    inputLine_->setCursorPosition(static_cast<int>(position) - 1);
}

std::u16string MainWindow::AskRowValue(std::u16string_view prompt)
{
    return rowValueDialog_(FromEngine(prompt)).toStdU16String();
}

void MainWindow::ShowResults()
{
    // The listing gets the run before the signal, so a receiver that opens the results finds it
    // already set.
    listing_->Shows(run_);
    emit ResultsRequested();
    hide();
}

}  // namespace kalvorin
