// SPDX-License-Identifier: MIT
#include "program_window.h"

#include <QCloseEvent>
#include <QEvent>
#include <QHideEvent>
#include <QShowEvent>

namespace kalvorin {

void ProgramWindow::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange) BeginUseIfActive();
}

void ProgramWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A window that Qt already counts as active gets no activation event
    // when it is shown.
    if (!event->spontaneous()) BeginUseIfActive();
}

// A window manager may activate a window after the program has hidden it
// (the main window, once the last value box of a table run closes): that is
// no use of the window, and taking it for one would skip the steps of its
// real return.
void ProgramWindow::BeginUseIfActive()
{
    if (inUse_ || !isVisible() || !isActiveWindow()) return;
    inUse_ = true;
    OnActivate();
}

void ProgramWindow::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // A hide event also comes when the whole window is minimised by the
    // system; only a real hide ends its use.
    if (event->spontaneous() || !inUse_) return;
    inUse_ = false;
    OnDeactivate();
}

void ProgramWindow::closeEvent(QCloseEvent* event)
{
    OnClose();
    emit Closed();
    event->accept();
}

}  // namespace kalvorin
