// SPDX-License-Identifier: MIT
#include "circuit_svg.h"

#include "gate_shapes.h"
#include "svg_text.h"
#include "utf8_encoding.h"

namespace kalvorin {
namespace {

// Builds the SVG document by joining strings, in groups from back to front: the wires, then the
// gate symbols and terminals filled white, then the junction dots, then the text. SVG paints in
// document order, so each group covers what lies under it. The helpers for wires and gates write
// bare shapes that inherit stroke and fill from the group CircuitSvg has open, so moving a call to
// another group changes how its shapes look.
std::string Point(double x, double y) { return SvgNumber(x) + "," + SvgNumber(y); }

// The IEC symbol & passes through here as well as the names, and a bare & would make the document
// malformed XML.
std::string Escaped(std::u16string_view text) { return XmlEscaped(EncodeUtf8(text)); }

std::string PathData(const std::vector<PathElement>& elements)
{
    std::string data;
    for (const PathElement& e : elements) {
        if (!data.empty()) data += ' ';
        switch (e.step) {
        case PathStep::MoveTo: data += "M" + Point(e.points[0].x, e.points[0].y); break;
        case PathStep::LineTo: data += "L" + Point(e.points[0].x, e.points[0].y); break;
        case PathStep::CubicTo:
            data += "C" + Point(e.points[0].x, e.points[0].y) + " " + Point(e.points[1].x, e.points[1].y) +
                    " " + Point(e.points[2].x, e.points[2].y);
            break;
        case PathStep::Close: data += "Z"; break;
        }
    }
    return data;
}

// Puts the signal's polylines into one path element, each opening with its own M so that the pen
// lifts between them. Two wires a-b and c-d give "Ma Lb Mc Ld".
std::string Wires(const LayoutNet& net)
{
    std::string data;
    for (const std::vector<LayoutPoint>& wire : net.wires)
        for (std::size_t k = 0; k < wire.size(); ++k)
            data += (k > 0 ? " L" : data.empty() ? "M" : " M") + Point(wire[k].x, wire[k].y);
    return "  <path d=\"" + data + "\"/>\n";
}

std::string GateElements(const PlacedGate& gate, GateStyle style)
{
    const GateShape shape = ShapeOf(gate, style);
    std::string text = "  <path class=\"gate\" d=\"" + PathData(shape.body) + "\"/>\n";
    for (const auto& [from, to] : shape.lines)
        text += "  <path d=\"M" + Point(from.x, from.y) + " L" + Point(to.x, to.y) + "\"/>\n";
    if (shape.bubble)
        text += "  <circle class=\"gate\" cx=\"" + SvgNumber(shape.bubbleCentre.x) + "\" cy=\"" +
                SvgNumber(shape.bubbleCentre.y) + "\" r=\"" + SvgNumber(shape.bubbleRadius) + "\"/>\n";
    return text;
}

std::string Text(std::u16string_view text, double x, double y, TextAnchor anchor, int size)
{
    // Indexed by the enum's value, so the order has to follow TextAnchor: Start, Middle, End.
    const char* anchors[] = {"start", "middle", "end"};
    return "  <text x=\"" + SvgNumber(x) + "\" y=\"" + SvgNumber(y) + "\" text-anchor=\"" +
           anchors[static_cast<int>(anchor)] + "\" font-size=\"" + std::to_string(size) + "\">" +
           Escaped(text) + "</text>\n";
}

}  // namespace

std::string CircuitSvg(const CircuitLayout& layout)
{
    const std::string width = std::to_string(layout.width);
    const std::string height = std::to_string(layout.height);
    std::string svg =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" "
        "version=\"1.1\" width=\"" +
        width + "\" height=\"" + height + "\" viewBox=\"0 0 " + width + " " + height + "\">\n";
    svg += "<rect width=\"" + width + "\" height=\"" + height + "\" fill=\"white\"/>\n";
    svg += "<g fill=\"none\" stroke=\"black\" stroke-width=\"1.5\" stroke-linejoin=\"round\">\n";
    for (const LayoutNet& net : layout.nets)
        if (!net.wires.empty()) svg += Wires(net);
    svg += "</g>\n<g fill=\"white\" stroke=\"black\" stroke-width=\"1.5\" stroke-linejoin=\"round\">\n";
    for (const PlacedGate& gate : layout.gates) svg += GateElements(gate, layout.style);
    // A wire starts or ends at the terminal's centre; the white fill of this later group hides
    // that end inside the circle.
    for (const LayoutTerminal& terminal : layout.terminals)
        svg += "  <circle cx=\"" + std::to_string(terminal.at.x) + "\" cy=\"" +
               std::to_string(terminal.at.y) + "\" r=\"3\"/>\n";
    svg += "</g>\n<g fill=\"black\">\n";
    for (const LayoutNet& net : layout.nets)
        for (const LayoutPoint& dot : net.junctions)
            svg += "  <circle cx=\"" + std::to_string(dot.x) + "\" cy=\"" + std::to_string(dot.y) +
                   "\" r=\"3\"/>\n";
    svg += "</g>\n<g fill=\"black\" font-family=\"DejaVu Sans, Arial, sans-serif\">\n";
    for (const LayoutLabel& label : layout.labels)
        svg += Text(label.text, label.at.x, label.at.y, label.anchor,
                    label.role == LabelRole::Gate ? GateNameFontSize : LabelFontSize);
    // The shapes are computed a second time because their symbols belong to this text group: in
    // the gates' group they would be white with a black stroke. Distinctive shapes leave the
    // symbol empty and add nothing here.
    for (const PlacedGate& gate : layout.gates) {
        const GateShape shape = ShapeOf(gate, layout.style);
        if (!shape.symbol.empty())
            svg +=
                Text(shape.symbol, shape.symbolAt.x, shape.symbolAt.y, TextAnchor::Middle, GateNameFontSize);
    }
    return svg + "</g>\n</svg>\n";
}

}  // namespace kalvorin
