#include "RefusedNote.h"

#include "PolishPlural.h"
#include "StatusBar.h"

#include <QEvent>
#include <QLineEdit>
#include <QList>

#include <algorithm>

namespace {

// A character that shows nothing by itself (a control or format character, a lone surrogate)
// is named by its code.
QString named(char32_t c)
{
    const QString text = QString::fromUcs4(&c, 1);
    if (QChar::isPrint(c) && !QChar::isSpace(c) && !QChar::isSurrogate(c))
        return text;
    return QStringLiteral("U+%1").arg(static_cast<uint>(c), 4, 16, QChar(u'0')).toUpper();
}

}  // namespace

QString refusedNoteText(const QString& characters, int withoutRoom)
{
    QStringList names;
    for (const char32_t c : characters.toUcs4())
        names << named(c);
    const QString room =
        counted(withoutRoom, QStringLiteral("znak"), QStringLiteral("znaki"), QStringLiteral("znaków"));
    if (withoutRoom == 0)
        return QStringLiteral("Pominięto: ") + names.join(u' ');
    if (names.isEmpty())
        return QStringLiteral("Pominięto %1: brak miejsca w polu").arg(room);
    return QStringLiteral("Pominięto: %1; brak miejsca na %2").arg(names.join(u' '), room);
}

RefusedNote::RefusedNote(QLineEdit& field) : QLabel(field.window()), field_(field)
{
    setObjectName(field.objectName() + QStringLiteral("Note"));
    setTextFormat(Qt::PlainText);
    setForegroundRole(QPalette::ToolTipText);
    setBackgroundRole(QPalette::ToolTipBase);
    setAutoFillBackground(true);
    setFrameShape(QFrame::Box);
    setMargin(1);
    hide();
    connect(&field, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (text != shownFor_)
            hide();
    });
    field.installEventFilter(this);
}

// The note lies over what is below the field: it goes when the user goes elsewhere.
bool RefusedNote::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut)
        hide();
    return QLabel::eventFilter(watched, event);
}

void RefusedNote::refused(const QString& characters, int withoutRoom, const QString& textAfter)
{
    shownFor_ = textAfter;
    setText(refusedNoteText(characters, withoutRoom));
    adjustSize();
    QWidget& window = *parentWidget();
    QPoint at = field_.mapTo(&window, QPoint(0, field_.height()));
    at.setX(std::max(0, std::min(at.x(), window.width() - width())));
    move(at);
    raise();
    show();
    if (auto* status = window.findChild<TStatusBar*>())
        status->announce(text());
}
