// SPDX-License-Identifier: MIT
// How fast the analysis window answers, on Qt's offscreen platform: opening
// it on a function of 8 (and 6) variables up to its first paint, and one
// cell edit of a 6-variable map, forms and repaint included. The first
// opening of a fresh window is timed once, before the benchmarks. Past 6
// variables the window finds the forms in the background; the last
// benchmark shows why: the exact search alone, on random functions.
#include <ctime>
#include <random>
#include <string>
#include <vector>

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QTest>

#include <benchmark/benchmark.h>

#include "analysis_window.h"
#include "column_table_run.h"
#include "karnaugh_map.h"
#include "minimal_forms.h"
#include "settings.h"

namespace kalvorin {
namespace {

std::vector<std::string> RandomColumns(int variables, int count)
{
    std::mt19937 random(1013);
    std::vector<std::string> columns;
    for (int i = 0; i < count; ++i) {
        std::string column(std::size_t{1} << variables, '0');
        for (char& value : column) value = random() % 2 ? '1' : '0';
        columns.push_back(column);
    }
    return columns;
}

// Completed table-mode runs of random functions, as the results window
// would show them.
std::vector<ColumnTableRun> RandomRuns(int variables, int count)
{
    const std::string names = std::string("abcdefgh").substr(0, variables);
    std::vector<ColumnTableRun> runs(count);
    const std::vector<std::string> columns = RandomColumns(variables, count);
    for (int i = 0; i < count; ++i) runs[i].Solve(TableHeading(u"X", names), columns[i]);
    return runs;
}

// Waits until the window has been painted once since the call.
class PaintWatch : public QObject {
public:
    explicit PaintWatch(QWidget& window) : window_(window) { window.installEventFilter(this); }
    void WaitForPaint()
    {
        painted_ = false;
        while (!painted_) QCoreApplication::processEvents(QEventLoop::AllEvents);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The window's own paint comes before its children's: the wait ends
        // once the whole paint is done.
        if (watched == &window_ && event->type() == QEvent::Paint) {
            QMetaObject::invokeMethod(
                this, [this] { painted_ = true; }, Qt::QueuedConnection);
        }
        return false;
    }

private:
    QWidget& window_;
    bool painted_ = false;
};

void OpenAndPaint(AnalysisWindow& window, PaintWatch& watch, const SolveRun& run)
{
    window.ShowRun(run);
    window.show();
    watch.WaitForPaint();
}

double ProcessCpuMilliseconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// A fresh window's first opening: the program creates the window at its
// start; the opening is ShowRun, show and the first paint, which also
// loads the fonts and lays the widgets out for the first time.
void TimeFirstOpening()
{
    const std::vector<ColumnTableRun> runs = RandomRuns(8, 1);
    StoredPosition position;
    AnalysisWindow window(position);
    PaintWatch watch(window);
    QElapsedTimer timer;
    const double cpuBefore = ProcessCpuMilliseconds();
    timer.start();
    OpenAndPaint(window, watch, runs[0].Run());
    const double wall = timer.nsecsElapsed() / 1e6;
    const double cpu = ProcessCpuMilliseconds() - cpuBefore;
    while (window.FormsPending()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    window.hide();
    std::printf(
        "First opening of a fresh analysis window, 8 variables, to its first paint: %.1f ms (%.1f ms of "
        "processor time)\n",
        wall, cpu);
}

void BM_AnalysisOpenEightVariables(benchmark::State& state)
{
    const std::vector<ColumnTableRun> runs = RandomRuns(8, 16);
    StoredPosition position;
    AnalysisWindow window(position);
    PaintWatch watch(window);
    std::size_t next = 0;
    for (auto _ : state) {
        OpenAndPaint(window, watch, runs[next++ % runs.size()].Run());
        state.PauseTiming();
        // The next opening starts with the background search at rest.
        while (window.FormsPending()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        window.hide();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AnalysisOpenEightVariables)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_AnalysisOpenSixVariables(benchmark::State& state)
{
    const std::vector<ColumnTableRun> runs = RandomRuns(6, 16);
    StoredPosition position;
    AnalysisWindow window(position);
    PaintWatch watch(window);
    std::size_t next = 0;
    for (auto _ : state) {
        OpenAndPaint(window, watch, runs[next++ % runs.size()].Run());
        state.PauseTiming();
        window.hide();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AnalysisOpenSixVariables)->Unit(benchmark::kMillisecond)->UseRealTime();

// A click on a cell of a random 6-variable map: the value cycles, both forms
// and the program's result are found again, the value column and the forms
// box change, and the map is repainted.
void BM_AnalysisCellEditSixVariables(benchmark::State& state)
{
    const std::vector<ColumnTableRun> runs = RandomRuns(6, 1);
    StoredPosition position;
    AnalysisWindow window(position);
    PaintWatch watch(window);
    OpenAndPaint(window, watch, runs[0].Run());
    KarnaughMap& map = *window.Map();
    const MapPicture picture(*map.Layout(), map.CellSize());
    std::mt19937 random(64);
    for (auto _ : state) {
        const int row = static_cast<int>(random() % 64);
        const QPointF centre =
            picture.CellRect(map.Layout()->PlaceOf(row)).center() + QPointF(map.MapOrigin());
        QTest::mouseClick(&map, Qt::LeftButton, {}, centre.toPoint());
        map.repaint();
    }
}
BENCHMARK(BM_AnalysisCellEditSixVariables)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The exact forms alone on random 8-variable functions.
void BM_MinimalFormsRandomEightVariables(benchmark::State& state)
{
    const std::vector<std::string> columns = RandomColumns(8, 16);
    MinimalFormFinder finder;
    std::size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(finder.Find(*TruthFunction::FromColumn(columns[next++ % columns.size()])));
    }
}
BENCHMARK(BM_MinimalFormsRandomEightVariables)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kalvorin

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    kalvorin::TimeFirstOpening();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
