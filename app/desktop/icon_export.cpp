// SPDX-License-Identifier: MIT
// Writes the program's icon as FOLDER/SIZE/kalvorin.png for each size given,
// for the desktop's launchers.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QTextStream>

#include "pictures.h"

// Takes the sizes in the order given and, for each, makes its folder, draws the icon and saves it.
// The first failure ends the program with 1, and the icons already written stay.
int main(int argc, char* argv[])
{
    QGuiApplication application(argc, argv);
    const QStringList arguments = QGuiApplication::arguments();
    // The program's name counts too, so 3 means a folder and at least one size.
    if (arguments.size() < 3) {
        QTextStream(stderr) << "usage: kalvorin_icons FOLDER SIZE...\n";
        return 2;
    }
    for (const QString& sizeText : arguments.mid(2)) {
        bool number = false;
        const int size = sizeText.toInt(&number);
        const QString folder = arguments[1] + u'/' + sizeText;
        // Tested left to right: a size such as "0" or "abc" is refused before its folder is made.
        if (!number || size <= 0 || !QDir().mkpath(folder) ||
            !kalvorin::ProgramIconImage(size).save(folder + QStringLiteral("/kalvorin.png"))) {
            QTextStream(stderr) << "kalvorin_icons: cannot write the icon of size " << sizeText << "\n";
            return 1;
        }
    }
    return 0;
}
