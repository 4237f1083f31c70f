/*
 * Drives the window with random typing, mouse clicks, clipboard keys, buttons and shortcuts, one
 * step for each call of act(). The step is chosen by a roll and carried out by one of the helpers,
 * which sends real Qt events to the form's widgets. Each helper returns an Action that describes
 * the step and the effects to expect from it, such as a commit, an undo or a save, so that the
 * caller can hold the window against them. What the window does at once against expectation goes
 * into the Action's unexpected text.
 */
#include "Monkey.h"

#include "Editor.h"
#include "FieldHistory.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <vector>

using namespace Qt::StringLiterals;

namespace {

const char* const Fields[] = {"Edit1", "Edit2"};
const char* const Boxes[] = {"CheckBox1", "CheckBox2", "CheckBox3", "CheckBox4", "CheckBox5", "K", "M"};

// Weights are relative to the buttons enabled at the time. With all six enabled they sum to 26, so
// each of the first four is clicked 6 times in 26 and each of the last two once in 26.
struct Target {
    const char* button;
    int weight;
    Action::Commit commit;
    bool save, open;
};
const Target Buttons[] = {
    {"PierwszyButton", 6, Action::Commit::Always, false, false},
    {"BackButton", 6, Action::Commit::Always, false, false},
    {"ForwardButton", 6, Action::Commit::Always, false, false},
    {"OstatniButton", 6, Action::Commit::Always, false, false},
    {"BitBtn2", 1, Action::Commit::WhenLoaded, true, false},
    {"BitBtn1", 1, Action::Commit::WhenLoaded, false, true},
};

// Characters one key at a time: storable ones, "|" (not in a rhyme), ones Windows-1250 lacks
// (a lone surrogate among them), and control characters, two of which the code page holds.
const QString Characters[] = {
    u"a"_s,  u"Z"_s,    u"7"_s,    u" "_s,      u"."_s,      u"ą"_s,
    u"ć"_s,  u"ę"_s,    u"ł"_s,    u"ń"_s,      u"ó"_s,      u"ś"_s,
    u"ź"_s,  u"ż"_s,    u"Ą"_s,    u"Ł"_s,      u"Ś"_s,      u"Ż"_s,
    u"–"_s,  u"„"_s,    u"€"_s,    u"\u00a0"_s, u"\u00ad"_s, u"|"_s,
    u"ж"_s,  u"😀"_s,    u"ñ"_s,    u"→"_s,      u"\u200b"_s, QString(QChar(0xD83D)),
    u"\t"_s, u"\x01"_s, u"\x7f"_s, u"\u0081"_s, u"\u0098"_s, u"\r"_s,
    u"\n"_s,
};

// Several characters in one event, as an input method or a paste brings them.
const QString Words[] = {
    u"ala|ma"_s,        u"kot\tpies"_s, u"żółć😀жółć"_s, u"Zażółć gęślą jaźń"_s,          u"a\u0081b\x01c\u0098"_s,
    QString(120, u'x'), u"||"_s,        u"x\r\ny"_s,    u"y"_s + QChar(0xD83D) + u"z"_s,
};

struct Key {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char* name;
};
const Key EditKeys[] = {
    {Qt::Key_Backspace, Qt::NoModifier, "Backspace"},
    {Qt::Key_Delete, Qt::NoModifier, "Delete"},
    {Qt::Key_Home, Qt::NoModifier, "Home"},
    {Qt::Key_End, Qt::NoModifier, "End"},
    {Qt::Key_Left, Qt::NoModifier, "Left"},
    {Qt::Key_Right, Qt::NoModifier, "Right"},
    {Qt::Key_Left, Qt::ShiftModifier, "Shift+Left"},
    {Qt::Key_Right, Qt::ShiftModifier, "Shift+Right"},
    {Qt::Key_Home, Qt::ShiftModifier, "Shift+Home"},
    {Qt::Key_End, Qt::ShiftModifier, "Shift+End"},
    {Qt::Key_A, Qt::ControlModifier, "Ctrl+A"},
    {Qt::Key_Z, Qt::ControlModifier, "Ctrl+Z"},
    {Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, "Ctrl+Shift+Z"},
    {Qt::Key_Y, Qt::ControlModifier, "Ctrl+Y"},
    {Qt::Key_Backspace, Qt::ControlModifier, "Ctrl+Backspace"},
};
const Key ClipboardKeys[] = {
    {Qt::Key_C, Qt::ControlModifier, "Ctrl+C"},
    {Qt::Key_X, Qt::ControlModifier, "Ctrl+X"},
    {Qt::Key_V, Qt::ControlModifier, "Ctrl+V"},
};

// Readable in a report whatever the characters.
std::string shown(const QString& text)
{
    std::string out = "\"";
    for (const QChar c : text) {
        if (c.isPrint() && !c.isSurrogate())
            out += QString(c).toStdString();
        else
            out += QStringLiteral("\\u%1").arg(static_cast<uint>(c.unicode()), 4, 16, QChar(u'0')).toStdString();
    }
    return out + '"';
}

std::string name(const QObject& object)
{
    return object.objectName().toStdString();
}

void send(QWidget& widget, QEvent::Type type, Qt::Key key, Qt::KeyboardModifiers modifiers, const QString& text)
{
    // sendEvent delivers before it returns, so the event can live on the stack. It goes to the
    // given widget even when another one has the focus.
    QKeyEvent event(type, key, modifiers, text);
    QApplication::sendEvent(&widget, &event);
}

void press(QWidget& widget, Qt::Key key, Qt::KeyboardModifiers modifiers, const QString& text = {})
{
    send(widget, QEvent::KeyPress, key, modifiers, text);
    send(widget, QEvent::KeyRelease, key, modifiers, text);
}

}  // namespace

