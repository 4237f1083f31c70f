#pragma once

#include "SpellingDictionary.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QString>

#include <gtest/gtest.h>

#include <filesystem>

// Waits until the program's dictionary has come (or found none).
inline void waitForDictionary()
{
    // A guard against a load that never ends, not a bound on its time.
    const QDeadlineTimer deadline(60'000);
    while (!TSlownikProgramu::programu().wczytany() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    ASSERT_TRUE(TSlownikProgramu::programu().wczytany());
}

// The program's dictionary from this folder (the tests' small fixed one, or one with none) and
// the user's list at this path, loaded before it returns.
inline void useTestDictionary(const std::filesystem::path& folder, const QString& list)
{
    TSlownikProgramu::programu().wczytaj({folder}, list.toStdU16String());
    waitForDictionary();
}
