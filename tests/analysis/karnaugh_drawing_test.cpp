// SPDX-License-Identifier: MIT
// The map's drawing model and its SVG: every loop stays on its sheet and is
// open exactly on the edges it wraps across, the SVG draws the model's
// pieces and nothing outside the map, the row numbers keep a plate of their
// own, and the command line's entry says why it draws nothing past 6
// variables.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "karnaugh_drawing.h"
#include "karnaugh_svg.h"
#include "minimal_forms.h"

namespace kalvorin::test {
namespace {

// The column of a function of n variables given as a predicate of its row.
std::string Column(int n, const std::function<bool(int row)>& f)
{
    std::string column;
    for (int row = 0; row < (1 << n); ++row) column += f(row) ? '1' : '0';
    return column;
}

bool Bit(int row, int n, int position) { return (row >> (n - 1 - position)) & 1; }

struct MapCase {
    const char* name;
    std::string variables;
    std::string column;
    FormKind loops;
};

void PrintTo(const MapCase& c, std::ostream* out) { *out << c.name; }

MapContent ContentOf(const MapCase& c)
{
    const std::optional<TruthFunction> f = TruthFunction::FromColumn(c.column);
    MinimalFormFinder finder;
    const MinimalForms forms = finder.Find(*f);
    const bool product = c.loops == FormKind::ProductOfSums;
    return {c.variables,
            c.column,
            product ? forms.product.terms : forms.sum.terms,
            product,
            MapCaption(u"X", std::u16string(c.variables.begin(), c.variables.end()), forms, c.loops),
            {}};
}

std::vector<MapPoint> PointsOf(const std::vector<OutlineStep>& path)
{
    std::vector<MapPoint> points;
    for (const OutlineStep& s : path) {
        if (s.kind == OutlineStep::MoveTo || s.kind == OutlineStep::LineTo) points.push_back(s.points[0]);
        if (s.kind == OutlineStep::CubicTo) points.insert(points.end(), s.points, s.points + 3);
    }
    return points;
}

const std::vector<MapCase> Cases = {
    {"wrapped loops of (a+b).(c+/d)", "abcd",
     Column(4, [](int r) { return (Bit(r, 4, 0) || Bit(r, 4, 1)) && (Bit(r, 4, 2) || !Bit(r, 4, 3)); }),
     FormKind::SumOfProducts},
    {"product loops of (a+b).(c+/d)", "abcd",
     Column(4, [](int r) { return (Bit(r, 4, 0) || Bit(r, 4, 1)) && (Bit(r, 4, 2) || !Bit(r, 4, 3)); }),
     FormKind::ProductOfSums},
    {"the four corners, /b./d", "abcd", Column(4, [](int r) { return !Bit(r, 4, 1) && !Bit(r, 4, 3); }),
     FormKind::SumOfProducts},
    {"three variables, /c", "abc", Column(3, [](int r) { return !Bit(r, 3, 2); }), FormKind::SumOfProducts},
    {"five variables, /c./e+a.b", "abcde",
     Column(5, [](int r) { return (!Bit(r, 5, 2) && !Bit(r, 5, 4)) || (Bit(r, 5, 0) && Bit(r, 5, 1)); }),
     FormKind::SumOfProducts},
    {"six variables, multiples of 5", "abcdef", Column(6, [](int r) { return r % 5 == 0; }),
     FormKind::ProductOfSums},
    {"one variable", "a", "01", FormKind::SumOfProducts},
};

class MapDrawingTest : public ::testing::TestWithParam<MapCase> {};

// A piece reaches its sheet's edge on the sides it continues across, and
// only there; every point of its outline lies on its sheet.
TEST_P(MapDrawingTest, LoopsStayOnTheirSheetOpenWhereTheyWrap)
{
    const MapContent content = ContentOf(GetParam());
    const KarnaughLayout layout(static_cast<int>(content.variables.size()));
    const MapDrawing drawing = DrawMap(layout, content, 40);
    ASSERT_FALSE(drawing.loops.empty());
    for (const LoopOutline& loop : drawing.loops) {
        const std::vector<MapPoint> points = PointsOf(loop.path);
        bool left = false, right = false, top = false, bottom = false;
        for (const MapPoint& p : points) {
            EXPECT_TRUE(loop.sheet.Contains(p)) << p.x << "," << p.y;
            left = left || p.x == loop.sheet.x;
            right = right || p.x == loop.sheet.Right();
            top = top || p.y == loop.sheet.y;
            bottom = bottom || p.y == loop.sheet.Bottom();
        }
        EXPECT_EQ(left, loop.piece.openLeft) << "loop " << loop.loop;
        EXPECT_EQ(right, loop.piece.openRight) << "loop " << loop.loop;
        EXPECT_EQ(top, loop.piece.openTop) << "loop " << loop.loop;
        EXPECT_EQ(bottom, loop.piece.openBottom) << "loop " << loop.loop;
        const bool open =
            loop.piece.openLeft || loop.piece.openRight || loop.piece.openTop || loop.piece.openBottom;
        EXPECT_EQ(loop.path.back().kind == OutlineStep::Close, !open);
    }
}

// The SVG has one path per piece of the model, with the model's points, and
// each lies on a sheet: none runs over the headings or out of the picture.
TEST_P(MapDrawingTest, SvgDrawsTheModelsPiecesInsideTheMap)
{
    const MapContent content = ContentOf(GetParam());
    const KarnaughLayout layout(static_cast<int>(content.variables.size()));
    const MapDrawing drawing = DrawMap(layout, content, DocumentCellSize);
    const std::string svg = MapDrawingSvg(drawing, DocumentInks(), "t");

    const std::regex pathPattern("<path data-loop=\"(\\d+)\" d=\"([^\"]*)\"");
    const std::regex numberPattern("-?[0-9.]+,-?[0-9.]+");
    std::size_t piece = 0;
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), pathPattern); it != std::sregex_iterator();
         ++it, ++piece) {
        ASSERT_LT(piece, drawing.loops.size());
        const LoopOutline& model = drawing.loops[piece];
        EXPECT_EQ(std::stoi((*it)[1]), model.loop);
        const std::string data = (*it)[2];
        std::vector<MapPoint> points;
        for (auto n = std::sregex_iterator(data.begin(), data.end(), numberPattern);
             n != std::sregex_iterator(); ++n) {
            const std::string pair = n->str();
            points.push_back({std::atof(pair.c_str()), std::atof(pair.c_str() + pair.find(',') + 1)});
        }
        const std::vector<MapPoint> expected = PointsOf(model.path);
        ASSERT_EQ(points.size(), expected.size());
        for (std::size_t k = 0; k < points.size(); ++k) {
            EXPECT_NEAR(points[k].x, expected[k].x, 0.01);
            EXPECT_NEAR(points[k].y, expected[k].y, 0.01);
            bool onASheet = false;
            for (const MapRect& sheet : drawing.sheets) {
                const MapRect slack{sheet.x - 0.01, sheet.y - 0.01, sheet.width + 0.02, sheet.height + 0.02};
                onASheet = onASheet || slack.Contains(points[k]);
            }
            EXPECT_TRUE(onASheet) << points[k].x << "," << points[k].y << " in " << data;
        }
    }
    EXPECT_EQ(piece, drawing.loops.size());
    EXPECT_NE(svg.find("viewBox=\"0 0 "), std::string::npos);
}

