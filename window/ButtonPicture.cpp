/*
 * Makes button icons that stay sharp at the screen's pixel ratio. The path is stored on the button
 * as a property, so a change of ratio starts again from the source picture, not from a scaled
 * copy.
 */
#include "ButtonPicture.h"

#include <QAbstractButton>
#include <QImage>
#include <QPixmap>
#include <QVariant>

#include <cmath>

namespace {

constexpr char PictureProperty[] = "picturePath";

}  // namespace

QIcon buttonPicture(const QString& path, qreal devicePixelRatio)
{
    QIcon icon(path);  // Qt greys the picture while the button is disabled
    if (qFuzzyCompare(devicePixelRatio, 1.0))
        return icon;
    const QImage picture(path);
    const bool whole = qFuzzyCompare(devicePixelRatio, std::round(devicePixelRatio));
    // In real pixels: a picture 16 wide becomes 24 at ratio 1.5.
    const QSize size(qRound(picture.width() * devicePixelRatio), qRound(picture.height() * devicePixelRatio));
    QPixmap scaled = QPixmap::fromImage(
        picture.scaled(size, Qt::IgnoreAspectRatio, whole ? Qt::FastTransformation : Qt::SmoothTransformation));
    // Without this the 24 pixels would count as 24 units of layout instead of 16.
    scaled.setDevicePixelRatio(devicePixelRatio);
    icon.addPixmap(scaled);
    return icon;
}

void setButtonPicture(QAbstractButton& button, const QString& path, qreal devicePixelRatio)
{
    button.setProperty(PictureProperty, path);
    button.setIcon(buttonPicture(path, devicePixelRatio));
}

void redrawButtonPictures(QWidget& window, qreal devicePixelRatio)
{
    for (QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
        const QVariant path = button->property(PictureProperty);
        // Buttons that never got a picture here have no such property and keep their icon.
        if (path.isValid())
            button->setIcon(buttonPicture(path.toString(), devicePixelRatio));
    }
}
