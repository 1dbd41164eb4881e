// SPDX-License-Identifier: MIT
// The desktop program: its five windows, the result listing that they write
// and read, and the window positions that they share through the settings
// file. Only one window is in use at a time; a window asks for another, the
// program brings it in front.
#pragma once

#include <memory>

#include "result_listing.h"
#include "settings.h"

namespace kalvorin {

class AnalysisWindow;
class HelpWindow;
class InfoWindow;
class MainWindow;
class ProgramWindow;
class ResultsWindow;

class Program {
public:
    // Creates the windows in their order, main, help, results, information
    // and analysis, each set up before the next exists: the settings file is
    // read once the main window stands, so that the others open at their
    // stored positions. The main window alone is shown.
    Program();
    // Destroys them in the reverse order, so that the other windows have
    // stored their positions when the settings file is written.
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    MainWindow& Main() const { return *main_; }
    HelpWindow& Help() const { return *help_; }
    ResultsWindow& Results() const { return *results_; }
    InfoWindow& Info() const { return *info_; }
    AnalysisWindow& Analysis() const { return *analysis_; }
    const WindowPositionRecord& Positions() const { return positions_; }
    const ResultListing& Listing() const { return listing_; }

private:
    void ConnectWindows();
    void ConnectAnalysis();

    WindowPositionRecord positions_;
    // The lines of the last completed run, the main window's or the analysis
    // window's "Résoudre ce tableau", and that run; it outlives the windows.
    ResultListing listing_;
    // Where the analysis window goes back to when it closes: the window
    // that opened it.
    ProgramWindow* analysisOpener_ = nullptr;
    std::unique_ptr<MainWindow> main_;
    std::unique_ptr<HelpWindow> help_;
    std::unique_ptr<ResultsWindow> results_;
    std::unique_ptr<InfoWindow> info_;
    std::unique_ptr<AnalysisWindow> analysis_;
};

}  // namespace kalvorin
