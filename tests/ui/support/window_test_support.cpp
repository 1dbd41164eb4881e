// SPDX-License-Identifier: MIT
#include "window_test_support.h"

#include <algorithm>

#include <QAbstractButton>
#include <QApplication>
#include <QDeadlineTimer>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <pwd.h>
#include <unistd.h>

#include "analysis_window.h"
#include "application_setup.h"
#include "help_window.h"
#include "info_window.h"
#include "main_window.h"
#include "program.h"
#include "results_window.h"

namespace kalvorin::test {

namespace {

// Keeps an unset variable apart from one set to an empty text, so that Restore() can bring back
// either state.
std::optional<QByteArray> Current(const char* name)
{
    if (!qEnvironmentVariableIsSet(name)) return std::nullopt;
    return qgetenv(name);
}

void Restore(const char* name, const std::optional<QByteArray>& value)
{
    if (value) {
        qputenv(name, *value);
    } else {
        qunsetenv(name);
    }
}

// Raised at the end of each test, so that an answer that found no dialog
// cannot act on a dialog of a later test.
int answerGeneration = 0;

// Polls for the modal dialog rather than trusting one timer tick: the code
// under test may do some work before it opens the dialog.
void PollForModal(std::function<void(QWidget&)> act, QDeadlineTimer deadline, int generation)
{
    // A poll started at generation 3 finds 4 once its ProgramWindowsScope has ended, and stops
    // without acting or warning.
    if (generation != answerGeneration) return;
    QWidget* dialog = QApplication::activeModalWidget();
    if (dialog && dialog->isVisible()) {
        act(*dialog);
        return;
    }
    // Only a warning: the test goes on, and its own comparisons show that nothing was answered.
    if (deadline.hasExpired()) {
        qWarning("no modal dialog opened");
        return;
    }
    // Waiting by timer leaves the event loop free, so the next poll can run inside the loop of the
    // dialog itself. The lambda is mutable because it moves the action on to that poll.
    QTimer::singleShot(10, [act = std::move(act), deadline, generation]() mutable {
        PollForModal(std::move(act), deadline, generation);
    });
}

}  // namespace

// The old values are read in the initialiser list, before the body overwrites the variables.
IsolatedProfile::IsolatedProfile()
    : userProfile_(Current("USERPROFILE")), configHome_(Current("XDG_CONFIG_HOME")), home_(Current("HOME"))
{
    qputenv("USERPROFILE", QFile::encodeName(Folder()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(Folder() + QStringLiteral("/config")));
    qputenv("HOME", QFile::encodeName(Folder() + QStringLiteral("/home")));
}

IsolatedProfile::~IsolatedProfile()
{
    Restore("USERPROFILE", userProfile_);
    Restore("XDG_CONFIG_HOME", configHome_);
    Restore("HOME", home_);
}

ScopedEnvironment::ScopedEnvironment(const char* name, const std::optional<QByteArray>& value)
    : name_(name), old_(Current(name))
{
    Restore(name, value);
}

ScopedEnvironment::~ScopedEnvironment() { Restore(name_, old_); }

// Starting the program reads the settings, so the environment and the file must be ready by now.
ProgramWindowsScope::ProgramWindowsScope() : program_(std::make_unique<Program>())
{
    if (!QTest::qWaitForWindowActive(&program_->Main())) qWarning("the main window did not become active");
}

// The program ends first: its last act, the save, may open a dialog that a
// test has arranged to answer.
ProgramWindowsScope::~ProgramWindowsScope()
{
    program_.reset();
    // Raised only after the program has ended; any earlier, the answer arranged for a dialog of
    // the save would already be void.
    ++answerGeneration;
}

// Gives the current user unless that is root, in which case "nobody" is looked up; no value if
// there is no such user or its id is 0. Callers then skip their test.
std::optional<SystemUser> OrdinaryUser()
{
    if (::geteuid() != 0) return SystemUser{::geteuid(), ::getegid()};
    const passwd* nobody = ::getpwnam("nobody");
    if (!nobody || nobody->pw_uid == 0) return std::nullopt;
    return SystemUser{nobody->pw_uid, nobody->pw_gid};
}

void RunAs(const SystemUser& user, const std::function<void()>& act)
{
    const uid_t uid = ::geteuid();
    const gid_t gid = ::getegid();
    if (uid == user.uid) {
        act();
        return;
    }
    // The group changes first, since the right to change it goes with root's user id. On the way
    // back the user comes first, to regain that right. Only the effective ids change, which is
    // what makes the return possible. A failure ends the process, as later tests would run as the
    // wrong user.
    if (::setegid(user.gid) != 0 || ::seteuid(user.uid) != 0) qFatal("cannot act as user %u", user.uid);
    act();
    if (::seteuid(uid) != 0 || ::setegid(gid) != 0) qFatal("cannot act as user %u again", uid);
}

// Returns without waiting, so call it before the step that opens the dialog. The first look
// happens at once, then one about every 10 ms for up to 5 seconds.
void WhenModalOpens(std::function<void(QWidget& dialog)> act)
{
    PollForModal(std::move(act), QDeadlineTimer(5000), answerGeneration);
}

QStringList ButtonTexts(const QWidget& dialog)
{
    QList<QAbstractButton*> buttons = dialog.findChildren<QAbstractButton*>();
    // Sorted from left to right on the screen. Global coordinates are used because the buttons may
    // have different parents.
    std::sort(buttons.begin(), buttons.end(), [](QAbstractButton* a, QAbstractButton* b) {
        return a->mapToGlobal(QPoint()).x() < b->mapToGlobal(QPoint()).x();
    });
    QStringList texts;
    for (QAbstractButton* button : buttons) {
        // Drops the mark of the keyboard shortcut: "&OK" is listed as "OK".
        if (button->isVisible()) texts.append(button->text().remove(u'&'));
    }
    return texts;
}

QAbstractButton* ButtonWithText(const QWidget& dialog, const QString& text)
{
    for (QAbstractButton* button : dialog.findChildren<QAbstractButton*>()) {
        if (button->isVisible() && button->text().remove(u'&') == text) return button;
    }
    return nullptr;
}

// Null both when no window is visible and when there is more than one.
QWidget* OnlyVisibleWindow()
{
    QWidget* only = nullptr;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->isVisible()) continue;
        if (only) return nullptr;
        only = window;
    }
    return only;
}

