#pragma once

#include "EditorFixture.h"
#include "StatusBar.h"

#include "Load.h"
#include "VerseTable.h"

#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <algorithm>
#include <fstream>
#include <functional>
#include <set>
#include <variant>

// What the tests of the window's table share: its texts, and a window whose table they edit and
// check as the user sees it.
inline const QString ChangedQuestion = QStringLiteral("Baza danych została zmieniona. Zapisać zmiany?");
inline const QString FullMessage = QStringLiteral("Baza ma już 4999 wersów: więcej się nie zmieści.");
inline const QString LineFeedQuestion =
    QStringLiteral("Linie tego pliku kończą się samym LF, więc nie widać w nim wersów. Wczytać go, "
                   "dzieląc linie także na LF? Zapis zapisze je z CR LF.");

inline const QKeyCombination CtrlPlus = Qt::CTRL | Qt::Key_Plus;
inline const QKeyCombination CtrlMinus = Qt::CTRL | Qt::Key_Minus;

// An insert or a delete from a position, the position it shows and the table it leaves.
struct TableEdit {
    const char* what;
    int verses;
    int from;
    int shown;
    std::vector<std::string> table;
};

class TableWindowTest : public EditorFixture {
public:
    void goTo(int position)
    {
        while (state().Pozycja < position)
            click("ForwardButton");
    }

    // The verses of the window's table as "mask/audience text".
    std::vector<std::string> verseList() const
    {
        std::vector<std::string> list;
        for (int slot = 1; slot < table().LiczbaWersow(); ++slot) {
            const szlg::TWidokWersu w = table().Baza[slot];
            list.push_back(std::to_string(w.Kod) + "/" + std::to_string(w.Odbiorca) + " " + std::string(w.Wers));
        }
        return list;
    }

    // The move buttons by their rule for the position and count now.
    std::string moveRule() const
    {
        const int n = table().Baza.liczbaWersow();
        const std::string back = state().Pozycja > 1 ? "++" : "--";
        const std::string forward = state().Pozycja < n ? "++" : "--";
        return back + forward;
    }

    // The table, the record shown, its status and count, and the move buttons by their rule.
    void expectShownAfter(const TableEdit& edit) const
    {
        EXPECT_EQ(verseList(), edit.table);
        EXPECT_EQ(state().Pozycja, edit.shown);
        EXPECT_EQ(status(), QStringLiteral("Baza: OK Pozycja: %1").arg(edit.shown));
        EXPECT_EQ(caption("Label2"), QStringLiteral("Wersów: %1").arg(edit.table.size()));
        EXPECT_EQ(moveButtons(), moveRule());
    }

    // The note about refused characters, in the status bar's second panel.
    QString note() const { return widget<TStatusBar>("StatusBar1").panelText(1); }
};
