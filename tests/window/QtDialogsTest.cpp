/*
 * Runs the message boxes and file dialogs of QtDialogs for real and answers them while they are
 * open. A ModalAnswer gets its callback first, then the blocking call is made; the callback reads
 * what the dialog shows and closes it, and the results are compared after the call returns. Most
 * box tests share answer(), while the file dialog tests go through use(). Construction order
 * matters in the fixtures: settings, locale and translations have to be in place before the
 * dialogs are built.
 */
#include "QtDialogs.h"
#include "LoneWords.h"
#include "ModalAnswer.h"
#include "QtTranslations.h"

#include "Activation.h"
#include "EditorFixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Each test starts as the first run of the program: nothing remembered.
struct ForgottenSettings {
    // Clears the stored settings in the user's INI file when constructed, so it has to come before
    // anything that reads them. Nothing is put back afterwards.
    ForgottenSettings() { QSettings(QSettings::IniFormat, QSettings::UserScope, u"szlg"_s, u"szlg-editor"_s).clear(); }
};

class QtDialogsTest : public ::testing::Test {
protected:
    // The comma expression configures openDialog before QtDialogs receives it. Members are
    // initialised in the order they are declared, so openDialog already exists at that point.
    QtDialogsTest() : openDialog(&window), dialogs((configureOpenDialog(openDialog), openDialog), window)
    {
        window.show();
    }

    // Declared first so that the settings are cleared before the dialogs below are constructed.
    ForgottenSettings forgotten;
    QWidget window;
    QFileDialog openDialog;
    QtDialogs dialogs;
};

// How the box looked, and the key or action that closed it.
struct Seen {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
};

// The values index the ways out of a box: Enter is 0, Escape 1 and CloseBox 2, which the trace
// number in the table test relies on.
enum class Close { Enter, Escape, CloseBox };

// Shows a box through dialogs.message(), closes it in the given way and returns the result. The
// ModalAnswer must exist before message() is called, because that call does not return until the
// box is closed. If seen is given, it is filled before the box closes.
MessageResult answer(QtDialogs& dialogs, MessageKind kind, MessageButtons buttons, Close how, Seen* seen = nullptr)
{
    ModalAnswer answer([&](QWidget& dialog) {
        // A cast to a reference throws std::bad_cast if the dialog is not a message box, so a
        // wrong dialog cannot pass unnoticed.
        auto& box = dynamic_cast<QMessageBox&>(dialog);
        if (seen) {
            *seen = {box.windowTitle(), box.text(), box.icon(), {}};
            for (QAbstractButton* b : box.buttons())
                seen->buttons << b->text();
        }
        if (how == Close::Enter)
            QTest::keyClick(&box, Qt::Key_Return);
        else if (how == Close::Escape)
            QTest::keyClick(&box, Qt::Key_Escape);
        else
            box.close();
    });
    // The text uses CRLF line ends on purpose: the box is expected to show them as plain LF, which
    // the test of the kinds checks.
    const MessageResult result = dialogs.message(u"Treść\r\n\r\ndruga linia"_s, kind, buttons);
    // Without this check a box that never opened could still hand back a plausible result.
    EXPECT_TRUE(answer.answered());
    return result;
}

struct BoxCase {
    MessageButtons buttons;
    Close how;
    MessageResult result;
};

TEST_F(QtDialogsTest, EnterEscapeAndCloseBoxGiveTheirResults)
{
    // With a lone Ok button, Escape counts as Ok but the close box gives Cancel, so a caller can
    // get Cancel from a box that has no such button.
    const BoxCase cases[] = {
        {MessageButtons::Ok, Close::Enter, MessageResult::Ok},
        {MessageButtons::Ok, Close::Escape, MessageResult::Ok},
        {MessageButtons::Ok, Close::CloseBox, MessageResult::Cancel},
        {MessageButtons::YesNoCancel, Close::Enter, MessageResult::Yes},
        {MessageButtons::YesNoCancel, Close::Escape, MessageResult::Cancel},
        {MessageButtons::YesNoCancel, Close::CloseBox, MessageResult::Cancel},
    };
    for (const BoxCase& c : cases) {
        // The last digit is the way of closing and the digits before it the button set, so a trace
        // ending in 2 means CloseBox.
        SCOPED_TRACE(static_cast<int>(c.buttons) * 10 + static_cast<int>(c.how));
        EXPECT_EQ(answer(dialogs, MessageKind::Information, c.buttons, c.how), c.result);
    }
}

