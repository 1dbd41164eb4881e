// SPDX-License-Identifier: MIT
// The « Couverture commune » view of the analysis window: the exact shared
// sum of products of the shown design, as the command line lists it (the
// heading, then each term with the outputs it feeds), the terms of the
// chosen output in bold. The cover is found in the background while the
// view is shown; hidden, it stops its search and starts again when shown.
// The chosen output's terms that other outputs take too are given to the
// window, which marks their loops on the map.
#pragma once

#include <cstdint>
#include <vector>

#include <QWidget>

#include "background_shared_cover.h"
#include "design.h"
#include "multi_output.h"

class QLabel;
class QListWidget;

namespace kalvorin {

class SharedCoverView final : public QWidget {
    Q_OBJECT
public:
    explicit SharedCoverView(QWidget* parent = nullptr);
    ~SharedCoverView() override;

    // The design and the index of its chosen output; the same ones again
    // keep the cover found.
    void ShowDesign(const Design& design, int chosenOutput);
    bool Pending() const { return pending_; }
    const SharedMinimum& Cover() const { return found_; }
    // The chosen output's terms that feed another output too, in term
    // order; empty while pending.
    const std::vector<Cube>& SharedTermsOfChosen() const { return sharedOfChosen_; }

    QLabel* Heading() const { return heading_; }
    // One line per term, "/a./b.cin : S"; the chosen output's in bold.
    QListWidget* Terms() const { return terms_; }
    QLabel* Legend() const { return legend_; }

signals:
    // The cover of the latest design is shown.
    void CoverShown();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void Search();
    void Found(std::uint64_t request, const SharedMinimum& found);
    void ShowCover();

    QLabel* heading_;
    QListWidget* terms_;
    QLabel* legend_;
    Design design_;
    int chosen_ = 0;
    bool pending_ = false;
    std::uint64_t request_ = 0;  // 0: none under way
    SharedMinimum found_;
    std::vector<Cube> sharedOfChosen_;
    BackgroundSharedCover background_;
};

}  // namespace kalvorin
