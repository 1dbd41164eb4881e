// SPDX-License-Identifier: MIT
#include "analysis_window.h"

#include <algorithm>

#include <QApplication>
#include <QButtonGroup>
#include <QClipboard>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSaveFile>
#include <QScreen>
#include <QShortcut>

#include "form_summary.h"
#include "function_column.h"
#include "map_export.h"
#include "result_listing.h"
#include "settings.h"
#include "table_export.h"
#include "window_look.h"

namespace kalvorin {

namespace {

constexpr QSize ClientSize(780, 600);
// Over the results window's place, a little inward from the screen's corner.
constexpr QPoint DesignPosition(40, 30);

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
};

QString FromEngine(std::u16string_view text)
{
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

std::u16string Wide(const std::string& ascii) { return {ascii.begin(), ascii.end()}; }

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
      background_([this](std::uint64_t request, const MinimalForms& forms) {
          QMetaObject::invokeMethod(
              this, [this, request, forms] { FormsFound(request, forms); }, Qt::QueuedConnection);
      })
{
    CreateControls();
    SetTexts();
    ConnectEvents();
    SetUpFixedWindow(*this, ClientSize, AnalysisIcon());
    PlaceOnScreen(position_);
}

AnalysisWindow::~AnalysisWindow() { StorePosition(*this, position_); }

void AnalysisWindow::CreateControls()
{
    setFont(WindowFont());
    setAttribute(Qt::WA_QuitOnClose, false);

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

    for (QPushButton* button : {solveButton_, saveButton_, copyImageButton_, pasteButton_, applyButton_}) {
        button->setAutoDefault(true);
    }
    setTabOrder(sumButton_, productButton_);
    setTabOrder(productButton_, valueList_);
    setTabOrder(valueList_, solveButton_);
    setTabOrder(solveButton_, saveButton_);
    setTabOrder(saveButton_, copyImageButton_);
    setTabOrder(copyImageButton_, pasteLine_);
    setTabOrder(pasteLine_, pasteButton_);
    setTabOrder(pasteButton_, applyButton_);
    setTabOrder(applyButton_, formsBox_);

    saveDialog_ = [this](const QString& filters) { return ChosenPath(this, filters); };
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
    valueList_->setToolTip(QStringLiteral("Un clic (ou Espace) fait passer la valeur de 0 à 1, à x, à 0"));
    map_->setToolTip(QStringLiteral("Un clic sur une case fait passer sa valeur de 0 à 1, à x, à 0"));
}

void AnalysisWindow::ConnectEvents()
{
    connect(formChoice_, &QButtonGroup::buttonToggled, this, [this](QAbstractButton*, bool on) {
        if (on) map_->SetContent(MapContentNow());
    });
    connect(map_, &KarnaughMap::CellClicked, this, &AnalysisWindow::CycleValue);
    connect(valueList_, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { CycleValue(valueList_->row(item)); });
    valueList_->installEventFilter(this);
    connect(pasteLine_, &QLineEdit::returnPressed, this, [this] { ApplyColumnText(pasteLine_->text()); });
    connect(applyButton_, &QPushButton::clicked, this, [this] { ApplyColumnText(pasteLine_->text()); });
    connect(pasteButton_, &QPushButton::clicked, this, &AnalysisWindow::PasteFromClipboard);
    connect(solveButton_, &QPushButton::clicked, this, &AnalysisWindow::SolveTable);
    connect(saveButton_, &QPushButton::clicked, this, &AnalysisWindow::SaveAs);
    connect(copyImageButton_, &QPushButton::clicked, this, &AnalysisWindow::CopyImage);
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);
}

// A stored coordinate is taken as it is, as the other windows take theirs;
// the design place is moved onto the screen if the screen is small.
void AnalysisWindow::PlaceOnScreen(const StoredPosition& position)
{
    QPoint place = DesignPosition;
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        place.setX(std::max(area.left(), std::min(place.x(), area.right() + 1 - ClientSize.width())));
        place.setY(std::max(area.top(), std::min(place.y(), area.bottom() + 1 - ClientSize.height())));
    }
    move(place);
    ApplyStoredPosition(*this, position);
}

void AnalysisWindow::SetSaveDialog(std::function<QString(const QString& filters)> dialog)
{
    saveDialog_ = std::move(dialog);
}

void AnalysisWindow::OnActivate()
{
    valueList_->setFocus();
    if (valueList_->currentRow() < 0 && valueList_->count() > 0) valueList_->setCurrentRow(0);
}

bool AnalysisWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == valueList_ && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space && valueList_->currentRow() >= 0) {
        CycleValue(valueList_->currentRow());
        return true;
    }
    return ProgramWindow::eventFilter(watched, event);
}

void AnalysisWindow::ShowRun(const SolveRun& run)
{
    const std::u16string_view text = run.Text();
    resultName_ = std::u16string(text.substr(0, text.find(u'=')));
    variables_ = run.Variables();
    runColumn_ = std::string(run.RowValues());
    std::replace(runColumn_.begin(), runColumn_.end(), '-', 'x');
    runResultLines_ = run.ResultLines();
    column_ = runColumn_;

    const int n = static_cast<int>(variables_.size());
    const bool drawn = MapDrawable(n);
    map_->setVisible(drawn);
    noMapLabel_->setVisible(!drawn);
    noMapLabel_->setText(QStringLiteral("Le tableau de Karnaugh est dessiné jusqu'à 6 variables ; "
                                        "cette fonction en a %1.")
                             .arg(n));
    for (QWidget* control :
         {static_cast<QWidget*>(loopsLabel_), static_cast<QWidget*>(sumButton_),
          static_cast<QWidget*>(productButton_), static_cast<QWidget*>(copyImageButton_)}) {
        control->setEnabled(drawn);  // they are about the map
    }
    pasteLine_->clear();
    messageLabel_->clear();
    FillValueList();
    ColumnChanged();
}

