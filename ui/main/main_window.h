// SPDX-License-Identifier: MIT
// The main window: the input line, the mode, "Résoudre", "Aide" and "Info".
// It is the solve run's host: the listing goes to the program's result
// listing; the run's outcome opens the results window, the red label or a
// message box. It opens the other windows by asking for them; the program
// shows them.
// Ecran01 of the original layout: TLigCom is the input line, LLigCom its
// label, LErreur the red fault label, BEquation/BTableau the mode buttons,
// CResoudre, CAide and CInfo the push buttons.
#pragma once

#include <functional>

#include <QString>

#include "engine.h"
#include "program_window.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace kalvorin {

class ResultListing;

class MainWindow final : public ProgramWindow, public SolveHost {
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);

    // Where runs write their listing; set once, before the first run.
    void WriteListingTo(ResultListing& listing) { listing_ = &listing; }

    // The modal dialogs of a run; a test puts its own answers in their place.
    void SetErrorBoxDialog(std::function<void(const QString& message)> dialog);
    void SetRowValueDialog(std::function<QString(const QString& prompt)> dialog);

    QLabel* InputLabel() const { return inputLabel_; }
    QLabel* FaultLabel() const { return faultLabel_; }
    QPushButton* HelpButton() const { return helpButton_; }
    QGroupBox* ModeBox() const { return modeBox_; }
    QRadioButton* EquationButton() const { return equationButton_; }
    QRadioButton* TableButton() const { return tableButton_; }
    QLineEdit* InputLine() const { return inputLine_; }
    QPushButton* SolveButton() const { return solveButton_; }
    QPushButton* InfoButton() const { return infoButton_; }
    // The last run, which the results window shows after it completes.
    const SolveRun& Run() const { return run_; }
    // What F3 hands to the analysis window's « Équations » field: the input
    // line as typed when it is an equation that the usual notation reads
    // with at least one input; else nothing.
    QString EquationsForAnalysis() const;

    void ListingAppendLine(std::u16string_view text) override;
    void ListingExtendLastLine(std::u16string_view text) override;
    void ListingClear() override;
    std::u16string AskRowValue(std::u16string_view prompt) override;

    // What the window does with a run's fault: the "ERREUR" box, or the red
    // label with the caret before the faulty character.
    void ShowErrorBox(std::u16string_view message);
    void ShowErrorPosition(std::uint32_t position);

signals:
    // The window hides itself right after each of these.
    void HelpRequested();
    void InfoRequested();
    void ResultsRequested();
    // F3 (a key of this program, beside the original ones).
    void AnalysisRequested();

protected:
    void OnActivate() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateControls();
    void SetTexts();
    void ConnectEvents();

    void UpdateSolveButton();
    void HandleInputKey(char16_t& key);
    void SwitchMode(const QString& label, const QString& input);
    void OpenHelp();
    void OpenInfo();
    void OpenAnalysis();
    void SolveInputLine();
    void ShowResults();

    QLabel* inputLabel_;
    QLabel* faultLabel_;
    QPushButton* helpButton_;
    QGroupBox* modeBox_;
    QRadioButton* equationButton_;
    QRadioButton* tableButton_;
    QLineEdit* inputLine_;
    QPushButton* solveButton_;
    QPushButton* infoButton_;
    ResultListing* listing_ = nullptr;
    std::function<void(const QString& message)> errorBoxDialog_;
    std::function<QString(const QString& prompt)> rowValueDialog_;
    SolveRun run_;
};

}  // namespace kalvorin
