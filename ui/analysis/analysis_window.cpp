// SPDX-License-Identifier: MIT
#include "analysis_window.h"

#include <algorithm>
#include <span>

#include <QApplication>
#include <QButtonGroup>
#include <QClipboard>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSaveFile>
#include <QScreen>
#include <QShortcut>
#include <QTabWidget>
#include <QStyle>
#include <QTimer>

#include "circuit_view.h"
#include "equations_panel.h"
#include "form_summary.h"
#include "function_column.h"
#include "hdl.h"
#include "karnaugh_svg.h"
#include "map_export.h"
#include "pla_document.h"
#include "shared_cover_view.h"
#include "result_listing.h"
#include "settings.h"
#include "steps_map_link.h"
#include "steps_view.h"
#include "table_export.h"
#include "multi_output.h"
#include "search_deadline.h"
#include "term_wrap.h"
#include "usual_notation.h"
#include "window_look.h"
#include "window_placement.h"

namespace kalvorin {

namespace {

// The « Équations » row takes this height above the map; the design
// positions below it move down by as much.
constexpr int EquationsHeight = 72;
constexpr QSize ClientSize(780, 600 + EquationsHeight);
// Over the results window's place, a little inward from the screen's corner.
constexpr QPoint DesignPosition(40, 30);
// A search that ends sooner shows nothing of its progress.
constexpr int ProgressDelayMs = 200;
// How much wider the window gets, where the screen allows, when a view
// first shows beside the map.
constexpr int ViewWidth = 520;
constexpr int ViewGap = 8;
// The longest a PLA save searches for the least shared cover.
constexpr double PlaSaveSeconds = 5;

struct FormatInfo {
    ExportFormat format;
    const char* suffix;
    const char* filter;
    bool picture;
};

constexpr FormatInfo Formats[] = {
    {ExportFormat::Png, "png", "Image PNG (*.png)", true},
    {ExportFormat::Svg, "svg", "Image SVG (*.svg)", true},
    {ExportFormat::Csv, "csv", "Table CSV (*.csv)", false},
    {ExportFormat::Latex, "tex", "Table LaTeX (*.tex)", false},
    {ExportFormat::Markdown, "md", "Table Markdown (*.md)", false},
    {ExportFormat::Text, "txt", "Formes en texte (*.txt)", false},
    {ExportFormat::Pla, "pla", "Couverture commune PLA (*.pla)", false},
    {ExportFormat::Verilog, "v", "Verilog (*.v)", false},
    {ExportFormat::Vhdl, "vhd", "VHDL (*.vhd)", false},
};

QString FromEngine(std::u16string_view text)
{
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

// The small map of the window icon: a grid with two loops.
QIcon AnalysisIcon()
{
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.fillRect(QRect(2, 2, 28, 28), Qt::white);
    painter.setPen(QPen(QColor(96, 96, 96), 1));
    for (int i = 0; i <= 4; ++i) {
        painter.drawLine(QPointF(2 + 7 * i, 2), QPointF(2 + 7 * i, 30));
        painter.drawLine(QPointF(2, 2 + 7 * i), QPointF(30, 2 + 7 * i));
    }
    painter.setPen(QPen(QColor(0xd32f2f), 2.5));
    painter.drawRoundedRect(QRectF(3.5, 10.5, 11, 18), 4, 4);
    painter.setPen(QPen(QColor(0x1565c0), 2.5));
    painter.drawRoundedRect(QRectF(10.5, 3.5, 18, 11), 4, 4);
    painter.end();
    return QIcon(pixmap);
}

QString ChosenPath(QWidget* parent, const QString& filters)
{
    QString selected;
    QString path = QFileDialog::getSaveFileName(parent, QStringLiteral("Enregistrer sous"), QString(),
                                                filters, &selected);
    if (path.isEmpty() || FormatOfPath(path)) return path;
    // No known suffix: the chosen file type gives it.
    for (const FormatInfo& f : Formats) {
        if (selected == QLatin1String(f.filter)) return path + u'.' + QLatin1String(f.suffix);
    }
    return path;
}

// A design of several outputs is drawn whole, from its shared covers: the
// circuit of the design, as the command line gives it with --pla. Found on
// the spot, but never for long: past the deadline the best covers found are
// drawn (right on every care row, maybe not the least).
constexpr double SharedCircuitSeconds = 2;

CircuitSource SharedCircuitSource(Design design)
{
    CircuitSource source;
    SharedCoverFinder finder;
    for (const FormKind kind : {FormKind::SumOfProducts, FormKind::ProductOfSums}) {
        const SearchDeadline deadline(SharedCircuitSeconds);
        SharedMinimum found = finder.Find(design, kind, {0, deadline.Token()});
        if (found.end != SharedCoverEnd::Found) continue;
        (kind == FormKind::SumOfProducts ? source.sum : source.product) = std::move(found.cover);
    }
    source.design = std::move(design);
    return source;
}

// What the circuit view draws: one output from its minimal sum and product
// as covers, none while the forms of a large function are searched for; a
// design of several outputs from its shared covers. A cover of one form
// keeps the form's terms in their order, so a gate's term is the map's loop
// of the same index.
CircuitSource CircuitSourceOf(const AnalysisWindow& window)
{
    Design all = window.CurrentDesign();
    if (all.outputs.size() > 1) return SharedCircuitSource(std::move(all));
    CircuitSource source;
    source.design.inputs = all.inputs;
    const int chosen = window.ChosenOutput();
    if (chosen < 0 || chosen >= static_cast<int>(all.outputs.size())) return source;
    source.design.outputs.push_back(std::move(all.outputs[chosen]));
    if (window.FormsPending()) return source;
    const MinimalForms& forms = window.Forms();
    const int n = static_cast<int>(source.design.inputs.size());
    source.sum = CoverOfForms(n, std::span(&forms.sum, 1));
    source.product = CoverOfForms(n, std::span(&forms.product, 1));
    return source;
}

// The Verilog or VHDL text of the form, one assignment; the module (entity)
// is named after the file; empty when it cannot be written.
QByteArray HdlOf(const QString& path, const Design& design, const TwoLevelForm& form, bool verilog)
{
    const std::optional<SharedCover> cover =
        CoverOfForms(static_cast<int>(design.inputs.size()), std::span(&form, 1));
    if (!cover) return {};
    const QString base = QFileInfo(path).completeBaseName();
    const std::u16string name(reinterpret_cast<const char16_t*>(base.utf16()),
                              static_cast<std::size_t>(base.size()));
    const HdlOutcome outcome =
        verilog ? VerilogOfCover(design, *cover, name) : VhdlOfCover(design, *cover, name);
    return outcome.end == HdlEnd::Written ? QByteArray::fromStdString(outcome.text) : QByteArray();
}

QString ChosenPla(QWidget* parent)
{
    return QFileDialog::getOpenFileName(parent, QStringLiteral("Ouvrir un PLA"), QString(),
                                        QStringLiteral("Fichiers PLA (*.pla);;Tous les fichiers (*)"));
}

bool WriteFile(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

}  // namespace

std::optional<ExportFormat> FormatOfPath(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    for (const FormatInfo& f : Formats) {
        if (suffix == QLatin1String(f.suffix)) return f.format;
    }
    return std::nullopt;
}

AnalysisWindow::AnalysisWindow(StoredPosition& position, QWidget* parent)
    : ProgramWindow(parent),
      position_(position),
      background_([this](std::uint64_t request, const BoundedForms& found) {
          QMetaObject::invokeMethod(
              this, [this, request, found] { FormsFound(request, found); }, Qt::QueuedConnection);
      })
{
    CreateControls();
    SetTexts();
    ConnectEvents();
    AddSharedCoverView();
    // The « Circuit » view follows the function; a gate pointed at shows its
    // term. Its gates are terms of the minimal sum (ET–OU, NON-ET seul) or
    // of the minimal product (OU–ET, NON-OU seul), while the map's loops and
    // the forms box follow the form chosen for the map: the term is shown
    // only when the two forms agree, and the map keeps the user's choice.
    // Its source is found only while it is shown (a shared cover can take a
    // while); a gate of a design's shared cover names the chosen output's
    // loop of the same term, if it has one.
    auto* circuit = new CircuitView;
    const int circuitView = AddView(circuit, QStringLiteral("Circuit"));
    auto feed = [this, circuit, circuitView] {
        circuitStale_ = ShownView() != circuitView;
        if (circuitStale_) return;
        circuitSource_ = CircuitSourceOf(*this);
        circuit->SetSource(circuitSource_);
    };
    connect(this, &AnalysisWindow::FunctionChanged, circuit, feed);
    connect(this, &AnalysisWindow::ShownViewChanged, circuit, [this, feed, circuitView](int shown) {
        if (shown == circuitView && circuitStale_) feed();
    });
    connect(circuit, &CircuitView::TermHovered, this, [this](bool product, int term) {
        const std::optional<SharedCover>& cover = product ? circuitSource_.product : circuitSource_.sum;
        const std::vector<Cube>& loops = (ShowsProduct() ? Forms().product : Forms().sum).terms;
        int loop = -1;
        if (product == ShowsProduct() && cover && term >= 0 && term < static_cast<int>(cover->terms.size())) {
            const auto at = std::find(loops.begin(), loops.end(), cover->terms[term]);
            if (at != loops.end()) loop = static_cast<int>(at - loops.begin());
        }
        HighlightTerm(loop);
    });
    AddStepsView();
    SetUpFixedWindow(*this, ClientSize, AnalysisIcon());
    // Unlike the original windows this one may grow, and its map with it.
    setMinimumSize(ClientSize);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    // A stored size below the design size is not taken: the controls need it.
    if (position_.width >= ClientSize.width() && position_.height >= ClientSize.height()) {
        resize(position_.width, position_.height);
    }
    PlaceOnScreen(position_);
    ShowPlaceholder();
}

AnalysisWindow::~AnalysisWindow()
{
    StorePosition(*this, position_);
    position_.width = width();
    position_.height = height();
}

void AnalysisWindow::CreateControls()
{
    setFont(WindowFont());
    setAttribute(Qt::WA_QuitOnClose, false);

    equations_ = new EquationsPanel(this);
    equations_->setGeometry(QRect(QPoint(8, 34), EquationsPanel::DesignSize));
    loopsLabel_ = new QLabel(this);
    loopsLabel_->setGeometry(8, 10, 56, 17);
    sumButton_ = new QRadioButton(this);
    sumButton_->setGeometry(64, 9, 120, 19);
    sumButton_->setChecked(true);
    productButton_ = new QRadioButton(this);
    productButton_->setGeometry(184, 9, 120, 19);
    formChoice_ = new QButtonGroup(this);
    formChoice_->addButton(sumButton_);
    formChoice_->addButton(productButton_);

    map_ = new KarnaughMap(this);
    map_->setGeometry(8, 34, 440, 440);
    noMapLabel_ = new QLabel(this);
    noMapLabel_->setGeometry(28, 200, 400, 60);
    noMapLabel_->setAlignment(Qt::AlignCenter);
    noMapLabel_->setWordWrap(true);
    noMapLabel_->hide();

    // The views beside the map (circuit, steps…): hidden until chosen, so
    // that the window opens as it always has.
    viewLabel_ = new QLabel(this);
    viewLabel_->setGeometry(560, 10, 40, 17);
    viewLabel_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    viewChoice_ = new QComboBox(this);
    viewChoice_->setGeometry(604, 6, 168, 24);
    views_ = new QTabWidget(this);
    views_->hide();

    QFont listFont = FixedFont();
    listFont.setPixelSize(12);
    valueHeader_ = new QLabel(this);
    valueHeader_->setGeometry(458, 34, 138, 16);
    valueHeader_->setFont(listFont);
    valueList_ = new QListWidget(this);
    valueList_->setGeometry(456, 52, 140, 422);
    valueList_->setFont(listFont);
    valueList_->setUniformItemSizes(true);
    valueList_->setSelectionMode(QAbstractItemView::SingleSelection);

    solveButton_ = new QPushButton(this);
    solveButton_->setGeometry(604, 52, 168, 27);
    saveButton_ = new QPushButton(this);
    saveButton_->setGeometry(604, 86, 168, 27);
    copyImageButton_ = new QPushButton(this);
    copyImageButton_->setGeometry(604, 120, 168, 27);

    pasteLabel_ = new QLabel(this);
    pasteLabel_->setGeometry(604, 172, 168, 17);
    pasteLine_ = new QLineEdit(this);
    pasteLine_->setGeometry(604, 190, 168, 24);
    pasteLine_->setFont(listFont);
    pasteButton_ = new QPushButton(this);
    pasteButton_->setGeometry(604, 220, 80, 27);
    applyButton_ = new QPushButton(this);
    applyButton_->setGeometry(692, 220, 80, 27);
    messageLabel_ = new QLabel(this);
    messageLabel_->setGeometry(604, 254, 168, 140);
    messageLabel_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    messageLabel_->setWordWrap(true);
    messageLabel_->setTextInteractionFlags(Qt::TextSelectableByMouse);

    formsBox_ = new QPlainTextEdit(this);
    formsBox_->setGeometry(8, 484, 764, 108);
    formsBox_->setReadOnly(true);
    formsBox_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    QFont formsFont = FixedFont();
    formsFont.setPixelSize(12);
    formsBox_->setFont(formsFont);
    // The lines are cut between terms by ShowSummary, never inside one.
    formsBox_->setLineWrapMode(QPlainTextEdit::NoWrap);

    // Beside the original controls, below the message line.
    openPlaButton_ = new QPushButton(this);
    openPlaButton_->setGeometry(604, 404, 168, 27);
    progressLabel_ = new QLabel(this);
    progressLabel_->setGeometry(604, 438, 88, 27);
    progressLabel_->hide();
    stopButton_ = new QPushButton(this);
    stopButton_->setGeometry(692, 438, 80, 27);
    stopButton_->hide();
    searchClock_ = new QTimer(this);
    searchClock_->setInterval(100);

    for (QPushButton* button :
         {solveButton_, saveButton_, copyImageButton_, pasteButton_, applyButton_, openPlaButton_, stopButton_}) {
        button->setAutoDefault(true);
    }
    for (QWidget* below : {static_cast<QWidget*>(map_), static_cast<QWidget*>(noMapLabel_),
                           static_cast<QWidget*>(valueHeader_), static_cast<QWidget*>(valueList_),
                           static_cast<QWidget*>(solveButton_), static_cast<QWidget*>(saveButton_),
                           static_cast<QWidget*>(copyImageButton_), static_cast<QWidget*>(pasteLabel_),
                           static_cast<QWidget*>(pasteLine_), static_cast<QWidget*>(pasteButton_),
                           static_cast<QWidget*>(applyButton_), static_cast<QWidget*>(messageLabel_),
                           static_cast<QWidget*>(formsBox_), static_cast<QWidget*>(openPlaButton_),
                           static_cast<QWidget*>(progressLabel_), static_cast<QWidget*>(stopButton_)}) {
        below->move(below->pos() + QPoint(0, EquationsHeight));
    }
    setTabOrder(sumButton_, productButton_);
    setTabOrder(productButton_, equations_->Field());
    setTabOrder(equations_->Field(), equations_->AnalyseButton());
    setTabOrder(equations_->AnalyseButton(), equations_->RenameButton());
    setTabOrder(equations_->RenameButton(), equations_->OutputChooser());
    setTabOrder(equations_->OutputChooser(), equations_->AddButton());
    setTabOrder(equations_->AddButton(), equations_->RemoveButton());
    setTabOrder(equations_->RemoveButton(), valueList_);
    setTabOrder(valueList_, solveButton_);
    setTabOrder(solveButton_, saveButton_);
    setTabOrder(saveButton_, copyImageButton_);
    setTabOrder(copyImageButton_, pasteLine_);
    setTabOrder(pasteLine_, pasteButton_);
    setTabOrder(pasteButton_, applyButton_);
    setTabOrder(applyButton_, formsBox_);
    setTabOrder(formsBox_, openPlaButton_);
    setTabOrder(openPlaButton_, stopButton_);

    saveDialog_ = [this](const QString& filters) { return ChosenPath(this, filters); };
    nameDialog_ = [this](const QString& current) {
        return QInputDialog::getText(this, QStringLiteral("Renommer la sortie"),
                                     QStringLiteral("Nouveau nom :"), QLineEdit::Normal, current);
    };
    openDialog_ = [this] { return ChosenPla(this); };

    placed_ = {
        {equations_, equations_->geometry(), false, true, false, false},
        {map_, map_->geometry(), false, true, false, true},
        {noMapLabel_, noMapLabel_->geometry(), false, false, false, false},
        {viewLabel_, viewLabel_->geometry(), true, false, false, false},
        {viewChoice_, viewChoice_->geometry(), true, false, false, false},
        {valueHeader_, valueHeader_->geometry(), true, false, false, false},
        {valueList_, valueList_->geometry(), true, false, false, true},
        {formsBox_, formsBox_->geometry(), false, true, true, false},
    };
    for (QWidget* control : {static_cast<QWidget*>(solveButton_), static_cast<QWidget*>(saveButton_),
                             static_cast<QWidget*>(copyImageButton_), static_cast<QWidget*>(pasteLabel_),
                             static_cast<QWidget*>(pasteLine_), static_cast<QWidget*>(pasteButton_),
                             static_cast<QWidget*>(applyButton_), static_cast<QWidget*>(messageLabel_),
                             static_cast<QWidget*>(openPlaButton_), static_cast<QWidget*>(progressLabel_),
                             static_cast<QWidget*>(stopButton_)}) {
        placed_.push_back({control, control->geometry(), true, false, false, false});
    }
}

void AnalysisWindow::LayOut()
{
    const int across = std::max(0, width() - ClientSize.width());
    const int down = std::max(0, height() - ClientSize.height());
    for (const Placed& p : placed_) {
        QRect place = p.design;
        if (p.followRight) place.translate(across, 0);
        if (p.followBottom) place.translate(0, down);
        if (p.growsAcross) place.setWidth(place.width() + across);
        if (p.growsDown) place.setHeight(place.height() + down);
        p.control->setGeometry(place);
    }
    // A view shown takes the right part of the map's place; the map keeps
    // a square on the left while the place is wide enough for both.
    if (views_->isVisibleTo(this)) {
        const QRect place = map_->geometry();
        const int side = std::min(place.height(), (place.width() - ViewGap) / 2);
        map_->setGeometry(place.x(), place.y(), side, place.height());
        views_->setGeometry(place.x() + side + ViewGap, place.y(), place.width() - side - ViewGap, place.height());
    }
    // The line without a map stays in the middle of the map's place.
    QRect line = noMapLabel_->geometry();
    line.moveCenter(map_->geometry().center());
    noMapLabel_->setGeometry(line);
}

void AnalysisWindow::resizeEvent(QResizeEvent* event)
{
    ProgramWindow::resizeEvent(event);
    LayOut();
    if (!summary_.isEmpty()) ShowSummary();  // wrapped anew to the box's width
}

void AnalysisWindow::SetTexts()
{
    setWindowTitle(QStringLiteral("Analyse"));
    loopsLabel_->setText(QStringLiteral("Boucles :"));
    sumButton_->setText(QStringLiteral("Somme minimale"));
    productButton_->setText(QStringLiteral("Produit minimal"));
    solveButton_->setText(QStringLiteral("Résoudre ce tableau"));
    saveButton_->setText(QStringLiteral("Enregistrer sous…"));
    copyImageButton_->setText(QStringLiteral("Copier l'image"));
    pasteLabel_->setText(QStringLiteral("Coller une colonne :"));
    pasteLine_->setPlaceholderText(QStringLiteral("0, 1, x ou - par ligne"));
    pasteButton_->setText(QStringLiteral("Coller"));
    applyButton_->setText(QStringLiteral("Appliquer"));
    pasteButton_->setToolTip(QStringLiteral("Prend la colonne dans le presse-papiers"));
    valueList_->setToolTip(
        QStringLiteral("Un double clic (ou Espace, ou Entrée) fait passer la valeur de 0 à 1, à x, à 0"));
    map_->setToolTip(QStringLiteral("Un clic sur une case fait passer sa valeur de 0 à 1, à x, à 0"));
    openPlaButton_->setText(QStringLiteral("Ouvrir un PLA…"));
    openPlaButton_->setToolTip(QStringLiteral("Ouvre un fichier PLA de Berkeley et montre ses sorties"));
    stopButton_->setText(QStringLiteral("Arrêter"));
    stopButton_->setToolTip(QStringLiteral("Garde les meilleures formes trouvées, sans preuve de minimalité"));
    viewLabel_->setText(QStringLiteral("Vue :"));
    viewChoice_->addItem(QStringLiteral("Tableau de Karnaugh seul"));
    viewChoice_->setToolTip(QStringLiteral("Montre une vue de plus à droite du tableau de Karnaugh"));
}

void AnalysisWindow::ConnectEvents()
{
    connect(formChoice_, &QButtonGroup::buttonToggled, this, [this](QAbstractButton*, bool on) {
        if (!on) return;
        map_->SetContent(MapContentNow());
        emit FunctionChanged();
    });
    connect(viewChoice_, &QComboBox::activated, this, [this](int item) { ShowView(item - 1); });
    connect(views_, &QTabWidget::currentChanged, this, [this](int index) {
        if (views_->isVisibleTo(this)) ShowView(index);
    });
    // A term pointed at or selected in the forms box shows its loop; a loop
    // pointed at on the map names its term.
    formsBox_->viewport()->setMouseTracking(true);
    formsBox_->viewport()->installEventFilter(this);
    connect(formsBox_, &QPlainTextEdit::cursorPositionChanged, this,
            [this] { HighlightTermAt(formsBox_->textCursor().position()); });
    map_->SetTermNames([this](int loop) { return TermText(loop); });
    connect(map_, &KarnaughMap::CellClicked, this, &AnalysisWindow::CycleValue);
    // A click only selects, as in the results window; an edit is deliberate.
    connect(valueList_, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) { CycleValue(valueList_->row(item)); });
    valueList_->installEventFilter(this);
    connect(pasteLine_, &QLineEdit::returnPressed, this, [this] { ApplyColumnText(pasteLine_->text()); });
    connect(applyButton_, &QPushButton::clicked, this, [this] { ApplyColumnText(pasteLine_->text()); });
    connect(pasteButton_, &QPushButton::clicked, this, &AnalysisWindow::PasteFromClipboard);
    connect(solveButton_, &QPushButton::clicked, this, &AnalysisWindow::SolveTable);
    connect(equations_, &EquationsPanel::AnalyseRequested, this, &AnalysisWindow::AnalyseEquations);
    connect(equations_, &EquationsPanel::OutputChosen, this, &AnalysisWindow::ChooseOutput);
    connect(equations_, &EquationsPanel::AddRequested, this, &AnalysisWindow::AddOutput);
    connect(equations_, &EquationsPanel::RemoveRequested, this, &AnalysisWindow::RemoveOutput);
    connect(equations_, &EquationsPanel::RenameRequested, this, [this] {
        const QString name = nameDialog_(FromEngine(ResultName()));
        if (!name.isEmpty()) RenameOutput(name);
    });
    connect(saveButton_, &QPushButton::clicked, this, &AnalysisWindow::SaveAs);
    connect(copyImageButton_, &QPushButton::clicked, this, &AnalysisWindow::CopyImage);
    connect(openPlaButton_, &QPushButton::clicked, this, &AnalysisWindow::ChoosePla);
    connect(stopButton_, &QPushButton::clicked, this, [this] { background_.Finish(); });
    connect(searchClock_, &QTimer::timeout, this, &AnalysisWindow::ShowSearchProgress);
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);
    // The paste field keeps its own undo: it takes these keys while it has
    // the focus.
    auto* undo = new QShortcut(QKeySequence::Undo, this);
    connect(undo, &QShortcut::activated, this, &AnalysisWindow::UndoEdit);
    auto* redo = new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), this);
    connect(redo, &QShortcut::activated, this, &AnalysisWindow::RedoEdit);
}