MapContent AnalysisWindow::MapContentNow() const
{
    const bool product = productButton_->isChecked();
    return {variables_, column_, product ? forms_.product.terms : forms_.sum.terms, product};
}

// One line per row: its number, the values of its variables, its value.
QString AnalysisWindow::ValueLine(int row) const
{
    const int n = static_cast<int>(variables_.size());
    const int digits = static_cast<int>(QString::number((1 << n) - 1).size());
    QString line = QString::number(row).rightJustified(std::max(2, digits)) + QStringLiteral("  ");
    for (int i = 0; i < n; ++i) line += ((row >> (n - 1 - i)) & 1) ? u'1' : u'0';
    return line + QStringLiteral("  ") + QChar(column_[row]);
}

void AnalysisWindow::FillValueList()
{
    const int n = static_cast<int>(variables_.size());
    const int digits = static_cast<int>(QString::number((1 << n) - 1).size());
    valueHeader_->setText(QStringLiteral("n°").rightJustified(std::max(2, digits)) + QStringLiteral("  ") +
                          QString::fromStdString(variables_) + QStringLiteral("  ") +
                          FromEngine(resultName_));
    valueList_->clear();
    QStringList lines;
    for (int row = 0; row < static_cast<int>(column_.size()); ++row) lines.append(ValueLine(row));
    valueList_->addItems(lines);
    valueList_->setCurrentRow(0);
}

void AnalysisWindow::CycleValue(int row)
{
    if (row < 0 || row >= static_cast<int>(column_.size())) return;
    column_[row] = NextValue(column_[row]);
    valueList_->item(row)->setText(ValueLine(row));
    valueList_->setCurrentRow(row);
    ColumnChanged();
}

void AnalysisWindow::ApplyColumnText(const QString& text)
{
    const ColumnReading reading = ReadValueColumn(text.toStdU16String(), static_cast<int>(variables_.size()));
    if (!reading.fault.empty()) {
        messageLabel_->setText(FromEngine(reading.fault));
        return;
    }
    messageLabel_->clear();
    column_ = reading.column;
    for (int row = 0; row < valueList_->count(); ++row) valueList_->item(row)->setText(ValueLine(row));
    ColumnChanged();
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
    const std::optional<TruthFunction> function = TruthFunction::FromColumn(column_);
    if (MapDrawable(static_cast<int>(variables_.size()))) {
        forms_ = finder_.Find(*function);
        formsPending_ = false;
        background_.Drop();  // a search still under way answers an older column
        formsRequest_ = 0;
        map_->SetContent(MapContentNow());
    } else {
        formsRequest_ = background_.Request(*function);
        formsPending_ = true;
    }
    programResult_ = ProgramResult();
    ShowSummary();
}

void AnalysisWindow::FormsFound(std::uint64_t request, const MinimalForms& forms)
{
    if (request != formsRequest_) return;  // the column has changed since
    forms_ = forms;
    formsPending_ = false;
    ShowSummary();
}

void AnalysisWindow::ShowSummary()
{
    summary_ = FromEngine(
        FormSummary(resultName_, Wide(variables_), formsPending_ ? nullptr : &forms_, programResult_));
    formsBox_->setPlainText(summary_);
}

// The run's own result while the column is the run's; for an edited column,
// the result of the table-mode run on it (none if that run did not end).
std::vector<std::u16string> AnalysisWindow::ProgramResult()
{
    if (column_ == runColumn_) return runResultLines_;
    const SolveOutcome outcome = previewRun_.Solve(TableHeading(resultName_, variables_), column_);
    if (outcome.end != RunEnd::Completed) return {};
    return previewRun_.Run().ResultLines();
}

void AnalysisWindow::SolveTable()
{
    const SolveOutcome outcome = tableRun_.Solve(TableHeading(resultName_, variables_), column_);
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
    const bool pictures = MapDrawable(static_cast<int>(variables_.size()));
    for (const FormatInfo& f : Formats) {
        if (pictures || !f.picture) filters.append(QLatin1String(f.filter));
    }
    return filters.join(QStringLiteral(";;"));
}

bool AnalysisWindow::SaveTo(const QString& path) const
{
    const std::optional<ExportFormat> format = FormatOfPath(path);
    if (!format) return false;
    const FunctionTable table{variables_, QString(FromEngine(resultName_)).toStdString(), column_};
    QByteArray bytes;
    switch (*format) {
    case ExportFormat::Png: bytes = MapPng(MapContentNow()); break;
    case ExportFormat::Svg: bytes = MapSvg(MapContentNow()); break;
    case ExportFormat::Csv: bytes = QByteArray::fromStdString(TableCsv(table)); break;
    case ExportFormat::Latex: bytes = QByteArray::fromStdString(TableLatex(table)); break;
    case ExportFormat::Markdown: bytes = QByteArray::fromStdString(TableMarkdown(table)); break;
    case ExportFormat::Text: bytes = summary_.toUtf8(); break;
    }
    if (bytes.isEmpty()) return false;
    return WriteFile(path, bytes);
}

void AnalysisWindow::SaveAs()
{
    const QString path = saveDialog_(ExportFilters());
    if (path.isEmpty() || SaveTo(path)) return;
    QMessageBox box(QMessageBox::Critical, windowTitle(),
                    QStringLiteral("Impossible d'écrire dans %1.").arg(path), QMessageBox::Ok, this);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

void AnalysisWindow::CopyImage()
{
    const QImage image = MapImage(MapContentNow());
    if (!image.isNull()) QGuiApplication::clipboard()->setImage(image);
}

}  // namespace kalvorin
