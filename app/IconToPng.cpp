// Build tool: writes the application icon from the program's resources at one size, as a PNG
// file, the form desktops look for, or as an SVG of its pixels for any size.
//
// The picture is pixel art drawn at 32 pixels: every size keeps its pixels sharp. Larger sizes
// repeat each pixel (twice, four, eight times; one and a half at 48, some pixels twice, some
// once); smaller ones keep a subset of the pixels (the subset chosen by looking at each
// candidate), instead of averaging neighbours into a blur.
#include <QColor>
#include <QFile>
#include <QImage>
#include <QTextStream>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {

constexpr int Drawn = 32;

// Where each output pixel of a size takes its source pixel: at `(i + phase) * 32 / size`,
// rounded down. Larger sizes from the start of each pixel; smaller ones from the phase that
// keeps the waves' arcs apart and the loudspeaker's outline whole: at 24 the rows and columns
// 0, 2, 3, 4, 6, 7...; at 16 the odd columns and the even rows.
struct TSampling {
    double phaseX = 0;
    double phaseY = 0;
};

TSampling sampling(int size)
{
    if (size == 16)
        return {0.5, 0.0};
    if (size == 24)
        return {0.5, 0.5};
    return {};
}

int sourcePixel(int i, int size, double phase)
{
    return std::min(Drawn - 1, static_cast<int>(std::floor((i + phase) * Drawn / size)));
}

QImage atSize(const QImage& drawn, int size)
{
    const TSampling at = sampling(size);
    QImage scaled(size, size, QImage::Format_ARGB32);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            scaled.setPixel(x, y, drawn.pixel(sourcePixel(x, size, at.phaseX), sourcePixel(y, size, at.phaseY)));
    return scaled;
}

// Each row's runs of one colour as rectangles, edges kept crisp at every size.
bool writeSvg(const QImage& drawn, const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    QTextStream out(&file);
    out << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << Drawn << "\" height=\"" << Drawn
        << "\" viewBox=\"0 0 " << Drawn << ' ' << Drawn << "\" shape-rendering=\"crispEdges\">\n";
    for (int y = 0; y < Drawn; ++y) {
        for (int x = 0; x < Drawn;) {
            const QRgb colour = drawn.pixel(x, y);
            int end = x + 1;
            while (end < Drawn && drawn.pixel(end, y) == colour)
                ++end;
            if (qAlpha(colour) != 0)
                out << "<rect x=\"" << x << "\" y=\"" << y << "\" width=\"" << end - x << "\" height=\"1\" fill=\""
                    << QColor(colour).name() << "\"/>\n";
            x = end;
        }
    }
    out << "</svg>\n";
    return out.status() == QTextStream::Ok && file.flush();
}

}  // namespace

int main(int argc, char* argv[])
{
    const int size = argc == 3 ? std::atoi(argv[2]) : 0;
    if (argc != 3 || (size < 1 && std::string_view(argv[2]) != "svg")) {
        std::fprintf(stderr, "usage: %s OUTPUT SIZE|svg\n", argv[0]);
        return 2;
    }
    const QImage drawn = QImage(QStringLiteral(":/app/mainicon.xpm")).convertToFormat(QImage::Format_ARGB32);
    if (drawn.size() != QSize(Drawn, Drawn))
        return 1;
    const QString output = QString::fromLocal8Bit(argv[1]);
    if (size < 1)
        return writeSvg(drawn, output) ? 0 : 1;
    return atSize(drawn, size).save(output, "PNG") ? 0 : 1;
}
