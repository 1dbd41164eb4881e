// SPDX-License-Identifier: MIT
#include "info_window.h"

#include <QFrame>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>

#include "EcrPrinc.h"
#include "pictures.h"
#include "product.h"
#include "settings.h"
#include "window_look.h"

namespace kalvorin {

// Builds the information window and flips it between two sets of widgets laid over each other. The
// constructor creates the widgets, connects the timer and the button, then lets FormCreate apply
// size, position, colour and texts. FormActivate begins with the maker phase and starts the timer,
// Timer1Timer flips the phase, and FormDeactivate stops the timer. No variable holds the phase:
// Label2's hidden flag is the state, so ShowMakerPhase has to keep the four changing labels in
// step.
TPInfo* PInfo = nullptr;

namespace {

constexpr int PhaseInterval = 1500;  // milliseconds
const QColor PanelGrey(224, 224, 224);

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

bool IsWin16Host() { return false; }

TPInfo::TPInfo(QWidget* parent) : ProgramWindow(parent)
{
    CreateComponents();
    connect(Timer1, &QTimer::timeout, this, &TPInfo::Timer1Timer);
    connect(ButtonOk, &QPushButton::clicked, this, &TPInfo::ButtonOkClick);
    FormCreate();
}

// The position is stored here because the widget is still whole in this body; WindowPositions must
// outlive the window.
TPInfo::~TPInfo() { FormDestroy(); }

void TPInfo::CreateComponents()
{
    setFont(WindowFont());
    setAttribute(Qt::WA_QuitOnClose, false);
    move(264, 217);

    Image1 = NewPicture(this, MakerPicture());
    // Same place as Image1 and created later, so it lies on top: showing or hiding it alone swaps
    // the picture.
    Image2 = NewPicture(this, VersionPicture());
    Image2->setAttribute(Qt::WA_TransparentForMouseEvents);
    Image2->hide();

    ButtonOk = new QPushButton(this);
    ButtonOk->setGeometry(40, 105, 89, 25);
    ButtonOk->setAutoDefault(true);  // Enter presses it, like the space bar

    Panel1 = new QFrame(this);
    Panel1->setGeometry(8, 8, 161, 89);
    Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Panel1->setLineWidth(2);
    // Without this the panel would not paint the Window colour that FormCreate puts in its
    // palette.
    Panel1->setAutoFillBackground(true);
    Panel1->setFocusPolicy(Qt::NoFocus);

    Label1 = new QLabel(Panel1);
    Label2 = NewCentredLabel(Panel1, QRect(40, 40, 81, 13));
    Label3 = NewCentredLabel(Panel1, QRect(16, 64, 129, 13));
    // Overlaps Label2, as Label5 does Label3; ShowMakerPhase shows one pair and hides the other.
    Label4 = NewCentredLabel(Panel1, QRect(16, 48, 129, 13));
    Label5 = NewCentredLabel(Panel1, QRect(16, 64, 129, 17));
    Label4->hide();
    Label5->hide();

    Timer1 = new QTimer(this);
    Timer1->setInterval(PhaseInterval);
    setFocusProxy(ButtonOk);
}

void TPInfo::SetTexts()
{
    setWindowTitle(QStringLiteral("Informations"));
    ButtonOk->setText(QStringLiteral("Ok"));
    Label1->setText(QStringLiteral("KALVORIN © ") + VersionYear);
    Label2->setText(QStringLiteral("par"));
    Label3->setText(MakerName);
    Label4->setText(QStringLiteral("Version ") + VersionNumber + QStringLiteral(" bétâ"));
    // The product line is sized to its text and stays centred on its place.
    Label1->adjustSize();
    // A text 100 wide lands at 8 + 17 = 25 and ends at 125, centred in the span from 8 to 142.
    Label1->move(8 + (134 - Label1->width()) / 2, 16);
}

void TPInfo::FormCreate()
{
    SetUpFixedWindow(*this, QSize(288, 135), InfoWindowIcon());
    ApplyStoredPosition(*this, WindowPositions.InfoTop, WindowPositions.InfoLeft);
    QPalette panel = Panel1->palette();
    panel.setColor(QPalette::Window, IsWin16Host() ? QColor(Qt::white) : PanelGrey);
    Panel1->setPalette(panel);
    SetTexts();
}

void TPInfo::FormActivate()
{
    ShowMakerPhase(true);
    // Starting a running timer restarts it, so the first maker phase lasts a full interval.
    Timer1->start(PhaseInterval);
    Image2->hide();
    Label5->setText(HostKind());
    ButtonOk->setFocus();
}

void TPInfo::Timer1Timer()
{
    // isHidden() tells whether the label itself was hidden, so the phase reads right even while
    // the window is off screen, when isVisible() would be false.
    const bool makerPhase = !Label2->isHidden();
    ShowMakerPhase(!makerPhase);
    // makerPhase is the phase being left, so true brings in the version picture.
    Image2->setVisible(makerPhase);
}

void TPInfo::ShowMakerPhase(bool maker)
{
    Label2->setVisible(maker);
    Label3->setVisible(maker);
    Label4->setVisible(!maker);
    Label5->setVisible(!maker);
}

void TPInfo::FormDeactivate() { Timer1->stop(); }

void TPInfo::ButtonOkClick()
{
    close();
    BringToFront(*Ecran01);
}

void TPInfo::FormClose() { BringToFront(*Ecran01); }

void TPInfo::FormDestroy() { StorePosition(*this, WindowPositions.InfoTop, WindowPositions.InfoLeft); }

}  // namespace kalvorin