// A stored place is taken while enough of the window stays on a screen to
// catch it again (window_placement.h); else the design place.
void AnalysisWindow::PlaceOnScreen(const StoredPosition& position)
{
    PlacementInput in;
    in.stored = QPoint(position.left, position.top);
    in.titleBar = style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this);
    in.frame = size() + QSize(0, in.titleBar);
    if (const QScreen* primary = QGuiApplication::primaryScreen())
        in.screens.append(primary->availableGeometry());
    for (const QScreen* screen : QGuiApplication::screens()) {
        if (screen != QGuiApplication::primaryScreen()) in.screens.append(screen->availableGeometry());
    }
    in.design = DesignPosition;
    move(PlacedPosition(in));
}

void AnalysisWindow::SetSaveDialog(std::function<QString(const QString& filters)> dialog)
{
    saveDialog_ = std::move(dialog);
}

void AnalysisWindow::SetOpenDialog(std::function<QString()> dialog) { openDialog_ = std::move(dialog); }

void AnalysisWindow::OnActivate()
{
    if (design_.outputs.empty()) {
        equations_->Field()->setFocus();
        return;
    }
    valueList_->setFocus();
    if (valueList_->currentRow() < 0 && valueList_->count() > 0) valueList_->setCurrentRow(0);
}

bool AnalysisWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == formsBox_->viewport()) {
        if (event->type() == QEvent::MouseMove) {
            const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
            HighlightTermAt(formsBox_->cursorForPosition(at).position());
        } else if (event->type() == QEvent::Leave) {
            HighlightTermAt(formsBox_->textCursor().hasSelection() ? formsBox_->textCursor().position() : -1);
        }
    }
    if (watched == valueList_ && event->type() == QEvent::KeyPress && valueList_->currentRow() >= 0) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) {
            CycleValue(valueList_->currentRow());
            return true;
        }
    }
    return ProgramWindow::eventFilter(watched, event);
}

