/*
 * Lays out each paragraph as word-wrapped text at a trial width, and widens that width step by
 * step until no paragraph ends in a line of one word or the limit is reached.
 */
#include "LoneWords.h"

#include <QFont>
#include <QString>
#include <QStringList>
#include <QTextLayout>

namespace {

constexpr int Step = 8;

bool endsInALoneWord(const QString& paragraph, const QFont& font, int width)
{
    const QString words = paragraph.trimmed();
    if (!words.contains(u' '))
        return false;
    QTextLayout layout(words, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine last;
    int lines = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        last = line;
        ++lines;
    }
    layout.endLayout();
    return lines > 1 && !words.mid(last.textStart(), last.textLength()).trimmed().contains(u' ');
}

bool hasLoneWord(const QString& text, const QFont& font, int width)
{
    for (const QString& paragraph : text.split(u'\n'))
        if (endsInALoneWord(paragraph, font, width))
            return true;
    return false;
}

}  // namespace

int widthWithoutLoneWords(const QString& text, const QFont& font, int width, int limit)
{
    // From 300 with a limit of 310, the widths tried are 300 and 308; 310 is then returned
    // untested. A width already at or above the limit comes back unchanged.
    while (width < limit && hasLoneWord(text, font, width))
        width = std::min(width + Step, limit);
    return width;
}
