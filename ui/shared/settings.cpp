// SPDX-License-Identifier: MIT
#include "settings.h"

#include <filesystem>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>
#include <QWidget>

#include "product.h"
#include "settings_file.h"

namespace kalvorin {

namespace {

constexpr std::string_view Section = "GENERAL";
const QString FileName = QStringLiteral("KALVORIN.INI");

std::filesystem::path LocalPath(const QString& path) { return QFile::encodeName(path).toStdString(); }

// Without USERPROFILE the file lives in a folder of the program's own, which
// the first save creates.
bool InOwnFolder() { return qEnvironmentVariable("USERPROFILE").isEmpty(); }

// Wayland keeps window positions from programs: what such a run would store
// is meaningless and would replace positions stored by an earlier X11 run.
bool PlatformPlacesWindows()
{
    // The prefix test also matches variants such as "wayland-egl".
    return !QGuiApplication::platformName().startsWith(QStringLiteral("wayland"));
}

void ReportWriteFailure(const QString& path)
{
    QMessageBox box(QMessageBox::Critical, ApplicationTitle,
                    QStringLiteral("Impossible d'écrire dans %1.").arg(path), QMessageBox::Ok);
    // Plain text keeps a path that contains something like "<b>" from being shown as markup.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

// The document is taken by value, so the caller can move its own in and gets the result back ready
// to serialize. Only the keys named here are written.
IniDocument UpdatedDocument(IniDocument document, const QWidget& mainWindow, const WindowPositionRecord& p)
{
    document.WriteInteger(Section, "HAUT", mainWindow.y());
    document.WriteInteger(Section, "GAUCHE", mainWindow.x());
    document.WriteInteger(Section, "HAUTR", p.results.top);
    document.WriteInteger(Section, "GAUCHER", p.results.left);
    document.WriteInteger(Section, "HAUTT", p.help.top);
    document.WriteInteger(Section, "GAUCHET", p.help.left);
    document.WriteInteger(Section, "HAUTI", p.info.top);
    document.WriteInteger(Section, "GAUCHEI", p.info.left);
    if (p.analysisKept) {
        document.WriteInteger(Section, "HAUTA", p.analysis.top);
        document.WriteInteger(Section, "GAUCHEA", p.analysis.left);
        // The size goes out as a pair or not at all: a width of 640 with a height still at -1
        // writes neither key.
        if (p.analysis.width > 0 && p.analysis.height > 0) {
            document.WriteInteger(Section, "LARGEURA", p.analysis.width);
            document.WriteInteger(Section, "HAUTEURA", p.analysis.height);
        }
    }
    return document;
}

}  // namespace

QString SettingsFilePath()
{
    const QString profile = qEnvironmentVariable("USERPROFILE");
    // Both "/home/u" and "/home/u/" give "/home/u/KALVORIN.INI", without a doubled slash.
    if (!profile.isEmpty()) return profile.endsWith(u'/') ? profile + FileName : profile + u'/' + FileName;

    QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    // A relative XDG_CONFIG_HOME counts as unset, since the file would otherwise move with the
    // working directory.
    if (config.isEmpty() || QDir::isRelativePath(config)) {
        const QString home = qEnvironmentVariable("HOME");
        // The empty path is the signal that both loading and saving test before they touch any
        // file.
        if (home.isEmpty()) return {};
        config = home + QStringLiteral("/.config");
    }
    return config + QStringLiteral("/kalvorin/") + FileName;
}

WindowPositionRecord LoadWindowPositions(QWidget& mainWindow)
{
    WindowPositionRecord p;
    const QString path = SettingsFilePath();
    if (path.isEmpty()) return p;

    const IniDocument document = LoadSettingsFile(LocalPath(path)).document;
    // The window's present coordinates are the fallbacks, so a missing key leaves that axis alone:
    // with HAUT=40 and no GAUCHE, the window moves to y 40 and keeps its x.
    const int top = document.ReadInteger(Section, "HAUT", mainWindow.y());
    const int left = document.ReadInteger(Section, "GAUCHE", mainWindow.x());
    mainWindow.move(left, top);

    // The fallbacks from here on are the record's own -1 defaults, which ApplyStoredPosition later
    // skips, so a missing key means the design coordinate.
    p.results.top = document.ReadInteger(Section, "HAUTR", p.results.top);
    p.results.left = document.ReadInteger(Section, "GAUCHER", p.results.left);
    p.help.top = document.ReadInteger(Section, "HAUTT", p.help.top);
    p.help.left = document.ReadInteger(Section, "GAUCHET", p.help.left);
    p.info.top = document.ReadInteger(Section, "HAUTI", p.info.top);
    p.info.left = document.ReadInteger(Section, "GAUCHEI", p.info.left);
    p.analysis.top = document.ReadInteger(Section, "HAUTA", p.analysis.top);
    p.analysis.left = document.ReadInteger(Section, "GAUCHEA", p.analysis.left);
    p.analysis.width = document.ReadInteger(Section, "LARGEURA", p.analysis.width);
    p.analysis.height = document.ReadInteger(Section, "HAUTEURA", p.analysis.height);
    // Either coordinate key is enough to make the next save write the analysis window's keys
    // again.
    p.analysisKept = document.ReadString(Section, "HAUTA") || document.ReadString(Section, "GAUCHEA");
    return p;
}

bool SaveWindowPositions(const QWidget& mainWindow, const WindowPositionRecord& positions)
{
    const QString path = SettingsFilePath();
    // These two cases return false without an error box, so a false result does not mean that the
    // user was told anything.
    if (path.isEmpty() || !PlatformPlacesWindows()) return false;
    if (InOwnFolder()) QDir().mkpath(QFileInfo(path).path());

    // A file that could not be read whole is left alone rather than replaced
    // by the eight keys alone.
    LoadedSettingsFile loaded = LoadSettingsFile(LocalPath(path));
    // The order matters: MayReplace looks at the state first, and if it refuses, the document is
    // neither updated nor written. The document was read again just above, so the update starts
    // from the file as it is now, not as it was at startup.
    const bool saved =
        MayReplace(loaded.state) &&
        SaveSettingsText(LocalPath(path),
                         UpdatedDocument(std::move(loaded.document), mainWindow, positions).Serialize());
    // A refused replacement and a failed write end in the same box, which blocks until the user
    // closes it.
    if (!saved) ReportWriteFailure(path);
    return saved;
}

// Each axis is applied on its own: top 50 with left -1 moves the window to y 50 and keeps its x.
// The second move reads y() after the first, so it keeps the new top.
void ApplyStoredPosition(QWidget& window, const StoredPosition& position)
{
    if (position.top >= 0) window.move(window.x(), position.top);
    if (position.left >= 0) window.move(position.left, window.y());
}

// x() and y() include the window frame, as move() does, so storing and applying a position does
// not shift it by the frame's thickness. The width and height in the record are left as they were.
void StorePosition(const QWidget& window, StoredPosition& position)
{
    position.top = window.y();
    position.left = window.x();
}

}  // namespace kalvorin
