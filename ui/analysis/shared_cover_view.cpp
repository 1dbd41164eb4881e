// SPDX-License-Identifier: MIT
#include "shared_cover_view.h"

#include <algorithm>

#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

#include "shared_cover_text.h"
#include "window_look.h"

namespace kalvorin {

namespace {

QString FromEngine(std::u16string_view text)
{
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

SharedCoverView::SharedCoverView(QWidget* parent)
    : QWidget(parent),
      heading_(new QLabel(this)),
      terms_(new QListWidget(this)),
      legend_(new QLabel(this)),
      background_([this](std::uint64_t request, const SharedMinimum& found) {
          // The result is queued to the widget's own thread, since widgets may be touched only
          // there. The lambda copies `found`, because the reference need not last until the call
          // runs, and with `this` as context Qt discards a queued call once the widget is
          // destroyed.
          QMetaObject::invokeMethod(
              this, [this, request, found] { Found(request, found); }, Qt::QueuedConnection);
      })
{
    QFont listFont = FixedFont();
    listFont.setPixelSize(12);
    terms_->setFont(listFont);
    terms_->setSelectionMode(QAbstractItemView::NoSelection);
    terms_->setMinimumHeight(40);  // the heading and the legend keep their lines
    heading_->setWordWrap(true);
    heading_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    legend_->setWordWrap(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(heading_);
    layout->addWidget(terms_, 1);
    layout->addWidget(legend_);
}

// The background finder's destructor stops the search before the widgets go.
SharedCoverView::~SharedCoverView() = default;

// Puts the view back to "pending" and empties all that ShowCover fills, since ShowCover only
// appends. A visible view searches at once; for a hidden one, pending_ with request_ at 0 tells
// showEvent to start the search.
void SharedCoverView::ShowDesign(const Design& design, int chosenOutput)
{
    // The window tells of every change (the form choice too): the same
    // design keeps its cover, found or being found.
    if (design == design_ && chosenOutput == chosen_ && (pending_ || found_.end == SharedCoverEnd::Found)) return;
    design_ = design;
    chosen_ = chosenOutput;
    pending_ = true;
    found_ = {};
    sharedOfChosen_.clear();
    heading_->setText(QStringLiteral("Couverture commune : en cours de calcul…"));
    terms_->clear();
    legend_->clear();
    if (isVisible()) {
        Search();
    } else {
        background_.Drop();  // searched once shown
        request_ = 0;
    }
}

// Found compares its number with the one kept here. As it arrives through the event queue, it
// cannot run before this assignment is done.
void SharedCoverView::Search() { request_ = background_.Request(design_); }

void SharedCoverView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Starts nothing when the cover is already there, a search is under way or the design has no
    // outputs.
    if (pending_ && request_ == 0 && !design_.outputs.empty()) Search();
}

// A search of seconds is not done for a view nobody sees.
void SharedCoverView::hideEvent(QHideEvent* event)
{
    background_.Drop();
    // A result already queued is then refused by Found; pending_ stays set, so the next showing
    // starts the search again.
    request_ = 0;
    QWidget::hideEvent(event);
}

void SharedCoverView::Found(std::uint64_t request, const SharedMinimum& found)
{
    if (request != request_) return;  // an older design's
    request_ = 0;
    pending_ = false;
    found_ = found;
    ShowCover();
    emit CoverShown();
}

// Expects the list, the legend and sharedOfChosen_ to be empty, as ShowDesign leaves them.
void SharedCoverView::ShowCover()
{
    if (found_.end != SharedCoverEnd::Found) {
        heading_->setText(QStringLiteral("Couverture commune : pas de couverture pour cette conception."));
        return;
    }
    heading_->setText(FromEngine(SharedCoverHeading(found_)));
    const SharedCover& cover = found_.cover;
    // A chosen index outside the cover's outputs gives no bold terms and no legend, and guards the
    // access to design_.outputs below.
    const bool chosenValid = chosen_ >= 0 && chosen_ < static_cast<int>(cover.outputTerms.size());
    for (std::size_t t = 0; t < cover.terms.size(); ++t) {
        // Built with the list as its parent, the item is appended to it and owned by it.
        auto* item = new QListWidgetItem(FromEngine(SharedTermLine(design_, cover, t)).trimmed(), terms_);
        const std::vector<std::size_t> fed = FedOutputs(cover, t);
        const bool chosen = chosenValid && std::find(fed.begin(), fed.end(), static_cast<std::size_t>(chosen_)) != fed.end();
        QFont font = terms_->font();
        font.setBold(chosen);
        item->setFont(font);
        // With output 0 chosen, a term feeding outputs 0 and 2 is bold and kept as shared; one
        // feeding output 0 alone is just bold.
        if (chosen && fed.size() > 1) sharedOfChosen_.push_back(cover.terms[t]);
    }
    if (chosenValid) {
        const std::size_t shared = sharedOfChosen_.size();
        legend_->setText(QStringLiteral("En gras : les termes de %1, dont %2 %3.")
                             .arg(FromEngine(design_.outputs[chosen_].name))
                             .arg(shared)
                             .arg(shared > 1 ? QStringLiteral("partagés") : QStringLiteral("partagé")));
    }
}

}  // namespace kalvorin