Action Monkey::act(TForm1& form)
{
    QLineEdit& field = *form.findChild<QLineEdit*>(QLatin1String(pick(Fields)));
    // For rolls of 0 to 99 and an enabled field, the shares are 35 typing, 12 editing keys, 5
    // mouse, 5 clipboard, 20 boxes, 16 buttons, 6 command keys and 1 closing. With a disabled
    // field the first 57 go to the boxes as well, and a disabled box passes its roll on to the
    // buttons.
    const int roll = draw(100);
    if (field.isEnabled()) {
        if (roll < 35)
            return typeInto(field);
        if (roll < 47)
            return editWithKeys(field, form);
        if (roll < 52)
            return editWithMouse(field);
        if (roll < 57)
            return useClipboard(field);
    }
    if (roll < 77) {
        QCheckBox& box = *form.findChild<QCheckBox*>(QLatin1String(pick(Boxes)));
        if (box.isEnabled())
            return tick(box, form);
    }
    if (roll < 93)
        return clickAnEnabledButton(form);
    if (roll < 99)
        return pressACommandKey(form);
    return close(form);
}

// A key event that carries the text itself: QTest's key clicks know Latin-1 only.
Action Monkey::typeInto(QLineEdit& field)
{
    const QString& text = draw(8) == 0 ? pick(Words) : pick(Characters);
    // The key is unknown on purpose: the field then takes the text as it is, and no editing key or
    // shortcut matches.
    press(field, Qt::Key_unknown, Qt::NoModifier, text);
    return {.what = "type " + shown(text) + " into " + name(field)};
}

// Ctrl+Z and Ctrl+Y are the window's wherever they are pressed: they take back or make again
// the typing in the field with the focus while it has any, else a step of the table, after
// the commit of the record on screen.
Action Monkey::editWithKeys(QLineEdit& field, const TForm1& form)
{
    const Key& key = pick(EditKeys);
    Action action{.what = std::string(key.name) + " in " + name(field)};
    const bool undo = key.key == Qt::Key_Z && key.modifiers == Qt::ControlModifier;
    const bool redo = (key.key == Qt::Key_Z && key.modifiers == (Qt::ControlModifier | Qt::ShiftModifier))
                      || (key.key == Qt::Key_Y && key.modifiers == Qt::ControlModifier);
    if (undo || redo) {
        // Looked up before the key is pressed, because the press may use up the very step asked
        // about. The focus decides, not the field that gets the key: Ctrl+Z sent to Edit2 while
        // Edit1 has the focus and typing to take back is expected to leave the table alone.
        const auto* focused = qobject_cast<const QLineEdit*>(form.focusWidget());
        const FieldHistory* typing = focused ? FieldHistory::of(*focused) : nullptr;
        const bool inField = typing && typing->canStep(redo);
        if (!inField) {
            action.commit = Action::Commit::WhenLoaded;
            action.undo = undo;
            action.redo = redo;
        }
    }
    press(field, key.key, key.modifiers);
    return action;
}

Action Monkey::editWithMouse(QLineEdit& field)
{
    const QPoint at(draw(field.width()), field.height() / 2);
    if (draw(3) == 0)
        QTest::mouseDClick(&field, Qt::LeftButton, {}, at);
    else
        QTest::mouseClick(&field, Qt::LeftButton, {}, at);
    return {.what = "click " + name(field) + " at x " + std::to_string(at.x())};
}

