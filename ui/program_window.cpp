// SPDX-License-Identifier: MIT
#include "program_window.h"

#include <QCloseEvent>
#include <QEvent>
#include <QHideEvent>

namespace kalvorin {

void ProgramWindow::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() != QEvent::ActivationChange || !isActiveWindow() || inUse_) return;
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
