// SPDX-License-Identifier: MIT
#include "circuit_view.h"

#include <QClipboard>
#include <QComboBox>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSaveFile>
#include <QScrollArea>
#include <QToolTip>
#include <QVBoxLayout>

#include "circuit_picture.h"
#include "circuit_svg.h"
#include "form_summary.h"

namespace kalvorin {

namespace {

// Shows a circuit in a widget: boxes choose variant, fan-in and symbols, Rebuild turns the
// matching cover of the source into a circuit and a layout, and the canvas paints that layout. A
// changed box or source sets stale_, and BuildIfSeen rebuilds at once when the view is visible,
// otherwise at the next showEvent. Mouse moves on the canvas go through GateAt to PointAt, which
// moves the highlight and emits TermHovered when the term changes. Exports and the clipboard draw
// from the same circuit_ and layout_ as the canvas.
QString FromEngine(std::u16string_view text)
{
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

// The chooser's entries, in its order.
constexpr CircuitVariant Variants[] = {CircuitVariant::AndOr, CircuitVariant::OrAnd, CircuitVariant::Nand,
                                       CircuitVariant::Nor};
// Read by the index of fanInBox_, so the order must match the entries added in CreateControls:
// index 2 is the entry "3" and the limit 3.
constexpr int FanIns[] = {NoFanInLimit, 2, 3, 4};

// QSaveFile writes to a temporary file and replaces the target only in commit(). If opening,
// writing or committing fails, the result is false and a file already at the path keeps its
// content.
bool WriteWhole(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

}  // namespace

// The drawing at 100 %, inside the scroll area: it paints the layout and
// turns the pointer's place into the gate under it.
class CircuitCanvas final : public QWidget {
public:
    // Without mouse tracking Qt sends move events only while a button is held, and hovering would
    // light nothing.
    explicit CircuitCanvas(CircuitView& view) : QWidget(nullptr), view_(view) { setMouseTracking(true); }

    void SetHighlighted(int gate)
    {
        highlighted_ = gate;
        update();
    }
    // Call it after the view's layout_ is set, since the size is read from there. An empty layout
    // gives a canvas of 1 by 1.
    void LayoutChanged()
    {
        const CircuitLayout& layout = view_.Layout();
        setFixedSize(std::max(layout.width, 1), std::max(layout.height, 1));
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        // PaintCircuit fills only the layout's own rectangle, so the whole widget is filled first.
        // The palette is read at each paint, which lets a changed colour scheme show at the next
        // one.
        painter.fillRect(rect(), palette().color(QPalette::Base));
        PaintCircuit(painter, view_.Layout(), CircuitInksFor(palette()), highlighted_);
    }
    void mouseMoveEvent(QMouseEvent* event) override
    {
        // Canvas coordinates are layout coordinates, as the drawing is at 100 % from the top left
        // corner; the position needs no conversion.
        view_.PointAt(view_.GateAt(event->position().toPoint()));
    }
    void leaveEvent(QEvent*) override { view_.PointAt(-1); }
    bool event(QEvent* event) override
    {
        if (event->type() == QEvent::ToolTip) {
            auto* help = static_cast<QHelpEvent*>(event);
            // The hit test takes the position within the canvas, while the tip is placed by the
            // position on the screen.
            const int gate = view_.GateAt(help->pos());
            if (gate < 0) {
                QToolTip::hideText();
                event->ignore();
            } else {
                QToolTip::showText(help->globalPos(), tip_(gate), this);
            }
            return true;
        }
        return QWidget::event(event);
    }

public:
    // Must be set before the first tooltip event, as calling an empty std::function throws;
    // CreateControls sets it right after making the canvas.
    std::function<QString(int gate)> tip_;

private:
    CircuitView& view_;
    int highlighted_ = -1;
};

CircuitView::CircuitView(QWidget* parent) : QWidget(parent)
{
    CreateControls();
    saveDialog_ = [this](const QString& filter) {
        return QFileDialog::getSaveFileName(this, QStringLiteral("Exporter le circuit"), QString(), filter);
    };
}

CircuitView::~CircuitView() = default;

void CircuitView::CreateControls()
{
    variantBox_ = new QComboBox(this);
    // Variant() looks these entries up by index in Variants, so both must keep the same order.
    variantBox_->addItems({QStringLiteral("ET–OU"), QStringLiteral("OU–ET"), QStringLiteral("NON-ET seul"),
                           QStringLiteral("NON-OU seul")});
    variantBox_->setToolTip(
        QStringLiteral("ET–OU et NON-ET seul viennent de la somme minimale, "
                       "OU–ET et NON-OU seul du produit minimal"));
    fanInBox_ = new QComboBox(this);
    fanInBox_->addItems(
        {QStringLiteral("sans limite"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")});
    fanInBox_->setToolTip(QStringLiteral("Le plus grand nombre d'entrées d'une porte"));
    styleBox_ = new QComboBox(this);
    // Style() takes index 1 for the rectangles and any other index for the distinctive shapes.
    styleBox_->addItems(
        {QStringLiteral("IEEE 91 (formes distinctives)"), QStringLiteral("CEI 60617 (rectangles)")});
    auto* variantLabel = new QLabel(QStringLiteral("Variante :"), this);
    auto* fanInLabel = new QLabel(QStringLiteral("Entrées par porte :"), this);
    auto* styleLabel = new QLabel(QStringLiteral("Symboles :"), this);
    variantLabel->setBuddy(variantBox_);
    fanInLabel->setBuddy(fanInBox_);
    styleLabel->setBuddy(styleBox_);

    countsLabel_ = new QLabel(this);
    countsLabel_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    canvas_ = new CircuitCanvas(*this);
    canvas_->tip_ = [this](int gate) { return GateTip(gate); };
    scroll_ = new QScrollArea(this);
    // The canvas was made without a parent; the scroll area takes ownership of it here.
    scroll_->setWidget(canvas_);
    // The canvas keeps the fixed size set by LayoutChanged, and scroll bars appear when it is
    // larger than the viewport.
    scroll_->setWidgetResizable(false);
    scroll_->setBackgroundRole(QPalette::Base);

    auto* pictureLabel = new QLabel(QStringLiteral("Image :"), this);
    svgButton_ = new QPushButton(QStringLiteral("SVG…"), this);
    svgButton_->setToolTip(QStringLiteral("Enregistre le circuit en SVG"));
    pngButton_ = new QPushButton(QStringLiteral("PNG…"), this);
    pngButton_->setToolTip(QStringLiteral("Enregistre le circuit en PNG, noir sur blanc"));
    copyButton_ = new QPushButton(QStringLiteral("Copier"), this);
    copyButton_->setToolTip(QStringLiteral("Copie l'image du circuit dans le presse-papiers"));

    // The view may be narrow beside the map: one choice a row, a label
    // above its box when the row is too short, boxes that may shrink.
    auto* choices = new QFormLayout;
    choices->setRowWrapPolicy(QFormLayout::WrapLongRows);
    choices->addRow(variantLabel, variantBox_);
    choices->addRow(fanInLabel, fanInBox_);
    choices->addRow(styleLabel, styleBox_);
    for (QComboBox* box : {variantBox_, fanInBox_, styleBox_}) {
        box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        box->setMinimumContentsLength(8);
    }
    countsLabel_->setWordWrap(true);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(pictureLabel);
    buttons->addWidget(svgButton_);
    buttons->addWidget(pngButton_);
    buttons->addWidget(copyButton_);
    buttons->addStretch();
    auto* column = new QVBoxLayout(this);
    column->addLayout(choices);
    column->addWidget(countsLabel_);
    column->addWidget(scroll_, 1);
    column->addLayout(buttons);

    // Connected after the boxes are filled, because adding the first entries changes the index and
    // would already ask for a build. A change of symbols takes the same way as the others and
    // builds the circuit again, not just the layout.
    for (QComboBox* box : {variantBox_, fanInBox_, styleBox_}) {
        connect(box, &QComboBox::currentIndexChanged, this, [this] {
            stale_ = true;
            BuildIfSeen();
        });
    }
    connect(svgButton_, &QPushButton::clicked, this,
            [this] { ExportTo("svg", QStringLiteral("Image SVG (*.svg)")); });
    connect(pngButton_, &QPushButton::clicked, this,
            [this] { ExportTo("png", QStringLiteral("Image PNG (*.png)")); });
    connect(copyButton_, &QPushButton::clicked, this, &CircuitView::CopyImage);
}

// currentIndex() is -1 when nothing is selected; the first entry is used then instead of reading
// before the table.
CircuitVariant CircuitView::Variant() const { return Variants[std::max(0, variantBox_->currentIndex())]; }
int CircuitView::FanIn() const { return FanIns[std::max(0, fanInBox_->currentIndex())]; }
GateStyle CircuitView::Style() const
{
    return styleBox_->currentIndex() == 1 ? GateStyle::Rectangular : GateStyle::Distinctive;
}

// While the view is hidden, circuit_ and layout_ keep the previous drawing until the next show.
void CircuitView::SetSource(CircuitSource source)
{
    source_ = std::move(source);
    stale_ = true;
    BuildIfSeen();
}

void CircuitView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Qt has already marked the widget visible when showEvent runs, so the visibility test in
    // BuildIfSeen passes here.
    BuildIfSeen();
}

void CircuitView::BuildIfSeen()
{
    if (stale_ && isVisible()) Rebuild();
}

void CircuitView::Rebuild()
{
    stale_ = false;
    // Drops the highlight and the hovered term before the gates they refer to are discarded;
    // listeners get a term of -1 if one was hovered.
    PointAt(-1);
    circuit_.reset();
    layout_ = {};
    // The variant's form decides the cover: a product of sums needs the product cover, other forms
    // the sum cover.
    const bool product = VariantForm(Variant()) == FormKind::ProductOfSums;
    const std::optional<SharedCover>& cover = product ? source_.product : source_.sum;
    QString counts;
    // Without outputs there is nothing to search for, so the line stays blank instead of
    // announcing a search.
    if (source_.design.outputs.empty()) {
        counts = QString();
    } else if (!cover) {
        counts = product ? QStringLiteral("Le produit minimal est encore recherché…")
                         : QStringLiteral("La somme minimale est encore recherchée…");
    } else {
        // Counted before the outcome is known, so a build that ends without a circuit counts too.
        ++builds_;
        CircuitOutcome built = BuildCircuit(*cover, Variant(), FanIn());
        if (built.end == CircuitEnd::Built) {
            circuit_ = std::move(built.circuit);
            layout_ = LayOutCircuit(*circuit_, source_.design, Style());
            // Only the last line of the listing is shown. back() requires that the listing has at
            // least one line.
            counts = FromEngine(CircuitListing(*circuit_, source_.design).back());
        } else {
            counts = QStringLiteral("Pas de circuit pour cette fonction.");
        }
    }
    countsLabel_->setText(counts);
    for (QPushButton* button : {svgButton_, pngButton_, copyButton_})
        button->setEnabled(circuit_.has_value());
    // Comes last, after layout_ has its final value. It also runs when no circuit was built, so
    // that the old drawing disappears.
    canvas_->LayoutChanged();
}

// Tests the gates' boxes, not their outlines, and the lowest index wins where boxes overlap. A box
// at x = 20 with width 10 covers 20 to 29. The index found in the layout is also used on
// circuit_->gates, so both lists must keep the same order.
int CircuitView::GateAt(QPoint point) const
{
    for (std::size_t g = 0; g < layout_.gates.size(); ++g) {
        const LayoutBox& box = layout_.gates[g].box;
        if (QRect(box.x, box.y, box.width, box.height).contains(point)) return static_cast<int>(g);
    }
    return -1;
}

void CircuitView::PointAt(int gate)
{
    // Mouse moves within one gate end here, without a repaint or a signal.
    if (gate == hoveredGate_) return;
    hoveredGate_ = gate;
    canvas_->SetHighlighted(gate);
    // Only a term's gates (a term's tree included) name a term; inverters
    // and output gates do not.
    int term = -1;
    if (circuit_ && gate >= 0 && gate < static_cast<int>(circuit_->gates.size()) &&
        circuit_->gates[gate].role == GateRole::Term) {
        term = circuit_->gates[gate].term;
    }
    // Going from one gate of term 2 to another gate of term 2 moves the highlight but emits
    // nothing. Going on to an inverter emits -1.
    if (term == hoveredTerm_) return;
    hoveredTerm_ = term;
    emit TermHovered(VariantForm(Variant()) == FormKind::ProductOfSums, term);
}

QString CircuitView::GateTip(int gate) const
{
    if (!circuit_ || gate < 0 || gate >= static_cast<int>(circuit_->gates.size())) return {};
    const Gate& g = circuit_->gates[gate];
    // Gates are numbered from 1 for the reader: index 0 is shown as G1.
    QString tip = QStringLiteral("G%1 : %2").arg(gate + 1).arg(FromEngine(GateKindName(g.kind)));
    // The term as the forms write it, when the inputs are single letters.
    std::u16string letters;
    for (const std::u16string& input : source_.design.inputs) {
        // TermTexts gets the inputs as one string with a letter for each: a, b and c give "abc".
        // One longer name, such as "cin", cannot be passed that way, and the tip then ends after
        // the gate's kind.
        if (input.size() != 1) return tip;
        letters += input;
    }
    const bool product = VariantForm(circuit_->variant) == FormKind::ProductOfSums;
    const std::optional<SharedCover>& cover = product ? source_.product : source_.sum;
    // The term's index is checked against the cover because source_ may have been replaced since
    // circuit_ was built.
    if (g.role == GateRole::Term && cover && g.term >= 0 && g.term < static_cast<int>(cover->terms.size())) {
        // A form holding just this term is passed, so the first text returned is the term's own.
        const TwoLevelForm alone{cover->kind, {}, {}, {cover->terms[g.term]}};
        tip += QStringLiteral(", terme ") + FromEngine(TermTexts(letters, alone).front());
    }
    return tip;
}

QByteArray CircuitView::Svg() const
{
    if (!circuit_) return {};
    return QByteArray::fromStdString(CircuitSvg(layout_));
}

QByteArray CircuitView::Png() const { return circuit_ ? CircuitPng(layout_) : QByteArray(); }

QString CircuitView::Save(const QString& path) const
{
    // Lower case, so that a name ending in .PNG is accepted as well.
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix != QLatin1String("svg") && suffix != QLatin1String("png")) {
        return QStringLiteral("Le type de %1 n'est pas connu : choisissez .svg ou .png.").arg(path);
    }
    if (!circuit_) return QStringLiteral("Pas de circuit à enregistrer dans %1.").arg(path);
    const QByteArray bytes = suffix == QLatin1String("svg") ? Svg() : Png();
    // Empty bytes are refused before WriteWhole is called, so an existing file is not replaced by
    // an empty one.
    if (bytes.isEmpty() || !WriteWhole(path, bytes))
        return QStringLiteral("Impossible d'écrire dans %1.").arg(path);
    return {};
}

void CircuitView::ExportTo(const char* suffix, const QString& filter)
{
    QString path = saveDialog_(filter);
    if (path.isEmpty()) return;
    // The button's suffix is added only when the name has none: "plan" becomes "plan.svg". A name
    // typed as "plan.png" under the SVG button stays, and Save then writes a PNG, as it goes by
    // the name.
    if (QFileInfo(path).suffix().isEmpty()) path += QLatin1Char('.') + QLatin1String(suffix);
    const QString fault = Save(path);
    if (fault.isEmpty()) return;
    QMessageBox box(QMessageBox::Critical, window()->windowTitle(), fault, QMessageBox::Ok, this);
    // The message contains the path, and plain text keeps characters such as < in it from being
    // read as markup.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

void CircuitView::CopyImage() const
{
    if (circuit_) QGuiApplication::clipboard()->setImage(CircuitImage(layout_));
}

}  // namespace kalvorin
