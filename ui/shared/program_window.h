// SPDX-License-Identifier: MIT
// The base of the five windows: turns Qt's window events into the few that
// the windows handle. Activation counts only when the window comes in front
// from another window of the program (or for the first time), not when the
// user comes back from another program or from one of the program's message
// boxes: then focus and caret stay where they were. A hidden window is never
// in use, whatever activation reaches it.
#pragma once

#include <QWidget>

namespace kalvorin {

class ProgramWindow : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

signals:
    // The window is being closed (hidden, not destroyed), after OnClose.
    void Closed();

protected:
    virtual void OnActivate() {}
    // The window has stopped being the program's window in use (it is
    // hidden); switching to another program is no deactivation.
    virtual void OnDeactivate() {}
    virtual void OnClose() {}

    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void BeginUseIfActive();

    bool inUse_ = false;
};

}  // namespace kalvorin
