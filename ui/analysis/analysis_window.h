// SPDX-License-Identifier: MIT
// The analysis window "Analyse": the Karnaugh map of the function of the
// run that the results window shows, with the loops of its minimal sum or
// minimal product, the forms as text, a column of values to edit or paste,
// "Résoudre ce tableau" (the table-mode run on the edited column, back in
// the results window), and exports of the map, the table and the forms.
// It takes the results window's place on screen; Escape or its close box
// brings that window back. Unlike the original windows it may grow, and its
// map grows with it; the terms of the forms and the loops point at each
// other; edits of the column can be undone. Views of the same function (a
// circuit, the steps of the derivation…) can be shown beside the map.
// The function shown is a design of one or more outputs, one of them chosen:
// the run's function, the « Équations » field's (usual notation; F3 in the
// main window opens the window on it, and closing goes back there) or an
// opened PLA file's. The map, loops, forms, edits and exports follow the
// chosen output; the value list shows every output's column.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <QElapsedTimer>

#include "background_form_finder.h"
#include "circuit_view.h"
#include "column_table_run.h"
#include "design.h"
#include "engine.h"
#include "karnaugh_map.h"
#include "minimal_forms.h"
#include "program_window.h"

class QButtonGroup;
class QComboBox;
class QTabWidget;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTimer;

namespace kalvorin {

class EquationsPanel;
class ResultListing;
class SharedCoverView;
class StepsView;
struct StoredPosition;

// What "Enregistrer sous…" writes, by the file's type.
enum class ExportFormat { Png, Svg, Csv, Latex, Markdown, Text, Pla, Verilog, Vhdl };

// The format of a file name's suffix (.png .svg .csv .tex .md .txt .pla .v .vhd, in any
// case); nothing for another one.
std::optional<ExportFormat> FormatOfPath(const QString& path);

class AnalysisWindow final : public ProgramWindow {
    Q_OBJECT
public:
    // Opens at the stored position (its first time: over the results
    // window, on screen) and stores its own there when destroyed.
    explicit AnalysisWindow(StoredPosition& position, QWidget* parent = nullptr);
    ~AnalysisWindow() override;

    // Where "Résoudre ce tableau" writes its listing; set once, before the
    // first use.
    void WriteListingTo(ResultListing& listing) { listing_ = &listing; }
    // Takes the function of a completed run, as the run holds it, and drops
    // the edits of an earlier opening.
    void ShowRun(const SolveRun& run);
    // Takes a design of one or more outputs (the usual notation, a PLA file)
    // in place of the function shown, its first output chosen, and drops the
    // edits of an earlier one.
    void ShowDesign(const Design& design);

    // The function shown now, as the views draw it: the inputs in column
    // order (first = most significant), the chosen output's name, every
    // output as edited, and the chosen output's index in it.
    std::vector<std::u16string> InputNames() const { return design_.inputs; }
    std::u16string OutputName() const { return ResultName(); }
    Design CurrentDesign() const { return design_; }
    int ChosenOutput() const { return chosen_; }
    // Shows the output of that index: its column, map, loops and forms.
    void ChooseOutput(int index);

    // The « Équations » field: its text, analysed at once when there is one
    // (an empty field leaves the window without a function).
    void ShowEquations(const QString& text);
    // Reads the field in the usual notation: its design in place of the
    // function shown, or its fault under the field.
    void AnalyseEquations();
    // The outputs' columns side by side: a new output (0 on every row),
    // the chosen one removed, or renamed (false, with the reason under the
    // field, for a name that the usual notation would not read back).
    void AddOutput();
    void RemoveOutput();
    bool RenameOutput(const QString& name);
    // "Renommer…" asks this for the new name (empty: cancelled); a test puts
    // its own answer in the place of the dialog.
    void SetNameDialog(std::function<QString(const QString& current)> dialog);
    EquationsPanel* Equations() const { return equations_; }
    // Why « Résoudre ce tableau » cannot run the function shown (the
    // program's notation does not write it); "" when it can.
    QString ProgramNotationObstacle() const;

