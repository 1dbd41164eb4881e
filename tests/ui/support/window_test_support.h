// SPDX-License-Identifier: MIT
// What the window tests share: a profile folder of their own, the program's
// five windows for the length of one test, and a way to answer the real
// modal dialogs while the code under test waits in them.
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QTemporaryDir>

class QAbstractButton;
class QWidget;

namespace kalvorin {
class AnalysisWindow;
class HelpWindow;
class InfoWindow;
class MainWindow;
class Program;
class ResultsWindow;
}  // namespace kalvorin

namespace kalvorin::test {

// Points USERPROFILE (or, on request, XDG_CONFIG_HOME) at a fresh temporary
// folder and puts the variables back as they were at the end.
class IsolatedProfile {
public:
    IsolatedProfile();
    ~IsolatedProfile();
    IsolatedProfile(const IsolatedProfile&) = delete;
    IsolatedProfile& operator=(const IsolatedProfile&) = delete;

    QString Folder() const { return folder_.path(); }
    QString SettingsFile() const { return Folder() + QStringLiteral("/KALVORIN.INI"); }

private:
    QTemporaryDir folder_;
    std::optional<QByteArray> userProfile_;
    std::optional<QByteArray> configHome_;
    std::optional<QByteArray> home_;
};

// Sets an environment variable for one scope; unset for std::nullopt.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const std::optional<QByteArray>& value);
    ~ScopedEnvironment();
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    const char* name_;
    std::optional<QByteArray> old_;
};

// Starts the program with its five windows and waits until the main window
// is active; ends it, destroying them in the program's order.
class ProgramWindowsScope {
public:
    ProgramWindowsScope();
    ~ProgramWindowsScope();
    ProgramWindowsScope(const ProgramWindowsScope&) = delete;
    ProgramWindowsScope& operator=(const ProgramWindowsScope&) = delete;

    Program& Windows() const { return *program_; }

private:
    std::unique_ptr<Program> program_;
};

// The base of the window tests: each test function gets a profile folder of
// its own and, unless the test asks for none, the program's windows, both
// gone at its end. A test that sets the windows up further (its dialogs)
// does it in SetUpWindows.
class WindowsTest : public QObject {
    Q_OBJECT
public:
    enum class Start { WithWindows, ProfileOnly };
    explicit WindowsTest(Start start = Start::WithWindows) : start_(start) {}

protected:
    const IsolatedProfile& Profile() const { return *profile_; }
    Program& Windows() const { return windows_->Windows(); }
    MainWindow& Main() const;
    HelpWindow& Help() const;
    ResultsWindow& Results() const;
    InfoWindow& Info() const;
    AnalysisWindow& Analysis() const;
    virtual void SetUpWindows() {}
    // Ends the program in the middle of a test (its settings are saved), or
    // starts it again.
    void EndProgram() { windows_.reset(); }
    void StartProgram();

protected slots:
    void initTestCase();
    void init();
    void cleanup();

private:
    Start start_;
    std::unique_ptr<IsolatedProfile> profile_;
    std::unique_ptr<ProgramWindowsScope> windows_;
};

// A user of the system, by its ids.
struct SystemUser {
    unsigned uid = 0;
    unsigned gid = 0;
};

// The user whose permission bits count: the current one, or "nobody" when
// the tests run as root, whom no permission bit stops. Nothing when root is
// the only user.
std::optional<SystemUser> OrdinaryUser();

// Runs `act` as that user: as root, with the effective user and group
// switched for its length.
void RunAs(const SystemUser& user, const std::function<void()>& act);

// Once a modal dialog is open, runs `act` on it (which must close it);
// returns at once. Fails the test if no dialog opens within a few seconds.
void WhenModalOpens(std::function<void(QWidget& dialog)> act);

// The texts of a dialog's push buttons, without their "&" markers, in their
// order on screen from left to right.
QStringList ButtonTexts(const QWidget& dialog);
QAbstractButton* ButtonWithText(const QWidget& dialog, const QString& text);

// The one window of the program on screen, or nullptr when there is none or
// more than one.
QWidget* OnlyVisibleWindow();

// Makes the Qt texts French, as the program does at start.
void SetUpTestApplication();

// Types the text into the main window's input line, replacing its content.
void TypeInput(MainWindow& window, const QString& text);

}  // namespace kalvorin::test
