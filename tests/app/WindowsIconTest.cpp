#include <QImage>
#include <QImageReader>

#include <gtest/gtest.h>

namespace {

// The icon of the Windows executable is kept as a file of its own: it must show the program's
// icon as the XPM draws it, pixel for pixel, transparency included.
TEST(WindowsIcon, showsTheSamePictureAsTheXpm)
{
    if (!QImageReader::supportedImageFormats().contains("ico"))
        GTEST_SKIP() << "Qt's ICO image plugin is not installed";
    const QImage ico(QStringLiteral(SZLG_WINDOWS_ICON));
    const QImage xpm(QStringLiteral(":/app/mainicon.xpm"));
    ASSERT_FALSE(ico.isNull()) << SZLG_WINDOWS_ICON << " does not read as an icon";
    ASSERT_EQ(ico.size(), xpm.size());
    EXPECT_EQ(ico.convertToFormat(QImage::Format_ARGB32), xpm.convertToFormat(QImage::Format_ARGB32))
        << "rewrite it: cmake --build build --target szlg-windows-icon";
}

}  // namespace