TEST_F(QtDialogsTest, NoIsPressedByItsButton)
{
    // Clicks the button itself, since none of the Close values leads to No.
    ModalAnswer answer([](QWidget& dialog) {
        auto& box = dynamic_cast<QMessageBox&>(dialog);
        box.button(QMessageBox::No)->click();
    });
    EXPECT_EQ(dialogs.message(u"?"_s, MessageKind::Information, MessageButtons::YesNoCancel), MessageResult::No);
}

struct KindCase {
    MessageKind kind;
    const char16_t* title;
    QMessageBox::Icon icon;
};

TEST_F(QtDialogsTest, EachKindHasItsTitleAndIconAndTheButtonsTheirCaptions)
{
    const KindCase kinds[] = {
        {MessageKind::Warning, u"Warning", QMessageBox::Warning},
        {MessageKind::Error, u"Error", QMessageBox::Critical},
        {MessageKind::Information, u"Information", QMessageBox::Information},
    };
    for (const KindCase& k : kinds) {
        Seen seen;
        // Enter merely closes the box here; the result is ignored and what counts is the content
        // captured in seen.
        answer(dialogs, k.kind, MessageButtons::YesNoCancel, Close::Enter, &seen);
        EXPECT_EQ(seen.title, QString::fromUtf16(k.title));
        EXPECT_EQ(seen.icon, k.icon);
        EXPECT_EQ(seen.text, u"Treść\n\ndruga linia"_s);
        // Sorting makes the comparison independent of the order in which the box lists its
        // buttons. The ampersand sorts before letters, so "&No" and "&Yes" come before "Cancel".
        seen.buttons.sort();
        EXPECT_EQ(seen.buttons, QStringList({u"&No"_s, u"&Yes"_s, u"Cancel"_s}));
    }
    Seen ok;
    answer(dialogs, MessageKind::Error, MessageButtons::Ok, Close::Enter, &ok);
    EXPECT_EQ(ok.buttons, QStringList({u"OK"_s}));
}

// The width Qt gives a box's long text here, in the box's font.
int widthOfLongTexts(QtDialogs& dialogs, QFont* font)
{
    int width = 0;
    ModalAnswer answer([&](QWidget& dialog) {
        // qt_msgbox_label is the object name Qt gives the label that holds a message box's text.
        const auto* label = dialog.findChild<QLabel*>(u"qt_msgbox_label"_s);
        width = label->width();
        *font = label->font();
        dynamic_cast<QMessageBox&>(dialog).accept();
    });
    // Replacing each run of four x by three and a space turns 400 characters into 100 short words,
    // long enough to wrap and with a break possible after every word.
    dialogs.message(QString(400, u'x').replace(u"xxxx"_s, u"xxx "_s), MessageKind::Warning, MessageButtons::Ok);
    return width;
}

// A paragraph that, broken at that width, would end in a line with one word.
QString endingInAWordAlone(const QFont& font, int width)
{
    // The last word stays fixed while text is added in front of it, which pushes it along until it
    // falls alone on the last line.
    QString text = u"Koniec"_s;
    // A result equal to width means the text already breaks well at that width. The loop stops at
    // the first text for which widthWithoutLoneWords returns something else, so the caller gets a
    // paragraph that needs a different width.
    while (widthWithoutLoneWords(text, font, width, width + 1) == width)
        text.prepend(u"Ala ma kota. "_s);
    return text;
}

TEST_F(QtDialogsTest, NoParagraphEndsInAWordAlone)
{
    QFont font;
    // Measured first, because the paragraph has to be one that goes wrong at exactly the width and
    // font Qt would use.
    const int qtsWidth = widthOfLongTexts(dialogs, &font);
    const QString paragraph = endingInAWordAlone(font, qtsWidth);
    // The awkward paragraph is tried alone and then between two other lines, so that a paragraph
    // in the middle of a text is covered as well as a final one.
    const QString texts[] = {
        paragraph,
        u"Błąd: nie mogę zapisać bazy.\n"_s + paragraph + u"\nPlik: /home/ala/bazy/custom.szlg"_s,
        u"Plik został zmieniony przez inny program od ostatniego wczytania lub zapisu. Zastąpić go?"_s,
    };
    for (const QString& text : texts) {
        SCOPED_TRACE(text.toStdString());
        int width = 0;
        ModalAnswer answer([&](QWidget& dialog) {
            width = dialog.findChild<QLabel*>(u"qt_msgbox_label"_s)->width();
            dynamic_cast<QMessageBox&>(dialog).accept();
        });
        dialogs.message(text, MessageKind::Warning, MessageButtons::YesNo);
        // width is still 0 if the box never opened, so the comparison below would mean nothing.
        ASSERT_TRUE(answer.answered());
        // Asks the same function about the width the box really took: getting that width back
        // means no paragraph ends in a lone word there.
        EXPECT_EQ(widthWithoutLoneWords(text, font, width, width + 1), width) << width;
    }
}

