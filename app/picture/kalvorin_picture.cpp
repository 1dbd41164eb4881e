// SPDX-License-Identifier: MIT
// kalvorin-picture: an SVG document on standard input, its PNG on standard
// output, at twice the document's size on white. The command line, a static
// program without Qt, starts it for --export=FILE.png; it is installed in
// the package's libexec folder. Exit 0 when the PNG was written, 1 when the
// input is not an SVG document that can be drawn, 2 when the PNG could not
// be made or written.
#include <cstdio>

#include <QBuffer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

namespace {

constexpr int Scale = 2;
// A drawing of a cover of 8 variables stays well under this; more would be a
// broken document, not a circuit.
constexpr int MaxSide = 32768;

}  // namespace

int main(int argc, char** argv)
{
    // It never shows a window: no display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);

    QFile input;
    if (!input.open(stdin, QIODevice::ReadOnly)) return 1;
    QSvgRenderer renderer(input.readAll());
    const QSize size = renderer.defaultSize() * Scale;
    if (!renderer.isValid() || size.isEmpty() || size.width() > MaxSide || size.height() > MaxSide) return 1;

    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) return 2;
    image.fill(Qt::white);
    QPainter painter(&image);
    renderer.render(&painter);
    painter.end();

    QByteArray png;
    QBuffer buffer(&png);
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG")) return 2;
    QFile output;
    if (!output.open(stdout, QIODevice::WriteOnly) || output.write(png) != png.size() || !output.flush())
        return 2;
    return 0;
}
