// SPDX-License-Identifier: MIT
// The analysis window's « Équations » row above the map: a field for
// equations in the usual notation (one per line, or separated by ";"),
// « Analyser », a line under the field for a fault, the output chooser
// (shown from two outputs on) and the buttons that add, remove and rename an
// output. Enter in the field analyses; Maj+Entrée starts a new line. The
// window reads the equations and answers with the outputs or a fault.
#pragma once

#include <QStringList>
#include <QWidget>

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace kalvorin {

class EquationsPanel final : public QWidget {
    Q_OBJECT
public:
    // Its design size; it grows across with the window.
    static constexpr QSize DesignSize{764, 70};

    explicit EquationsPanel(QWidget* parent = nullptr);

    QString Text() const;
    void SetText(const QString& text);

    // The outputs of the function shown, the chosen one current; the
    // chooser shows from two outputs on; none: nothing to add to or remove.
    void SetOutputs(const QStringList& names, int chosen);

    // A fault of the equations: the caret goes to its position (Unicode
    // characters from 1, the length plus 1 for the end), the character
    // there stands out, and the line under the field says where and why.
    void ShowFault(int position, const QString& reason);
    // Another message in that line, without a position.
    void ShowMessage(const QString& message);
    void ClearFault();

    QLabel* Label() const { return label_; }
    QPlainTextEdit* Field() const { return field_; }
    QLabel* FaultLabel() const { return faultLabel_; }
    QPushButton* AnalyseButton() const { return analyseButton_; }
    QComboBox* OutputChooser() const { return chooser_; }
    QPushButton* AddButton() const { return addButton_; }
    QPushButton* RemoveButton() const { return removeButton_; }
    QPushButton* RenameButton() const { return renameButton_; }

signals:
    void AnalyseRequested();
    void OutputChosen(int index);
    void AddRequested();
    void RemoveRequested();
    void RenameRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QLabel* label_;
    QPlainTextEdit* field_;
    QLabel* faultLabel_;
    QPushButton* analyseButton_;
    QPushButton* renameButton_;
    QComboBox* chooser_;
    QPushButton* addButton_;
    QPushButton* removeButton_;
};

// The index in a QString (UTF-16) of a position counted in Unicode
// characters from 1; past the end, the end.
int TextIndexOfPosition(const QString& text, int position);

}  // namespace kalvorin
