// SPDX-License-Identifier: MIT
#include "program.h"

#include "analysis_window.h"
#include "help_window.h"
#include "info_window.h"
#include "main_window.h"
#include "results_window.h"
#include "window_look.h"

namespace kalvorin {

Program::Program()
{
    main_ = std::make_unique<MainWindow>();
    positions_ = LoadWindowPositions(*main_);
    help_ = std::make_unique<HelpWindow>(positions_.help);
    results_ = std::make_unique<ResultsWindow>(positions_.results);
    info_ = std::make_unique<InfoWindow>(positions_.info);
    analysis_ = std::make_unique<AnalysisWindow>(positions_.analysis);
    results_->ShowListing(listing_);
    listing_.Shows(main_->Run());  // until a run completes, the main window's empty one
    main_->WriteListingTo(listing_);
    analysis_->WriteListingTo(listing_);
    ConnectWindows();
    ConnectAnalysis();
    BringToFront(*main_);
}

Program::~Program()
{
    analysis_.reset();
    info_.reset();
    results_.reset();
    help_.reset();
    SaveWindowPositions(*main_, positions_);
    main_.reset();
}

// The window asked for comes in front before the asking one hides itself;
// a secondary window that closes brings the main window back.
void Program::ConnectWindows()
{
    MainWindow* main = main_.get();
    QObject::connect(main, &MainWindow::HelpRequested, help_.get(), [this] { BringToFront(*help_); });
    QObject::connect(main, &MainWindow::InfoRequested, info_.get(), [this] { BringToFront(*info_); });
    QObject::connect(main, &MainWindow::ResultsRequested, results_.get(), [this] { BringToFront(*results_); });
    for (ProgramWindow* window :
         {static_cast<ProgramWindow*>(help_.get()), static_cast<ProgramWindow*>(results_.get()),
          static_cast<ProgramWindow*>(info_.get())}) {
        QObject::connect(window, &ProgramWindow::Closed, main, [main] { BringToFront(*main); });
    }
}

// The analysis window stands in for the window that opens it: the results
// window (the function of the run) or the main window by F3 (the equations
// of the input line, or none); it goes back there when it closes, and to the
// results window with a new listing after "Résoudre ce tableau". Its
// position keys are kept from the first time it opens.
void Program::ConnectAnalysis()
{
    AnalysisWindow* analysis = analysis_.get();
    ResultsWindow* results = results_.get();
    MainWindow* main = main_.get();
    QObject::connect(results, &ResultsWindow::AnalysisRequested, analysis, [this, analysis, results] {
        analysis->ShowRun(*listing_.Run());
        positions_.analysisKept = true;
        analysisOpener_ = results;
        BringToFront(*analysis);
    });
    QObject::connect(main, &MainWindow::AnalysisRequested, analysis, [this, analysis, main] {
        analysis->ShowEquations(main->EquationsForAnalysis());
        positions_.analysisKept = true;
        analysisOpener_ = main;
        BringToFront(*analysis);
    });
    QObject::connect(analysis, &ProgramWindow::Closed, results, [this, results] {
        BringToFront(analysisOpener_ ? *analysisOpener_ : static_cast<ProgramWindow&>(*results));
    });
    QObject::connect(analysis, &AnalysisWindow::ResultsRequested, results,
                     [results] { BringToFront(*results); });
}

}  // namespace kalvorin
