// SPDX-License-Identifier: MIT
#include "karnaugh_map.h"

#include <algorithm>
#include <cmath>

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>

#include "window_look.h"

namespace kalvorin {

namespace {

// FitCells tries sizes from 120 downwards and stops at 31; 30 is its fallback, used even when the
// map is then larger than the widget.
constexpr int SmallestCell = 30;
constexpr int LargestCell = 120;
// How near the pointer must come to a loop's outline to point at it.
constexpr double LoopReach = 5.0;

QRectF ToQt(const MapRect& r) { return {r.x, r.y, r.width, r.height}; }
QPointF ToQt(MapPoint p) { return {p.x, p.y}; }

QColor InkColour(const MapColours& c, MapInk ink)
{
    switch (ink) {
    case MapInk::Background: return c.background;
    case MapInk::Cell: return c.cell;
    case MapInk::Grid: return c.grid;
    case MapInk::Frame: return c.frame;
    case MapInk::Looped: return c.looped;
    case MapInk::Other: return c.other;
    }
    // The switch has no default, so a compiler that warns about unhandled enumerators points here
    // when MapInk grows; the frame's colour serves for a value outside them.
    return c.frame;
}

QFont FontOf(const MapText& t)
{
    QFont font = t.font == MapFont::Fixed ? FixedFont() : WindowFont();
    if (t.font == MapFont::Proportional) font.setStretch(QFont::Unstretched);
    // A size in pixels keeps the text in scale with the drawing's boxes whatever the screen's
    // resolution in points; fractions are cut, so 11.9 gives 11.
    font.setPixelSize(static_cast<int>(t.size));
    font.setBold(t.bold);
    font.setItalic(t.italic);
    return font;
}

Qt::Alignment AlignmentOf(const MapText& t)
{
    const Qt::Alignment across = t.across == TextAlign::Start ? Qt::AlignLeft
                                 : t.across == TextAlign::End ? Qt::AlignRight
                                                              : Qt::AlignHCenter;
    const Qt::Alignment down = t.down == TextAlign::Start ? Qt::AlignTop
                               : t.down == TextAlign::End ? Qt::AlignBottom
                                                          : Qt::AlignVCenter;
    return across | down;
}

void PaintText(QPainter& painter, const MapText& t, const MapColours& colours)
{
    painter.setFont(FontOf(t));
    painter.setPen(InkColour(colours, t.ink));
    painter.drawText(ToQt(t.box), AlignmentOf(t),
                     QString::fromUtf8(t.text.data(), static_cast<qsizetype>(t.text.size())));
}

QPainterPath PathOf(const std::vector<OutlineStep>& steps)
{
    QPainterPath path;
    for (const OutlineStep& s : steps) {
        switch (s.kind) {
        case OutlineStep::MoveTo: path.moveTo(ToQt(s.points[0])); break;
        case OutlineStep::LineTo: path.lineTo(ToQt(s.points[0])); break;
        case OutlineStep::CubicTo:
            path.cubicTo(ToQt(s.points[0]), ToQt(s.points[1]), ToQt(s.points[2]));
            break;
        case OutlineStep::Close: path.closeSubpath(); break;
        }
    }
    return path;
}

// Projects p onto the line through a and b, then holds the foot of the projection within the
// segment. With a = (0, 0), b = (10, 0) and p = (13, 4), `length` is the squared length 100, t is
// 130 / 100 held to 1, the nearest point is b and the result is 5. When a and b coincide, t stays
// 0, which avoids dividing by zero and gives the distance to a.
double DistanceToSegment(QPointF p, QPointF a, QPointF b)
{
    const QPointF ab = b - a;
    const double length = QPointF::dotProduct(ab, ab);
    const double t = length > 0 ? std::clamp(QPointF::dotProduct(p - a, ab) / length, 0.0, 1.0) : 0.0;
    const QPointF nearest = a + t * ab;
    return std::hypot(p.x() - nearest.x(), p.y() - nearest.y());
}

// The distance from the point to an outline, its curves taken as chords.
double DistanceToOutline(QPointF p, const std::vector<OutlineStep>& steps)
{
    // An outline without segments returns this value, far beyond LoopReach, so LoopAt passes over
    // it.
    double nearest = 1e9;
    QPointF start, at;
    for (const OutlineStep& s : steps) {
        QPointF to = at;
        switch (s.kind) {
        // A move draws nothing, so no distance is measured; the point is kept as the start to
        // which Close returns.
        case OutlineStep::MoveTo: start = at = ToQt(s.points[0]); continue;
        case OutlineStep::LineTo: to = ToQt(s.points[0]); break;
        case OutlineStep::CubicTo: to = ToQt(s.points[2]); break;
        case OutlineStep::Close: to = start; break;
        }
        nearest = std::min(nearest, DistanceToSegment(p, at, to));
        at = to;
    }
    return nearest;
}

}  // namespace

// Rounds up, so a drawing 200.2 wide gets 201 pixels and its last fraction is not cut off.
QSize DrawingSize(const MapDrawing& drawing)
{
    return {static_cast<int>(std::ceil(drawing.width)), static_cast<int>(std::ceil(drawing.height))};
}

// The order of painting decides what covers what: the sheets' fill hides whatever lines and labels
// reach under it, the frame goes over the grid's outer edges, the loops over both, and the plates
// blank out pieces of the loops so that the cell texts stay readable. The painter's state is saved
// and restored, so callers keep their own pen, brush and render hints.
void PaintMapDrawing(QPainter& painter, const MapDrawing& drawing, const MapColours& colours, int highlighted)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.fillRect(QRectF(0, 0, drawing.width, drawing.height), colours.background);
    for (const MapLine& line : drawing.lines) {
        painter.setPen(QPen(InkColour(colours, line.ink), line.width));
        painter.drawLine(ToQt(line.from), ToQt(line.to));
    }
    for (const MapText& label : drawing.labels) PaintText(painter, label, colours);
    for (const MapRect& sheet : drawing.sheets) painter.fillRect(ToQt(sheet), colours.cell);
    // Without this a brush set by the caller would fill the cells, the sheets and the loops'
    // paths.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(colours.grid, drawing.gridWidth));
    for (const MapCell& cell : drawing.cells) painter.drawRect(ToQt(cell.rect));
    painter.setPen(QPen(colours.frame, drawing.frameWidth));
    for (const MapRect& sheet : drawing.sheets) painter.drawRect(ToQt(sheet));
    for (const LoopOutline& loop : drawing.loops) {
        const double width = loop.loop == highlighted ? loop.width * 2 : loop.width;
        // The colour is an index straight into the array, so it must be below LoopColourCount.
        QPen pen(colours.loops[loop.colour], width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        if (!loop.dashes.empty()) {
            QList<qreal> pattern;
            // Qt measures dashes in pen widths, whereas the drawing gives them in units of
            // loop.width. The factor keeps their length in pixels when a highlighted loop is drawn
            // twice as wide: a dash of 4 at width 2 is 8 pixels, and at width 4 it becomes 2
            // units, again 8 pixels.
            for (double d : loop.dashes) pattern.append(d * loop.width / width);
            pen.setDashPattern(pattern);
        }
        painter.setPen(pen);
        painter.drawPath(PathOf(loop.path));
    }
    for (const MapRect& plate : drawing.plates) painter.fillRect(ToQt(plate), colours.cell);
    for (const MapText& text : drawing.cellTexts) PaintText(painter, text, colours);
    for (const MapText& line : drawing.caption) PaintText(painter, line, colours);
    painter.restore();
}

// The layout is held by reference and must outlive the picture; the widget's methods build a
// picture from *layout_ and drop it at once.
MapPicture::MapPicture(const KarnaughLayout& layout, int cellSize)
    : layout_(layout), geometry_(layout, cellSize), cell_(cellSize)
{
}

QSize MapPicture::Size() const
{
    return {static_cast<int>(std::ceil(geometry_.Width())), static_cast<int>(std::ceil(geometry_.Height()))};
}

QRectF MapPicture::SheetRect(int sheetColumn, int sheetRow) const
{
    return ToQt(geometry_.SheetRect(sheetColumn, sheetRow));
}

QRectF MapPicture::CellRect(const MapPlace& place) const { return ToQt(geometry_.CellRect(place)); }

std::optional<MapPlace> MapPicture::PlaceAt(QPointF point) const
{
    return geometry_.PlaceAt({point.x(), point.y()});
}

void MapPicture::Paint(QPainter& painter, const MapContent& content, const MapColours& colours,
                       int highlighted) const
{
    PaintMapDrawing(painter, DrawMap(layout_, content, cell_), colours, highlighted);
}

KarnaughMap::KarnaughMap(QWidget* parent) : QWidget(parent)
{
    // Qt no longer clears the widget before painting, so paintEvent has to fill the whole
    // rectangle itself, even when there is no map.
    setAttribute(Qt::WA_OpaquePaintEvent, true);
    // Without tracking, move events come only while a button is held, and hovering over a loop
    // would not be noticed.
    setMouseTracking(true);
}

void KarnaughMap::SetContent(MapContent content)
{
    content.caption.clear();  // the window shows the forms beside the map
    const int variables = static_cast<int>(content.variables.size());
    // This comparison needs the old content_, so it must come before the moves below. Equal loops
    // keep the highlight and the marks, whose indices still fit.
    if (content.loops != content_.loops) {  // another form: another numbering
        highlighted_ = -1;
        marked_.clear();
    }
    hovered_ = -1;
    // The layout depends on the number of variables alone, so new values for the same number keep
    // both the layout and the cell size.
    if (!layout_ || layout_->Variables() != variables) {
        if (MapDrawable(variables)) {
            layout_.emplace(variables);
        } else {
            // An empty layout is the sign for "no map": CellSize gives 0, LoopAt gives -1, clicks
            // go to the base class and paintEvent stops after the background.
            layout_.reset();
        }
        content_ = std::move(content);
        FitCells();
    } else {
        content_ = std::move(content);
    }
    update();
}

int KarnaughMap::CellSize() const { return layout_ ? cellSize_ : 0; }

void KarnaughMap::HighlightLoop(int loop)
{
    if (loop == highlighted_) return;
    highlighted_ = loop;
    update();
}

void KarnaughMap::MarkLoops(std::vector<int> loops)
{
    if (loops == marked_) return;
    marked_ = std::move(loops);
    update();
}

// Counts down, so the first size that fits both ways is the largest one. It must run whenever the
// layout or the widget's size changes, since painting and hit testing both rely on cellSize_.
void KarnaughMap::FitCells()
{
    cellSize_ = SmallestCell;
    if (!layout_) return;
    for (int cell = LargestCell; cell > SmallestCell; --cell) {
        const QSize size = MapPicture(*layout_, cell).Size();
        if (size.width() <= width() && size.height() <= height()) {
            cellSize_ = cell;
            return;
        }
    }
}

QPoint KarnaughMap::MapOrigin() const
{
    if (!layout_) return {};
    const QSize size = MapPicture(*layout_, cellSize_).Size();
    // Centres the map, but never at a negative offset: in a widget 300 wide, a map of 240 starts
    // at 30, and one of 340 starts at 0 instead of -20, so its top left corner stays in view.
    return {std::max(0, (width() - size.width()) / 2), std::max(0, (height() - size.height()) / 2)};
}

int KarnaughMap::LoopAt(QPointF point) const
{
    if (!layout_) return -1;
    const MapDrawing drawing = DrawMap(*layout_, content_, cellSize_);
    const QPointF local = point - QPointF(MapOrigin());
    int nearest = -1;
    double best = LoopReach;
    for (const LoopOutline& loop : drawing.loops) {
        const double distance = DistanceToOutline(local, loop.path);
        // With <=, a distance of exactly LoopReach still counts, and of two outlines equally near
        // the later one wins, which is the one painted on top.
        if (distance <= best) {
            best = distance;
            nearest = loop.loop;
        }
    }
    return nearest;
}

void KarnaughMap::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    FitCells();
}