// A search of minutes must not go on for a window nobody sees; it starts
// again when the window comes back with its forms still unknown.
void AnalysisWindow::hideEvent(QHideEvent* event)
{
    background_.Drop();
    formsRequest_ = 0;
    ShowSearchProgress();
    ProgramWindow::hideEvent(event);
}

void AnalysisWindow::showEvent(QShowEvent* event)
{
    ProgramWindow::showEvent(event);
    if (formsPending_ && formsRequest_ == 0 && !column_.empty()) {
        formsRequest_ = background_.Request(*TruthFunction::FromColumn(column_));
        StartSearchClock();
    }
}

void AnalysisWindow::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::PaletteChange) ShowPlaceholder();
    ProgramWindow::changeEvent(event);
}

// Derived from the palette's text colour, so that a dark palette does not
// leave it dark on dark.
void AnalysisWindow::ShowPlaceholder()
{
    QPalette field = pasteLine_->palette();
    field.setColor(QPalette::PlaceholderText, PlaceholderColour(palette()));
    pasteLine_->setPalette(field);
}

void AnalysisWindow::HighlightTermAt(int position) { map_->HighlightLoop(TermAt(position)); }

int AnalysisWindow::TermAt(int position) const
{
    if (position < 0) return -1;
    const std::vector<std::pair<qsizetype, qsizetype>> ranges = TermRanges();
    for (std::size_t k = 0; k < ranges.size(); ++k) {
        if (position >= ranges[k].first && position < ranges[k].first + ranges[k].second) return static_cast<int>(k);
    }
    return -1;
}

