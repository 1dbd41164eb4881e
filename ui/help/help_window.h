// SPDX-License-Identifier: MIT
// The help window: the syntax, the limits and the table mode, laid out once
// at program start to 78 columns behind a two-blank margin.
// Ecran02 of the original layout: Memo1 is the text box.
#pragma once

#include "program_window.h"

class QPlainTextEdit;

namespace kalvorin {

struct StoredPosition;

class HelpWindow final : public ProgramWindow {
    Q_OBJECT
public:
    // Opens at the stored position and stores its own there when destroyed.
    explicit HelpWindow(StoredPosition& position, QWidget* parent = nullptr);
    ~HelpWindow() override;

    QPlainTextEdit* TextBox() const { return textBox_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateControls();
    void SetTexts();
    void LayOutHelpText();
    void HandleTextKey(char16_t& key);

    StoredPosition& position_;
    QPlainTextEdit* textBox_;
};

}  // namespace kalvorin
