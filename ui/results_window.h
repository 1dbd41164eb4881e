// SPDX-License-Identifier: MIT
// The results window: the listing of the last completed run, and a small
// simulator of its truth table, one lamp and one push button per variable
// and a lamp for the result. Everything is read back from the listing's
// lines by character position, never from the run's state.
#pragma once

#include <array>
#include <cstdint>

#include "program_window.h"

class QLabel;
class QListWidget;
class QPushButton;

namespace kalvorin {

class Lamp;

inline constexpr int LampSlots = 8;

// What the lamps show, kept while the window is hidden; the set-up at the
// first activation after a run rebuilds it from the listing.
struct ResultsLampState {
    std::int32_t FirstRowLine = 0;  // listing index of the table's first row
    std::int32_t LastRowLine = 0;
    std::int32_t LampCount = 0;     // variables of the table, lamps in use
    std::array<int, LampSlots> LampValues{};  // lamp j at index j - 1
    bool LayoutDone = false;
};

extern ResultsLampState LampState;

class TEcran03 final : public ProgramWindow {
    Q_OBJECT
public:
    explicit TEcran03(QWidget* parent = nullptr);
    ~TEcran03() override;

    QListWidget* LResultat;
    Lamp *Voyant1, *Voyant2, *Voyant3, *Voyant4, *Voyant5, *Voyant6, *Voyant7, *Voyant8;
    QPushButton *Poussoir1, *Poussoir2, *Poussoir3, *Poussoir4, *Poussoir5, *Poussoir6, *Poussoir7, *Poussoir8;
    Lamp* VoyantResult;
    QLabel* LResult;

    // Lamp j and push button j at index j - 1.
    std::array<Lamp*, LampSlots> Voyants() const;
    std::array<QPushButton*, LampSlots> Poussoirs() const;

    void FormCreate();
    void FormActivate() override;
    void FormClose() override;
    void FormDestroy();
    void LResultatClick();
    void LResultatKeyPress(char16_t& key);
    void Poussoir1Click() { PoussoirClick(1); }
    void Poussoir2Click() { PoussoirClick(2); }
    void Poussoir3Click() { PoussoirClick(3); }
    void Poussoir4Click() { PoussoirClick(4); }
    void Poussoir5Click() { PoussoirClick(5); }
    void Poussoir6Click() { PoussoirClick(6); }
    void Poussoir7Click() { PoussoirClick(7); }
    void Poussoir8Click() { PoussoirClick(8); }
    // Push button j switches variable j and finds the row of the new values.
    void PoussoirClick(int j);
    void ShowResultForLamps();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateComponents();
    void SetTexts();
    void ConnectEvents();
    void SetUpFromListing();
    void SelectLine(int index);
    QString LineText(int index) const;
};

extern TEcran03* Ecran03;

}  // namespace kalvorin
