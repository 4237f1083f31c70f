/*
 * Turns one table of keys, standardKeys(), into the window's shortcuts, the help list and what
 * assistive tools are told, so that the three agree. connectStandardKeys() goes through the table
 * once to bind every combination, then puts a filter on the two edit fields so that they do not
 * swallow those keys. The table copies the button pointers, so the components have to exist before
 * it is first built. The Escape row is there for the help list alone: the key itself is bound to
 * each field separately.
 */
#include "Editor.h"

#include "Accelerators.h"
#include "AccessibleInterfaces.h"
#include "StatusBar.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

// Written out by hand, not built from standardKeys(): a key changed there has to be changed here
// too.
const QString KeysHint =
    QStringLiteral("F1 wszystkie klawisze; Ctrl+F znajdź, F3 dalej, Shift+F3 wstecz, Ctrl+G przejdź do wersu");

// Lets the window's keys through the edit fields, which would take Ctrl+Home and Ctrl+End for
// themselves: each key does the same wherever the focus is.
class WindowKeysFirst : public QObject {
public:
    WindowKeysFirst(std::vector<QKeyCombination> keys, QObject* parent) : QObject(parent), keys_(std::move(keys)) {}

protected:
    // Qt offers a key to the focused widget as a ShortcutOverride before it tries the shortcuts,
    // and a widget that accepts it gets the key as ordinary typing. Returning true keeps the event
    // from the field, which then cannot claim the key.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::ShortcutOverride) {
            // The modifiers are compared exactly, the keypad flag included: Ctrl with the keypad's
            // plus matches only because the table lists it apart from Ctrl with Key_Plus.
            const QKeyCombination pressed = static_cast<QKeyEvent*>(event)->keyCombination();
            if (std::ranges::find(keys_, pressed) != keys_.end())
                return true;  // not accepted: the shortcut goes ahead
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::vector<QKeyCombination> keys_;
};

// As a click on the button: nothing while it is disabled.
void pressIfEnabled(QAbstractButton* button)
{
    if (button->isEnabled())
        button->click();
}

}  // namespace

// One row of the key table. A row either carries an action or names the button it presses; a row
// with neither, and without combinations, only explains a key bound elsewhere.
struct TForm1::StandardKey {
    QString keys;  // as the list of keys shows them
    QString what;
    std::vector<QKeyCombination> combinations;
    std::function<void()> action;  // nothing: pressing the button, as a click does
    // When set, connectStandardKeys() replaces the action with a press of this button, and the
    // button is given the row's keys as its accessible shortcut.
    QAbstractButton* presses = nullptr;
};

// Built afresh on each call, with the button pointers as they are then. The order of the rows is
// the order of the help list.
std::vector<TForm1::StandardKey> TForm1::standardKeys()
{
    // Takes only handlers that return void; ZapiszJako() and close() return a bool, so their rows
    // have lambdas of their own.
    const auto run = [this](void (TForm1::*handler)()) { return [this, handler] { (this->*handler)(); }; };
    // Inserting a verse has three combinations: Key_Plus, Key_Equal for layouts where plus is the
    // shifted equals key, and the keypad's plus. The text shown for them is just "Ctrl++".
    return {
        {u"Ctrl+N"_s, u"Nowa baza"_s, {Qt::CTRL | Qt::Key_N}, run(&TForm1::NowaBaza)},
        {u"Ctrl+O"_s, u"Otwórz bazę"_s, {Qt::CTRL | Qt::Key_O}, {}, BitBtn1},
        {u"Ctrl+S"_s, u"Zapisz Bazę"_s, {Qt::CTRL | Qt::Key_S}, {}, BitBtn2},
        {u"Ctrl+Shift+S"_s, u"Zapisz jako…"_s, {Qt::CTRL | Qt::SHIFT | Qt::Key_S}, [this] { ZapiszJako(); }},
        {u"Ctrl+Z"_s,
         u"Cofnij: najpierw pisanie w polu, potem zmiany w bazie"_s,
         {Qt::CTRL | Qt::Key_Z},
         run(&TForm1::Cofnij)},
        {u"Ctrl+Y, Ctrl+Shift+Z"_s,
         u"Ponów cofniętą zmianę"_s,
         {Qt::CTRL | Qt::Key_Y, Qt::CTRL | Qt::SHIFT | Qt::Key_Z},
         run(&TForm1::Ponow)},
        {u"Esc"_s, u"W polu wersu lub rymu: przywróć jego tekst z bazy"_s, {}, {}},
        {u"Ctrl+Q"_s, u"Zamknij okno (z pytaniem o niezapisane zmiany)"_s, {Qt::CTRL | Qt::Key_Q}, [this] { close(); }},
        {u"Ctrl++"_s,
         u"Wstaw wers"_s,
         {Qt::CTRL | Qt::Key_Plus, Qt::CTRL | Qt::Key_Equal,
          QKeyCombination(Qt::ControlModifier | Qt::KeypadModifier, Qt::Key_Plus)},
         run(&TForm1::WstawWers)},
        {u"Ctrl+-"_s,
         u"Usuń wers"_s,
         {Qt::CTRL | Qt::Key_Minus, QKeyCombination(Qt::ControlModifier | Qt::KeypadModifier, Qt::Key_Minus)},
         run(&TForm1::UsunWers)},
        {u"Ctrl+Home"_s, u"|< Pierwszy"_s, {Qt::CTRL | Qt::Key_Home}, {}, PierwszyButton},
        {u"PgUp"_s, u"< Poprzedni"_s, {QKeyCombination(Qt::Key_PageUp)}, {}, BackButton},
        {u"PgDn"_s, u"Następny >"_s, {QKeyCombination(Qt::Key_PageDown)}, {}, ForwardButton},
        {u"Ctrl+End"_s, u"Ostatni >|"_s, {Qt::CTRL | Qt::Key_End}, {}, OstatniButton},
        {u"Ctrl+G"_s, u"Przejdź do wersu o numerze"_s, {Qt::CTRL | Qt::Key_G}, run(&TForm1::PrzejdzDoWersu)},
        {u"Ctrl+F"_s, u"Znajdź wers po tekście wersu lub rymu"_s, {Qt::CTRL | Qt::Key_F}, run(&TForm1::Znajdz)},
        {u"Ctrl+H"_s,
         u"Zamień tekst w wersach lub rymach: po kolei lub wszędzie naraz"_s,
         {Qt::CTRL | Qt::Key_H},
         run(&TForm1::Zamien)},
        {u"F3"_s, u"Znajdź następny"_s, {QKeyCombination(Qt::Key_F3)}, run(&TForm1::ZnajdzNastepny)},
        {u"Shift+F3"_s, u"Znajdź poprzedni"_s, {Qt::SHIFT | Qt::Key_F3}, run(&TForm1::ZnajdzPoprzedni)},
        {u"Ctrl+L"_s,
         u"Lista wersów: wszystkie wersy z filtrami, partnerami rymu i pokryciem"_s,
         {Qt::CTRL | Qt::Key_L},
         run(&TForm1::PokazListe)},
        {u"F1"_s, u"Ta lista klawiszy"_s, {QKeyCombination(Qt::Key_F1)}, run(&TForm1::PokazKlawisze)},
    };
}

