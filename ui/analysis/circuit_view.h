// SPDX-License-Identifier: MIT
// The « Circuit » view of the analysis window: the gate network of the
// function shown, drawn as the command line's SVG draws it (circuit_layout.h),
// with the variant (ET–OU, OU–ET, NON-ET seul, NON-OU seul), the gates' widest
// fan-in, the gates' symbols, the counts line of the gate list, and exports
// of the picture.
//
//   kalvorin::CircuitView view;
//   view.SetSource({design, sumCover, productCover});   // plain data: no window needed
//   view.show();                                        // the circuit is built now, not before
//   connect(&view, &kalvorin::CircuitView::TermHovered, …);  // (product?, term) under the pointer
//
// The view builds nothing while it is hidden: a new source only marks the
// drawing stale, and showing the view builds it.
#pragma once

#include <functional>
#include <optional>

#include <QWidget>

#include "circuit.h"
#include "circuit_layout.h"
#include "design.h"
#include "shared_cover.h"

class QComboBox;
class QLabel;
class QPushButton;
class QScrollArea;

namespace kalvorin {

class CircuitCanvas;

// What the view draws from: the design's names and functions, and its covers.
// A cover is missing while its forms are being searched for.
struct CircuitSource {
    Design design;
    std::optional<SharedCover> sum;      // ET–OU and NON-ET seul
    std::optional<SharedCover> product;  // OU–ET and NON-OU seul
};

class CircuitView final : public QWidget {
    Q_OBJECT
public:
    explicit CircuitView(QWidget* parent = nullptr);
    ~CircuitView() override;

    void SetSource(CircuitSource source);

    CircuitVariant Variant() const;
    int FanIn() const;  // NoFanInLimit or 2..4
    GateStyle Style() const;
    // The circuit drawn now; nothing before the view was first shown with a
    // cover, or when the chosen variant's cover is missing.
    const std::optional<Circuit>& Shown() const { return circuit_; }
    const CircuitLayout& Layout() const { return layout_; }
    // How many times a circuit was built (the view builds only when seen).
    int Builds() const { return builds_; }

    // The picture: the SVG document, the PNG (twice the size, dark on white).
    QByteArray Svg() const;
    QByteArray Png() const;
    // Writes the picture whose type the suffix (.svg or .png) names; "" when
    // written, else why not, in French.
    QString Save(const QString& path) const;
    void CopyImage() const;
    // The export buttons ask this for a file name (empty: cancelled); a test
    // puts its own answer in the place of the file dialog.
    void SetSaveDialog(std::function<QString(const QString& filter)> dialog)
    {
        saveDialog_ = std::move(dialog);
    }

    // The gate whose symbol is under a point of the drawing (its
    // coordinates at 100 %), -1 for none; pointing at it shows what
    // pointing there with the mouse shows.
    int GateAt(QPoint drawingPoint) const;
    void PointAt(int gate);

    QComboBox* VariantBox() const { return variantBox_; }
    QComboBox* FanInBox() const { return fanInBox_; }
    QComboBox* StyleBox() const { return styleBox_; }
    QLabel* CountsLabel() const { return countsLabel_; }
    QScrollArea* ScrollArea() const { return scroll_; }
    QPushButton* SvgButton() const { return svgButton_; }
    QPushButton* PngButton() const { return pngButton_; }
    QPushButton* CopyButton() const { return copyButton_; }

signals:
    // The term of the gate pointed at: `product` tells which cover (the
    // source's product cover, or its sum cover) and `term` is its index in
    // that cover's terms; -1 when the pointer leaves the term's gates.
    void TermHovered(bool product, int term);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void CreateControls();
    void Rebuild();
    void BuildIfSeen();
    void ExportTo(const char* suffix, const QString& filter);
    QString GateTip(int gate) const;

    QComboBox* variantBox_;
    QComboBox* fanInBox_;
    QComboBox* styleBox_;
    QLabel* countsLabel_;
    QScrollArea* scroll_;
    CircuitCanvas* canvas_;
    QPushButton* svgButton_;
    QPushButton* pngButton_;
    QPushButton* copyButton_;
    std::function<QString(const QString& filter)> saveDialog_;

    CircuitSource source_;
    bool stale_ = true;
    int builds_ = 0;
    std::optional<Circuit> circuit_;
    CircuitLayout layout_;
    int hoveredGate_ = -1;
    int hoveredTerm_ = -1;
};

}  // namespace kalvorin
