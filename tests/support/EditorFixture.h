#pragma once

#include "Editor.h"
#include "ScriptedDialogs.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

// A main window shown offscreen, whose dialogs answer from a script, with a folder for its
// database files.
class EditorFixture : public ::testing::Test {
public:
    EditorFixture();

    // A new window in place of the old one, as at the program's start.
    void restart();
    // Shows the window and gives it the focus; false when the system would not.
    static bool showActive(QWidget& window);
    // The key as the user presses it, where the focus is. Only the active window takes its
    // keys, and Wine without a window manager now and then takes the activation away after a
    // window of an earlier test goes: the window is activated again first.
    void press(QKeyCombination keys);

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
    QString caption(const char* label) const;
    // The move buttons First, Previous, Next, Last: "+" enabled, "-" disabled.
    std::string moveButtons() const;
    // The genre boxes as five '0'/'1', then the audience boxes: " K", " M", " KM" or " -".
    std::string boxes() const;
    const szlg::TBazaWersow& table() const { return form->baza(); }
    const TStanEdycji& state() const { return form->stan(); }
    const szlg::TDokument& document() const { return form->dokument(); }

    QString writeFile(const QString& name, std::string_view bytes) const;
    std::string readFile(const QString& path) const;
    // The open button, with the dialog answering the path.
    void open(const QString& path);
    // Writes the bytes as baza.szlg and opens it.
    QString load(std::string_view bytes);
    void click(const char* button);
    // Replaces the text of an edit field as the user would: select all, then type.
    void retype(const char* field, const QString& text);

    QTemporaryDir folder;
    ScriptedDialogs* dialogs = nullptr;  // owned by the form
    std::unique_ptr<TForm1> form;
};

// Types text into a widget key by key, any characters.
void type(QWidget& widget, const QString& text);

// Verse lines "NN|rN|wers N", with the genre mask N % 32 and audience both.
std::string verses(int count);
