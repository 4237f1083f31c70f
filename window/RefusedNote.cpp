#include "RefusedNote.h"

#include "PolishPlural.h"
#include "StatusBar.h"

#include <QEvent>
#include <QLineEdit>
#include <QList>

#include <algorithm>

namespace {

constexpr std::chrono::seconds ShownFor{5};

// A character that shows nothing by itself (a control or format character, a lone surrogate)
// is named by its code.
QString named(char32_t c)
{
    const QString text = QString::fromUcs4(&c, 1);
    if (QChar::isPrint(c) && !QChar::isSpace(c) && !QChar::isSurrogate(c))
        return text;
    // At least four hex digits, padded with zeros: a tab becomes U+0009, and a longer code such as
    // U+E0001 keeps all its digits.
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

RefusedNote::RefusedNote(QLineEdit& field) : QObject(&field), field_(field)
{
    setObjectName(field.objectName() + QStringLiteral("Note"));
    expiry_.setSingleShot(true);
    expiry_.setInterval(ShownFor);
    connect(&expiry_, &QTimer::timeout, this, &RefusedNote::hide);
    connect(&field, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (text != shownFor_)
            hide();
    });
    field.installEventFilter(this);
}

// The window's status bar, looked for when needed: the fields are made before it.
TStatusBar* RefusedNote::statusBar() const
{
    return field_.window()->findChild<TStatusBar*>(QStringLiteral("StatusBar1"));
}

bool RefusedNote::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut || event->type() == QEvent::KeyPress)
        hide();
    return QObject::eventFilter(watched, event);
}

void RefusedNote::refused(const QString& characters, int withoutRoom, const QString& textAfter)
{
    shownFor_ = textAfter;
    shown_ = refusedNoteText(characters, withoutRoom);
    if (TStatusBar* bar = statusBar()) {
        bar->setPanelText(Panel, shown_);
        bar->raise();  // the idle progress bar lies over the panel until the first save
        bar->announce(shown_);
    }
    expiry_.start();
}

// Only its own note: whatever else the panel shows by then stays.
void RefusedNote::hide()
{
    expiry_.stop();
    TStatusBar* bar = statusBar();
    if (!shown_.isEmpty() && bar && bar->panelText(Panel) == shown_)
        bar->setPanelText(Panel, QString());
    shown_.clear();
}
