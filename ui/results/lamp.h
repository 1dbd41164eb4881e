// SPDX-License-Identifier: MIT
// A round lamp of the results window: a circle with a black outline, filled
// with its colour, red for 1 and gray for 0.
#pragma once

#include <QColor>
#include <QWidget>

namespace kalvorin {

inline const QColor LampOn(255, 0, 0);
inline const QColor LampOff(128, 128, 128);

class Lamp : public QWidget {
    Q_OBJECT
public:
    explicit Lamp(QWidget* parent = nullptr);

    QColor FillColor() const { return fill_; }
    void SetFillColor(const QColor& colour);
    bool IsOn() const { return fill_ == LampOn; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor fill_ = LampOff;
};

}  // namespace kalvorin
