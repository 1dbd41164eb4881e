// SPDX-License-Identifier: MIT
#include "application_setup.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "window_look.h"

namespace kalvorin {

void ChooseWindowPlatform()
{
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) return;
    if (qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") || qEnvironmentVariableIsEmpty("DISPLAY")) return;
    // Wayland stays as the fall-back where the X11 plugin is missing.
    qputenv("QT_QPA_PLATFORM", "xcb;wayland");
}

void SetUpApplication(QApplication& application)
{
    QApplication::setApplicationName(QStringLiteral("kalvorin"));
    // Qt on X11 adds a display name to every window title ("Aide — ..."):
    // an empty one keeps the titles as the windows set them.
    QApplication::setApplicationDisplayName(QString());
    QApplication::setApplicationVersion(VersionNumber);
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.kalvorin.Kalvorin"));
    QApplication::setFont(WindowFont());
    const QLocale french(QLocale::French, QLocale::France);
    QLocale::setDefault(french);
    auto* translator = new QTranslator(&application);
    if (translator->load(french, QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QApplication::installTranslator(translator);
    }
}

}  // namespace kalvorin
