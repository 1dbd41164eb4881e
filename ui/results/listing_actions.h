// SPDX-License-Identifier: MIT
// What the user can do with the result listing besides reading it: copy the
// current line or the whole listing, save it as a text file, print it. The
// actions sit in a context menu of the list and answer their shortcuts
// anywhere in its window: Ctrl+C, Ctrl+Shift+C, Ctrl+S and Ctrl+P.
#pragma once

#include <functional>

#include <QObject>
#include <QString>

class QAction;
class QKeySequence;
class QListWidget;
class QMenu;
class QPoint;
class QPrinter;
class QWidget;

namespace kalvorin {

class ListingActions final : public QObject {
    Q_OBJECT
public:
    // The actions join the window, which owns them.
    ListingActions(QListWidget& listing, QWidget& window);

    QMenu* Menu() const { return menu_; }
    QAction* CopyLineAction() const { return copyLine_; }
    QAction* CopyListingAction() const { return copyListing_; }
    QAction* SaveAction() const { return save_; }
    QAction* PrintAction() const { return print_; }

    // The dialogs; a test puts its own answers in their place. The save
    // dialog gives the chosen path, or an empty text for Cancel; the print
    // dialog sets the printer up and says whether to print.
    void SetSaveDialog(std::function<QString()> dialog);
    void SetPrintDialog(std::function<bool(QPrinter& printer)> dialog);
    void SetFailureBox(std::function<void(const QString& message)> box);

private:
    QAction* NewAction(const QString& text, const QKeySequence& shortcut);
    void ShowMenu(const QPoint& position);
    void CopyLine();
    void CopyListing();
    void Save();
    void Print();

    QListWidget& listing_;
    QMenu* menu_;
    QAction* copyLine_;
    QAction* copyListing_;
    QAction* save_;
    QAction* print_;
    std::function<QString()> saveDialog_;
    std::function<bool(QPrinter& printer)> printDialog_;
    std::function<void(const QString& message)> failureBox_;
};

}  // namespace kalvorin
