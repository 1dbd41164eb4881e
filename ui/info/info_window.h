// SPDX-License-Identifier: MIT
// The information window: the product, its maker and its version beside a
// picture. While it is in use it alternates every 1500 ms between the maker
// phase and the version phase; the phase is read from what is visible.
// PInfo of the original layout: Image1 and Image2 are the maker's and the
// version's pictures, Label1 to Label5 the product, "par", maker, version
// and host lines, Timer1 the phase timer.
#pragma once

#include "program_window.h"

class QFrame;
class QLabel;
class QPushButton;
class QTimer;

namespace kalvorin {

struct StoredPosition;

class InfoWindow final : public ProgramWindow {
    Q_OBJECT
public:
    // Opens at the stored position and stores its own there when destroyed.
    explicit InfoWindow(StoredPosition& position, QWidget* parent = nullptr);
    ~InfoWindow() override;

    QLabel* MakerImage() const { return makerImage_; }
    QLabel* VersionImage() const { return versionImage_; }
    QPushButton* OkButton() const { return okButton_; }
    QFrame* Panel() const { return panel_; }
    QLabel* ProductLabel() const { return productLabel_; }
    QLabel* ByLabel() const { return byLabel_; }
    QLabel* MakerLabel() const { return makerLabel_; }
    QLabel* VersionLabel() const { return versionLabel_; }
    QLabel* HostLabel() const { return hostLabel_; }
    QTimer* PhaseTimer() const { return phaseTimer_; }

protected:
    void OnActivate() override;
    void OnDeactivate() override;

private:
    void CreateControls();
    void SetTexts();
    void SwitchPhase();
    void ShowMakerPhase(bool maker);

    StoredPosition& position_;
    QLabel* makerImage_;
    QLabel* versionImage_;
    QPushButton* okButton_;
    QFrame* panel_;
    QLabel* productLabel_;
    QLabel* byLabel_;
    QLabel* makerLabel_;
    QLabel* versionLabel_;
    QLabel* hostLabel_;
    QTimer* phaseTimer_;
};

// Whether the program runs on a 16-bit Windows host: never, on the systems
// that Qt 6 runs on.
bool IsWin16Host();

}  // namespace kalvorin
