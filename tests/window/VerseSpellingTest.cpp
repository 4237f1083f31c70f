/*
 * Checks the marking of unknown words in the verse field Edit1, from typing and undo to the
 * context menu, the user's word list and a start without a dictionary. Tests load verses, then
 * compare the marked ranges, menu texts, status line and list file with what is expected. The
 * dictionary is shared by the whole program, so SetUp installs the small test one before each
 * test. A last test, outside the fixture, compares the list's default path with the one Qt works
 * out.
 */
#include "VerseSpelling.h"
#include "EditorFixture.h"
#include "SpellingDictionary.h"
#include "TestDictionary.h"
#include "WordList.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QStandardPaths>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The small fixed dictionary of the spelling tests, with a word list in the test's folder.
class VerseSpellingTest : public EditorFixture {
protected:
    void SetUp() override
    {
        // The folder for the word list has to exist before a test can write slowa.txt there.
        QDir(folder.path()).mkpath(u"config"_s);
        useDictionary(SZLG_TEST_DICTIONARY_DIR);
    }

    // The parameter hides the fixture's own folder, but list() still builds its path from the
    // fixture's. The dictionary is set before the restart, so tests can read right afterwards what
    // the window says about it at start.
    void useDictionary(const std::filesystem::path& folder)
    {
        useTestDictionary(folder, list());
        restart();
    }
    QString list() const { return folder.filePath(u"config/slowa.txt"_s); }

    // Looked up afresh at each call, so a test may restart the window between two calls.
    TPisowniaWersu& spelling() const { return *edit("Edit1").findChild<TPisowniaWersu*>(); }
    // The underlined words, each as "start+length".
    std::vector<std::string> marks() const
    {
        std::vector<std::string> shown;
        for (const szlg::TSlowo& slowo : spelling().znaczniki())
            shown.push_back(std::to_string(slowo.poczatek) + "+" + std::to_string(slowo.dlugosc));
        return shown;
    }
    QStringList menuAt(int position) const
    {
        // The caller owns the menu it gets, so the unique_ptr deletes it once the texts are
        // copied.
        const std::unique_ptr<QMenu> menu(spelling().menuDla(position));
        QStringList texts;
        for (const QAction* action : menu->actions())
            if (!action->isSeparator())
                texts << action->text();
        return texts;
    }
    // Triggers the entry whose text matches exactly. The menu lives until trigger returns, and a
    // missing entry fails the test without stopping it.
    void choose(int position, const QString& text) const
    {
        const std::unique_ptr<QMenu> menu(spelling().menuDla(position));
        for (QAction* action : menu->actions())
            if (action->text() == text)
                return action->trigger();
        ADD_FAILURE() << "no menu entry " << text.toStdString();
    }
};

using Marks = std::vector<std::string>;

TEST_F(VerseSpellingTest, UnderlinesUnknownWordsAsTheVerseIsTyped)
{
    load("31|a|Kochm ci\xEA noc\xB9\r\n31||kocham\r\n");
    // "Kochm" takes positions 0 to 4, hence "0+5"; the other two words are known.
    EXPECT_EQ(marks(), Marks{"0+5"});
    QLineEdit& verse = edit("Edit1");
    verse.setFocus();
    // Position 4 lies between "h" and "m", so one typed letter turns "Kochm" into "Kocham".
    verse.setCursorPosition(4);
    type(verse, u"a"_s);
    EXPECT_EQ(verse.text(), u"Kocham cię nocą"_s);
    EXPECT_EQ(marks(), Marks{});
    verse.end(false);
    type(verse, u" i żułw"_s);
    // The corrected verse has 15 characters and " i " takes 15 to 17, so the four letters of
    // "żułw" start at 18 and leave the cursor at 22.
    EXPECT_EQ(marks(), Marks{"18+4"});
    // The marks leave the cursor, the selection and the field's undo as typing left them.
    EXPECT_EQ(verse.cursorPosition(), 22);
    EXPECT_FALSE(verse.hasSelectedText());
    // One undo takes back the whole typed run but not the earlier "a"; had marking added undo
    // steps of its own, the text would differ here.
    verse.undo();
    EXPECT_EQ(verse.text(), u"Kocham cię nocą"_s);
    EXPECT_EQ(marks(), Marks{});
    click("ForwardButton");
    EXPECT_EQ(marks(), Marks{});
}

TEST_F(VerseSpellingTest, MarksComeWhenTheDictionaryArrivesAfterTheWindowOpened)
{
    // Loading is started directly, and the window is restarted before waitForDictionary, so the
    // marks have to come from the dictionary's arrival and not from the window's start.
    TSlownikProgramu::programu().wczytaj({SZLG_TEST_DICTIONARY_DIR}, list().toStdU16String());
    restart();
    load("31|a|Kochm ci\xEA\r\n");
    waitForDictionary();
    // Lets pending events be handled before the marks are read.
    QCoreApplication::processEvents();
    EXPECT_EQ(marks(), Marks{"0+5"});
}