// Qt's captions and the titles in the language of a locale, as the program installs them at start.
struct LanguageCase {
    const char* locale;
    QStringList boxButtons;  // sorted
    QStringList titles;      // warning, error, information
    QString openButton;
};

// googletest finds this overload through the parameter's namespace and prints the locale name in
// place of the raw bytes of the struct.
void PrintTo(const LanguageCase& c, std::ostream* out)
{
    *out << c.locale;
}

// The default locale for as long as it lives, then the one before.
class DefaultLocale {
public:
    // previous_ is constructed before this body runs, and a default-constructed QLocale takes the
    // current default, so it holds the old locale by the time the new one is set.
    explicit DefaultLocale(const char* name) { QLocale::setDefault(QLocale(QLatin1String(name))); }
    ~DefaultLocale() { QLocale::setDefault(previous_); }

private:
    QLocale previous_;
};

class LanguageTest : public testing::TestWithParam<LanguageCase> {
protected:
    // The declaration order is the setup order: locale, then translator, then the dialogs that
    // take their texts from both. Destruction runs backwards, so the old locale returns last.
    DefaultLocale locale_{GetParam().locale};
    std::unique_ptr<QTranslator> translator_ = installQtTranslations();
    QWidget window_;
    QFileDialog openDialog_{&window_};
    QtDialogs dialogs_{(configureOpenDialog(openDialog_), openDialog_), window_};
};

TEST_P(LanguageTest, BoxesAndTheOpenDialogSpeakTheLocalesLanguage)
{
    window_.show();
    QStringList titles;
    // The order of the kinds has to match that of LanguageCase::titles, as the titles are compared
    // as one list.
    for (const MessageKind kind : {MessageKind::Warning, MessageKind::Error, MessageKind::Information}) {
        Seen seen;
        answer(dialogs_, kind, MessageButtons::YesNoCancel, Close::Enter, &seen);
        seen.buttons.sort();
        EXPECT_EQ(seen.buttons, GetParam().boxButtons);
        titles << seen.title;
    }
    EXPECT_EQ(titles, GetParam().titles);

    QString openButton;
    ModalAnswer answer([&](QWidget& dialog) {
        // If no button box is found, openButton stays empty and the comparison after the call
        // fails instead of the callback crashing.
        if (auto* buttons = dialog.findChild<QDialogButtonBox*>())
            openButton = buttons->button(QDialogButtonBox::Open)->text();
        dynamic_cast<QDialog&>(dialog).reject();
    });
    dialogs_.openFile();
    EXPECT_EQ(openButton, GetParam().openButton);
}

// The lambda names the instances by the first letter of the locale: C gives "C" and anything else
// "Polish". A third locale needs its own branch, because googletest does not accept two instances
// with the same name.
INSTANTIATE_TEST_SUITE_P(Locales, LanguageTest,
                         testing::Values(LanguageCase{"pl_PL",
                                                      {u"&Nie"_s, u"&Tak"_s, u"Anuluj"_s},
                                                      {u"Ostrzeżenie"_s, u"Błąd"_s, u"Informacja"_s},
                                                      u"&Otwórz"_s},
                                         LanguageCase{"C",
                                                      {u"&No"_s, u"&Yes"_s, u"Cancel"_s},
                                                      {u"Warning"_s, u"Error"_s, u"Information"_s},
                                                      u"&Open"_s}),
                         [](const auto& info) { return info.param.locale[0] == 'C' ? "C" : "Polish"; });

// What the file dialog offered when it opened, and what the user then did in it.
struct Offered {
    QString directory;
    QString filter;
    QString fileName;
};

