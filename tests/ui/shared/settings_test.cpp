// SPDX-License-Identifier: MIT
// Window positions through the settings file, with the real windows: where
// the file is, what a run reads from it and what it writes back.
#include <memory>

#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QTest>

#include "application_setup.h"
#include "help_window.h"
#include "info_window.h"
#include "main_window.h"
#include "program.h"
#include "results_window.h"
#include "settings.h"
#include "window_test_support.h"

using namespace kalvorin;
using namespace kalvorin::test;

namespace {

// An unreadable path and an empty file both give an empty string, so a caller cannot tell them
// apart. The file is opened without text conversion, so "\r\n" comes back as it stands on disk.
QString ReadText(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll());
}

// True only if the file opened and the whole text was accepted. The count compared is that of the
// UTF-8 bytes, not the characters: "é" is one character but two bytes. An existing file is emptied
// first; a missing folder is not created.
bool WriteText(const QString& path, const QString& text)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text.toUtf8()) == text.toUtf8().size();
}

// The positions of the four windows, main, help, results, information.
QList<QPoint> Positions(const Program& p)
{
    return {p.Main().pos(), p.Help().pos(), p.Results().pos(), p.Info().pos()};
}

// Each point is left, then top, while the file writes HAUT (top) before GAUCHE (left): the main
// window's {175, 237} stands for GAUCHE=175 and HAUT=237.
const QList<QPoint> DesignPositions = {{175, 237}, {108, 90}, {55, 115}, {264, 217}};

}  // namespace

// The settings are read when a ProgramWindowsScope starts the program and written when it ends.
// The tests therefore prepare file and environment first, open the scope themselves, and close it,
// by an inner block or a reset, before they look at the file. That is why the base class is asked
// for the profile only.
class SettingsTest : public WindowsTest {
    Q_OBJECT

public:
    SettingsTest() : WindowsTest(Start::ProfileOnly) {}

private slots:
    void filePath_data()
    {
        QTest::addColumn<QString>("userProfile");
        QTest::addColumn<QString>("configHome");
        QTest::addColumn<QString>("home");
        QTest::addColumn<QString>("expected");
        // The configuration folder and the home are set here too, so the row also shows that
        // USERPROFILE goes before both.
        QTest::newRow("profile without separator") << "/p/user"
                                                   << "/c"
                                                   << "/h"
                                                   << "/p/user/KALVORIN.INI";
        QTest::newRow("profile with separator") << "/p/user/"
                                                << "/c"
                                                << "/h"
                                                << "/p/user/KALVORIN.INI";
        // An empty cell stands for an unset variable; see orUnset in filePath().
        QTest::newRow("no profile: configuration folder") << ""
                                                          << "/c"
                                                          << "/h"
                                                          << "/c/kalvorin/KALVORIN.INI";
        QTest::newRow("no profile, no configuration folder") << ""
                                                             << ""
                                                             << "/h"
                                                             << "/h/.config/kalvorin/KALVORIN.INI";
        // "c" is no absolute path, so the search goes on to the .config folder under HOME, as if
        // XDG_CONFIG_HOME were unset.
        QTest::newRow("relative configuration folder ignored") << ""
                                                               << "c"
                                                               << "/h"
                                                               << "/h/.config/kalvorin/KALVORIN.INI";
        QTest::newRow("nowhere to keep it") << ""
                                            << ""
                                            << ""
                                            << "";
    }

    void filePath()
    {
        QFETCH(QString, userProfile);
        QFETCH(QString, configHome);
        QFETCH(QString, home);
        QFETCH(QString, expected);
        // Turns an empty cell into "no value", which makes ScopedEnvironment remove the variable
        // rather than set it to an empty text.
        const auto orUnset = [](const QString& value) {
            return value.isEmpty() ? std::nullopt : std::optional<QByteArray>(value.toUtf8());
        };
        // The guards need names: a temporary would put the old value back at the end of its own
        // statement, before SettingsFilePath() reads the environment. They also restore it when
        // QCOMPARE fails and returns early.
        ScopedEnvironment a("USERPROFILE", orUnset(userProfile));
        ScopedEnvironment b("XDG_CONFIG_HOME", orUnset(configHome));
        ScopedEnvironment c("HOME", orUnset(home));
        QCOMPARE(SettingsFilePath(), expected);
    }

