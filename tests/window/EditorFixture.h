/*
 * Gives each test its own form, finds the form's controls by object name and reads the first
 * status panel.
 */
#pragma once

#include "Editor.h"
#include "ScriptedDialogs.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>

// A main window shown offscreen, whose dialogs answer from a script.
class EditorFixture : public ::testing::Test {
protected:
    EditorFixture();

    // The name and the class must both match: a control of another class throws too, instead of
    // giving a null reference.
    template <typename Widget = QWidget>
    Widget& widget(const char* name) const
    {
        auto* found = form->findChild<Widget*>(QLatin1String(name));
        if (!found)
            throw std::logic_error(std::string("no such control: ") + name);
        return *found;
    }
    QCheckBox& box(const char* name) const { return widget<QCheckBox>(name); }
    QPushButton& button(const char* name) const { return widget<QPushButton>(name); }
    QLineEdit& edit(const char* name) const { return widget<QLineEdit>(name); }

    QString status() const;

    // Valid only while form lives.
    ScriptedDialogs* dialogs = nullptr;  // owned by the form
    std::unique_ptr<TForm1> form;
};
