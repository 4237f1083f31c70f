/*
 * Sizes labels to their captions and can do it again later, for instance after a font change. The
 * setters store the caption's source text as properties on the label, and refitCaptions reads them
 * back to repeat the same call.
 */
#include "LabelCaption.h"

#include <QLabel>
#include <QVariant>

#include <algorithm>

namespace {

// What a caption was made of, kept on the label for a refit.
constexpr char WordsProperty[] = "captionWords";
constexpr char NameProperty[] = "captionName";

constexpr int FrameRoom = 4;  // the parent's frame at its right edge

}  // namespace

void setAutoSizedCaption(QLabel& label, const QString& caption)
{
    label.setProperty(WordsProperty, caption);
    label.setText(caption);
    label.resize(label.fontMetrics().horizontalAdvance(caption), label.height());
}

void setNamingCaption(QLabel& label, const QString& words, const QString& name, const QString& fullName)
{
    const QFontMetrics metrics = label.fontMetrics();
    const int whole = metrics.horizontalAdvance(words + name);
    const QWidget* parent = label.parentWidget();
    // In a parent 400 wide, a label at x = 20 has 376 pixels; words of 80 leave 296 for the name,
    // which is shortened in the middle. Without a parent nothing is shortened.
    const int room = parent ? parent->width() - FrameRoom - label.x() : whole;
    const QString shown =
        whole <= room ? name : metrics.elidedText(name, Qt::ElideMiddle, room - metrics.horizontalAdvance(words));
    setAutoSizedCaption(label, words + shown);
    // Must follow setAutoSizedCaption, which stored the joined caption here; a refit would
    // otherwise add the name twice.
    label.setProperty(WordsProperty, words);
    label.setProperty(NameProperty, name);
    label.setToolTip(fullName);
}

void refitCaptions(QWidget& window)
{
    for (QLabel* label : window.findChildren<QLabel*>()) {
        const QVariant words = label->property(WordsProperty);
        const QVariant name = label->property(NameProperty);
        // Tested first, because a naming caption has both properties.
        if (name.isValid())
            setNamingCaption(*label, words.toString(), name.toString(), label->toolTip());
        else if (words.isValid())
            setAutoSizedCaption(*label, words.toString());
    }
}

// Only widens the label, and stores nothing, so it does not mark the label for refitCaptions.
void fitToCaption(QLabel& label)
{
    label.resize(std::max(label.width(), label.fontMetrics().horizontalAdvance(label.text())), label.height());
}