// Where each term of the form whose loops the map shows is written in the
// forms box: its start and length, in the order of the loops; none while
// the map shows no loop or the text does not hold every term.
std::vector<std::pair<qsizetype, qsizetype>> AnalysisWindow::TermRanges() const
{
    if (formsPending_ || !MapDrawable(VariableCount())) return {};
    const bool product = productButton_->isChecked();
    const QString text = formsBox_->toPlainText();
    const QString heading =
        product ? QStringLiteral("Produit minimal : ") : QStringLiteral("Somme minimale : ");
    const qsizetype start = text.indexOf(heading);
    if (start < 0) return {};
    // The form runs to the next heading: its wrapped lines hold whole terms.
    qsizetype end = text.size();
    for (const QString& next : {QStringLiteral("\nSomme minimale : "), QStringLiteral("\nProduit minimal : "),
                                QStringLiteral("\nRésultat du programme : ")}) {
        const qsizetype at = text.indexOf(next, start);
        if (at >= 0) end = std::min(end, at);
    }
    qsizetype from = start + heading.size() + static_cast<qsizetype>(ResultName().size()) + 1;  // after "X="
    const std::vector<std::u16string> terms =
        TermTexts(std::span(design_.inputs), product ? forms_.product : forms_.sum);
    std::vector<std::pair<qsizetype, qsizetype>> ranges;
    for (const std::u16string& t : terms) {
        const QString term = FromEngine(t);
        const qsizetype at = text.indexOf(term, from);
        if (at < 0 || at >= end) return {};
        ranges.emplace_back(at, term.size());
        from = at + term.size();
    }
    return ranges;
}

void AnalysisWindow::HighlightTerm(int loop)
{
    map_->HighlightLoop(loop);
    QList<QTextEdit::ExtraSelection> marks;
    const std::vector<std::pair<qsizetype, qsizetype>> ranges = TermRanges();
    if (loop >= 0 && loop < static_cast<int>(ranges.size())) {
        QTextEdit::ExtraSelection mark;
        mark.cursor = QTextCursor(formsBox_->document());
        mark.cursor.setPosition(static_cast<int>(ranges[loop].first));
        mark.cursor.setPosition(static_cast<int>(ranges[loop].first + ranges[loop].second), QTextCursor::KeepAnchor);
        mark.format.setBackground(palette().color(QPalette::Highlight));
        mark.format.setForeground(palette().color(QPalette::HighlightedText));
        marks.append(mark);
    }
    formsBox_->setExtraSelections(marks);
}

