// SPDX-License-Identifier: MIT
// The main window: the input line, the mode, "Résoudre", "Aide" and "Info".
// It is the solve run's host: the listing goes to the results window's list,
// and the run's outcome opens that window, the red label or a message box.
// Also the program start: the application object's set-up and the four
// windows' creation and end.
#pragma once

#include <functional>

#include <QString>

#include "engine.h"
#include "program_window.h"

class QApplication;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace kalvorin {

inline const QString ApplicationTitle = QStringLiteral("Testeur d'équation binaire.");

class TEcran01 final : public ProgramWindow, public SolveHost {
    Q_OBJECT
public:
    explicit TEcran01(QWidget* parent = nullptr);
    ~TEcran01() override;

    QLabel* LLigCom;
    QLabel* LErreur;
    QPushButton* CAide;
    QGroupBox* GroupBox1;
    QRadioButton* BEquation;
    QRadioButton* BTableau;
    QLineEdit* TLigCom;
    QPushButton* CResoudre;
    QPushButton* CInfo;

    // The modal dialogs of a run; a test puts its own answers in their place.
    std::function<void(const QString& message)> ErrorBoxDialog;
    std::function<QString(const QString& prompt)> RowValueDialog;

    void FormCreate();
    void FormActivate() override;
    void FormDestroy();
    void TLigComChange();
    void TLigComKeyPress(char16_t& key);
    void BEquationClick();
    void BTableauClick();
    void CAideClick();
    void CInfoClick();
    void CResoudreClick();

    void ListingAppendLine(std::u16string_view text) override;
    void ListingExtendLastLine(std::u16string_view text) override;
    void ListingClear() override;
    std::u16string AskRowValue(std::u16string_view prompt) override;
    // What the window does with the outcome of a run.
    void ShowErrorBox(std::u16string_view message);
    void ShowErrorPosition(std::uint32_t position);
    void ShowResults();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateComponents();
    void SetTexts();
    void ConnectEvents();
    void SwitchMode(const QString& label, const QString& input);
    QListWidget& Listing() const;

    SolveRun run_;
};

extern TEcran01* Ecran01;

// Before the application object exists: on a Wayland desktop, prefer X11
// where it is there too, since Wayland does not let a program place its own
// windows and the window positions would be lost. A platform that the user
// chose stays.
void ChooseWindowPlatform();

// The application title, the window font, and Qt's own texts (dialog
// buttons) in French.
void SetUpApplication(QApplication& application);

// The four windows in their order, each set up before the next exists: the
// main window reads the settings file that the others take their positions
// from. The main window alone is shown.
void CreateProgramWindows();
// In the reverse order, so that the other windows have stored their
// positions when the main window writes the settings file.
void DestroyProgramWindows();

}  // namespace kalvorin
