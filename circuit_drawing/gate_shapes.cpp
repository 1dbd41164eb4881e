// SPDX-License-Identifier: MIT
#include "gate_shapes.h"

#include <algorithm>

#include "gate_geometry.h"

namespace kalvorin {
namespace {

// A quarter circle's control points lie at this fraction of the radius.
constexpr double Kappa = 0.5523;
// The tallest a distinctive body gets; a gate of one input, 20 high, has a body of its own height.
constexpr double UsualHeight = 4 * LayoutGrid;

// Collects path steps through chained calls on a temporary. Close has to come last, since it moves
// the collected steps out.
class Outline {
public:
    Outline& Move(ShapePoint p) { return Add(PathStep::MoveTo, {p}); }
    Outline& Line(ShapePoint p) { return Add(PathStep::LineTo, {p}); }
    Outline& Cubic(ShapePoint c1, ShapePoint c2, ShapePoint p) { return Add(PathStep::CubicTo, {c1, c2, p}); }
    std::vector<PathElement> Close()
    {
        Add(PathStep::Close, {});
        return std::move(elements_);
    }

private:
    // MoveTo and LineTo pass one point and Close none; the remaining places of the array are zero
    // and carry no meaning.
    Outline& Add(PathStep step, std::array<ShapePoint, 3> points)
    {
        elements_.push_back({step, points});
        return *this;
    }
    std::vector<PathElement> elements_;
};

// The body's frame: its left edge, width, and the usual-height part in the middle.
struct Frame {
    double left = 0;
    double width = 0;
    double top = 0;
    double middle = 0;
    double bottom = 0;
};

// Straight edges run to start, where a half circle of half the body's height takes over, drawn as
// two quarter circles. For a body 40 by 40, r is 20 and the straight part 20 long. A body narrower
// than r would put start left of the back.
std::vector<PathElement> AndBody(const Frame& f)
{
    const double r = (f.bottom - f.top) / 2;
    const double start = f.left + f.width - r;
    return Outline()
        .Move({f.left, f.top})
        .Line({start, f.top})
        .Cubic({start + Kappa * r, f.top}, {start + r, f.middle - Kappa * r}, {start + r, f.middle})
        .Cubic({start + r, f.middle + Kappa * r}, {start + Kappa * r, f.bottom}, {start, f.bottom})
        .Line({f.left, f.bottom})
        .Close();
}

// The OR's back is a quadratic curve from top to bottom bulging right by
// Depth of the height; an input meets it at Back(y).
constexpr double Depth = 0.25;

// The curve's control point is at mid-height, so y grows evenly with t and t follows directly from
// y. On a body 40 high the back lies 3.75 right of the left edge a quarter of the way down, and 5
// at the middle.
double Back(const Frame& f, double y)
{
    const double t = (y - f.top) / (f.bottom - f.top);
    return f.left + 2 * t * (1 - t) * Depth * (f.bottom - f.top);
}

std::vector<PathElement> OrBody(const Frame& f)
{
    const double h = f.bottom - f.top;
    const double w = f.width;
    const ShapePoint tip{f.left + w, f.middle};
    // The quadratic back as a cubic: controls two thirds of the way to its control point.
    const ShapePoint control{f.left + Depth * h, f.middle};
    // The outline runs from the top left over the tip to the bottom left and returns up the back,
    // so the back's lower control comes first. It has to trace the same curve as Back, or the
    // input leads would stop short of the outline or cross it.
    return Outline()
        .Move({f.left, f.top})
        .Cubic({f.left + 0.55 * w, f.top}, {f.left + 0.85 * w, f.middle - 0.2 * h}, tip)
        .Cubic({f.left + 0.85 * w, f.middle + 0.2 * h}, {f.left + 0.55 * w, f.bottom}, {f.left, f.bottom})
        .Cubic({f.left + 2.0 / 3 * (control.x - f.left), f.bottom + 2.0 / 3 * (control.y - f.bottom)},
               {f.left + 2.0 / 3 * (control.x - f.left), f.top + 2.0 / 3 * (control.y - f.top)},
               {f.left, f.top})
        .Close();
}

std::vector<PathElement> TriangleBody(const Frame& f)
{
    return Outline()
        .Move({f.left, f.top})
        .Line({f.left + f.width, f.middle})
        .Line({f.left, f.bottom})
        .Close();
}

// Takes the box's full height, so a rectangular gate with many inputs needs no extension lines.
std::vector<PathElement> BoxBody(const LayoutBox& box, double width)
{
    const double x = box.x;
    const double y = box.y;
    return Outline()
        .Move({x, y})
        .Line({x + width, y})
        .Line({x + width, y + box.height})
        .Line({x, y + box.height})
        .Close();
}

// NAND shares the sign of AND, and NOR that of OR; the inversion circle tells them apart.
std::u16string IecSymbol(GateKind kind)
{
    switch (kind) {
    case GateKind::Not: return u"1";
    case GateKind::And:
    case GateKind::Nand: return u"&";
    case GateKind::Or:
    case GateKind::Nor: return u"\u22651";
    }
    return {};
}

}  // namespace

GateShape ShapeOf(const PlacedGate& gate, GateStyle style)
{
    GateShape shape;
    const LayoutBox& box = gate.box;
    // Undoes the width GeometryOf added for the circle. A NAND box 50 wide has a body of 40 and
    // the circle's centre at 45 with radius 5, so the circle ends at 50, where the output pin is.
    const double bodyWidth = box.width - (InvertsOutput(gate.kind) ? BubbleWidth : 0);
    const double middle = box.y + box.height / 2.0;
    if (InvertsOutput(gate.kind)) {
        shape.bubble = true;
        shape.bubbleRadius = BubbleWidth / 2.0;
        shape.bubbleCentre = {box.x + bodyWidth + shape.bubbleRadius, middle};
    }
    if (style == GateStyle::Rectangular) {
        shape.body = BoxBody(box, bodyWidth);
        shape.symbol = IecSymbol(gate.kind);
        shape.symbolAt = {box.x + bodyWidth / 2, box.y + GateNameFontSize + 2.0};
        return shape;
    }
    // With 6 inputs the box is 80 high: the body fills 20 to 60 from its top, and the two lines
    // below extend the back over 0 to 20 and 60 to 80.
    const double usual = std::min<double>(box.height, UsualHeight);
    const Frame frame{static_cast<double>(box.x), bodyWidth, middle - usual / 2, middle, middle + usual / 2};
    const bool orLike = gate.kind == GateKind::Or || gate.kind == GateKind::Nor;
    shape.body = gate.kind == GateKind::Not ? TriangleBody(frame) : orLike ? OrBody(frame) : AndBody(frame);
    if (box.height > usual) {
        shape.lines.push_back(
            {ShapePoint{frame.left, static_cast<double>(box.y)}, ShapePoint{frame.left, frame.top}});
        shape.lines.push_back({ShapePoint{frame.left, frame.bottom},
                               ShapePoint{frame.left, static_cast<double>(box.y + box.height)}});
    }
    // The pins lie on the box's straight left edge, but the OR's back curves away from it, so a
    // short lead closes the gap. Pins at the body's corners or beyond need none: there the back or
    // its extension is on the edge itself. With 5 inputs the body spans 10 to 50, and the pins at
    // 20, 30 and 40 get leads.
    if (orLike)
        for (const LayoutPoint& pin : gate.inputs)
            if (pin.y > frame.top && pin.y < frame.bottom)
                shape.lines.push_back({ShapePoint{frame.left, static_cast<double>(pin.y)},
                                       ShapePoint{Back(frame, pin.y), static_cast<double>(pin.y)}});
    return shape;
}

}  // namespace kalvorin