QString AnalysisWindow::TermText(int loop) const
{
    // The loops drawn: the form's, or those the steps view draws instead.
    const MapContent& content = map_->Content();
    if (loop < 0 || loop >= static_cast<int>(content.loops.size())) return {};
    const FormKind kind = content.loopsOnZeros ? FormKind::ProductOfSums : FormKind::SumOfProducts;
    const TwoLevelForm alone{kind, {}, {}, {content.loops[loop]}};
    const std::vector<int>& shared = map_->MarkedLoops();
    const bool marked = std::find(shared.begin(), shared.end(), loop) != shared.end();
    return QStringLiteral("Terme : ") + FromEngine(TermTexts(std::span(design_.inputs), alone).front()) +
           (marked ? QStringLiteral(" (partagé avec d'autres sorties)") : QString());
}

void AnalysisWindow::ShowRun(const SolveRun& run)
{
    const std::u16string_view text = run.Text();
    runColumn_ = std::string(run.RowValues());
    std::replace(runColumn_.begin(), runColumn_.end(), '-', 'x');
    runResultLines_ = run.ResultLines();
    runNotes_.clear();
    if (!run.TableMode()) {
        for (const ProgramNote& note : ProgramNotationNotes(run.Text())) runNotes_.push_back(FromEngine(note.text));
    }
    equations_->SetText({});  // the field's equations are not the run's
    Design design;
    for (char letter : run.Variables())
        design.inputs.push_back(std::u16string(1, static_cast<char16_t>(letter)));
    design.outputs.push_back(
        {std::u16string(text.substr(0, text.find(u'='))), *TruthFunction::FromColumn(runColumn_)});
    ShowFunction(std::move(design));
}

void AnalysisWindow::ShowDesign(const Design& design)
{
    equations_->SetText({});
    ShowEquationsDesign(design);
}

void AnalysisWindow::ShowEquationsDesign(const Design& design)
{
    runColumn_.clear();
    runResultLines_.clear();  // no run of the program: no result nor notes of its own
    runNotes_.clear();
    ShowFunction(design);
}

void AnalysisWindow::ShowFunction(Design design)
{
    design_ = std::move(design);
    chosen_ = 0;
    column_ = design_.outputs.empty() ? std::string() : design_.outputs.front().function.Column();
    undo_.clear();
    redo_.clear();

    const int n = VariableCount();
    const bool drawn = MapDrawable(n);
    map_->setVisible(drawn);
    noMapLabel_->setVisible(!drawn);
    noMapLabel_->setText(design_.outputs.empty()
                             ? QStringLiteral("Tapez des équations dans le champ « Équations », puis Entrée.")
                             : FromEngine(NoMapReason(n)));
    for (QWidget* control :
         {static_cast<QWidget*>(loopsLabel_), static_cast<QWidget*>(sumButton_),
          static_cast<QWidget*>(productButton_), static_cast<QWidget*>(copyImageButton_)}) {
        control->setEnabled(drawn);  // they are about the map
    }
    const bool shown = !design_.outputs.empty();
    for (QWidget* control : {static_cast<QWidget*>(saveButton_), static_cast<QWidget*>(pasteLine_),
                             static_cast<QWidget*>(pasteButton_), static_cast<QWidget*>(applyButton_)}) {
        control->setEnabled(shown);  // nothing to save or paste into without a function
    }
    pasteLine_->clear();
    messageLabel_->clear();
    UpdateSolveButton();
    ShowOutputs();
    FillValueList();
    ColumnChanged();
}

void AnalysisWindow::ChooseOutput(int index)
{
    if (index < 0 || index >= static_cast<int>(design_.outputs.size()) || index == chosen_) return;
    chosen_ = index;
    column_ = design_.outputs[static_cast<std::size_t>(index)].function.Column();
    messageLabel_->clear();
    UpdateSolveButton();
    ShowOutputs();
    FillValueList();
    ColumnChanged();
}

const std::u16string& AnalysisWindow::ResultName() const
{
    static const std::u16string none;
    return design_.outputs.empty() ? none : design_.outputs[static_cast<std::size_t>(chosen_)].name;
}

Design AnalysisWindow::ChosenDesign() const
{
    Design chosen{design_.inputs, {}};
    if (!design_.outputs.empty()) chosen.outputs.push_back(design_.outputs[static_cast<std::size_t>(chosen_)]);
    return chosen;
}

std::string AnalysisWindow::Letters() const
{
    std::string letters;
    for (const std::u16string& name : design_.inputs)
        letters += static_cast<char>(name.empty() ? '?' : name[0]);
    return letters;
}

std::vector<std::string> AnalysisWindow::LongNames() const
{
    if (std::all_of(design_.inputs.begin(), design_.inputs.end(),
                    [](const std::u16string& name) { return name.size() == 1; }))
        return {};
    std::vector<std::string> names;
    for (const std::u16string& name : design_.inputs) names.push_back(FromEngine(name).toStdString());
    return names;
}

namespace {

bool Letter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }
char16_t Lower(char16_t c) { return c >= u'A' && c <= u'Z' ? c + (u'a' - u'A') : c; }

}  // namespace

// The program's notation names a function's result and its variables by one
// letter each, and no variable as its result; and it writes one output.
QString AnalysisWindow::ProgramNotationObstacle() const
{
    if (design_.outputs.size() > 1) {
        return QStringLiteral(
                   "Résoudre ce tableau ne traite qu'une sortie à la fois, et ces équations en ont %1.")
            .arg(design_.outputs.size());
    }
    for (const std::u16string& name : design_.inputs) {
        if (name.size() != 1 || !Letter(name[0])) {
            return QStringLiteral(
                       "Résoudre ce tableau demande des entrées nommées d'une lettre chacune ; "
                       "« %1 » n'en est pas une.")
                .arg(FromEngine(name));
        }
    }
    const std::u16string& result = ResultName();
    if (result.size() != 1 || !Letter(result[0])) {
        return QStringLiteral(
                   "Résoudre ce tableau demande une sortie nommée d'une lettre ; « %1 » n'en est pas une.")
            .arg(FromEngine(result));
    }
    for (const std::u16string& name : design_.inputs) {
        if (Lower(name[0]) == Lower(result[0])) {
            return QStringLiteral(
                       "Résoudre ce tableau demande une sortie nommée d'une autre lettre que les "
                       "entrées ; « %1 » est aussi une entrée.")
                .arg(FromEngine(result));
        }
    }
    return {};
}

void AnalysisWindow::UpdateSolveButton()
{
    const QString obstacle = design_.outputs.empty() ? QString() : ProgramNotationObstacle();
    solveButton_->setEnabled(!design_.outputs.empty() && obstacle.isEmpty());
    solveButton_->setToolTip(obstacle);
}

MapContent AnalysisWindow::MapContentNow() const
{
    const bool product = productButton_->isChecked();
    const FormKind kind = product ? FormKind::ProductOfSums : FormKind::SumOfProducts;
    return {Letters(),
            column_,
            product ? forms_.product.terms : forms_.sum.terms,
            product,
            MapCaption(ResultName(), std::span(design_.inputs), forms_, kind),
            LongNames()};
}

void AnalysisWindow::ShowOutputs()
{
    QStringList names;
    for (const DesignOutput& output : design_.outputs) names.append(FromEngine(output.name));
    equations_->SetOutputs(names, chosen_);
    equations_->AddButton()->setEnabled(!names.isEmpty() && names.size() < MaxDesignOutputs);
}

void AnalysisWindow::ShowEquations(const QString& text)
{
    equations_->SetText(text);
    if (text.trimmed().isEmpty()) {
        ShowDesign({});
        return;
    }
    AnalyseEquations();
}

