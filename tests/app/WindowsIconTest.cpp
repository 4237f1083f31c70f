#include "IconSizes.h"

#include <QImage>
#include <QImageReader>

#include <gtest/gtest.h>

#include <vector>

namespace {

// The icon of the Windows executable is kept as a file of its own: it must hold the program's
// icon at every size Windows shows, each as the XPM draws it at that size, pixel for pixel,
// transparency included.
TEST(WindowsIcon, holdsTheXpmAtEverySizeWindowsShows)
{
    if (!QImageReader::supportedImageFormats().contains("ico"))
        GTEST_SKIP() << "Qt's ICO image plugin is not installed";
    const QImage xpm = QImage(QStringLiteral(":/app/mainicon.xpm")).convertToFormat(QImage::Format_ARGB32);
    QImageReader reader(QStringLiteral(SZLG_WINDOWS_ICON));
    std::vector<int> sizes;
    for (int i = 0; i < reader.imageCount(); ++i) {
        ASSERT_TRUE(reader.jumpToImage(i));
        const QImage image = reader.read().convertToFormat(QImage::Format_ARGB32);
        ASSERT_FALSE(image.isNull()) << SZLG_WINDOWS_ICON << ": image " << i << " does not read";
        ASSERT_EQ(image.width(), image.height());
        sizes.push_back(image.width());
        EXPECT_EQ(image, iconAtSize(xpm, image.width()))
            << image.width() << " px; rewrite it: cmake --build build --target szlg-windows-icon";
    }
    EXPECT_EQ(sizes, (std::vector<int>{16, 24, 32, 48, 256}));
}

}  // namespace
