// Build tool: writes the application icon from the program's resources at one size, as a PNG
// file, the form desktops look for (IconSizes.h), or as an SVG of its pixels for any size.
#include "IconSizes.h"

#include <QColor>
#include <QFile>
#include <QImage>
#include <QTextStream>

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {

// Each row's runs of one colour as rectangles, edges kept crisp at every size.
bool writeSvg(const QImage& drawn, const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    QTextStream out(&file);
    out << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << IconDrawn << "\" height=\"" << IconDrawn
        << "\" viewBox=\"0 0 " << IconDrawn << ' ' << IconDrawn << "\" shape-rendering=\"crispEdges\">\n";
    for (int y = 0; y < IconDrawn; ++y) {
        for (int x = 0; x < IconDrawn;) {
            const QRgb colour = drawn.pixel(x, y);
            int end = x + 1;
            while (end < IconDrawn && drawn.pixel(end, y) == colour)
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
    if (drawn.size() != QSize(IconDrawn, IconDrawn))
        return 1;
    const QString output = QString::fromLocal8Bit(argv[1]);
    if (size < 1)
        return writeSvg(drawn, output) ? 0 : 1;
    return iconAtSize(drawn, size).save(output, "PNG") ? 0 : 1;
}
