/*
 * Walks the accessibility tree of the main window and of two dialogs, and collects the interactive
 * controls that lack a name or a description. The walk is recursive and appends to one vector,
 * which the test compares with an empty one, so a failure prints the object names concerned. A
 * second test fixes the exact names of eight controls and ties two labels to their text fields.
 */
#include "EditorFixture.h"

#include "FindDialog.h"
#include "JumpDialog.h"

#include <QAccessible>
#include <QLabel>

#include <string>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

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
    // An invisible node ends the walk with its whole subtree. A dialog must therefore be shown
    // before it is checked, or the walk would stop at its root and find nothing.
    if (!node || node->state().invisible)
        return;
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
    JumpDialog jump(1, 3, form.get());
    jump.show();
    EXPECT_EQ(unnamedIn(jump), std::vector<std::string>{});
    FindDialog find(FindQuery{}, form.get());
    find.show();
    EXPECT_EQ(unnamedIn(find), std::vector<std::string>{});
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
    // Qt can take a field's accessible name from the label whose buddy it is, so losing the buddy
    // can lose the name as well.
    EXPECT_EQ(widget<QLabel>("Label6").buddy(), &widget("Edit1"));
    EXPECT_EQ(widget<QLabel>("Label4").buddy(), &widget("Edit2"));
}

}  // namespace
