#include "Editor.h"

#include "Cp1250Text.h"
#include "PolishPlural.h"
#include "StatusBar.h"
#include "StatusTexts.h"

#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

// Long enough to be read, short enough that the position is soon back where it is looked for.
constexpr int WrapNoticeMs = 2000;

}  // namespace

// Before a load, and in a database without verses, there is no verse to go to.
bool TForm1::hasVerses() const
{
    return dokument_.baza.LiczbaWersow() > 1;
}

void TForm1::PrzejdzDoWersu()
{
    if (!hasVerses())
        return;
    const int wersy = dokument_.baza.Baza.liczbaWersow();
    const auto numer = dialogs_->jumpTo(stan_.Pozycja, wersy);
    if (!numer)
        return;
    if (*numer < 1 || *numer > wersy) {
        tell(QStringLiteral("Nie ma wersu %1: baza ma %2.")
                 .arg(QString::number(*numer), counted(wersy, u"wers"_s, u"wersy"_s, u"wersów"_s)),
             MessageKind::Information);
        return;
    }
    commitShownRecord();
    showAt(*numer);
}

void TForm1::Znajdz()
{
    findWithDialog(szlg::Kierunek::Dalej);
}

void TForm1::ZnajdzNastepny()
{
    findAgain(szlg::Kierunek::Dalej);
}

void TForm1::ZnajdzPoprzedni()
{
    findAgain(szlg::Kierunek::Wstecz);
}

void TForm1::findWithDialog(szlg::Kierunek kierunek)
{
    if (!hasVerses())
        return;
    if (const auto query = dialogs_->find(szukane_)) {
        szukane_ = *query;
        findFrom(kierunek);
    }
}

// Before the first find there is nothing to find again: the keys ask what to find.
void TForm1::findAgain(szlg::Kierunek kierunek)
{
    if (szukane_.text.isEmpty())
        findWithDialog(kierunek);
    else if (hasVerses())
        findFrom(kierunek);
}

// The record on screen is committed first, so that the search sees it as the user does.
void TForm1::findFrom(szlg::Kierunek kierunek)
{
    commitShownRecord();
    const szlg::TSzukanie szukanie(toCp1250(szukane_.text), szukane_.inVerse, szukane_.inRhyme);
    const auto found = szlg::ZnajdzWers(dokument_.baza.Baza, stan_.Pozycja, kierunek, szukanie);
    if (!found) {
        tell(QStringLiteral("Nie znaleziono: «") + szukane_.text + u'»', MessageKind::Information);
        return;
    }
    showAt(found->slot);
    if (found->wokol)
        showWrapNotice(kierunek == szlg::Kierunek::Dalej ? QStringLiteral("Szukam od początku")
                                                         : QStringLiteral("Szukam od końca"));
}

// The notice takes the position's place for a while; whatever the panel says by then stays.
void TForm1::showWrapNotice(const QString& notice)
{
    setStatus(notice);
    StatusBar1->announce(notice);
    const int shown = ++wrapNotices_;
    QTimer::singleShot(WrapNoticeMs, this, [this, notice, shown] {
        if (shown == wrapNotices_ && StatusBar1->panelText(0) == notice)
            setStatus(StatusReady, stan_.Pozycja);
    });
}