// To be called once, after the components are made: a second call would bind each key twice, and
// Qt does not emit activated() for an ambiguous shortcut.
void TForm1::connectStandardKeys()
{
    std::vector<QKeyCombination> all;
    for (StandardKey& key : standardKeys()) {
        if (key.presses)
            key.action = [button = key.presses] { pressIfEnabled(button); };
        for (const QKeyCombination combination : key.combinations) {
            // A row with two combinations, such as Ctrl+Y and Ctrl+Shift+Z, gets two shortcuts
            // with the same action; the Escape row has none and gets no shortcut here.
            connect(new QShortcut(combination, this), &QShortcut::activated, this, key.action);
            all.push_back(combination);
        }
    }
    listKeysForAssistiveTools();
    // Made after the loop, since it takes over the complete list. One filter serves both fields.
    auto* filter = new WindowKeysFirst(std::move(all), this);
    for (QLineEdit* field : {Edit1, Edit2}) {
        field->installEventFilter(filter);
        // With the WidgetShortcut context the key works only while this very field has the focus,
        // so the two Escape shortcuts do not clash and each restores its own field.
        auto* putBack = new QShortcut(QKeySequence(Qt::Key_Escape), field, nullptr, nullptr, Qt::WidgetShortcut);
        connect(putBack, &QShortcut::activated, this, [this, field] { przywrocPole(*field); });
    }
    StatusBar1->setPanelToolTip(0, KeysHint);
}

// Each button and box with the keys that work on it, as assistive technology lists them: not
// the underlined O of "Ostatni >|", which opens a database.
void TForm1::listKeysForAssistiveTools()
{
    for (const auto& [keys, button] : acceleratorsOf(*this, underlineOnly()))
        setAccessibleMnemonic(*button, keys);
    // A button can have both kinds of key: ForwardButton has the letter from its caption and PgDn
    // from the table.
    for (const StandardKey& key : standardKeys())
        if (key.presses)
            setAccessibleShortcut(*key.presses, key.keys);
}

// "Ostatni >|" shows the letter O, which opens a database: one key, one command.
std::vector<const QAbstractButton*> TForm1::underlineOnly() const
{
    return {OstatniButton};
}

// The table's rows come first, then the accelerators found on the buttons, named by their captions
// without the marks.
std::vector<KeyHelp> TForm1::keyHelp()
{
    std::vector<KeyHelp> list;
    for (const StandardKey& key : standardKeys())
        list.push_back({key.keys, key.what});
    for (const auto& [keys, button] : acceleratorsOf(*this, underlineOnly()))
        list.push_back({keys, captionWithoutMarks(button->text())});
    return list;
}

void TForm1::PokazKlawisze()
{
    dialogs_->keys(keyHelp());
}