// Each row number sits on a plate inside its cell, painted after the loops
// (the model's order), so that no loop runs over it.
TEST_P(MapDrawingTest, RowNumbersHaveAPlateInTheirCell)
{
    const MapContent content = ContentOf(GetParam());
    const KarnaughLayout layout(static_cast<int>(content.variables.size()));
    const MapDrawing drawing = DrawMap(layout, content, 40);
    ASSERT_EQ(drawing.plates.size(), drawing.cells.size());
    for (std::size_t k = 0; k < drawing.cells.size(); ++k) {
        const MapRect& cell = drawing.cells[k].rect;
        const MapRect& plate = drawing.plates[k];
        EXPECT_TRUE(cell.Contains({plate.x, plate.y}) && cell.Contains({plate.Right(), plate.Bottom()}));
        const MapText& number = drawing.cellTexts[2 * k + 1];
        EXPECT_EQ(number.text, std::to_string(drawing.cells[k].row));
        EXPECT_EQ(number.box, plate);
    }
}

INSTANTIATE_TEST_SUITE_P(Maps, MapDrawingTest, ::testing::ValuesIn(Cases));

struct OutlineCase {
    const char* name;
    bool left, right, top, bottom;
    const char* path;  // M L C Z, in order
};

void PrintTo(const OutlineCase& c, std::ostream* out) { *out << c.name; }

