#include "Accelerators.h"

#include <QAbstractButton>
#include <QKeySequence>
#include <QShortcut>

#include <algorithm>
#include <map>
#include <vector>

namespace {

using Sharers = std::vector<QAbstractButton*>;

// Buttons of the window itself, not of its dialogs, grouped by accelerator, each group in
// creation order (findChildren walks the children depth first in the order they were made).
std::map<QKeySequence, Sharers> buttonsByMnemonic(QWidget& window)
{
    std::map<QKeySequence, Sharers> groups;
    for (QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
        const QKeySequence key = QKeySequence::mnemonic(button->text());
        if (!key.isEmpty() && button->window() == &window)
            groups[key].push_back(button);
    }
    return groups;
}

void pressFirstEnabled(const Sharers& sharers)
{
    for (QAbstractButton* button : sharers) {
        if (button->isEnabled() && button->isVisible()) {
            button->setFocus(Qt::ShortcutFocusReason);
            button->click();
            return;
        }
    }
}

using UnderlineOnly = std::vector<const QAbstractButton*>;

// The buttons that take each key, those that only show its letter left out.
std::map<QKeySequence, Sharers> keyTakers(QWidget& window, const UnderlineOnly& underlineOnly)
{
    std::map<QKeySequence, Sharers> groups = buttonsByMnemonic(window);
    for (auto& [key, sharers] : groups)
        std::erase_if(sharers, [&underlineOnly](QAbstractButton* button) {
            return std::ranges::find(underlineOnly, button) != underlineOnly.end();
        });
    return groups;
}

}  // namespace

void pressAcceleratorsAtOnce(QWidget& window, const UnderlineOnly& underlineOnly)
{
    for (const auto& [key, sharers] : buttonsByMnemonic(window))
        for (QAbstractButton* button : sharers)
            button->setShortcut(QKeySequence());  // the caption keeps its underlined letter
    for (const auto& [key, sharers] : keyTakers(window, underlineOnly)) {
        auto* shortcut = new QShortcut(key, &window);
        shortcut->setAutoRepeat(false);  // as Qt's: a key held down presses once
        QObject::connect(shortcut, &QShortcut::activated, &window, [buttons = sharers] { pressFirstEnabled(buttons); });
    }
}

QString captionWithoutMarks(const QString& caption)
{
    QString shown;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == u'&' && i + 1 < caption.size())
            ++i;
        shown += caption[i];
    }
    return shown;
}

std::vector<std::pair<QString, QAbstractButton*>> acceleratorsOf(QWidget& window, const UnderlineOnly& underlineOnly)
{
    std::vector<std::pair<QString, QAbstractButton*>> keys;
    for (const auto& [key, sharers] : keyTakers(window, underlineOnly))
        for (QAbstractButton* button : sharers)
            keys.emplace_back(key.toString(), button);
    return keys;
}