    // The column as edited: '0', '1' or 'x' per row.
    const std::string& Column() const { return column_; }
    // The forms of the column; past 6 variables they are found in the
    // background, and until then these are the last ones found.
    const MinimalForms& Forms() const { return forms_; }
    bool FormsPending() const { return formsPending_; }
    // What the map shows, as the exports draw it.
    MapContent MapContentNow() const;
    // Writes the export whose format the suffix names; false when the suffix
    // names none, the picture cannot be drawn or the file cannot be written.
    bool SaveTo(const QString& path) const;
    // The same, saying why it wrote nothing; "" when it wrote the file.
    QString Save(const QString& path) const;
    // Whether the forms of a function past 6 variables are being searched
    // for now: never while the window is hidden.
    bool FormsSearchRunning() const { return background_.Busy(); }
    // A search past 200 ms shows its time and « Arrêter », which ends it
    // with the best forms found, marked not proven minimal.
    QLabel* SearchProgressLabel() const { return progressLabel_; }
    QPushButton* StopButton() const { return stopButton_; }

    // « Ouvrir un PLA… »: a PLA file's design, or why not in the message
    // line. The file dialog is asked for the name (empty: cancelled); a test
    // puts its own answer in its place.
    bool OpenPla(const QString& path);
    void SetOpenDialog(std::function<QString()> dialog);
    QPushButton* OpenPlaButton() const { return openPlaButton_; }

    // The column's edits (cells, value column, pastes, « Appliquer »), taken
    // back and done again; Ctrl+Z and Ctrl+Maj+Z outside the paste field.
    void UndoEdit();
    void RedoEdit();
    bool CanUndo() const { return !undo_.empty(); }
    bool CanRedo() const { return !redo_.empty(); }

    // The loop of the term written at a position of the forms box's text
    // (the form whose loops the map shows), -1 for none; and a loop's term
    // as its tooltip names it (and whether other outputs share it, when the
    // « Couverture commune » view has marked it).
    int TermAt(int position) const;
    QString TermText(int loop) const;
    // Shows a loop on the map and marks its term in the forms box; -1 for
    // none. The views call it for the term under the pointer.
    void HighlightTerm(int loop);

    // Views beside the map (a circuit, the steps…): each a tab of the views
    // panel, right of the map, chosen in « Vue : ». AddView returns its
    // index; ShowView(-1) shows the map alone, the window's first look.
    int AddView(QWidget* view, const QString& title);
    void ShowView(int index);
    int ShownView() const;
    QTabWidget* Views() const { return views_; }
    QComboBox* ViewChoice() const { return viewChoice_; }
    // The « Étapes » view: the derivation of the form the loops show.
    StepsView* Steps() const { return steps_; }

    // Which form the map's loops follow: false the minimal sum, true the
    // minimal product.
    bool ShowsProduct() const;

    // "Enregistrer sous…" asks this for a file name (empty: cancelled); a
    // test puts its own answer in the place of the file dialog.
    void SetSaveDialog(std::function<QString(const QString& filters)> dialog);

    KarnaughMap* Map() const { return map_; }
    QLabel* NoMapLabel() const { return noMapLabel_; }
    QRadioButton* SumButton() const { return sumButton_; }
    QRadioButton* ProductButton() const { return productButton_; }
    QLabel* ValueHeader() const { return valueHeader_; }
    QListWidget* ValueList() const { return valueList_; }
    QPlainTextEdit* FormsBox() const { return formsBox_; }
    QLineEdit* PasteLine() const { return pasteLine_; }
    QPushButton* PasteButton() const { return pasteButton_; }
    QPushButton* ApplyButton() const { return applyButton_; }
    QLabel* MessageLabel() const { return messageLabel_; }
    QPushButton* SolveButton() const { return solveButton_; }
    QPushButton* SaveButton() const { return saveButton_; }
    QPushButton* CopyImageButton() const { return copyImageButton_; }

signals:
    // "Résoudre ce tableau" has written its listing; the window hides itself
    // right after.
    void ResultsRequested();
    // The function, its forms or the form choice changed: a view that is
    // shown draws again, a hidden one when next shown.
    void FunctionChanged();
    void ShownViewChanged(int index);

protected:
    void OnActivate() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void CreateControls();
    void SetTexts();
    void ConnectEvents();
    void PlaceOnScreen(const StoredPosition& position);
    // The controls at their design places, moved by the window's growth: the
    // map takes it, the controls right of it and below it follow their edge.
    void LayOut();
    void HighlightTermAt(int position);
    std::vector<std::pair<qsizetype, qsizetype>> TermRanges() const;

