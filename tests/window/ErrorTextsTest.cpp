/*
 * Checks the Polish texts for failed loads and saves by giving both message functions the same
 * made-up error under one reason after another.
 */
#include "ErrorTexts.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using Reason = szlg::FileError::Reason;

// The list must have no repeats, because its length is compared with the number of different
// texts. Other is left out, as it shows the system's words.
const Reason Named[] = {
    Reason::NotFound,      Reason::NoRights,         Reason::ReadOnly,
    Reason::DiskFull,      Reason::NameTooLong,      Reason::IoError,
    Reason::Busy,          Reason::IsDirectory,      Reason::NotRegularFile,
    Reason::LinkLoop,      Reason::TooLarge,         Reason::ChangedWhileRead,
    Reason::FileSizeLimit, Reason::NameTaken,        Reason::ForeignLink,
    Reason::SaveRunning,   Reason::GroupNotKept,     Reason::OutputFull,
    Reason::PipeClosed,    Reason::NotOpen,          Reason::NotSupported,
    Reason::OutOfMemory,   Reason::TooManyOpenFiles, Reason::OtherFileSystem,
};

// Only the reason varies; code and system text stay fixed, so a difference between two messages
// can come only from the reason.
szlg::FileError failure(Reason reason)
{
    return {szlg::FileError::Step::Open, reason, 5, "Input/output error"};
}

// The common reasons have words of our own, each its own; the system's words, in its language,
// only stand for what has none.
TEST(ErrorTextsTest, EveryNamedReasonHasPolishWordsOfItsOwn)
{
    // A set drops repeats: two reasons with the same words would leave it shorter than the list.
    std::set<QString> loads;
    std::set<QString> saves;
    for (const Reason reason : Named) {
        SCOPED_TRACE(static_cast<int>(reason));
        const QString load = loadRefusalReason({szlg::BladWczytania::Rodzaj::Plik, failure(reason)});
        const QString save = saveFailureMessage({szlg::BladZapisu::Rodzaj::Plik, {}, failure(reason)}).value();
        EXPECT_FALSE(load.contains(QStringLiteral("Input/output"))) << load.toStdString();
        EXPECT_FALSE(save.contains(QStringLiteral("Input/output"))) << save.toStdString();
        loads.insert(load);
        saves.insert(save);
    }
    EXPECT_EQ(loads.size(), std::size(Named));
    EXPECT_EQ(saves.size(), std::size(Named));

    const QString other = loadRefusalReason({szlg::BladWczytania::Rodzaj::Plik, failure(Reason::Other)});
    EXPECT_TRUE(other.contains(QStringLiteral("5: Input/output error"))) << other.toStdString();
}

}  // namespace
