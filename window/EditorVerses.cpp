#include "Editor.h"

#include "Cp1250Text.h"
#include "LabelCaption.h"

#include <QLabel>
#include <QLineEdit>

#include <algorithm>

namespace {

const QString FullMessage = QStringLiteral("Baza ma już %1 wersów: więcej się nie zmieści.");

}  // namespace

// A verse or a rhyme typed into the empty record of a database without verses makes it verse 1;
// the boxes alone do not: the empty record shows them all ticked, and untouched it is no verse.
void TForm1::takeFirstVerse()
{
    if (baza_.LiczbaWersow() != 1 || (Edit1->text().isEmpty() && Edit2->text().isEmpty()))
        return;
    const szlg::TWersBazy pusty = baza_.Baza[1];
    baza_.Baza.wstaw(1, pusty);
    emit wersWstawiony(1);
    stan_.PoprzedniOdbiorca = pusty.Odbiorca;
    stan_.PoprzedniKod = pusty.Kod;
    Ustaw();
    showVerseCount();
    setMoveButtons();
}

// The new verse follows the one on screen, with its genres and audience as the boxes show them
// now, and empty texts for the user to type.
void TForm1::WstawWers()
{
    if (baza_.LiczbaWersow() <= 0)
        return;
    if (baza_.Baza.liczbaWersow() >= szlg::MaksLiczbaWersow) {  // refused before anything changes
        tell(FullMessage.arg(szlg::MaksLiczbaWersow), MessageKind::Warning);
        return;
    }
    commitShownRecord();
    const szlg::TWersBazy obok = baza_.Baza[stan_.Pozycja];
    const int slot = baza_.Baza.liczbaWersow() == 0 ? 1 : stan_.Pozycja + 1;
    baza_.Baza.wstaw(slot, szlg::TWersBazy{obok.Kod, {}, {}, obok.Odbiorca});
    emit wersWstawiony(slot);
    stan_.Zmieniona = true;
    showVerseCount();
    showAt(slot);
    Edit1->setFocus(Qt::OtherFocusReason);
}

void TForm1::UsunWers()
{
    if (baza_.LiczbaWersow() <= 0)
        return;
    commitShownRecord();
    const int wersy = baza_.Baza.liczbaWersow();
    if (wersy == 0)
        return;
    const int pozycja = stan_.Pozycja;
    QString question = QStringLiteral("Usunąć wers %1?").arg(pozycja);
    if (const QString tekst = fromCp1250(baza_.Baza[pozycja].Wers); !tekst.isEmpty())
        question += QStringLiteral("\n\n") + tekst;
    if (tell(question, MessageKind::Warning, MessageButtons::YesNoYesDefault) != MessageResult::Yes)
        return;
    baza_.Baza.usun(pozycja);
    emit wersUsuniety(pozycja);
    stan_.Zmieniona = true;
    showVerseCount();
    showAt(std::min(pozycja, std::max(1, wersy - 1)));
}

void TForm1::showVerseCount()
{
    setAutoSizedCaption(*Label2, QStringLiteral("Wersów: %1").arg(baza_.Baza.liczbaWersow()));
}
