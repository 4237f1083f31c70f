#include "EditorFont.h"

#include <QFile>
#include <QFontDatabase>

namespace {

const QString MsSansSerif = QStringLiteral("MS Sans Serif");
const QString MicrosoftSansSerif = QStringLiteral("Microsoft Sans Serif");
const QString LiberationSans = QStringLiteral("Liberation Sans");

// Debian's fontconfig leaves out bitmap fonts such as Wine's MS Sans Serif; loaded as an
// application font it is used all the same. Windows has the family among its own fonts, and
// the Linux path must not be taken there: under Wine it would be found through drive Z:.
void addWineSansSerif()
{
#ifndef Q_OS_WIN
    const QString wineSansSerif = QStringLiteral("/usr/share/wine/fonts/ms_sans_serif.ttf");
    if (!QFontDatabase::hasFamily(MsSansSerif) && QFile::exists(wineSansSerif))
        QFontDatabase::addApplicationFont(wineSansSerif);
#endif
}

QString installedFamily()
{
    addWineSansSerif();
    return editorFamily([](const QString& family) { return QFontDatabase::hasFamily(family); },
                        [](const QString& family) { return QFontDatabase::isSmoothlyScalable(family); });
}

}  // namespace

// On Windows "MS Sans Serif" is a bitmap font made for 96 dots per inch: Qt's DirectWrite
// engine does not draw it itself, and a scaled display cannot enlarge it. Every Windows has its
// outline cut, which takes its place there; Linux has neither, and Wine's bitmap font serves.
QString editorFamily(const std::function<bool(const QString&)>& has,
                     const std::function<bool(const QString&)>& isOutline)
{
    if (has(MsSansSerif) && isOutline(MsSansSerif))
        return MsSansSerif;
    for (const QString& family : {MicrosoftSansSerif, MsSansSerif, LiberationSans})
        if (has(family))
            return family;
    return {};
}

QFont editorFont()
{
    static const QString family = installedFamily();
    QFont font;
    if (!family.isEmpty())
        font.setFamily(family);
    font.setPixelSize(11);
    return font;
}

QString scalableFamily(const std::function<bool(const QString&)>& has)
{
    for (const QString& family : {MicrosoftSansSerif, LiberationSans, QStringLiteral("DejaVu Sans")})
        if (has(family))
            return family;
    return {};
}

QFont editorFontAt(qreal devicePixelRatio)
{
    if (qFuzzyCompare(devicePixelRatio, 1.0))
        return editorFont();
    static const QString family = scalableFamily(
        [](const QString& f) { return QFontDatabase::hasFamily(f) && QFontDatabase::isSmoothlyScalable(f); });
    QFont font;
    if (!family.isEmpty())
        font.setFamily(family);
    font.setPointSize(8);
    return font;
}
