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
    font.setStyleHint(hint);
    font.setPixelSize(FontPixelHeight);
    return font;
}

}  // namespace

// The old desktop's sans-serif is narrow: semi-condensed (the condensed face
// where it is installed, else a narrowed regular one) keeps the captions
// within the widths of the layout.
QFont WindowFont()
{
    QFont font = FontOf(QStringLiteral("DejaVu Sans"), QFont::SansSerif);
    font.setStretch(QFont::SemiCondensed);
    return font;
}

QFont FixedFont()
{
    QFont font = FontOf(QStringLiteral("DejaVu Sans Mono"), QFont::Monospace);
    font.setFixedPitch(true);
    return font;
}

void SetUpFixedWindow(QWidget& window, QSize clientSize, const QIcon& icon)
{
    window.setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    window.setFixedSize(clientSize);
    window.setWindowIcon(icon);
}

void WidenToFit(QWidget& control)
{
    const int needed = control.sizeHint().width();
    if (needed > control.width()) control.resize(needed, control.height());
}

void BringToFront(QWidget& window)
{
    window.show();
    window.raise();
    window.activateWindow();
}

}  // namespace kalvorin