    // No file: every window at its design place; at the end the file holds
    // the eight keys in their order, the last positions of the run.
    void firstRunCreatesTheFile()
    {
        {
            // The block ends the program, and so makes it save, before the file is read below.
            ProgramWindowsScope windows;
            const Program& program = windows.Windows();
            QCOMPARE(Positions(program), DesignPositions);
            // With nothing stored, the program's record holds -1 for the help window's top
            // although the window itself stands at 90.
            QCOMPARE(program.Positions().help.top, -1);
            // Eight different numbers, so that a swapped key or window would show in the file.
            program.Help().move(10, 20);
            program.Results().move(30, 40);
            program.Info().move(50, 60);
            program.Main().move(70, 80);
        }
        QCOMPARE(ReadText(Profile().SettingsFile()),
                 QStringLiteral("[GENERAL]\nHAUT=80\nGAUCHE=70\nHAUTR=40\nGAUCHER=30\nHAUTT=20\nGAUCHET=10\n"
                                "HAUTI=60\nGAUCHEI=50\n"));

        // A second run must find the four windows where the first one left them.
        ProgramWindowsScope again;
        QCOMPARE(Positions(again.Windows()), (QList<QPoint>{{70, 80}, {10, 20}, {30, 40}, {50, 60}}));
    }

