// SPDX-License-Identifier: MIT
// The desktop program: the main window with its three companions, until the
// main window is closed. It takes no command line of its own (Qt's options,
// such as -platform, still apply).
#include <QApplication>

#include "EcrPrinc.h"

int main(int argc, char* argv[])
{
    kalvorin::ChooseWindowPlatform();
    QApplication application(argc, argv);
    kalvorin::SetUpApplication(application);
    kalvorin::CreateProgramWindows();
    const int status = QApplication::exec();
    kalvorin::DestroyProgramWindows();
    return status;
}
