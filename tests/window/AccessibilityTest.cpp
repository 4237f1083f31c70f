/*
 * Reads the windows as a screen reader would, through Qt's accessibility interfaces. One test
 * walks whole trees for interactive controls that lack a name or a description; the others pin
 * down exact names, roles, announcements and key bindings. The walk collects object names, so a
 * failed comparison with the empty list tells which controls are at fault.
 */
#include "EditorFixture.h"

#include "FindDialog.h"
#include "JumpDialog.h"

#include <QAccessible>
#include <QLabel>
#include <QTest>

#include <string>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Roles outside this list, such as containers and plain text, are not reported themselves, but the
// walk still visits their children.
bool isInteractive(QAccessible::Role role)
{
    switch (role) {
    case QAccessible::PushButton:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::EditableText:
    case QAccessible::SpinBox:
    case QAccessible::ComboBox:
    case QAccessible::Slider:
    case QAccessible::Link: return true;
    default: return false;
    }
}

// Every control a screen reader can reach under the interface, that has no name or no
// description, each as its object's name.
void unnamed(QAccessibleInterface* node, std::vector<std::string>& found)
{
    // An invisible node ends the walk of its whole branch, so a window has to be shown before it
    // is checked, or its controls would pass unseen.
    if (!node || node->state().invisible)
        return;
    // Either text missing is enough to be listed. A node with no QObject behind it has no object
    // name and appears as "?".
    if (isInteractive(node->role())
        && (node->text(QAccessible::Name).isEmpty() || node->text(QAccessible::Description).isEmpty()))
        found.push_back(node->object() ? node->object()->objectName().toStdString() : "?");
    for (int i = 0; i < node->childCount(); ++i)
        unnamed(node->child(i), found);
}

std::vector<std::string> unnamedIn(QWidget& window)
{
    std::vector<std::string> found;
    unnamed(QAccessible::queryAccessibleInterface(&window), found);
    return found;
}

class AccessibilityTest : public EditorFixture {};

TEST_F(AccessibilityTest, EveryControlOfTheWindowAndItsDialogsHasANameAndADescription)
{
    load(verses(3));
    EXPECT_EQ(unnamedIn(*form), std::vector<std::string>{});
    // A local with the form as its parent is destroyed before the fixture's form, so the form does
    // not delete it a second time.
    JumpDialog jump(1, 3, form.get());
    jump.show();
    EXPECT_EQ(unnamedIn(jump), std::vector<std::string>{});
    FindDialog find(FindQuery{}, form.get());
    find.show();
    EXPECT_EQ(unnamedIn(find), std::vector<std::string>{});
    find.close();

    for (const auto& [key, name] :
         {std::pair{Qt::CTRL | Qt::Key_L, u"ListaWersow"_s}, std::pair{Qt::CTRL | Qt::Key_H, u"ZamianaDialog"_s}}) {
        // The form opens these two itself, so they are looked up among its children by object
        // name. On the second round press activates the form again if the window opened before has
        // taken the activation.
        press(key);
        QWidget* opened = form->findChild<QWidget*>(name);
        ASSERT_NE(opened, nullptr) << name.toStdString();
        EXPECT_EQ(unnamedIn(*opened), std::vector<std::string>{}) << name.toStdString();
    }
}

TEST_F(AccessibilityTest, TheFieldsAreNamedByTheirLabelsAndTheMoveButtonsByTheirActions)
{
    const std::pair<const char*, QString> names[] = {
        {"Edit1", u"Wers"_s},
        {"Edit2", u"Rym"_s},
        {"PierwszyButton", u"Pierwszy wers"_s},
        {"BackButton", u"Poprzedni wers"_s},
        {"ForwardButton", u"Następny wers"_s},
        {"OstatniButton", u"Ostatni wers"_s},
        {"CheckBox4", u"Country&Western"_s},
        {"M", u"Mężczyzna"_s},
    };
    for (const auto& [control, name] : names)
        EXPECT_EQ(QAccessible::queryAccessibleInterface(&widget(control))->text(QAccessible::Name), name) << control;
    // Qt names a field after its buddy label when it has no accessible name of its own, so losing
    // the buddy can lose the name.
    EXPECT_EQ(widget<QLabel>("Label6").buddy(), &widget("Edit1"));
    EXPECT_EQ(widget<QLabel>("Label4").buddy(), &widget("Edit2"));
}

// What assistive technology reads of the window on every platform; on Linux
// tests/app/ScreenReaderTest.py reads the same through AT-SPI, with the events.
TEST_F(AccessibilityTest, TheWindowIsAFrameWithItsStatusPanelsItsAnnouncementAndTheKeysThatWork)
{
    load(verses(3));
    // Moves from the first verse to the second, hence the 2 in the panel and "wers 2", the text
    // that verses gives its second line, in the announcement.
    click("ForwardButton");
    EXPECT_EQ(QAccessible::queryAccessibleInterface(form.get())->role(), QAccessible::Window);
    QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(&widget("StatusBar1"));
    ASSERT_EQ(bar->childCount(), 3);  // two panels and the announcement, not the gauge below the bar
    EXPECT_EQ(bar->child(0)->text(QAccessible::Name), u"Baza: OK Pozycja: 2"_s);
    QAccessibleInterface* announcement = bar->child(2);
    EXPECT_EQ(announcement->role(), QAccessible::Notification);
    // The announcement may come after the click has returned, so the event loop runs until the
    // text matches or the wait times out.
    EXPECT_TRUE(QTest::qWaitFor([&] { return announcement->text(QAccessible::Name) == u"Wers 2: wers 2"_s; }))
        << announcement->text(QAccessible::Name).toStdString();

    // The place in each list matters: the Alt letter comes first and the window's shortcut third.
    // A missing one keeps its place, so Ctrl+End stays third although OstatniButton has no letter
    // listed.
    const std::pair<const char*, QStringList> keys[] = {
        {"ForwardButton", {u"Alt+N"_s, {}, u"PgDn"_s}},
        {"OstatniButton", {{}, {}, u"Ctrl+End"_s}},  // its underlined O opens a database
        {"BitBtn2", {u"Alt+Z"_s, {}, u"Ctrl+S"_s}},
        {"CheckBox1", {u"Alt+D"_s, {}, {}}},
    };
    for (const auto& [control, bindings] : keys) {
        QAccessibleActionInterface* action = QAccessible::queryAccessibleInterface(&widget(control))->actionInterface();
        ASSERT_NE(action, nullptr) << control;
        // Bindings belong to an action, and the first one a control names is asked.
        EXPECT_EQ(action->keyBindingsForAction(action->actionNames().front()), bindings) << control;
    }
}

}  // namespace
