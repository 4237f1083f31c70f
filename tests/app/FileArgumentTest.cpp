/*
 * Runs argument lists, each with the program's name first, through fileArgument and unknownOption.
 * The first picks the file to open, the second the leftover option to complain about. Both must
 * agree that "--" ends the options: "-baza.szlg" after it is a file to the one and no unknown
 * option to the other.
 */
#include "FileArgument.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

#ifdef Q_OS_WIN
// Windows counts a path as absolute only with its drive.
const QString Absolute = u"C:/bazy/baza.szlg"_s;
#else
const QString Absolute = u"/tmp/baza.szlg"_s;
#endif

struct Case {
    QStringList arguments;  // after Qt took its own options
    std::optional<QString> file;
};

TEST(FileArgumentTest, TheFirstNameThatIsNoOptionOrFollowsADoubleDashAsAnAbsolutePath)
{
    const QString here = QDir::currentPath();
    // A relative name is joined to the working folder and cleaned, so "bazy/../baza.szlg" gives
    // here + "/baza.szlg". A lone "-" names no file.
    const Case cases[] = {
        {{u"szlg-editor"_s}, std::nullopt},
        {{u"szlg-editor"_s, u"--nie-ma-takiej-opcji"_s, u"-"_s}, std::nullopt},
        {{u"szlg-editor"_s, Absolute}, Absolute},
        {{u"szlg-editor"_s, u"baza.szlg"_s, u"druga.szlg"_s}, here + u"/baza.szlg"_s},
        {{u"szlg-editor"_s, u"--nie-ma-takiej-opcji"_s, u"bazy/../baza.szlg"_s}, here + u"/baza.szlg"_s},
        {{u"szlg-editor"_s, u"żółw.szlg"_s}, here + u"/żółw.szlg"_s},
        {{u"szlg-editor"_s, u"--"_s, u"-baza.szlg"_s, u"druga.szlg"_s}, here + u"/-baza.szlg"_s},
        {{u"szlg-editor"_s, u"--nie-ma-takiej-opcji"_s, u"--"_s, u"--help"_s}, here + u"/--help"_s},
        {{u"szlg-editor"_s, u"--"_s}, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fileArgument(c.arguments), c.file) << c.arguments.join(u' ').toStdString();
}

TEST(FileArgumentTest, AnOptionLeftOverAfterQtTookItsOwnIsUnknown)
{
    // With two unknown options only the first is reported: "--cvs", not "-x".
    const struct {
        QStringList arguments;
        std::optional<QString> unknown;
    } cases[] = {
        {{u"szlg-editor"_s, u"baza.szlg"_s}, std::nullopt},
        {{u"szlg-editor"_s, u"baza.szlg"_s, u"--cvs"_s, u"-x"_s}, u"--cvs"_s},
        {{u"szlg-editor"_s, u"-"_s}, std::nullopt},
        {{u"szlg-editor"_s, u"--"_s, u"-baza.szlg"_s}, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(unknownOption(c.arguments), c.unknown) << c.arguments.join(u' ').toStdString();
}

}  // namespace
