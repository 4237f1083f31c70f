#include "EditorFont.h"

#include <QFile>
#include <QFontDatabase>

namespace {

const QString WineSansSerif = QStringLiteral("/usr/share/wine/fonts/ms_sans_serif.ttf");

// Debian's fontconfig leaves out bitmap fonts such as Wine's MS Sans Serif; loaded as an
// application font it is used all the same.
QString installedFamily()
{
    const QString wanted = QStringLiteral("MS Sans Serif");
    if (QFontDatabase::hasFamily(wanted))
        return wanted;
    if (QFile::exists(WineSansSerif)) {
        const int id = QFontDatabase::addApplicationFont(WineSansSerif);
        if (id >= 0 && QFontDatabase::applicationFontFamilies(id).contains(wanted))
            return wanted;
    }
    if (QFontDatabase::hasFamily(QStringLiteral("Liberation Sans")))
        return QStringLiteral("Liberation Sans");
    return {};
}

}  // namespace

QFont editorFont()
{
    static const QString family = installedFamily();
    QFont font;
    if (!family.isEmpty())
        font.setFamily(family);
    font.setPixelSize(11);
    return font;
}