    // A design of the field's equations, kept in the field.
    void ShowEquationsDesign(const Design& design);
    // Shows a design of the run or the field, its first output chosen.
    void ShowFunction(Design design);
    const std::u16string& ResultName() const;
    // The inputs and the chosen output alone.
    Design ChosenDesign() const;
    int VariableCount() const { return static_cast<int>(design_.inputs.size()); }
    // The inputs' names when each is one letter ("abc"), else their first
    // letters: the map and the program's table count them.
    std::string Letters() const;
    // The inputs' names in UTF-8 when one of them is longer than a letter;
    // else none, and the letters name them.
    std::vector<std::string> LongNames() const;
    void UpdateSolveButton();
    void ShowOutputs();
    // Makes the design the given one, as one edit that can be undone.
    void EditDesign(Design design, int chosen);
    void FillValueList();
    // Every output's column, the chosen one as edited.
    std::vector<std::string> OutputColumns() const;
    QString ValueLine(int row, const std::vector<std::string>& columns) const;
    void CycleValue(int row);
    // Makes the column the given one, as one edit that can be undone.
    void EditColumn(std::string column);
    void ShowColumn();
    void ShowPlaceholder();
    void ApplyColumnText(const QString& text);
    void PasteFromClipboard();
    void ColumnChanged();
    void FormsFound(std::uint64_t request, const BoundedForms& found);
    void StartSearchClock();
    void ShowSearchProgress();
    void ChoosePla();
    void AddSharedCoverView();
    void AddStepsView();
    CircuitSource circuitSource_;  // what the circuit view draws
    bool circuitStale_ = true;     // the function changed while it was hidden
    void MarkSharedLoops();
    void ShowSummary();
    std::vector<std::u16string> ProgramResult();
    void SolveTable();
    void SaveAs();
    void CopyImage();
    QString ExportFilters() const;

    StoredPosition& position_;
    EquationsPanel* equations_;
    QLabel* loopsLabel_;
    QRadioButton* sumButton_;
    QRadioButton* productButton_;
    QButtonGroup* formChoice_;
    KarnaughMap* map_;
    QLabel* noMapLabel_;
    QLabel* valueHeader_;
    QListWidget* valueList_;
    QPushButton* solveButton_;
    QPushButton* saveButton_;
    QPushButton* copyImageButton_;
    QLabel* pasteLabel_;
    QLineEdit* pasteLine_;
    QPushButton* pasteButton_;
    QPushButton* applyButton_;
    QLabel* messageLabel_;
    QPlainTextEdit* formsBox_;
    QPushButton* openPlaButton_;
    QLabel* progressLabel_;
    QPushButton* stopButton_;
    QTimer* searchClock_;
    SharedCoverView* sharedView_;
    QElapsedTimer searchTime_;
    QLabel* viewLabel_;
    QComboBox* viewChoice_;
    QTabWidget* views_;
    StepsView* steps_;
    struct Placed {
        QWidget* control;
        QRect design;
        bool followRight;  // moves with the right edge
        bool growsAcross;
        bool followBottom;
        bool growsDown;
    };
    std::vector<Placed> placed_;
    ResultListing* listing_ = nullptr;
    std::function<QString(const QString& filters)> saveDialog_;
    std::function<QString(const QString& current)> nameDialog_;
    std::function<QString()> openDialog_;

    // The function shown, as edited: every output, the chosen one and its
    // column; and the column and result of the run it came from (none for
    // a design from elsewhere).
    Design design_;
    int chosen_ = 0;
    std::string column_;
    std::string runColumn_;
    std::vector<std::u16string> runResultLines_;
    std::vector<QString> runNotes_;  // how the equation reads in the usual notation, when that differs
    struct Edit {
        Design design;
        int chosen;
    };
    std::vector<Edit> undo_;  // the function before each edit, the last one on top
    std::vector<Edit> redo_;
    void Restore(std::vector<Edit>& from, std::vector<Edit>& to);

    MinimalFormFinder finder_;  // up to 6 variables, at once: the loops need the forms
    BackgroundFormFinder background_;
    std::uint64_t formsRequest_ = 0;
    bool formsPending_ = false;
    MinimalForms forms_;
    SearchProof sumProof_;  // not proven when « Arrêter » ended the search
    SearchProof productProof_;
    std::vector<std::u16string> programResult_;
    QString summary_;            // the forms as text
    ColumnTableRun previewRun_;  // the program's result of an edited column
    ColumnTableRun tableRun_;    // "Résoudre ce tableau"
};

}  // namespace kalvorin
