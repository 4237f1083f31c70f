// Build tool: writes the application icon from the program's resources as a Windows icon file,
// at the sizes Windows shows it (16 in lists, 24 and 32 in menus and the taskbar, 48 in
// Explorer's icons, 256 in its large ones), each drawn as IconSizes.h says. The small ones
// are 32-bit bitmaps with alpha and the one-bit mask that older Windows draws with; the 256
// one is a PNG, as Windows takes that size. Its output is kept as app/resources/mainicon.ico,
// which a Windows build puts in the executable; the icon test checks that it is up to date.
#include "IconSizes.h"

#include <QBuffer>
#include <QFile>
#include <QImage>

#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

constexpr int Sizes[] = {16, 24, 32, 48, 256};
constexpr int LargestBitmap = 48;

void put16(QByteArray& out, std::uint16_t value)
{
    out.append(static_cast<char>(value & 0xFF));
    out.append(static_cast<char>(value >> 8));
}

void put32(QByteArray& out, std::uint32_t value)
{
    put16(out, static_cast<std::uint16_t>(value & 0xFFFF));
    put16(out, static_cast<std::uint16_t>(value >> 16));
}

QByteArray bitmapOf(const QImage& image)
{
    const int width = image.width();
    const int height = image.height();
    const int maskRowBytes = ((width + 31) / 32) * 4;

    QByteArray bitmap;
    put32(bitmap, 40);  // bitmap header: the height counts the colours and the mask
    put32(bitmap, static_cast<std::uint32_t>(width));
    put32(bitmap, static_cast<std::uint32_t>(2 * height));
    put16(bitmap, 1);
    put16(bitmap, 32);
    for (int field = 0; field < 6; ++field)
        put32(bitmap, 0);

    for (int y = height - 1; y >= 0; --y)  // rows from the bottom up, as blue, green, red, alpha
        for (int x = 0; x < width; ++x) {
            const QRgb pixel = image.pixel(x, y);
            bitmap.append(static_cast<char>(qBlue(pixel)));
            bitmap.append(static_cast<char>(qGreen(pixel)));
            bitmap.append(static_cast<char>(qRed(pixel)));
            bitmap.append(static_cast<char>(qAlpha(pixel)));
        }
    for (int y = height - 1; y >= 0; --y) {  // the mask: a set bit is a transparent pixel
        QByteArray row(maskRowBytes, '\0');
        for (int x = 0; x < width; ++x)
            if (qAlpha(image.pixel(x, y)) == 0)
                row[x / 8] = static_cast<char>(row[x / 8] | (0x80 >> (x % 8)));
        bitmap.append(row);
    }
    return bitmap;
}

QByteArray pngOf(const QImage& image)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

QByteArray icoOf(const QImage& drawn)
{
    std::vector<QByteArray> images;
    for (const int size : Sizes) {
        const QImage image = iconAtSize(drawn, size);
        images.push_back(size > LargestBitmap ? pngOf(image) : bitmapOf(image));
    }

    QByteArray ico;
    put16(ico, 0);  // icon directory
    put16(ico, 1);
    put16(ico, static_cast<std::uint16_t>(images.size()));
    auto offset = static_cast<std::uint32_t>(6 + 16 * images.size());
    for (std::size_t i = 0; i < images.size(); ++i) {  // an entry for each image; 0 is 256 pixels
        ico.append(static_cast<char>(Sizes[i] & 0xFF));
        ico.append(static_cast<char>(Sizes[i] & 0xFF));
        ico.append('\0');
        ico.append('\0');
        put16(ico, 1);
        put16(ico, 32);
        put32(ico, static_cast<std::uint32_t>(images[i].size()));
        put32(ico, offset);
        offset += static_cast<std::uint32_t>(images[i].size());
    }
    for (const QByteArray& image : images)
        ico.append(image);
    return ico;
}

}  // namespace

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT.ico\n", argv[0]);
        return 2;
    }
    const QImage icon = QImage(QStringLiteral(":/app/mainicon.xpm")).convertToFormat(QImage::Format_ARGB32);
    QFile out(QString::fromLocal8Bit(argv[1]));
    if (icon.size() != QSize(IconDrawn, IconDrawn) || !out.open(QIODevice::WriteOnly))
        return 1;
    const QByteArray ico = icoOf(icon);
    return out.write(ico) == ico.size() && out.flush() ? 0 : 1;
}
