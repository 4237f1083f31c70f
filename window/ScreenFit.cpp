#include "ScreenFit.h"

#include "ButtonPicture.h"
#include "EditorFont.h"
#include "LabelCaption.h"

#include <QCheckBox>
#include <QLabel>
#include <QVariant>
#include <QWidget>

namespace {

constexpr char LaidOutProperty[] = "laidOutGeometry";

// The width a control's caption needs, for the controls of a fixed width that show one.
std::optional<int> captionWidth(const QWidget& control)
{
    if (const auto* label = qobject_cast<const QLabel*>(&control)) {
        if (label->property("captionWords").isValid())
            return std::nullopt;  // sized to its caption already
        return label->fontMetrics().horizontalAdvance(label->text());
    }
    if (const auto* box = qobject_cast<const QCheckBox*>(&control))
        return box->sizeHint().width();
    return std::nullopt;
}

// A scalable font runs wider than the bitmap cut that the layout was measured in: a control
// whose caption no longer fits widens to it, about its centre where its text is centred. At a
// ratio of 1 each has its laid-out size again.
void widenToCaptions(QWidget& window, bool laidOut)
{
    for (QWidget* control : window.findChildren<QWidget*>()) {
        const std::optional<int> needed = captionWidth(*control);
        if (!needed)
            continue;
        if (!control->property(LaidOutProperty).isValid())
            control->setProperty(LaidOutProperty, control->geometry());
        QRect geometry = control->property(LaidOutProperty).toRect();
        if (!laidOut && *needed > geometry.width()) {
            const auto* label = qobject_cast<const QLabel*>(control);
            const int grown = *needed - geometry.width();
            geometry.setWidth(*needed);
            if (label && (label->alignment() & Qt::AlignHCenter))
                geometry.translate(-grown / 2, 0);
        }
        control->setGeometry(geometry);
    }
}

}  // namespace

void fitToScreen(QWidget& window)
{
    const qreal ratio = window.devicePixelRatioF();
    window.setFont(editorFontAt(ratio));
    redrawButtonPictures(window, ratio);
    refitCaptions(window);
    widenToCaptions(window, qFuzzyCompare(ratio, 1.0));
}
