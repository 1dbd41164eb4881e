// SPDX-License-Identifier: MIT
// The results window: the listing of the last completed run, and a small
// simulator of its truth table, one lamp and one push button per variable
// and a lamp for the result. Everything is read back from the listing's
// lines by character position, never from the run's state. The listing can
// be copied, saved and printed (ListingActions).
// Ecran03 of the original layout: LResultat is the listing, Voyant1..8 and
// Poussoir1..8 the variables' lamps and push buttons, VoyantResult and
// LResult the result's lamp and name.
#pragma once

#include <array>
#include <cstdint>

#include "program_window.h"

class QLabel;
class QListWidget;
class QPushButton;

namespace kalvorin {

class Lamp;
class ListingActions;
class ResultListing;
struct StoredPosition;

inline constexpr int LampSlots = 8;

// What the lamps show, kept while the window is hidden; the set-up at the
// first activation after a run rebuilds it from the listing.
struct ResultsLampState {
    std::int32_t firstRowLine = 0;  // listing index of the table's first row
    std::int32_t lastRowLine = 0;
    std::int32_t lampCount = 0;               // variables of the table, lamps in use
    std::array<int, LampSlots> lampValues{};  // lamp j at index j - 1
    bool layoutDone = false;
};

class ResultsWindow final : public ProgramWindow {
    Q_OBJECT
public:
    // Opens at the stored position and stores its own there when destroyed.
    explicit ResultsWindow(StoredPosition& position, QWidget* parent = nullptr);
    ~ResultsWindow() override;

    QListWidget* Listing() const { return listing_; }
    // Copy, save and print of the listing, with their context menu.
    ListingActions& Actions() const { return *actions_; }
    // Lamp j and push button j at index j - 1.
    const std::array<Lamp*, LampSlots>& VariableLamps() const { return variableLamps_; }
    const std::array<QPushButton*, LampSlots>& VariableButtons() const { return variableButtons_; }
    Lamp* ResultLamp() const { return resultLamp_; }
    QPushButton* AnalysisButton() const { return analysisButton_; }
    QLabel* ResultLabel() const { return resultLabel_; }
    const ResultsLampState& LampState() const { return lamps_; }

    // Shows the program's result listing from now on, line by line as runs
    // write it; set once, before the first run.
    void ShowListing(const ResultListing& listing);
    // Another window has written a new listing while this one was hidden:
    // the next activation sets the window up from it.
    void ListingReplaced() { lamps_.layoutDone = false; }

signals:
    // "Analyse" or F3; the window hides itself right after.
    void AnalysisRequested();

protected:
    void OnActivate() override;
    void OnClose() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateControls();
    void SetTexts();
    void ConnectEvents();
    void SetUpFromListing();
    void ShowSelectedRow();
    void HandleListingKey(char16_t& key);
    // Push button j switches variable j and finds the row of the new values.
    void ToggleVariable(int j);
    void ShowRowOfLamps();
    void SelectLine(int index);
    QString LineText(int index) const;

    StoredPosition& position_;
    QListWidget* listing_;
    std::array<Lamp*, LampSlots> variableLamps_;
    std::array<QPushButton*, LampSlots> variableButtons_;
    Lamp* resultLamp_;
    QLabel* resultLabel_;
    ListingActions* actions_;
    QPushButton* analysisButton_;
    ResultsLampState lamps_;
};

}  // namespace kalvorin