void AnalysisWindow::AnalyseEquations()
{
    const UsualParse parse = ParseUsualNotation(equations_->Text().toStdU16String());
    if (parse.end == UsualParseEnd::Fault) {
        equations_->ShowFault(static_cast<int>(parse.position), FromEngine(parse.reason));
        return;
    }
    if (parse.design.inputs.empty()) {
        equations_->ShowMessage(
            QStringLiteral("Ces équations n'ont aucune entrée : il n'y a pas de table de vérité à montrer."));
        return;
    }
    equations_->ClearFault();
    ShowEquationsDesign(parse.design);
}

void AnalysisWindow::SetNameDialog(std::function<QString(const QString& current)> dialog)
{
    nameDialog_ = std::move(dialog);
}

void AnalysisWindow::EditDesign(Design design, int chosen)
{
    undo_.push_back({design_, chosen_});
    redo_.clear();
    design_ = std::move(design);
    chosen_ = chosen;
    column_ = design_.outputs[static_cast<std::size_t>(chosen_)].function.Column();
    messageLabel_->clear();
    UpdateSolveButton();
    ShowOutputs();
    FillValueList();
    ColumnChanged();
}

namespace {

bool SameNameIgnoringCase(const std::u16string& a, const std::u16string& b)
{
    return QString::compare(FromEngine(a), FromEngine(b), Qt::CaseInsensitive) == 0;
}

}  // namespace

// The first of F1, F2, … that no output has and no input is written as.
void AnalysisWindow::AddOutput()
{
    if (design_.outputs.empty() || design_.outputs.size() >= MaxDesignOutputs) return;
    Design design = design_;
    for (int k = 1;; ++k) {
        const std::u16string name = u"F" + QString::number(k).toStdU16String();
        const auto taken = [&](const std::u16string& other) { return SameNameIgnoringCase(name, other); };
        if (std::none_of(design.outputs.begin(), design.outputs.end(),
                         [&](const DesignOutput& o) { return taken(o.name); }) &&
            std::find(design.inputs.begin(), design.inputs.end(), name) == design.inputs.end()) {
            const std::string zeros(std::size_t{1} << design.inputs.size(), '0');
            design.outputs.push_back({name, *TruthFunction::FromColumn(zeros)});
            break;
        }
    }
    EditDesign(std::move(design), static_cast<int>(design.outputs.size()) - 1);
}

void AnalysisWindow::RemoveOutput()
{
    if (design_.outputs.size() < 2) return;
    Design design = design_;
    design.outputs.erase(design.outputs.begin() + chosen_);
    EditDesign(std::move(design), std::max(0, chosen_ - 1));
}

// A name as the usual notation writes an output: a letter, then letters,
// digits or "_"; no other output's name (case ignored), no input's as written.
bool AnalysisWindow::RenameOutput(const QString& name)
{
    if (design_.outputs.empty()) return false;
    const std::u16string wanted = name.trimmed().toStdU16String();
    const QString shown = FromEngine(wanted);
    QString fault;
    if (shown.isEmpty() || !shown[0].isLetter() ||
        !std::all_of(shown.begin(), shown.end(), [](QChar c) { return c.isLetterOrNumber() || c == u'_'; })) {
        fault = QStringLiteral(
                    "« %1 » n'est pas un nom de sortie : une lettre, puis des lettres, des chiffres "
                    "ou « _ ».")
                    .arg(shown);
    } else if (std::find(design_.inputs.begin(), design_.inputs.end(), wanted) != design_.inputs.end()) {
        fault = QStringLiteral("« %1 » est le nom d'une entrée.").arg(shown);
    } else {
        for (std::size_t o = 0; o < design_.outputs.size(); ++o) {
            if (static_cast<int>(o) != chosen_ && SameNameIgnoringCase(design_.outputs[o].name, wanted))
                fault = QStringLiteral("Une autre sortie s'appelle déjà « %1 ».").arg(shown);
        }
    }
    if (!fault.isEmpty()) {
        equations_->ShowMessage(fault);
        return false;
    }
    equations_->ClearFault();
    if (wanted == ResultName()) return true;
    Design design = design_;
    design.outputs[static_cast<std::size_t>(chosen_)].name = wanted;
    EditDesign(std::move(design), chosen_);
    return true;
}

// One line per row: its number, the values of its variables, its value.
// Names longer than a letter stand apart, each value under its name.
QString AnalysisWindow::ValueLine(int row, const std::vector<std::string>& columns) const
{
    const int n = VariableCount();
    const int digits = static_cast<int>(QString::number((1 << n) - 1).size());
    QString line = QString::number(row).rightJustified(std::max(2, digits)) + QStringLiteral("  ");
    const bool apart = !LongNames().empty();
    for (int i = 0; i < n; ++i) {
        const QChar bit = ((row >> (n - 1 - i)) & 1) ? u'1' : u'0';
        if (!apart) {
            line += bit;
            continue;
        }
        if (i > 0) line += u' ';
        line += QString(bit).leftJustified(static_cast<qsizetype>(FromEngine(design_.inputs[i]).size()));
    }
    line += QStringLiteral("  ");
    if (columns.size() <= 1) return line + QChar(column_[row]);
    // Several outputs: their values side by side, each under its name.
    for (std::size_t o = 0; o < columns.size(); ++o) {
        if (o > 0) line += u' ';
        const QString value(QChar(o == static_cast<std::size_t>(chosen_) ? column_[row] : columns[o][row]));
        line += value.leftJustified(static_cast<qsizetype>(FromEngine(design_.outputs[o].name).size()));
    }
    while (line.endsWith(u' ')) line.chop(1);
    return line;
}

std::vector<std::string> AnalysisWindow::OutputColumns() const
{
    std::vector<std::string> columns;
    for (std::size_t o = 0; o < design_.outputs.size(); ++o)
        columns.push_back(o == static_cast<std::size_t>(chosen_) ? column_
                                                                 : design_.outputs[o].function.Column());
    return columns;
}

void AnalysisWindow::FillValueList()
{
    const int n = VariableCount();
    const int digits = static_cast<int>(QString::number((1 << n) - 1).size());
    QStringList names;
    for (const std::u16string& name : design_.inputs) names.append(FromEngine(name));
    const QString inputs = names.join(LongNames().empty() ? QString() : QStringLiteral(" "));
    const QString start = QStringLiteral("n°").rightJustified(std::max(2, digits)) + QStringLiteral("  ") +
                          inputs + QStringLiteral("  ");
    if (design_.outputs.size() <= 1) {
        valueHeader_->setTextFormat(Qt::PlainText);
        valueHeader_->setText(start + FromEngine(ResultName()));
    } else {
        // The chosen output's name underlined: the one the clicks change.
        QStringList outputs;
        for (std::size_t o = 0; o < design_.outputs.size(); ++o) {
            const QString name = FromEngine(design_.outputs[o].name).toHtmlEscaped();
            outputs.append(o == static_cast<std::size_t>(chosen_) ? QStringLiteral("<u>%1</u>").arg(name)
                                                                  : name);
        }
        valueHeader_->setTextFormat(Qt::RichText);
        valueHeader_->setText(QStringLiteral("<pre style=\"margin:0\">") + start.toHtmlEscaped() +
                              outputs.join(u' ') + QStringLiteral("</pre>"));
    }
    valueList_->clear();
    QStringList lines;
    const std::vector<std::string> columns = OutputColumns();
    for (int row = 0; row < static_cast<int>(column_.size()); ++row) lines.append(ValueLine(row, columns));
    valueList_->addItems(lines);
    valueList_->setCurrentRow(0);
}

void AnalysisWindow::CycleValue(int row)
{
    if (row < 0 || row >= static_cast<int>(column_.size())) return;
    std::string column = column_;
    column[row] = NextValue(column[row]);
    EditColumn(std::move(column));
    valueList_->setCurrentRow(row);
}

