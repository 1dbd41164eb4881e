// SPDX-License-Identifier: MIT
#include "info_window.h"

#include <QFrame>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>

#include "pictures.h"
#include "product.h"
#include "settings.h"
#include "window_look.h"

namespace kalvorin {

namespace {

// Shows a small information window that alternates between two phases, one naming the maker and
// one giving the version and host kind. Activation starts the maker phase and the timer, each
// timeout swaps labels and picture, and deactivation stops the timer. The phase has no variable of
// its own: it is read from whether the "par" label is hidden, so the labels must change together.
constexpr int PhaseInterval = 1500;  // milliseconds
const QColor PanelGrey(224, 224, 224);

// Both pictures get the same rectangle, so the one created later lies on top and covers the other
// when shown.
QLabel* NewPicture(QWidget* parent, const QImage& image)
{
    auto* picture = new QLabel(parent);
    picture->setGeometry(176, 8, 105, 121);
    picture->setScaledContents(true);
    picture->setPixmap(QPixmap::fromImage(image));
    return picture;
}

QLabel* NewCentredLabel(QWidget* parent, const QRect& geometry)
{
    auto* label = new QLabel(parent);
    label->setGeometry(geometry);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

QString HostKind() { return IsWin16Host() ? QStringLiteral("Win 16") : QStringLiteral("Win 32"); }

}  // namespace

// Constant, so HostKind gives "Win 32" and the panel takes PanelGrey.
bool IsWin16Host() { return false; }

InfoWindow::InfoWindow(StoredPosition& position, QWidget* parent) : ProgramWindow(parent), position_(position)
{
    CreateControls();
    connect(phaseTimer_, &QTimer::timeout, this, &InfoWindow::SwitchPhase);
    connect(okButton_, &QPushButton::clicked, this, &InfoWindow::close);
    SetUpFixedWindow(*this, QSize(288, 135), InfoWindowIcon());
    ApplyStoredPosition(*this, position_);
    // The panel's own colour comes with its own ink, so that a dark
    // palette's light text does not fall on it.
    QPalette panel = panel_->palette();
    panel.setColor(QPalette::Window, IsWin16Host() ? QColor(Qt::white) : PanelGrey);
    panel.setColor(QPalette::WindowText, Qt::black);
    panel_->setPalette(panel);
    SetTexts();
}

InfoWindow::~InfoWindow() { StorePosition(*this, position_); }

void InfoWindow::CreateControls()
{
    setFont(WindowFont());
    setAttribute(Qt::WA_QuitOnClose, false);
    move(264, 217);

    makerImage_ = NewPicture(this, MakerPicture());
    versionImage_ = NewPicture(this, VersionPicture());
    // Clicks pass through to the maker picture underneath.
    versionImage_->setAttribute(Qt::WA_TransparentForMouseEvents);
    versionImage_->hide();

    okButton_ = new QPushButton(this);
    okButton_->setGeometry(40, 105, 89, 25);
    okButton_->setAutoDefault(true);  // Enter presses it, like the space bar

    panel_ = new QFrame(this);
    panel_->setGeometry(8, 8, 161, 89);
    panel_->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel_->setLineWidth(2);
    panel_->setAutoFillBackground(true);
    panel_->setFocusPolicy(Qt::NoFocus);

    productLabel_ = new QLabel(panel_);
    byLabel_ = NewCentredLabel(panel_, QRect(40, 40, 81, 13));
    makerLabel_ = NewCentredLabel(panel_, QRect(16, 64, 129, 13));
    versionLabel_ = NewCentredLabel(panel_, QRect(16, 48, 129, 13));
    // Starts at the same point as the maker label, and the version label overlaps the "par" label,
    // so the two phases must not show at once.
    hostLabel_ = NewCentredLabel(panel_, QRect(16, 64, 129, 17));
    versionLabel_->hide();
    hostLabel_->hide();

    phaseTimer_ = new QTimer(this);
    phaseTimer_->setInterval(PhaseInterval);
    setFocusProxy(okButton_);
}

void InfoWindow::SetTexts()
{
    setWindowTitle(QStringLiteral("Informations"));
    okButton_->setText(QStringLiteral("Ok"));
    productLabel_->setText(QStringLiteral("KALVORIN © ") + VersionYear);
    byLabel_->setText(QStringLiteral("par"));
    makerLabel_->setText(MakerName);
    versionLabel_->setText(QStringLiteral("Version ") + VersionNumber + QStringLiteral(" bétâ"));
    // The product line is sized to its text and stays centred on its place.
    productLabel_->adjustSize();
    // Centres the text on a 134-pixel span starting at 8: a width of 100 gives x = 8 + 17 = 25. It
    // needs the width set by adjustSize just before.
    productLabel_->move(8 + (134 - productLabel_->width()) / 2, 16);
}

void InfoWindow::OnActivate()
{
    ShowMakerPhase(true);
    phaseTimer_->start(PhaseInterval);
    // ShowMakerPhase handles only labels, so the version picture, perhaps left showing by the last
    // activation, is hidden separately.
    versionImage_->hide();
    hostLabel_->setText(HostKind());
    okButton_->setFocus();
}

void InfoWindow::SwitchPhase()
{
    // isHidden reports the label's own state; isVisible would also be false whenever the window
    // itself is not shown.
    const bool makerPhase = !byLabel_->isHidden();
    ShowMakerPhase(!makerPhase);
    // makerPhase is the phase being left, so true brings up the version picture. The maker picture
    // is never hidden, only covered.
    versionImage_->setVisible(makerPhase);
}

void InfoWindow::ShowMakerPhase(bool maker)
{
    byLabel_->setVisible(maker);
    makerLabel_->setVisible(maker);
    versionLabel_->setVisible(!maker);
    hostLabel_->setVisible(!maker);
}

// The current phase stays as it is until OnActivate starts again with the maker phase.
void InfoWindow::OnDeactivate() { phaseTimer_->stop(); }

}  // namespace kalvorin
