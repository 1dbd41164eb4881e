// SPDX-License-Identifier: MIT
#include "window_look.h"

#include <QIcon>
#include <QWidget>

namespace kalvorin {

namespace {

constexpr int FontPixelHeight = 11;

QFont FontOf(const QString& family, QFont::StyleHint hint)
{
    QFont font(family);
    // The hint guides Qt's choice of a substitute when the named family is not installed.
    font.setStyleHint(hint);
    // Pixels rather than points keep the text height independent of the screen's DPI setting.
    font.setPixelSize(FontPixelHeight);
    return font;
}

}  // namespace

QFont WindowFont() { return FontOf(QStringLiteral("DejaVu Sans"), QFont::SansSerif); }

QFont FixedFont()
{
    QFont font = FontOf(QStringLiteral("DejaVu Sans Mono"), QFont::Monospace);
    font.setFixedPitch(true);
    return font;
}

void SetUpFixedWindow(QWidget& window, QSize clientSize, const QIcon& icon)
{
    // This replaces all the window's flags and hides a window already shown, so call it before
    // show().
    window.setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    window.setFixedSize(clientSize);
    window.setFont(WindowFont());
    window.setWindowIcon(icon);
}

void BringToFront(QWidget& window)
{
    // show() comes first because it does not raise a window that is already visible.
    window.show();
    window.raise();
    window.activateWindow();
}

}  // namespace kalvorin
