#include <QFile>
#include <QImage>
#include <QSet>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

namespace {

QImage drawn()
{
    return QImage(QStringLiteral(":/app/mainicon.xpm")).convertToFormat(QImage::Format_ARGB32);
}

QImage icon(int size)
{
    return QImage(QStringLiteral(SZLG_ICON_DIR "/szlg-editor-%1.png").arg(size)).convertToFormat(QImage::Format_ARGB32);
}

QSet<QRgb> colours(const QImage& image)
{
    QSet<QRgb> found;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            found.insert(image.pixel(x, y));
    return found;
}

// The desktops' icons are the 32-pixel picture at every size without a blur: no colour that
// the picture does not have (an average of neighbours would bring new ones), and at whole
// multiples each pixel repeated into a square of its own.
TEST(DesktopIcons, EverySizeKeepsThePicturesPixels)
{
    const QImage picture = drawn();
    ASSERT_EQ(picture.size(), QSize(32, 32));
    const QSet<QRgb> palette = colours(picture);
    for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
        SCOPED_TRACE(size);
        const QImage scaled = icon(size);
        ASSERT_EQ(scaled.size(), QSize(size, size));
        EXPECT_TRUE(palette.contains(colours(scaled)));
        if (size % 32 != 0)
            continue;
        const int factor = size / 32;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
                ASSERT_EQ(scaled.pixel(x, y), picture.pixel(x / factor, y / factor)) << x << ',' << y;
    }
}

// The scalable icon paints exactly the picture's opaque pixels, each in its colour.
TEST(DesktopIcons, TheSvgPaintsThePicturesPixels)
{
    QFile file(QStringLiteral(SZLG_ICON_DIR "/szlg-editor.svg"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QImage painted(32, 32, QImage::Format_ARGB32);
    painted.fill(Qt::transparent);
    QXmlStreamReader svg(&file);
    while (!svg.atEnd()) {
        if (svg.readNext() != QXmlStreamReader::StartElement || svg.name() != QStringLiteral("rect"))
            continue;
        const auto number = [&](const char* name) { return svg.attributes().value(QLatin1String(name)).toInt(); };
        const QRgb colour = QColor(svg.attributes().value(QStringLiteral("fill"))).rgba();
        for (int x = number("x"); x < number("x") + number("width"); ++x)
            for (int y = number("y"); y < number("y") + number("height"); ++y)
                painted.setPixel(x, y, colour);
    }
    ASSERT_FALSE(svg.hasError()) << svg.errorString().toStdString();
    const QImage picture = drawn();
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            ASSERT_EQ(qAlpha(picture.pixel(x, y)) ? picture.pixel(x, y) : 0u, painted.pixel(x, y)) << x << ',' << y;
}

}  // namespace