void AnalysisWindow::EditColumn(std::string column)
{
    if (column == column_ || design_.outputs.empty()) return;
    undo_.push_back({design_, chosen_});
    redo_.clear();
    column_ = std::move(column);
    ShowColumn();
}

void AnalysisWindow::ShowColumn()
{
    const std::vector<std::string> columns = OutputColumns();
    for (int row = 0; row < valueList_->count(); ++row) {
        const QString line = ValueLine(row, columns);
        if (valueList_->item(row)->text() != line) valueList_->item(row)->setText(line);
    }
    ColumnChanged();
}

// The function before (or after) an edit comes back whole: the chosen
// output with it.
void AnalysisWindow::Restore(std::vector<Edit>& from, std::vector<Edit>& to)
{
    to.push_back({design_, chosen_});
    const bool sameList = from.back().chosen == chosen_ &&
                          from.back().design.outputs.size() == design_.outputs.size() &&
                          from.back().design.inputs == design_.inputs &&
                          from.back().design.outputs[chosen_].name == design_.outputs[chosen_].name;
    design_ = std::move(from.back().design);
    chosen_ = from.back().chosen;
    from.pop_back();
    column_ = design_.outputs[static_cast<std::size_t>(chosen_)].function.Column();
    if (sameList) {
        ShowColumn();
        return;
    }
    UpdateSolveButton();
    ShowOutputs();
    FillValueList();
    ColumnChanged();
}

void AnalysisWindow::UndoEdit()
{
    if (!undo_.empty()) Restore(undo_, redo_);
}

void AnalysisWindow::RedoEdit()
{
    if (!redo_.empty()) Restore(redo_, undo_);
}

void AnalysisWindow::ApplyColumnText(const QString& text)
{
    const ColumnReading reading = ReadValueColumn(text.toStdU16String(), VariableCount());
    if (!reading.fault.empty()) {
        messageLabel_->setText(FromEngine(reading.fault));
        return;
    }
    messageLabel_->clear();
    EditColumn(reading.column);
}

void AnalysisWindow::PasteFromClipboard()
{
    pasteLine_->setText(QGuiApplication::clipboard()->text());
    ApplyColumnText(pasteLine_->text());
}

// The forms and the loops follow every change of the column at once; past
// 6 variables, where no loop is drawn, the forms follow when they are found.
void AnalysisWindow::ColumnChanged()
{
    if (design_.outputs.empty()) {
        forms_ = {};
        sumProof_ = productProof_ = {};
        formsPending_ = false;
        background_.Drop();
        formsRequest_ = 0;
        ShowSearchProgress();
        programResult_.clear();
        summary_.clear();
        formsBox_->clear();
        emit FunctionChanged();
        return;
    }
    const std::optional<TruthFunction> function = TruthFunction::FromColumn(column_);
    design_.outputs[static_cast<std::size_t>(chosen_)].function = *function;
    if (MapDrawable(VariableCount())) {
        forms_ = finder_.Find(*function);
        sumProof_ = productProof_ = {};
        formsPending_ = false;
        background_.Drop();  // a search still under way answers an older column
        formsRequest_ = 0;
        map_->SetContent(MapContentNow());
    } else {
        formsPending_ = true;
        formsRequest_ = isVisible() ? background_.Request(*function) : 0;  // else once shown
        if (!isVisible()) background_.Drop();
        StartSearchClock();
    }
    ShowSearchProgress();
    programResult_ = ProgramResult();
    ShowSummary();
    emit FunctionChanged();
}

void AnalysisWindow::FormsFound(std::uint64_t request, const BoundedForms& found)
{
    if (request != formsRequest_) return;  // the column has changed since
    forms_ = found.forms;
    sumProof_ = found.sum;
    productProof_ = found.product;
    formsPending_ = false;
    ShowSearchProgress();
    ShowSummary();
    emit FunctionChanged();
}

void AnalysisWindow::StartSearchClock()
{
    searchTime_.start();
    searchClock_->start();
}

// Past 200 ms a search under way shows its time and « Arrêter »; otherwise
// neither, and the clock rests.
void AnalysisWindow::ShowSearchProgress()
{
    const bool searching = formsPending_ && formsRequest_ != 0 && isVisible();
    if (!searching) searchClock_->stop();
    const bool shown = searching && searchTime_.isValid() && searchTime_.elapsed() >= ProgressDelayMs;
    if (shown) {
        progressLabel_->setText(QStringLiteral("Recherche : %1 s")
                                    .arg(QLocale(QLocale::French).toString(searchTime_.elapsed() / 1000.0, 'f', 1)));
    }
    progressLabel_->setVisible(shown);
    stopButton_->setVisible(shown);
}

void AnalysisWindow::ChoosePla()
{
    const QString path = openDialog_();
    if (!path.isEmpty()) OpenPla(path);
}

bool AnalysisWindow::OpenPla(const QString& path)
{
    const PlaOpening opened =
        OpenPlaFile(std::filesystem::path(path.toStdU16String()), QFileInfo(path).fileName().toStdU16String());
    if (!opened.design) {
        messageLabel_->setText(FromEngine(opened.fault));
        return false;
    }
    if (opened.design->inputs.empty()) {
        messageLabel_->setText(QStringLiteral("%1 n'a aucune entrée : il n'y a pas de tableau à montrer.")
                                   .arg(QFileInfo(path).fileName()));
        return false;
    }
    ShowDesign(*opened.design);
    return true;
}

// The view follows the function; the map marks the chosen output's loops
// that it shares, once the view has found the cover.
void AnalysisWindow::AddSharedCoverView()
{
    sharedView_ = new SharedCoverView;
    AddView(sharedView_, QStringLiteral("Couverture commune"));
    connect(this, &AnalysisWindow::FunctionChanged, this, [this] {
        sharedView_->ShowDesign(CurrentDesign(), ChosenOutput());
        MarkSharedLoops();
    });
    connect(sharedView_, &SharedCoverView::CoverShown, this, &AnalysisWindow::MarkSharedLoops);
}

// The steps view derives the form the loops show; its selections draw their
// own loops, and the form's come back (with their marks) without one.
void AnalysisWindow::AddStepsView()
{
    steps_ = new StepsView;
    AddView(steps_, QStringLiteral("Étapes"));
    LinkStepsToMap(*steps_, *map_, [this] { return MapContentNow(); });
    connect(steps_, &StepsView::SelectionCleared, this, &AnalysisWindow::MarkSharedLoops);
    connect(this, &AnalysisWindow::FunctionChanged, steps_,
            [this] { steps_->SetFunction(InputNames(), OutputName(), column_, ShowsProduct()); });
}

void AnalysisWindow::MarkSharedLoops()
{
    std::vector<int> marked;
    if (!ShowsProduct() && !sharedView_->Pending()) {
        const std::vector<Cube>& shared = sharedView_->SharedTermsOfChosen();
        for (std::size_t k = 0; k < forms_.sum.terms.size(); ++k) {
            if (std::find(shared.begin(), shared.end(), forms_.sum.terms[k]) != shared.end()) {
                marked.push_back(static_cast<int>(k));
            }
        }
    }
    map_->MarkLoops(std::move(marked));
}