Action Monkey::useClipboard(QLineEdit& field)
{
    std::string what;
    // Two times in three the clipboard stays as it is, so a paste can bring what an earlier step
    // copied or cut.
    if (draw(3) == 0) {
        const QString& text = pick(Words);
        QApplication::clipboard()->setText(text);
        what = "clipboard " + shown(text) + ", ";
    }
    const Key& key = pick(ClipboardKeys);
    press(field, key.key, key.modifiers);
    return {.what = what + key.name + " in " + name(field)};
}

Action Monkey::tick(QCheckBox& box, const TForm1& form)
{
    const bool before = box.isChecked();
    QTest::mouseClick(&box, Qt::LeftButton);
    Action action{.what = "click " + name(box)};
    const bool audience = box.objectName() == u"K"_s || box.objectName() == u"M"_s;
    const auto ticked = [&form](const char* other) {
        return form.findChild<QCheckBox*>(QLatin1String(other))->isChecked();
    };
    // Read after the click. A box that ends as it began is accepted if K and M are both ticked
    // now: K ticked alone, clicked, and found ticked again together with M is the rule at work,
    // while CheckBox1 unchanged is reported.
    const bool bothTickedByTheRule = audience && ticked("K") && ticked("M");
    if (box.isChecked() == before && !bothTickedByTheRule)
        action.unexpected = "the box did not change";
    return action;
}

Action Monkey::clickAnEnabledButton(TForm1& form)
{
    std::vector<std::pair<const Target*, QPushButton*>> enabled;
    // Grows in step with enabled, so that the index drawn from the weights picks the matching
    // button.
    std::vector<int> weights;
    for (const Target& target : Buttons) {
        auto* button = form.findChild<QPushButton*>(QLatin1String(target.button));
        if (button->isEnabled()) {
            enabled.emplace_back(&target, button);
            weights.push_back(target.weight);
        }
    }
    // Must come before the draw: a distribution without weights still gives 0, and enabled has no
    // element 0 then.
    if (enabled.empty())
        return {.what = "no button enabled", .unexpected = "the open button is disabled"};
    std::discrete_distribution<std::size_t> weighted(weights.begin(), weights.end());
    const auto& [target, button] = enabled[weighted(random_)];
    QTest::mouseClick(button, Qt::LeftButton);
    return {.what = "click " + name(*button), .commit = target->commit, .save = target->save, .open = target->open};
}

// The keys that grow, shrink, start or rename the database, where the focus is.
Action Monkey::pressACommandKey(TForm1& form)
{
    struct CommandKey {
        QKeyCombination keys;
        const char* name;
        Action action;
    };
    // The repeated lines double the chance: Ctrl++ and Ctrl+- come up twice in six each, the other
    // two keys once in six each.
    const CommandKey keys[] = {
        {Qt::CTRL | Qt::Key_Plus, "Ctrl++", {.commit = Action::Commit::WhenLoaded, .insert = true}},
        {Qt::CTRL | Qt::Key_Plus, "Ctrl++", {.commit = Action::Commit::WhenLoaded, .insert = true}},
        {Qt::CTRL | Qt::Key_Minus, "Ctrl+-", {.commit = Action::Commit::WhenLoaded, .remove = true}},
        {Qt::CTRL | Qt::Key_Minus, "Ctrl+-", {.commit = Action::Commit::WhenLoaded, .remove = true}},
        {Qt::CTRL | Qt::Key_N, "Ctrl+N", {.commit = Action::Commit::WhenLoaded, .fresh = true}},
        {Qt::CTRL | Qt::SHIFT | Qt::Key_S, "Ctrl+Shift+S", {.commit = Action::Commit::WhenLoaded, .save = true}},
    };
    const CommandKey& key = pick(keys);
    // Qt matches a window's shortcuts only while that window is active, so a key sent now would
    // not have the effects that the Action promises.
    if (QApplication::activeWindow() != &form)
        return {.what = std::string("press ") + key.name, .unexpected = "the window is not active"};
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : &form;
    QTest::keyClick(target, key.keys.key(), key.keys.keyboardModifiers());
    Action action = key.action;
    action.what = std::string("press ") + key.name;
    return action;
}

Action Monkey::close(TForm1& form)
{
    // The answer of close() is not kept, so the Action tells that closing was asked for, not that
    // the window went.
    form.close();
    return {.what = "close the window", .commit = Action::Commit::WhenLoaded, .close = true};
}
