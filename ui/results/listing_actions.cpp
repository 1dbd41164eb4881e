// SPDX-License-Identifier: MIT
#include "listing_actions.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeySequence>
#include <QListWidget>
#include <QMenu>
#include <QPrinter>

#include "listing_dialogs.h"
#include "listing_export.h"

namespace kalvorin {

// Creates the four listing actions and carries them out on the list it was given. Shortcut and
// context menu trigger the same QAction, which leads to one slot that takes the text from the list
// at that moment. Saving and printing first ask through a replaceable dialog function and stop if
// the user cancels. The object is a child of the window and keeps a reference to the list, so the
// list must exist as long as the actions can be used.
ListingActions::ListingActions(QListWidget& listing, QWidget& window) : QObject(&window), listing_(listing)
{
    copyLine_ = NewAction(QStringLiteral("Copier la ligne"), QKeySequence(Qt::CTRL | Qt::Key_C));
    copyListing_ =
        NewAction(QStringLiteral("Copier le listage"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
    save_ = NewAction(QStringLiteral("Enregistrer le listage…"), QKeySequence(Qt::CTRL | Qt::Key_S));
    print_ = NewAction(QStringLiteral("Imprimer…"), QKeySequence(Qt::CTRL | Qt::Key_P));
    // A shortcut answers only if its action belongs to a widget; adding them to the window makes
    // them work wherever the focus is inside it.
    window.addActions({copyLine_, copyListing_, save_, print_});

    menu_ = new QMenu(&window);
    menu_->addActions({copyLine_, copyListing_});
    menu_->addSeparator();
    menu_->addActions({save_, print_});

    connect(copyLine_, &QAction::triggered, this, &ListingActions::CopyLine);
    connect(copyListing_, &QAction::triggered, this, &ListingActions::CopyListing);
    connect(save_, &QAction::triggered, this, &ListingActions::Save);
    connect(print_, &QAction::triggered, this, &ListingActions::Print);
    // Without this policy the list would not emit customContextMenuRequested, and ShowMenu would
    // not run.
    listing_.setContextMenuPolicy(Qt::CustomContextMenu);
    connect(&listing_, &QWidget::customContextMenuRequested, this, &ListingActions::ShowMenu);

    // The lambdas hold the window by reference, which stays valid because the window, as parent,
    // deletes this object.
    saveDialog_ = [&window] { return AskListingFile(&window); };
    printDialog_ = [&window](QPrinter& printer) { return AskPrintSettings(&window, printer); };
    failureBox_ = [&window](const QString& message) { ShowListingFailure(&window, message); };
}

QAction* ListingActions::NewAction(const QString& text, const QKeySequence& shortcut)
{
    auto* action = new QAction(text, this);
    action->setShortcut(shortcut);
    action->setShortcutContext(Qt::WindowShortcut);
    return action;
}

void ListingActions::SetSaveDialog(std::function<QString()> dialog) { saveDialog_ = std::move(dialog); }

void ListingActions::SetPrintDialog(std::function<bool(QPrinter& printer)> dialog)
{
    printDialog_ = std::move(dialog);
}

void ListingActions::SetFailureBox(std::function<void(const QString& message)> box)
{
    failureBox_ = std::move(box);
}

// The list gives the position in its viewport's coordinates.
void ListingActions::ShowMenu(const QPoint& position)
{
    // popup() returns at once, so the menu has to be a lasting member and not a local object.
    menu_->popup(listing_.viewport()->mapToGlobal(position));
}

// The line's text alone, as Ctrl+C in the list has always copied it.
void ListingActions::CopyLine()
{
    // There is no current item in an empty list, for instance; the clipboard then keeps its
    // content.
    if (const QListWidgetItem* item = listing_.currentItem())
        QGuiApplication::clipboard()->setText(item->text());
}

void ListingActions::CopyListing() { QGuiApplication::clipboard()->setText(ListingText(listing_)); }

void ListingActions::Save()
{
    const QString path = saveDialog_();
    // An empty path means Cancel, which is not a failure and shows no box.
    if (path.isEmpty()) return;
    if (!SaveListingText(path, ListingText(listing_))) {
        failureBox_(QStringLiteral("Impossible d'écrire dans %1.").arg(path));
    }
}

void ListingActions::Print()
{
    QPrinter printer;
    printer.setDocName(QStringLiteral("Résultats"));
    // The dialog works on this same printer, so its settings apply to the job below; on Cancel the
    // printer is dropped unused.
    if (!printDialog_(printer)) return;
    PrintListingText(printer, ListingText(listing_));
}

}  // namespace kalvorin