std::string Kinds(const std::vector<OutlineStep>& path)
{
    std::string kinds;
    for (const OutlineStep& s : path) kinds += "MLCZ"[s.kind];
    return kinds;
}

class OpenOutlineTest : public ::testing::TestWithParam<OutlineCase> {};

// Rounded only between two closed sides; an open side is not drawn, so the
// outline splits where two open sides face each other.
TEST_P(OpenOutlineTest, DrawsTheClosedSidesOnly)
{
    const OutlineCase& c = GetParam();
    EXPECT_EQ(Kinds(OpenOutline({0, 0, 40, 20}, 5, c.left, c.right, c.top, c.bottom)), c.path);
}

INSTANTIATE_TEST_SUITE_P(Edges, OpenOutlineTest,
                         ::testing::Values(OutlineCase{"closed", false, false, false, false, "MLCLCLCLCZ"},
                                           OutlineCase{"open left", true, false, false, false, "MLCLCL"},
                                           OutlineCase{"open top", false, false, true, false, "MLCLCL"},
                                           OutlineCase{"open left and top", true, false, true, false, "MLCL"},
                                           OutlineCase{"open top and bottom", false, false, true, true,
                                                       "MLML"}));

TEST(OpenOutline, OpenLeftStartsAndEndsOnTheLeftEdge)
{
    const std::vector<OutlineStep> path = OpenOutline({10, 20, 40, 30}, 6, true, false, false, false);
    EXPECT_EQ(path.front().points[0], (MapPoint{10, 20}));
    EXPECT_EQ(path.back().points[0], (MapPoint{10, 50}));
    EXPECT_EQ(path[1].points[0], (MapPoint{44, 20}));  // the top side stops where the corner turns
}

// The command line's entry: the window's map, with the caption of the
// chosen form; nothing past 6 variables, and the reason.
TEST(KarnaughSvg, DrawsUpToSixVariablesAndSaysWhyNotBeyond)
{
    const std::optional<TruthFunction> f = TruthFunction::FromColumn("01000101");
    std::string reason = "unchanged";
    const std::string svg = KarnaughSvg(*f, "abc", u"X", FormKind::SumOfProducts, &reason);
    EXPECT_EQ(reason, "unchanged");
    EXPECT_EQ(svg.rfind("<?xml", 0), 0u);
    // The caption: the heading, then the form, on a line of its own in a
    // map this narrow.
    EXPECT_NE(svg.find(">Boucles de la somme minimale :</text>"), std::string::npos);
    EXPECT_NE(svg.find(">X=(a.c)+(/b.c)</text>"), std::string::npos);
    const std::string product = KarnaughSvg(*f, "abc", u"X", FormKind::ProductOfSums);
    EXPECT_NE(product.find(">Boucles du produit minimal :</text>"), std::string::npos);
    EXPECT_NE(product.find(">X=(a+/b).c</text>"), std::string::npos);
    const KarnaughLayout layout(3);
    MinimalFormFinder finder;
    const MinimalForms forms = finder.Find(*f);
    EXPECT_EQ(svg, MapDrawingSvg(DrawMap(layout,
                                         {"abc", "01000101", forms.sum.terms, false,
                                          MapCaption(u"X", u"abc", forms, FormKind::SumOfProducts)},
                                         DocumentCellSize),
                                 DocumentInks(), "Tableau de Karnaugh"));

    const std::optional<TruthFunction> seven = TruthFunction::FromColumn(std::string(128, '0'));
    EXPECT_EQ(KarnaughSvg(*seven, "abcdefg", u"X", FormKind::SumOfProducts, &reason), "");
    EXPECT_EQ(reason, "Le tableau de Karnaugh est dessiné jusqu'à 6 variables ; cette fonction en a 7.");
    EXPECT_EQ(KarnaughSvg(*f, "ab", u"X", FormKind::SumOfProducts, &reason), "");
}