// Adds to the base fixture a way to open a file dialog, note what it offers and act as the user in
// it.
class FileDialogTest : public QtDialogsTest {
protected:
    std::optional<QString> use(Offered* offered, const std::function<void(QFileDialog&)>& user)
    {
        return use(dialogs, &QtDialogs::openFile, offered, user);
    }
    // The member pointer selects openFile or saveFile, so both are driven alike. using_ is a
    // parameter so that a test can pass a second QtDialogs, as the test of the next run does.
    static std::optional<QString> use(QtDialogs& using_, std::optional<QString> (QtDialogs::*which)(), Offered* offered,
                                      const std::function<void(QFileDialog&)>& user)
    {
        ModalAnswer answer([&](QWidget& dialog) {
            auto& fileDialog = dynamic_cast<QFileDialog&>(dialog);
            // Taken before user() acts, so it shows what the dialog offered and not what the user
            // made of it.
            if (offered)
                *offered = {fileDialog.directory().absolutePath(), fileDialog.selectedNameFilter(),
                            fileDialog.findChild<QLineEdit*>(u"fileNameEdit"_s)->text()};
            user(fileDialog);
        });
        auto result = (using_.*which)();
        EXPECT_TRUE(answer.answered());
        return result;
    }

    QLineEdit& nameField() { return *openDialog.findChild<QLineEdit*>(u"fileNameEdit"_s); }

    static void typePath(QFileDialog& dialog, const QString& path)
    {
        // Sets the whole path at once, without key events, so no completion list gets in the way
        // of accept.
        dialog.findChild<QLineEdit*>(u"fileNameEdit"_s)->setText(path);
        // accept is a protected slot of QFileDialog, so it is called by name through the
        // meta-object.
        QMetaObject::invokeMethod(&dialog, "accept");
    }

    // Two separate folders let a test tell a remembered folder from one that was merely visited.
    QTemporaryDir first;
    QTemporaryDir second;
};

TEST_F(FileDialogTest, AcceptsATypedNameThatDoesNotExist)
{
    const QString missing = first.filePath(u"nie-ma-takiej.szlg"_s);
    EXPECT_EQ(use(nullptr, [&](QFileDialog& d) { typePath(d, missing); }), missing);
}

TEST_F(FileDialogTest, TypingANameAndReturnLeavesNothingOpenAndTheWindowActive)
{
    // Opening for writing creates the empty file, and the temporary QFile closes it at the end of
    // the statement. It must exist for the completions to offer it.
    QFile(first.filePath(u"custom.szlg"_s)).open(QIODevice::WriteOnly);
    const auto chosen = use(nullptr, [&](QFileDialog& d) {
        d.setDirectory(first.path());
        if (!szlg::test::activate(d)) {
            ADD_FAILURE() << "the file dialog was not activated, and would take no key";
            // Without this the dialog would stay open and the call in use() would not return.
            d.reject();
            return;
        }
        nameField().setFocus();
        type(nameField(), u"custom.szlg"_s);  // its completions open below the field
        // Goes to whatever has the focus, as a real key press would, and not straight to the name
        // field.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    });
    EXPECT_EQ(chosen, first.filePath(u"custom.szlg"_s));
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window, 1000));
}

// Three uses in a row: one confirmed in the first folder, one cancelled after changing folder,
// filter and name, and one that looks. The last must offer what the confirmed use left behind.
TEST_F(FileDialogTest, OffersTheFolderFilterAndPathOfTheLastConfirmedUseOnly)
{
    const QString chosen = first.filePath(u"upgrade.szlg"_s);
    Offered atFirst;
    use(&atFirst, [&](QFileDialog& d) {
        // A filter is selected with its pattern in brackets but read back without it, hence the
        // shorter texts in the expectations.
        d.selectNameFilter(u"Baza upgrade.szlg (upgrade.szlg)"_s);
        typePath(d, chosen);
    });
    EXPECT_EQ(atFirst.filter, u"Baza custom.szlg"_s);
    EXPECT_EQ(atFirst.fileName, QString());

    Offered afterConfirmed;
    EXPECT_EQ(use(&afterConfirmed,
                  [&](QFileDialog& d) {
                      // Every setting is changed before the reject, so that a leak of any of them
                      // would show in the third use.
                      d.setDirectory(second.path());
                      d.selectNameFilter(u"Piki .szlg (*.szlg)"_s);
                      d.findChild<QLineEdit*>(u"fileNameEdit"_s)->setText(u"porzucona.szlg"_s);
                      d.reject();
                  }),
              std::nullopt);
    EXPECT_EQ(afterConfirmed.directory, QDir(first.path()).absolutePath());
    EXPECT_EQ(afterConfirmed.filter, u"Baza upgrade.szlg"_s);
    EXPECT_EQ(afterConfirmed.fileName, u"upgrade.szlg"_s);

    Offered afterCancelled;
    use(&afterCancelled, [](QFileDialog& d) { d.reject(); });
    EXPECT_EQ(afterCancelled.directory, afterConfirmed.directory);
    EXPECT_EQ(afterCancelled.filter, afterConfirmed.filter);
    EXPECT_EQ(afterCancelled.fileName, afterConfirmed.fileName);
}

