#include "Accelerators.h"

#include <QAbstractButton>
#include <QKeySequence>
#include <QShortcut>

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
            button->click();
            return;
        }
    }
}

}  // namespace

void pressAcceleratorsAtOnce(QWidget& window)
{
    for (const auto& [key, sharers] : buttonsByMnemonic(window)) {
        for (QAbstractButton* button : sharers)
            button->setShortcut(QKeySequence());  // the caption keeps its underlined letter
        auto* shortcut = new QShortcut(key, &window);
        shortcut->setAutoRepeat(false);  // as Qt's: a key held down presses once
        QObject::connect(shortcut, &QShortcut::activated, &window, [buttons = sharers] { pressFirstEnabled(buttons); });
    }
}