    void storedValues_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QList<QPoint>>("positions");
        const QList<QPoint>& d = DesignPositions;
        // HAUT is the top and GAUCHE the left, hence {3000, -5}. The main window accepts a
        // negative coordinate, unlike the others in the next row.
        QTest::newRow("main window taken as it is, even negative")
            << "[GENERAL]\nHAUT=-5\nGAUCHE=3000\n"
            << QList<QPoint>{{3000, -5}, d[1], d[2], d[3]};
        // Each coordinate is judged by itself: the top of -5 is refused and stays 90, while the
        // left of 300 from the same pair is taken.
        QTest::newRow("negative secondary coordinate keeps its design value")
            << "[GENERAL]\nHAUTT=-5\nGAUCHET=300\n"
            << QList<QPoint>{d[0], {300, 90}, d[2], d[3]};
        QTest::newRow("one coordinate without the other") << "[GENERAL]\nHAUTR=100\n"
                                                          << QList<QPoint>{d[0], d[1], {55, 100}, d[3]};
        QTest::newRow("keys and section in any case") << "[general]\nhauti=7\nGaucheI=8\n"
                                                      << QList<QPoint>{d[0], d[1], d[2], {8, 7}};
        // A number at the start of the value is not enough: "12px" does not count as 12, nor "1.5"
        // as 1.
        QTest::newRow("not an integer takes the default") << "[GENERAL]\nHAUT=abc\nGAUCHE=12px\nHAUTT=1.5\n"
                                                          << d;
        // Both values lie just outside the 32-bit range. Cut down to 32 bits, 4294967296 (2^32)
        // would become 0 and -2147483649 would become 2147483647, both plausible positions; the
        // design values must be used instead.
        QTest::newRow("beyond 32 bits takes the default") << "[GENERAL]\nHAUT=4294967296\nHAUTI=-2147483649\n"
                                                          << d;
        // HAUT=1 stands under [AUTRE], so the main window keeps its top of 237 and takes only the
        // left of 2.
        QTest::newRow("keys of another section are not ours") << "[AUTRE]\nHAUT=1\n[GENERAL]\nGAUCHE=2\n"
                                                              << QList<QPoint>{{2, 237}, d[1], d[2], d[3]};
    }

    void storedValues()
    {
        QFETCH(QString, file);
        QFETCH(QList<QPoint>, positions);
        // Must come before the scope, since the program reads the file while it starts.
        QVERIFY(WriteText(Profile().SettingsFile(), file));
        ProgramWindowsScope windows;
        QCOMPARE(Positions(windows.Windows()), positions);
    }

    // Hand-written sections, comments and keys survive; the program's keys
    // are updated where they stand.
    void otherContentKept()
    {
        // The text mixes what a rewrite could lose: "\r\n" line ends, an accented comment, a
        // lower-case key with spaces round its equals sign, a foreign key, a blank line between
        // sections and a last line without a line end.
        const QString before = QStringLiteral(
            "; réglages de Kalvorin\r\n[Autre]\r\nCouleur=bleu\r\n[GENERAL]\r\ngauche = "
            "1\r\nPerso=oui\r\n\r\n[Fin]\r\nx=1");
        QVERIFY(WriteText(Profile().SettingsFile(), before));
        {
            ProgramWindowsScope windows;
            // The left of 1 comes from "gauche = 1"; without a HAUT the top keeps its design value
            // of 237.
            QCOMPARE(windows.Windows().Main().pos(), QPoint(1, 237));
            windows.Windows().Main().move(40, 50);
        }
        // "gauche" keeps its spelling and place but loses the spaces round the equals sign. The
        // seven missing keys follow the section's last entry, before the blank line, with the
        // file's own line ends. Windows that were not moved are stored too, at their design
        // places, such as HAUTR=115.
        QCOMPARE(
            ReadText(Profile().SettingsFile()),
            QStringLiteral("; réglages de Kalvorin\r\n[Autre]\r\nCouleur=bleu\r\n[GENERAL]\r\ngauche=40\r\n"
                           "Perso=oui\r\nHAUT=50\r\nHAUTR=115\r\nGAUCHER=55\r\nHAUTT=90\r\nGAUCHET=108\r\n"
                           "HAUTI=217\r\nGAUCHEI=264\r\n\r\n[Fin]\r\nx=1"));
    }

    void withoutProfileUsesTheConfigurationFolder()
    {
        // Lives to the end of the test, since the second run must look in the same place.
        // XDG_CONFIG_HOME still points to the profile's "config" folder, which this test does not
        // create: the run has to make it.
        ScopedEnvironment noProfile("USERPROFILE", std::nullopt);
        const QString expected = Profile().Folder() + QStringLiteral("/config/kalvorin/KALVORIN.INI");
        {
            ProgramWindowsScope windows;
            windows.Windows().Main().move(11, 22);
        }
        QVERIFY(ReadText(expected).startsWith(QStringLiteral("[GENERAL]\nHAUT=22\nGAUCHE=11\n")));
        ProgramWindowsScope again;
        QCOMPARE(again.Windows().Main().pos(), QPoint(11, 22));
    }

    // A writable file in a folder that refuses new files to the user: the
    // file cannot be replaced, so it is written over in place, and nothing
    // is reported. (As root the save runs as an ordinary user, since root
    // meets no permission bits.)
    void readOnlyFolder()
    {
        const std::optional<SystemUser> user = OrdinaryUser();
        if (!user) QSKIP("no user other than root to meet the folder's permissions");
        const QString path = Profile().SettingsFile();
        QVERIFY(WriteText(path, QStringLiteral("; à garder\n[GENERAL]\nHAUT=5\nGAUCHE=6\n")));
        // Under root the file just written belongs to root, and the ordinary user could not write
        // to it. For any other user this sets the ids to the user's own.
        QCOMPARE(::chown(QFile::encodeName(path).constData(), user->uid, user->gid), 0);
        // Without write permission no file can be created, renamed or removed in the folder; read
        // and execute still let the user reach the file in it.
        const QFile::Permissions readOnly = QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup |
                                            QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
        QVERIFY(QFile::setPermissions(Profile().Folder(), readOnly));

        QStringList boxes;
        // Held by pointer so that the program's end, and with it the save, can be placed inside
        // RunAs().
        auto windows = std::make_unique<ProgramWindowsScope>();
        QCOMPARE(windows->Windows().Main().pos(), QPoint(6, 5));
        windows->Windows().Main().move(40, 50);
        // No box is expected. If one opens all the same, accepting it lets the save return instead
        // of waiting for an answer, and its text then shows in the comparison below.
        WhenModalOpens([&boxes](QWidget& dialog) {
            boxes.append(static_cast<QMessageBox&>(dialog).text());
            static_cast<QMessageBox&>(dialog).accept();
        });
        RunAs(*user, [&windows] { windows.reset(); });
        // Comes before the comparisons, because a failing one leaves the function at once and the
        // folder could then not be emptied at cleanup.
        QVERIFY(QFile::setPermissions(Profile().Folder(), readOnly | QFile::WriteOwner));

        QCOMPARE(boxes, QStringList());
        QCOMPARE(ReadText(path),
                 QStringLiteral("; à garder\n[GENERAL]\nHAUT=50\nGAUCHE=40\nHAUTR=115\n"
                                "GAUCHER=55\nHAUTT=90\nGAUCHET=108\nHAUTI=217\nGAUCHEI=264\n"));
        // An attempt to replace the file must leave no temporary file beside it.
        QCOMPARE(QDir(Profile().Folder()).entryList(QDir::Files),
                 QStringList{QStringLiteral("KALVORIN.INI")});
    }

    // A failed save says so in an error box titled with the program's title
    // and leaves the old file as it was.
    void failedSaveReported_data()
    {
        QTest::addColumn<QString>("cause");
        QTest::newRow("missing folder") << "missing";
        QTest::newRow("read-only file") << "read-only";
        QTest::newRow("path is a folder") << "folder";
    }

    void failedSaveReported()
    {
        QFETCH(QString, cause);
        QString path = Profile().SettingsFile();
        // Filled only for the missing folder; declared out here so that the changed variable
        // outlasts the branch and still holds when the program starts and saves.
        std::optional<ScopedEnvironment> elsewhere;
        if (cause == QStringLiteral("missing")) {
            const QString missing = Profile().Folder() + QStringLiteral("/absent");
            // The folder is never created, and the save is expected to fail rather than make it,
            // unlike the configuration folder.
            elsewhere.emplace("USERPROFILE", QFile::encodeName(missing));
            path = missing + QStringLiteral("/KALVORIN.INI");
        } else if (cause == QStringLiteral("read-only")) {
            QVERIFY(WriteText(path, QStringLiteral("[GENERAL]\nHAUT=5\n")));
            // Only the file is protected. The folder still takes new files, so the save must not
            // get round the protection by replacing the file.
            QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
        } else {
            QVERIFY(QDir().mkpath(path));
        }
        // Holds text only in the read-only case; for the missing folder and for the folder in the
        // file's place it is empty, before and after.
        const QString before = ReadText(path);

        QString title, text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QStringList buttons;
        auto windows = std::make_unique<ProgramWindowsScope>();
        // Set up before the reset, which does not return until the box is closed. The values are
        // copied out here because the box is gone by the time they are compared.
        WhenModalOpens([&](QWidget& dialog) {
            auto& box = static_cast<QMessageBox&>(dialog);
            title = box.windowTitle();
            text = box.text();
            icon = box.icon();
            buttons = ButtonTexts(box);
            box.accept();
        });
        windows.reset();

        QCOMPARE(title, ApplicationTitle);
        QCOMPARE(text, QStringLiteral("Impossible d'écrire dans %1.").arg(path));
        QCOMPARE(icon, QMessageBox::Critical);
        QCOMPARE(buttons, QStringList{QStringLiteral("OK")});
        QCOMPARE(ReadText(path), before);
    }
};

// Creates the QApplication that SetUpTestApplication() needs.
QTEST_MAIN(SettingsTest)
#include "settings_test.moc"
