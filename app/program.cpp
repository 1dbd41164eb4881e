// SPDX-License-Identifier: MIT
#include "program.h"

#include "help_window.h"
#include "info_window.h"
#include "main_window.h"
#include "results_window.h"
#include "window_look.h"

namespace kalvorin {

// Builds the windows, links them and shows the main one; the destructor takes them down in
// reverse. The main window comes first because the stored positions are loaded through it, and
// each other window is created with its own part of positions_. The results window's listing must
// exist before the main window is told to write to it.
Program::Program()
{
    main_ = std::make_unique<MainWindow>();
    positions_ = LoadWindowPositions(*main_);
    help_ = std::make_unique<HelpWindow>(positions_.help);
    results_ = std::make_unique<ResultsWindow>(positions_.results);
    info_ = std::make_unique<InfoWindow>(positions_.info);
    main_->WriteListingTo(*results_->Listing());
    ConnectWindows();
    BringToFront(*main_);
}

Program::~Program()
{
    info_.reset();
    results_.reset();
    help_.reset();
    // Saved between the two: the other windows are gone, but the main window is still needed for
    // the call.
    SaveWindowPositions(*main_, positions_);
    main_.reset();
}

// The window asked for comes in front before the asking one hides itself;
// a secondary window that closes brings the main window back.
void Program::ConnectWindows()
{
    MainWindow* main = main_.get();
    // The target window is also the connection's context, so the link ends with it.
    QObject::connect(main, &MainWindow::HelpRequested, help_.get(), [this] { BringToFront(*help_); });
    QObject::connect(main, &MainWindow::InfoRequested, info_.get(), [this] { BringToFront(*info_); });
    QObject::connect(main, &MainWindow::ResultsRequested, results_.get(), [this] { BringToFront(*results_); });
    for (ProgramWindow* window : {static_cast<ProgramWindow*>(help_.get()), static_cast<ProgramWindow*>(results_.get()),
                                  static_cast<ProgramWindow*>(info_.get())}) {
        QObject::connect(window, &ProgramWindow::Closed, main, [main] { BringToFront(*main); });
    }
}

}  // namespace kalvorin
