// SPDX-License-Identifier: MIT
// The help window: the syntax, the limits and the table mode, laid out once
// at program start to 78 columns behind a two-blank margin.
#pragma once

#include "program_window.h"

class QPlainTextEdit;

namespace kalvorin {

class TEcran02 final : public ProgramWindow {
    Q_OBJECT
public:
    explicit TEcran02(QWidget* parent = nullptr);
    ~TEcran02() override;

    QPlainTextEdit* Memo1;

    void FormCreate();
    void FormClose() override;
    void FormDestroy();
    void Memo1KeyPress(char16_t& key);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateComponents();
    void SetTexts();
    void LayOutHelpText();
};

extern TEcran02* Ecran02;

}  // namespace kalvorin