void AnalysisWindow::ShowSummary()
{
    const std::u16string summary =
        FormSummary(ResultName(), std::span(design_.inputs), formsPending_ ? nullptr : &forms_, programResult_,
                    sumProof_, productProof_);
    summary_ = FromEngine(summary);
    // Cut to the box's width between terms; the saved text keeps whole lines.
    const QFontMetricsF metrics(formsBox_->font());
    const QString sample(100, u'M');  // the advance of one letter, fractions included
    // The box's own width, right even before it is first shown, less the
    // text's margins and a vertical scroll bar's room.
    const int margins = 2 * static_cast<int>(formsBox_->document()->documentMargin()) +
                        formsBox_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, formsBox_);
    const int columns =
        std::max(20, static_cast<int>((formsBox_->contentsRect().width() - margins) /
                                      std::max(1.0, metrics.horizontalAdvance(sample) / 100)));
    QStringList lines;
    std::u16string_view rest = summary;
    while (!rest.empty()) {
        const std::size_t end = rest.find(u'\n');
        for (const std::u16string& line : WrapBetweenTerms(rest.substr(0, end), columns))
            lines.append(FromEngine(line));
        rest = end == std::u16string_view::npos ? std::u16string_view() : rest.substr(end + 1);
    }
    // How the equation reads otherwise, while the column is still the
    // equation's: a line under the forms, not part of the saved forms.
    if (column_ == runColumn_) {
        for (const QString& note : runNotes_) {
            if (!lines.isEmpty() && !lines.last().isEmpty()) lines.append(QString());
            // Cut between words: the box does not wrap its lines.
            QString line = QStringLiteral("Remarque :");
            for (const QString& word : note.split(u' ')) {
                if (line.size() + 1 + word.size() > columns) {
                    lines.append(line);
                    line = QStringLiteral(" ");
                }
                line += u' ' + word;
            }
            lines.append(line);
        }
    }
    formsBox_->setPlainText(lines.join(u'\n') +
                            (summary.ends_with(u'\n') ? QStringLiteral("\n") : QString()));
}

// The run's own result while the column is the run's; for an edited column,
// the result of the table-mode run on it (none if that run did not end).
std::vector<std::u16string> AnalysisWindow::ProgramResult()
{
    if (!runColumn_.empty() && column_ == runColumn_) return runResultLines_;
    if (!ProgramNotationObstacle().isEmpty()) return {};
    const SolveOutcome outcome = previewRun_.Solve(TableHeading(ResultName(), Letters()), column_);
    if (outcome.end != RunEnd::Completed) return {};
    return previewRun_.Run().ResultLines();
}

void AnalysisWindow::SolveTable()
{
    if (design_.outputs.empty() || !ProgramNotationObstacle().isEmpty()) return;
    const SolveOutcome outcome = tableRun_.Solve(TableHeading(ResultName(), Letters()), column_);
    if (outcome.end != RunEnd::Completed) {
        messageLabel_->setText(FromEngine(outcome.message).replace(u'\r', u'\n'));
        return;
    }
    const MemoryListingHost& lines = tableRun_.Listing();
    QStringList texts;
    for (std::size_t i = 0; i < lines.LineCount(); ++i) texts.append(FromEngine(lines.LineView(i)));
    listing_->Replace(texts, tableRun_.Run());
    emit ResultsRequested();
    hide();
}

QString AnalysisWindow::ExportFilters() const
{
    QStringList filters;
    const bool pictures = MapDrawable(VariableCount());
    for (const FormatInfo& f : Formats) {
        if (pictures || !f.picture) filters.append(QLatin1String(f.filter));
    }
    return filters.join(QStringLiteral(";;"));
}

bool AnalysisWindow::SaveTo(const QString& path) const { return Save(path).isEmpty(); }

QString AnalysisWindow::Save(const QString& path) const
{
    const std::optional<ExportFormat> format = FormatOfPath(path);
    if (!format) {
        return QStringLiteral(
                   "Le type de %1 n'est pas connu : choisissez .png, .svg, .csv, .tex, .md, .txt, .pla, .v "
                   "ou .vhd.")
            .arg(path);
    }
    const int n = VariableCount();
    const bool picture = *format == ExportFormat::Png || *format == ExportFormat::Svg;
    if (picture && !MapDrawable(n)) {
        return QStringLiteral(
                   "Pas de tableau de Karnaugh à dessiner dans %1 : il est dessiné jusqu'à "
                   "6 variables, et cette fonction en a %2.")
            .arg(path)
            .arg(n);
    }
    const FunctionTable table{Letters(), FromEngine(ResultName()).toStdString(), column_, LongNames()};
    QByteArray bytes;
    switch (*format) {
    case ExportFormat::Png: bytes = MapPng(MapContentNow()); break;
    case ExportFormat::Svg: bytes = MapSvg(MapContentNow()); break;
    case ExportFormat::Csv: bytes = QByteArray::fromStdString(TableCsv(table)); break;
    case ExportFormat::Latex: bytes = QByteArray::fromStdString(TableLatex(table)); break;
    case ExportFormat::Markdown: bytes = QByteArray::fromStdString(TableMarkdown(table)); break;
    case ExportFormat::Text: bytes = summary_.toUtf8(); break;
    case ExportFormat::Pla: {
        // A save never holds the window for long: past a few seconds the
        // best cover found so far is written.
        const SearchDeadline deadline(PlaSaveSeconds);
        const PlaWrite pla = MinimisedPla(CurrentDesign(), {0, deadline.Token()});
        if (!pla.written) return QStringLiteral("Impossible d'écrire %1 : %2.").arg(path, FromEngine(pla.reason));
        bytes = QByteArray::fromStdString(pla.text);
        break;
    }
    case ExportFormat::Verilog:
    case ExportFormat::Vhdl:
        // One assignment of the form chosen for the map, once it is found.
        if (formsPending_)
            return QStringLiteral("Les formes minimales sont encore cherchées : réessayez dans un instant.");
        bytes = HdlOf(path, ChosenDesign(), ShowsProduct() ? forms_.product : forms_.sum,
                      *format == ExportFormat::Verilog);
        break;
    }
    if (bytes.isEmpty() || !WriteFile(path, bytes))
        return QStringLiteral("Impossible d'écrire dans %1.").arg(path);
    return {};
}

void AnalysisWindow::SaveAs()
{
    const QString path = saveDialog_(ExportFilters());
    if (path.isEmpty()) return;
    const QString fault = Save(path);
    if (fault.isEmpty()) return;
    QMessageBox box(QMessageBox::Critical, windowTitle(), fault, QMessageBox::Ok, this);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

void AnalysisWindow::CopyImage()
{
    const QImage image = MapImage(MapContentNow());
    if (!image.isNull()) QGuiApplication::clipboard()->setImage(image);
}

int AnalysisWindow::AddView(QWidget* view, const QString& title)
{
    const int index = views_->addTab(view, title);
    viewChoice_->addItem(title);
    return index;
}

void AnalysisWindow::ShowView(int index)
{
    if (index >= views_->count()) return;
    const bool wasShown = views_->isVisibleTo(this);
    if (index < 0) {
        views_->hide();
    } else {
        views_->setCurrentIndex(index);
        views_->show();
        // Room for the view, as far as the screen allows, moving the window
        // left if its right edge would leave the screen; a window the user
        // made wide enough keeps its size.
        if (!wasShown && !isMaximized() && width() - ClientSize.width() < ViewWidth) {
            int wanted = width() + ViewWidth;
            if (const QScreen* screen = this->screen()) {
                const QRect room = screen->availableGeometry();
                wanted = std::max(width(), std::min(wanted, room.width()));
                if (x() + wanted > room.right() + 1)
                    move(std::max(room.left(), room.right() + 1 - wanted), y());
            }
            resize(wanted, height());
        }
    }
    viewChoice_->setCurrentIndex(index + 1);
    LayOut();
    emit ShownViewChanged(index);
}

int AnalysisWindow::ShownView() const { return views_->isVisibleTo(this) ? views_->currentIndex() : -1; }

bool AnalysisWindow::ShowsProduct() const { return productButton_->isChecked(); }

}  // namespace kalvorin
