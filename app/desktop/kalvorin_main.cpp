// SPDX-License-Identifier: MIT
// The desktop program: the main window with its four companions, until the
// main window is closed. It takes no command line of its own (Qt's options,
// such as -platform, still apply).
#include <cstdio>
#include <cstring>

#include <QApplication>

#include "application_setup.h"
#include "program.h"

namespace {

// Without a display Qt aborts with a message about plugins; say plainly what
// is missing instead, unless the user chose a platform (offscreen, vnc...).
bool HasSomewhereToShowWindows(int argc, char* argv[])
{
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || !qEnvironmentVariableIsEmpty("DISPLAY") ||
        !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        return true;
    }
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "-platform") == 0 || std::strncmp(argv[i], "-platform=", 10) == 0)
            return true;
    }
    return false;
}

}  // namespace

int main(int argc, char* argv[])
{
    if (!HasSomewhereToShowWindows(argc, argv)) {
        std::fputs(
            "kalvorin : aucun affichage graphique (ni DISPLAY ni WAYLAND_DISPLAY).\n"
            "Lancez le programme dans une session graphique, ou utilisez la ligne de "
            "commande : kalvorin-cli 'X=(a+/b).(/a+b)'\n",
            stderr);
        return 1;
    }
    kalvorin::ChooseWindowPlatform();
    QApplication application(argc, argv);
    kalvorin::SetUpApplication(application);
    const kalvorin::Program program;
    return QApplication::exec();
}
