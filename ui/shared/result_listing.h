// SPDX-License-Identifier: MIT
// The result listing: the lines of the last run and the run they belong to,
// owned by the program. The main window writes a run's lines as it goes,
// the analysis window writes the lines of "Résoudre ce tableau" at once;
// the results window shows them and replays its table from them, and the
// analysis window reads the run back.
//
//   ResultListing listing;
//   listing.Clear();
//   listing.AppendLine(u"Equation à tester : X=a+b");   // ... each line of the run
//   listing.Shows(run);          // the run is complete: its lines are the listing
//   listing.Run();               // the run whose lines these are
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

namespace kalvorin {

class SolveRun;

class ResultListing final : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    const QStringList& Lines() const { return lines_; }
    // The completed run whose lines these are; null until one is named.
    const SolveRun* Run() const { return run_; }

    // A run writing as it goes; the lines replace the listing one by one.
    void Clear();
    void AppendLine(const QString& text);
    void ExtendLastLine(const QString& text);  // never on an empty listing
    // The run that wrote the lines has completed.
    void Shows(const SolveRun& run) { run_ = &run; }
    // A completed run's lines, written at once.
    void Replace(const QStringList& lines, const SolveRun& run);

signals:
    void Cleared();
    void LineAppended(const QString& text);
    void LastLineChanged(const QString& text);
    void Replaced(const QStringList& lines);

private:
    QStringList lines_;
    const SolveRun* run_ = nullptr;
};

}  // namespace kalvorin