void KarnaughMap::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const MapColours colours = MapColoursFor(palette());
    painter.fillRect(rect(), colours.background);
    if (!layout_) return;
    painter.translate(MapOrigin());
    // Paint restores the painter's state when it ends: the translation made above still holds for
    // the marks, but antialiasing has to be switched on again.
    MapPicture(*layout_, cellSize_).Paint(painter, content_, colours, highlighted_);
    if (marked_.empty()) return;
    const MapDrawing drawing = DrawMap(*layout_, content_, cellSize_);
    painter.setRenderHint(QPainter::Antialiasing, true);
    for (const LoopOutline& loop : drawing.loops) {
        if (std::find(marked_.begin(), marked_.end(), loop.loop) == marked_.end()) continue;
        // A line half as wide as the loop, laid over it, lets the loop's colour show on both sides
        // and between the dashes.
        painter.setPen(QPen(colours.background, loop.width / 2, Qt::DashLine, Qt::FlatCap, Qt::RoundJoin));
        painter.drawPath(PathOf(loop.path));
    }
}

void KarnaughMap::mousePressEvent(QMouseEvent* event)
{
    if (!layout_ || event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    // PlaceAt works in the map's own coordinates, hence the origin is subtracted; a click that
    // meets no cell sends no signal.
    const std::optional<MapPlace> place =
        MapPicture(*layout_, cellSize_).PlaceAt(event->position() - QPointF(MapOrigin()));
    if (place) emit CellClicked(layout_->RowAt(*place));
}

void KarnaughMap::mouseMoveEvent(QMouseEvent* event)
{
    const int loop = LoopAt(event->position());
    // Signals a change of loop, not every movement; hovered_ holds the last index seen.
    if (loop != hovered_) {
        hovered_ = loop;
        emit LoopHovered(loop);
    }
    QWidget::mouseMoveEvent(event);
}

void KarnaughMap::leaveEvent(QEvent* event)
{
    // No move event follows once the pointer has left, so the end of the hover is signalled here.
    if (hovered_ != -1) {
        hovered_ = -1;
        emit LoopHovered(-1);
    }
    QWidget::leaveEvent(event);
}

// Over a loop the tooltip names its term; elsewhere the widget's own tip.
bool KarnaughMap::event(QEvent* event)
{
    // Calling an empty std::function would throw, so without names the event goes on to the base
    // class.
    if (event->type() == QEvent::ToolTip && termNames_) {
        auto* help = static_cast<QHelpEvent*>(event);
        const int loop = LoopAt(help->pos());
        if (loop >= 0) {
            QToolTip::showText(help->globalPos(), termNames_(loop), this);
            return true;
        }
    }
    return QWidget::event(event);
}

}  // namespace kalvorin