MainWindow& WindowsTest::Main() const { return Windows().Main(); }
HelpWindow& WindowsTest::Help() const { return Windows().Help(); }
ResultsWindow& WindowsTest::Results() const { return Windows().Results(); }
InfoWindow& WindowsTest::Info() const { return Windows().Info(); }
AnalysisWindow& WindowsTest::Analysis() const { return Windows().Analysis(); }

void WindowsTest::initTestCase() { SetUpTestApplication(); }

void WindowsTest::init()
{
    // The profile comes first: the program looks for its settings through the variables that it
    // sets.
    profile_ = std::make_unique<IsolatedProfile>();
    if (start_ == Start::WithWindows) StartProgram();
}

void WindowsTest::StartProgram()
{
    windows_ = std::make_unique<ProgramWindowsScope>();
    SetUpWindows();
}

void WindowsTest::cleanup()
{
    // The program goes first, because its save still needs the profile's folder and variables.
    windows_.reset();
    profile_.reset();
}

// The cast gives null unless a QApplication exists, so this must run after one has been created.
void SetUpTestApplication() { SetUpApplication(*qobject_cast<QApplication*>(QCoreApplication::instance())); }

// Replaces the line's text by key events, so the window reacts as it does to a user's typing.
void TypeInput(MainWindow& window, const QString& text)
{
    QLineEdit& line = *window.InputLine();
    line.selectAll();
    QTest::keyClick(&line, Qt::Key_Delete);
    QTest::keyClicks(&line, text);
}

}  // namespace kalvorin::test