TEST_F(FileDialogTest, CancelledFirstUseLeavesTheDialogAsItWasAtStart)
{
    Offered atStart;
    use(&atStart, [&](QFileDialog& d) {
        d.setDirectory(second.path());
        d.selectNameFilter(u"Piki .szlg (*.szlg)"_s);
        d.findChild<QLineEdit*>(u"fileNameEdit"_s)->setText(u"porzucona.szlg"_s);
        d.reject();
    });
    Offered again;
    use(&again, [](QFileDialog& d) { d.reject(); });
    // There is no confirmed use to go back to here, so the reference is what the dialog offered
    // when first opened.
    EXPECT_EQ(again.directory, atStart.directory);
    EXPECT_EQ(again.filter, u"Baza custom.szlg"_s);
    EXPECT_EQ(again.fileName, QString());
}

// The first run starts in the user's documents on the first filter; later runs where the last
// database is, on the filter chosen last, with the last databases' folders in the history.
TEST_F(FileDialogTest, TheNextRunStartsWhereTheLastDatabaseIsWithTheFilterChosenLast)
{
    Offered atFirst;
    const QString chosen = first.filePath(u"moja.szlg"_s);
    use(&atFirst, [&](QFileDialog& d) {
        d.selectNameFilter(u"Piki .szlg (*.szlg)"_s);
        typePath(d, chosen);
    });
    EXPECT_EQ(atFirst.filter, u"Baza custom.szlg"_s);
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The documents folder may be missing on the machine that runs the test; the home folder is
    // expected then.
    EXPECT_EQ(atFirst.directory, QFileInfo(documents).isDir() ? documents : QDir::homePath());
    dialogs.databaseShown(chosen);  // as the window says once it is loaded

    // A second dialog and a second QtDialogs play the next run. They share no dialog state with
    // the first pair, so what they offer has to come from what was stored.
    QFileDialog nextRunsDialog(&window);
    configureOpenDialog(nextRunsDialog);
    QtDialogs nextRun(nextRunsDialog, window);
    Offered again;
    use(nextRun, &QtDialogs::openFile, &again, [](QFileDialog& d) { d.reject(); });
    EXPECT_EQ(again.directory, QDir(first.path()).absolutePath());
    EXPECT_EQ(again.filter, u"Piki .szlg"_s);
    // value(0) gives an empty string for an empty history, so the test fails there instead of
    // reading out of range.
    EXPECT_EQ(nextRunsDialog.history().value(0), QDir(first.path()).absolutePath());
}

// Save as starts in the folder of the database on screen and offers its name; a database not
// saved yet offers no name, in the folder of the last one.
TEST_F(FileDialogTest, SaveAsStartsAtTheDatabaseOnScreen)
{
    // Just a path: no such file is created, since the save dialog is asked only for its folder and
    // name.
    const QString shown = second.filePath(u"baza.szlg"_s);
    dialogs.databaseShown(shown);
    Offered offered;
    use(dialogs, &QtDialogs::saveFile, &offered, [](QFileDialog& d) { d.reject(); });
    EXPECT_EQ(offered.directory, QDir(second.path()).absolutePath());
    EXPECT_EQ(offered.fileName, u"baza.szlg"_s);

    // An empty path means a database without a file. The name must go, but the folder of the one
    // shown before stays.
    dialogs.databaseShown(QString());
    use(dialogs, &QtDialogs::saveFile, &offered, [](QFileDialog& d) { d.reject(); });
    EXPECT_EQ(offered.directory, QDir(second.path()).absolutePath());
    EXPECT_EQ(offered.fileName, QString());
}

}  // namespace
