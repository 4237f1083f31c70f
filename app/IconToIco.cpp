// Build tool: writes the application icon from the program's resources as a Windows icon file
// (one 32×32 image, 32 bits with alpha, and the one-bit mask that older Windows draws with).
// Its output is kept as app/resources/mainicon.ico, which a Windows build puts in the
// executable; the icon test checks that it shows the same picture.
#include <QFile>
#include <QImage>

#include <cstdint>
#include <cstdio>

namespace {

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

QByteArray icoOf(const QImage& picture)
{
    const QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    const int width = image.width();
    const int height = image.height();
    const int maskRowBytes = ((width + 31) / 32) * 4;
    const auto imageBytes = static_cast<std::uint32_t>(40 + width * height * 4 + maskRowBytes * height);

    QByteArray ico;
    put16(ico, 0);  // icon directory
    put16(ico, 1);
    put16(ico, 1);
    ico.append(static_cast<char>(width));  // its one entry
    ico.append(static_cast<char>(height));
    ico.append('\0');
    ico.append('\0');
    put16(ico, 1);
    put16(ico, 32);
    put32(ico, imageBytes);
    put32(ico, 6 + 16);

    put32(ico, 40);  // bitmap header: the height counts the colours and the mask
    put32(ico, static_cast<std::uint32_t>(width));
    put32(ico, static_cast<std::uint32_t>(2 * height));
    put16(ico, 1);
    put16(ico, 32);
    for (int field = 0; field < 6; ++field)
        put32(ico, 0);

    for (int y = height - 1; y >= 0; --y)  // rows from the bottom up, as blue, green, red, alpha
        for (int x = 0; x < width; ++x) {
            const QRgb pixel = image.pixel(x, y);
            ico.append(static_cast<char>(qBlue(pixel)));
            ico.append(static_cast<char>(qGreen(pixel)));
            ico.append(static_cast<char>(qRed(pixel)));
            ico.append(static_cast<char>(qAlpha(pixel)));
        }
    for (int y = height - 1; y >= 0; --y) {  // the mask: a set bit is a transparent pixel
        QByteArray row(maskRowBytes, '\0');
        for (int x = 0; x < width; ++x)
            if (qAlpha(image.pixel(x, y)) == 0)
                row[x / 8] = static_cast<char>(row[x / 8] | (0x80 >> (x % 8)));
        ico.append(row);
    }
    return ico;
}

}  // namespace

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT.ico\n", argv[0]);
        return 2;
    }
    const QImage icon(QStringLiteral(":/app/mainicon.xpm"));
    QFile out(QString::fromLocal8Bit(argv[1]));
    if (icon.isNull() || !out.open(QIODevice::WriteOnly))
        return 1;
    const QByteArray ico = icoOf(icon);
    return out.write(ico) == ico.size() && out.flush() ? 0 : 1;
}