// Past eight loops the colours come round with a dash pattern.
TEST(MapDrawing, LoopsPastEightAreDashed)
{
    const std::string column = Column(6, [](int r) { return __builtin_popcount(r) % 2 == 0; });
    const std::optional<TruthFunction> f = TruthFunction::FromColumn(column);
    MinimalFormFinder finder;
    const MinimalForms forms = finder.Find(*f);
    ASSERT_GT(forms.sum.terms.size(), 8u);
    const KarnaughLayout layout(6);
    const MapDrawing drawing = DrawMap(layout, {"abcdef", column, forms.sum.terms, false, {}, {}}, 40);
    for (const LoopOutline& loop : drawing.loops) {
        EXPECT_EQ(loop.colour, loop.loop % 8);
        EXPECT_EQ(loop.dashes.empty(), loop.loop < 8) << loop.loop;
    }
}

// Names longer than a letter stand on the edges and over the sheets as
// given, set apart by commas; one-letter names are written together.
TEST(MapDrawing, EdgesShowTheNamesGiven)
{
    const auto texts = [](const MapContent& content) {
        std::vector<std::string> labels;
        for (const MapText& label :
             DrawMap(KarnaughLayout(static_cast<int>(content.variables.size())), content, 40).labels)
            labels.push_back(label.text);
        return labels;
    };
    const auto has = [](const std::vector<std::string>& labels, const std::string& text) {
        return std::find(labels.begin(), labels.end(), text) != labels.end();
    };
    const std::vector<std::string> named = texts({"abc", "00010111", {}, false, {}, {"a", "b", "cin"}});
    EXPECT_TRUE(has(named, "a,b"));
    EXPECT_TRUE(has(named, "cin"));
    const std::vector<std::string> letters = texts({"abc", "00010111", {}, false, {}});
    EXPECT_TRUE(has(letters, "ab"));
    EXPECT_TRUE(has(letters, "c"));
    // Smaller, so as to stay in their corner: three characters in half a band.
    const KarnaughLayout three(3);
    const MapDrawing small = DrawMap(three, {"abc", "00010111", {}, false, {}, {"a", "b", "cin"}}, 40);
    const MapDrawing large = DrawMap(three, {"abc", "00010111", {}, false, {}}, 40);
    ASSERT_EQ(small.labels.front().text, "a,b");
    EXPECT_LT(small.labels.front().size, large.labels.front().size);
    EXPECT_EQ(small.labels[1].size, small.labels.front().size);
    EXPECT_LE(3 * 0.6 * small.labels.front().size, small.labels.front().box.width);
    const std::vector<std::string> sheets =
        texts({"xxxyz", std::string(32, '0'), {}, false, {}, {"x1", "x2", "x10", "y", "z"}});
    EXPECT_TRUE(has(sheets, "x1 = 1"));
    EXPECT_TRUE(has(sheets, "x2,x10"));
}

TEST(MapDrawing, CaptionWritesTheNamesAsGiven)
{
    MinimalFormFinder finder;
    const MinimalForms forms = finder.Find(*TruthFunction::FromColumn("00010111"));
    const std::vector<std::u16string> names{u"a", u"B", u"cin"};
    EXPECT_EQ(MapCaption(u"Cout", std::span(names), forms, FormKind::SumOfProducts),
              u"Boucles de la somme minimale : Cout=(a.B)+(a.cin)+(B.cin)");
    EXPECT_EQ(MapCaption(u"X", u"aBc", forms, FormKind::ProductOfSums),
              u"Boucles du produit minimal : X=(a+b).(a+c).(b+c)");
}

}  // namespace
}  // namespace kalvorin::test
