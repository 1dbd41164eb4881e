// SPDX-License-Identifier: MIT
// The information window: the product, its maker and its version beside a
// picture. While it is in use it alternates every 1500 ms between the maker
// phase and the version phase; the phase is read from what is visible.
#pragma once

#include "program_window.h"

class QFrame;
class QLabel;
class QPushButton;
class QTimer;

namespace kalvorin {

class TPInfo final : public ProgramWindow {
    Q_OBJECT
public:
    explicit TPInfo(QWidget* parent = nullptr);
    ~TPInfo() override;

    QLabel* Image1;
    QLabel* Image2;
    QPushButton* ButtonOk;
    QFrame* Panel1;
    QLabel* Label1;  // the product line
    QLabel* Label2;  // "par"
    QLabel* Label3;  // the maker line
    QLabel* Label4;  // the version
    QLabel* Label5;  // the kind of host
    QTimer* Timer1;

    void FormCreate();
    void FormActivate() override;
    void FormDeactivate() override;
    void FormClose() override;
    void FormDestroy();
    void Timer1Timer();
    void ButtonOkClick();

private:
    void CreateComponents();
    void SetTexts();
    void ShowMakerPhase(bool maker);
};

extern TPInfo* PInfo;

// Whether the program runs on a 16-bit Windows host: never, on the systems
// that Qt 6 runs on.
bool IsWin16Host();

}  // namespace kalvorin
