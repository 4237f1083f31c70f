#include "EditorFixture.h"

#include <QShortcut>
#include <QSignalSpy>
#include <QTest>

namespace {

class ReplaceTest : public EditorFixture {
protected:
    // Runs the window's command for the key, as the key would.
    void shortcut(QKeyCombination keys) const
    {
        for (QShortcut* s : form->findChildren<QShortcut*>())
            if (s->key() == QKeySequence(keys))
                return void(emit s->activated());
        ADD_FAILURE() << "no shortcut " << QKeySequence(keys).toString().toStdString();
    }
    QWidget& dialog() const
    {
        auto* found = form->findChild<QWidget*>(QStringLiteral("ZamianaDialog"));
        if (!found)
            throw std::logic_error("no replace dialog");
        return *found;
    }
    // Ctrl+H, and the texts and fields asked for.
    void ask(const QString& find, const QString& with, bool inVerse = true, bool inRhyme = false)
    {
        press(Qt::CTRL | Qt::Key_H);
        dialog().findChild<QLineEdit*>(QStringLiteral("SzukajEdit"))->setText(find);
        dialog().findChild<QLineEdit*>(QStringLiteral("NowyEdit"))->setText(with);
        dialog().findChild<QCheckBox*>(QStringLiteral("WWersieBox"))->setChecked(inVerse);
        dialog().findChild<QCheckBox*>(QStringLiteral("WRymieBox"))->setChecked(inRhyme);
    }
    void push(const char* button) { dialog().findChild<QPushButton*>(QLatin1String(button))->click(); }
    std::vector<std::string> versesNow() const
    {
        std::vector<std::string> texts;
        for (int slot = 1; slot < table().LiczbaWersow(); ++slot)
            texts.push_back(std::string(table().Baza[slot].Wers));
        return texts;
    }
    QString lastMessage() const { return dialogs->messages().empty() ? QString() : dialogs->messages().back().text; }
};

const std::string Base = "16|ota|Ala ma kota\r\n"
                         "16|sa|Ola ma psa\r\n"
                         "16|ota|KOT i kot\r\n"
                         "16|y|Ela ma rybki\r\n";

TEST_F(ReplaceTest, OneVerseAtATimeOrSkipped)
{
    load(Base);
    click("ForwardButton");  // verse 2 holds no "kot": Zamień only goes on to verse 3
    ask(QStringLiteral("Kot"), QStringLiteral("pies"));
    push("ZamienButton");
    EXPECT_EQ(state().Pozycja, 3);
    EXPECT_EQ(versesNow()[1], "Ola ma psa");
    push("ZamienButton");  // every "kot" of verse 3, whatever its case; then on, round to verse 1
    EXPECT_EQ(versesNow()[2], "pies i pies");
    EXPECT_EQ(state().Pozycja, 1);
    EXPECT_EQ(status(), "Szukam od początku");
    push("PominButton");  // verse 1 left as it is; verse 3 has no "kot" now, so round to 1
    EXPECT_EQ(versesNow()[0], "Ala ma kota");
    EXPECT_EQ(state().Pozycja, 1);
    EXPECT_TRUE(document().Zmieniona);
}

TEST_F(ReplaceTest, EveryVerseAtOnceTellingEachChange)
{
    load(Base);
    QSignalSpy changed(form.get(), &TForm1::wersZmieniony);
    ask(QStringLiteral("ota"), QStringLiteral("OTEK"), true, true);
    push("ZamienWszystkieButton");
    EXPECT_EQ(versesNow(), (std::vector<std::string>{"Ala ma kOTEK", "Ola ma psa", "KOT i kot", "Ela ma rybki"}));
    EXPECT_EQ(table().Baza[3].Rym, "OTEK");
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(lastMessage(), "Zamieniono w 2 wersach.");
    EXPECT_EQ(edit("Edit1").text(), "Ala ma kOTEK");  // the verse on screen shows it

    // Every verse replaced at once is one step: Ctrl+Z's command, run where no field's typing
    // comes first (keys to the main window right after a dialog are unreliable under Wine).
    dialog().close();
    button("BitBtn1").setFocus();
    shortcut(Qt::CTRL | Qt::Key_Z);
    EXPECT_EQ(versesNow(), (std::vector<std::string>{"Ala ma kota", "Ola ma psa", "KOT i kot", "Ela ma rybki"}));
    EXPECT_FALSE(document().Zmieniona);
    shortcut(Qt::CTRL | Qt::Key_Y);
    EXPECT_EQ(versesNow()[2], "KOT i kot");
    EXPECT_EQ(table().Baza[3].Rym, "OTEK");
}

TEST_F(ReplaceTest, RefusalsAreNamedAndNothingIsHalfDone)
{
    load(Base + "16|x|" + std::string(90, 'k') + "\r\n");
    ask(QStringLiteral("k"), QStringLiteral("kk"));
    push("ZamienWszystkieButton");
    EXPECT_EQ(lastMessage(), "Nic nie zamieniono: w tych wersach zamiana by się nie zmieściła.\n"
                             "Wers 5: wers miałby 180 znaków, więcej niż 100");
    EXPECT_EQ(versesNow()[0], "Ala ma kota");
    EXPECT_FALSE(document().Zmieniona);

    ask(QStringLiteral("ota"), QStringLiteral("o|ta"), false, true);
    push("ZamienWszystkieButton");
    EXPECT_EQ(lastMessage(), "Nic nie zamieniono: w tych wersach zamiana by się nie zmieściła.\n"
                             "Wers 1: rym nie może zawierać znaku „|”\nWers 3: rym nie może zawierać znaku „|”");

    ask(QStringLiteral("kot"), QStringLiteral("ф kot Ω ф"));
    push("ZamienWszystkieButton");
    EXPECT_EQ(lastMessage(), "Tych znaków nie da się zapisać w pliku bazy: ф Ω. Nic nie zamieniono.");
    push("ZamienButton");
    EXPECT_EQ(lastMessage(), "Tych znaków nie da się zapisać w pliku bazy: ф Ω. Nic nie zamieniono.");
    EXPECT_EQ(versesNow()[0], "Ala ma kota");
    EXPECT_FALSE(document().Zmieniona);
}

}  // namespace
