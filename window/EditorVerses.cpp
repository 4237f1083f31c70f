#include "Editor.h"

#include "Cp1250Text.h"
#include "KrokBazy.h"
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
    if (dokument_.baza.LiczbaWersow() != 1 || (Edit1->text().isEmpty() && Edit2->text().isEmpty()))
        return;
    zmienBaze({ZmianaBazy::Rodzaj::Wstawienie, 1, {}, shownRecord()});
    showVerseCount();
    setMoveButtons();
}

// The new verse follows the one on screen, with its genres and audience as the boxes show them
// now, and empty texts for the user to type.
void TForm1::WstawWers()
{
    if (dokument_.baza.LiczbaWersow() <= 0)
        return;
    if (dokument_.baza.Baza.liczbaWersow() >= szlg::MaksLiczbaWersow) {  // refused before anything changes
        tell(FullMessage.arg(szlg::MaksLiczbaWersow), MessageKind::Warning);
        return;
    }
    commitShownRecord();
    const szlg::TWersBazy obok = dokument_.baza.Baza[stan_.Pozycja];
    const int slot = dokument_.baza.Baza.liczbaWersow() == 0 ? 1 : stan_.Pozycja + 1;
    zmienBaze({ZmianaBazy::Rodzaj::Wstawienie, slot, {}, szlg::TWersBazy{obok.Kod, {}, {}, obok.Odbiorca}});
    showVerseCount();
    showAt(slot);
    Edit1->setFocus(Qt::OtherFocusReason);
}

void TForm1::UsunWers()
{
    if (dokument_.baza.LiczbaWersow() <= 0)
        return;
    commitShownRecord();
    const int wersy = dokument_.baza.Baza.liczbaWersow();
    if (wersy == 0)
        return;
    const int pozycja = stan_.Pozycja;
    QString question = QStringLiteral("Usunąć wers %1?").arg(pozycja);
    if (const QString tekst = fromCp1250(dokument_.baza.Baza[pozycja].Wers); !tekst.isEmpty())
        question += QStringLiteral("\n\n") + tekst;
    if (tell(question, MessageKind::Warning, MessageButtons::YesNoYesDefault) != MessageResult::Yes)
        return;
    zmienBaze({ZmianaBazy::Rodzaj::Usuniecie, pozycja, dokument_.baza.Baza[pozycja], {}});
    showVerseCount();
    showAt(std::min(pozycja, std::max(1, wersy - 1)));
}

void TForm1::showVerseCount()
{
    setAutoSizedCaption(*Label2, QStringLiteral("Wersów: %1").arg(dokument_.baza.Baza.liczbaWersow()));
}
