/*
 * Builds and shows the form, then waits until its window is active, so that focus and keys work in
 * the tests.
 */
#include "EditorFixture.h"

#include "StatusBar.h"

#include <QTest>

EditorFixture::EditorFixture()
{
    auto scripted = std::make_unique<ScriptedDialogs>();
    // Taken before the move below leaves the unique_ptr empty.
    dialogs = scripted.get();
    form = std::make_unique<TForm1>(std::move(scripted));
    form->show();
    form->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
}

QString EditorFixture::status() const
{
    return widget<TStatusBar>("StatusBar1").panelText(0);
}