TEST_F(VerseSpellingTest, SuggestionReplacesTheWordAsAnEditThatUndoTakesBack)
{
    load("31|a|Kochm ci\xEA noc\xB9\r\n31||kocham\r\n");
    const QStringList menu = menuAt(2);
    EXPECT_EQ(menu.mid(0, 3), (QStringList{u"Kocham"_s, u"Dodaj do słownika"_s, u"Pomiń w tej sesji"_s}));
    EXPECT_TRUE(menu.value(3).startsWith(u"&Undo"_s));         // then the field's own menu
    EXPECT_FALSE(menuAt(8).contains(u"Dodaj do słownika"_s));  // a known word has the field's menu alone

    // Position 5 is the gap just after "Kochm", and a click there still counts as on the word.
    choose(5, u"Kocham"_s);
    QLineEdit& verse = edit("Edit1");
    EXPECT_EQ(verse.text(), u"Kocham cię nocą"_s);
    EXPECT_EQ(marks(), Marks{});
    click("ForwardButton");
    click("BackButton");
    EXPECT_EQ(verse.text(), u"Kocham cię nocą"_s);  // committed as a typed change is

    // Two edits in a row: the undo must take back only the suggestion, returning to "Kochm" with
    // its mark and not to the verse before retype.
    retype("Edit1", u"Kochm"_s);
    choose(0, u"Kocham"_s);
    verse.setFocus();  // where the right click left it
    press(Qt::CTRL | Qt::Key_Z);
    EXPECT_EQ(verse.text(), u"Kochm"_s);
    EXPECT_EQ(marks(), Marks{"0+5"});
}

TEST_F(VerseSpellingTest, AddedWordIsWrittenToTheListAndSkippedOneIsNot)
{
    load("31|a|Szlagierownik i Kochm\r\n");
    choose(0, u"Dodaj do słownika"_s);
    // Only "Kochm" is left marked: 13 letters, a space, "i" and a space put it at 16.
    EXPECT_EQ(marks(), Marks{"16+5"});
    EXPECT_EQ(readFile(list()), "Szlagierownik\n");
    choose(17, u"Pomiń w tej sesji"_s);
    EXPECT_EQ(marks(), Marks{});
    EXPECT_EQ(readFile(list()), "Szlagierownik\n");

    // Reading the list again separates the two choices: the added word comes back from the file,
    // while the skipped one was kept only in memory and is marked again.
    useDictionary(SZLG_TEST_DICTIONARY_DIR);  // as the next start reads it
    load("31|a|Szlagierownik i Kochm\r\n");
    EXPECT_EQ(marks(), Marks{"16+5"});
}

TEST_F(VerseSpellingTest, DamagedListIsNamedIgnoredAndNeverOverwritten)
{
    writeFile(u"config/slowa.txt"_s, "Szlagierownik\n\xFF\n");
    useDictionary(SZLG_TEST_DICTIONARY_DIR);
    EXPECT_EQ(status(), u"Pominięto listę słów: Wiersz 2 nie jest tekstem UTF-8."_s);
    load("31|a|Szlagierownik\r\n");
    // The whole list is dropped, its good first line too, so the 13 letters of "Szlagierownik" are
    // marked.
    EXPECT_EQ(marks(), Marks{"0+13"});
    choose(0, u"Dodaj do słownika"_s);
    // The word is accepted for this session even though writing it fails; the file keeps its
    // damaged bytes.
    EXPECT_EQ(marks(), Marks{});
    EXPECT_TRUE(status().startsWith(u"Nie zapisano słowa na liście: "_s));
    EXPECT_EQ(readFile(list()), "Szlagierownik\n\xFF\n");
}

TEST_F(VerseSpellingTest, WithoutADictionaryTheWindowWorksAndSaysSoOnce)
{
    // Nothing creates this folder, so no dictionary can be found in it.
    useDictionary(folder.filePath(u"pusty"_s).toStdU16String());
    EXPECT_EQ(status(), u"Brak słownika (pakiet hunspell-pl): pisownia nie jest sprawdzana"_s);
    load("31|a|Kochm\r\n31||Zulw\r\n");
    // Without a dictionary no word counts as unknown, rather than every word.
    EXPECT_EQ(marks(), Marks{});
    EXPECT_FALSE(menuAt(2).contains(u"Dodaj do słownika"_s));
    click("ForwardButton");
    // Moving to another verse brings back the usual status, without a second warning.
    EXPECT_EQ(status(), u"Baza: OK Pozycja: 2"_s);
}

}  // namespace

namespace {

// AppConfigLocation depends on the application's name, so the test borrows the editor's name and
// puts the old one back before the check, leaving later tests unaffected.
TEST(WordListPlaceTest, IsWhereSzlgLooksForIt)
{
    const QString name = QCoreApplication::applicationName();
    QCoreApplication::setApplicationName(u"szlg-editor"_s);
    const QString qt = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + u"/slowa.txt"_s;
    QCoreApplication::setApplicationName(name);
    EXPECT_EQ(std::filesystem::path(qt.toStdU16String()), szlg::miejsceListySlow());
}

}  // namespace
