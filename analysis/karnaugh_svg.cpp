// SPDX-License-Identifier: MIT
#include "karnaugh_svg.h"

#include "svg_text.h"
#include "utf8_encoding.h"

namespace kalvorin {

namespace {

// Writes a map drawing as SVG text. The small helpers each turn one shape, text or path of the
// model into an element or attribute value, and MapDrawingSvg joins them in painting order, since
// later SVG elements cover earlier ones. KarnaughSvg runs the whole chain from a truth function:
// it checks the variables, finds the minimal forms, builds the content and layout, calls DrawMap
// and hands the result to MapDrawingSvg. Positions and sizes come from the drawing, so a change of
// geometry belongs there; only text baselines are worked out here.
std::string Point(MapPoint p) { return SvgNumber(p.x) + "," + SvgNumber(p.y); }

std::string Ink(const MapInks& inks, MapInk ink)
{
    switch (ink) {
    case MapInk::Background: return HexColour(inks.background);
    case MapInk::Cell: return HexColour(inks.cell);
    case MapInk::Grid: return HexColour(inks.grid);
    case MapInk::Frame: return HexColour(inks.frame);
    case MapInk::Looped: return HexColour(inks.looped);
    case MapInk::Other: return HexColour(inks.other);
    }
    // Reached only by a value outside the enumerators. Leaving out a default label lets compilers
    // warn when a new ink has no case.
    return HexColour(inks.frame);
}

// The attributes go in as they are, so the caller must pass well-formed, already escaped text.
std::string Rect(const MapRect& r, const std::string& attributes)
{
    return "  <rect x=\"" + SvgNumber(r.x) + "\" y=\"" + SvgNumber(r.y) + "\" width=\"" + SvgNumber(r.width) +
           "\" height=\"" + SvgNumber(r.height) + "\" " + attributes + "/>\n";
}

// The baseline sits where the screen's vertical alignment puts the text.
std::string Text(const MapText& t, const MapInks& inks)
{
    // Indexed by the value of TextAlign, so the order must follow its enumerators.
    const char* anchors[] = {"start", "middle", "end"};
    const double x = t.across == TextAlign::Start ? t.box.x
                     : t.across == TextAlign::End ? t.box.Right()
                                                  : t.box.Centre().x;
    // SVG places text by its baseline, not its box, hence the offsets in proportion to the size.
    // For size 10 in a box from y 0 to 20, the baseline falls at 8 at the top, 13.6 in the middle
    // and 17.8 at the bottom.
    const double y = t.down == TextAlign::Start ? t.box.y + 0.8 * t.size
                     : t.down == TextAlign::End ? t.box.Bottom() - 0.22 * t.size
                                                : t.box.Centre().y + 0.36 * t.size;
    std::string text = "  <text x=\"" + SvgNumber(x) + "\" y=\"" + SvgNumber(y) + "\" text-anchor=\"" +
                       anchors[static_cast<int>(t.across)] + "\" font-family=\"" +
                       (t.font == MapFont::Fixed ? "DejaVu Sans Mono, Consolas, monospace"
                                                 : "DejaVu Sans, Arial, sans-serif") +
                       "\" font-size=\"" + SvgNumber(t.size) + "\" fill=\"" + Ink(inks, t.ink) + "\"";
    if (t.bold) text += " font-weight=\"bold\"";
    if (t.italic) text += " font-style=\"italic\"";
    return text + ">" + XmlEscaped(t.text) + "</text>\n";
}

// A path without a Close step stays open, which is how a loop shows that it goes on across an
// edge. Several MoveTo steps give separate stretches in one path element.
std::string PathData(const std::vector<OutlineStep>& steps)
{
    std::string data;
    for (const OutlineStep& s : steps) {
        if (!data.empty()) data += ' ';
        switch (s.kind) {
        case OutlineStep::MoveTo: data += "M" + Point(s.points[0]); break;
        case OutlineStep::LineTo: data += "L" + Point(s.points[0]); break;
        case OutlineStep::CubicTo:
            // The model keeps the two controls before the end point, the order that the C command
            // expects.
            data += "C" + Point(s.points[0]) + " " + Point(s.points[1]) + " " + Point(s.points[2]);
            break;
        case OutlineStep::Close: data += "Z"; break;
        }
    }
    return data;
}

std::string Loop(const LoopOutline& loop, const MapInks& inks)
{
    // Pieces of one loop carry the same data-loop number, the term's index, so they can be found
    // together. The colour indexes the ink array unchecked and must be below LoopColourCount.
    std::string path = "  <path data-loop=\"" + std::to_string(loop.loop) + "\" d=\"" + PathData(loop.path) +
                       "\" stroke=\"" + HexColour(inks.loops[loop.colour]) + "\" stroke-width=\"" +
                       SvgNumber(loop.width) + "\"";
    if (!loop.dashes.empty()) {
        std::string dashes;
        // The model counts dashes in stroke widths while SVG wants user units: dashes of 4 and 2
        // at width 2 become 8 and 4. A solid loop gets no attribute at all.
        for (double d : loop.dashes) dashes += (dashes.empty() ? "" : " ") + SvgNumber(d * loop.width);
        path += " stroke-dasharray=\"" + dashes + "\"";
    }
    return path + "/>\n";
}

}  // namespace

std::string MapDrawingSvg(const MapDrawing& drawing, const MapInks& inks, std::string_view title)
{
    // The same numbers serve as the size and the viewBox, so one unit of the drawing is one unit
    // of the document.
    const std::string width = SvgNumber(drawing.width);
    const std::string height = SvgNumber(drawing.height);
    std::string svg =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" "
        "version=\"1.1\" width=\"" +
        width + "\" height=\"" + height + "\" viewBox=\"0 0 " + width + " " + height + "\">\n";
    svg += "<title>" + XmlEscaped(title) + "</title>\n";
    svg += Rect({0, 0, drawing.width, drawing.height}, "fill=\"" + Ink(inks, MapInk::Background) + "\"");
    svg += "<g class=\"edges\">\n";
    for (const MapLine& line : drawing.lines) {
        svg += "  <path d=\"M" + Point(line.from) + " L" + Point(line.to) + "\" stroke=\"" +
               Ink(inks, line.ink) + "\" stroke-width=\"" + SvgNumber(line.width) + "\"/>\n";
    }
    for (const MapText& label : drawing.labels) svg += Text(label, inks);
    svg += "</g>\n<g class=\"cells\">\n";
    // Fills come first, then the grid, then the frames. Cells and frames are drawn with no fill so
    // that they don't cover what lies below, and the thicker frame ends up over the outer grid
    // lines.
    for (const MapRect& sheet : drawing.sheets)
        svg += Rect(sheet, "fill=\"" + Ink(inks, MapInk::Cell) + "\"");
    for (const MapCell& cell : drawing.cells) {
        svg += Rect(cell.rect, "fill=\"none\" stroke=\"" + Ink(inks, MapInk::Grid) + "\" stroke-width=\"" +
                                   SvgNumber(drawing.gridWidth) + "\"");
    }
    for (const MapRect& sheet : drawing.sheets) {
        svg += Rect(sheet, "fill=\"none\" stroke=\"" + Ink(inks, MapInk::Frame) + "\" stroke-width=\"" +
                               SvgNumber(drawing.frameWidth) + "\"");
    }
    // The paths inherit these attributes. Without fill none, SVG would fill each outline in black,
    // open ones included.
    svg += "</g>\n<g class=\"loops\" fill=\"none\" stroke-linecap=\"round\" stroke-linejoin=\"round\">\n";
    for (const LoopOutline& loop : drawing.loops) svg += Loop(loop, inks);
    svg += "</g>\n<g class=\"values\">\n";
    for (const MapRect& plate : drawing.plates)
        svg += Rect(plate, "fill=\"" + Ink(inks, MapInk::Cell) + "\"");
    for (const MapText& text : drawing.cellTexts) svg += Text(text, inks);
    svg += "</g>\n";
    if (!drawing.caption.empty()) {
        svg += "<g class=\"caption\">\n";
        for (const MapText& line : drawing.caption) svg += Text(line, inks);
        svg += "</g>\n";
    }
    return svg + "</svg>\n";
}

std::u16string NoMapReason(int variables)
{
    if (MapDrawable(variables)) return {};
    const std::string count = std::to_string(variables);
    // Decimal digits are ASCII, so widening them one char at a time gives valid UTF-16.
    return u"Le tableau de Karnaugh est dessiné jusqu'à 6 variables ; cette fonction en a " +
           std::u16string(count.begin(), count.end()) + u".";
}

std::string KarnaughSvg(const TruthFunction& function, std::string_view variables,
                        std::u16string_view resultName, FormKind loops, std::string* reason)
{
    const int n = function.Variables();
    // The size counts bytes, so each variable must be a one-byte letter. When both tests fail, the
    // reason given is the number of variables. On success the reason is left untouched.
    if (!MapDrawable(n) || static_cast<int>(variables.size()) != n) {
        if (reason) {
            *reason = MapDrawable(n) ? "Il faut une lettre par variable pour dessiner le tableau de Karnaugh."
                                     : EncodeUtf8(NoMapReason(n));
        }
        return {};
    }
    MinimalFormFinder finder;
    const MinimalForms forms = finder.Find(function);
    const std::string column = function.Column();
    const std::u16string names(variables.begin(), variables.end());
    const bool product = loops == FormKind::ProductOfSums;
    // The terms and the flag must change together: a product's loops lie on the zeros, and the
    // flag makes those stand out. The empty last member leaves the edges with the single letters.
    MapContent content{std::string(variables), column, product ? forms.product.terms : forms.sum.terms,
                       product, MapCaption(resultName, names, forms, loops), {}};
    const KarnaughLayout layout(n);
    return MapDrawingSvg(DrawMap(layout, content, DocumentCellSize), DocumentInks(), "Tableau de Karnaugh");
}

}  // namespace kalvorin
