// SPDX-License-Identifier: MIT
// The « Étapes » view of the analysis window: the Quine–McCluskey
// derivation of the minimal sum or product (engine/derivation.h) as tables a
// student copies into an exam — the rows grouped by number of ones, each
// round of merges, the prime implicants, the chart with its essential
// primes, the reductions and every minimal solution — with exports of the
// same as LaTeX and as text.
//
// It is fed plain data (SetFunction) and derives only while shown: a
// function of up to 6 variables at once, a larger one on a thread of its
// own. Selecting a prime or a solution says so by a signal, so that the
// window draws its loops on the map.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <QWidget>

#include "derivation.h"

class QLabel;
class QListWidget;
class QPushButton;
class QScrollArea;
class QTableWidget;
class QVBoxLayout;

namespace kalvorin {

enum class StepsExport { Latex, Text };

class StepsView final : public QWidget {
    Q_OBJECT
public:
    explicit StepsView(QWidget* parent = nullptr);
    ~StepsView() override;

    // The function: its inputs in column order (the first is the most
    // significant), its output's name, its column ('0', '1' or 'x' per row;
    // 1 to 8 variables, empty for none) and the side: the minimal product
    // (on the zeros) or the minimal sum. Derived now if shown, else when
    // next shown; only the side changing derives nothing again.
    void SetFunction(std::vector<std::u16string> inputNames, std::u16string outputName, std::string column,
                     bool product);
    // The side shown; nullptr while there is none or it is being derived.
    const DerivationSide* Side() const;
    bool Pending() const { return pending_; }
    // The letters the tables name the inputs with: the inputs' own names
    // when each is one character, else a, b, c… (a line under the heading
    // says which is which).
    const std::u16string& Letters() const { return letters_; }

    // Writes DerivationLatex or DerivationText of the side shown, in UTF-8;
    // "" when written, else why not, in French.
    QString Export(const QString& path, StepsExport format) const;
    // The export buttons ask this for a file name (empty: cancelled); a test
    // puts its own answer in the place of the file dialog.
    void SetSaveDialog(std::function<QString(const QString& filter)> dialog);

    // The prime of the chart's, the primes' or the reduced chart's selected
    // line, or of none (-1); the selected solution, -1 for none.
    int SelectedPrime() const;
    int SelectedSolution() const;
    // Selects a line of the primes' table or a solution (-1: none), as a
    // click does.
    void SelectPrime(int prime);
    void SelectSolution(int solution);

    QLabel* Heading() const { return heading_; }
    QTableWidget* GroupsTable() const { return groups_; }
    const std::vector<QTableWidget*>& MergeTables() const { return merges_; }
    QTableWidget* PrimesTable() const { return primes_; }
    QTableWidget* ChartTable() const { return chart_; }
    QLabel* EssentialsLabel() const { return essentials_; }
    QTableWidget* ReducedTable() const { return reduced_; }
    QLabel* ReductionsLabel() const { return reductions_; }
    QLabel* SolutionsLabel() const { return solutionsLabel_; }
    QListWidget* SolutionsList() const { return solutions_; }
    QPushButton* LatexButton() const { return latexButton_; }
    QPushButton* TextButton() const { return textButton_; }

signals:
    // A prime's line was selected: its cube (over the zeros for the product).
    void PrimeSelected(kalvorin::Cube cube);
    // A solution was selected: its terms, in term order.
    void SolutionSelected(std::vector<kalvorin::Cube> terms);
    // Nothing is selected any more, or the view was left: the map shows the
    // form's own loops again.
    void SelectionCleared();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    static constexpr int PrimeRole = Qt::UserRole;  // a line's prime, in its first cell

    // The fixed-pitch font of the binary forms, as high as the widget's text.
    static QFont FixedLike(const QWidget& widget);
    static QLabel* NewText(QWidget* parent);
    static QLabel* NewTitle(const QString& text, QWidget* parent);

    void CreateControls();
    void Derive();
    void Derived(std::uint64_t request, const std::string& column,
                 std::shared_ptr<const Derivation> derivation);
    void Fill();
    void Clear(const QString& message);
    void FillGroups(const DerivationSide& side);
    void FillMerges(const DerivationSide& side);
    void FillPrimes(const DerivationSide& side);
    void FillChart(QTableWidget& table, const DerivationSide& side, const RowSet& rows,
                   const std::vector<int>& primes, bool markEssentials);
    void FillEssentials(const DerivationSide& side);
    void FillReductions(const DerivationSide& side);
    void FillSolutions(const DerivationSide& side);
    QTableWidget* NewTable(bool selectable);
    void PrimeLineSelected(QTableWidget* table);
    void SolutionLineSelected();
    void ClearSelection();
    void ExportAs(StepsExport format);

    QLabel* heading_;
    QLabel* legend_;
    QLabel* message_;
    QScrollArea* scroll_;
    QLabel* groupsTitle_;
    QTableWidget* groups_;
    QVBoxLayout* mergesBox_;
    std::vector<QWidget*> mergeWidgets_;  // the rounds' titles and tables
    std::vector<QTableWidget*> merges_;
    QTableWidget* primes_;
    QLabel* chartTitle_;
    QTableWidget* chart_;
    QLabel* essentials_;
    QTableWidget* reduced_;
    QLabel* reductions_;
    QLabel* solutionsLabel_;
    QListWidget* solutions_;
    QPushButton* latexButton_;
    QPushButton* textButton_;
    std::function<QString(const QString& filter)> saveDialog_;

    std::vector<std::u16string> inputNames_;
    std::u16string outputName_;
    std::u16string letters_;
    std::string column_;
    bool product_ = false;
    bool stale_ = false;  // the function changed while hidden
    bool pending_ = false;

    std::string derivedColumn_;  // the column `derivation_` belongs to
    std::shared_ptr<const Derivation> derivation_;
    std::unique_ptr<DerivationFinder> finder_;  // made at the first derivation
    std::uint64_t request_ = 0;
    std::jthread worker_;  // past 6 variables; stopped and joined when replaced
};

}  // namespace kalvorin
