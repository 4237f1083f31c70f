#include "Editor.h"

#include "Cp1250Text.h"
#include "FieldHistory.h"
#include "KrokBazy.h"

#include <QLineEdit>
#include <QUndoStack>
#include <QValidator>

#include <algorithm>
#include <utility>

namespace {

// The oldest steps go first; 10,000 record steps take a few MiB.
constexpr int MaksKrokow = 10'000;

// The typing in the field with the focus.
FieldHistory* typingIn(QWidget* focused, QLineEdit* verse, QLineEdit* rhyme)
{
    return focused == verse || focused == rhyme ? FieldHistory::of(*static_cast<QLineEdit*>(focused)) : nullptr;
}

}  // namespace

void TForm1::createHistory()
{
    historia_ = new QUndoStack(this);
    historia_->setUndoLimit(MaksKrokow);
    connect(historia_, &QUndoStack::cleanChanged, this, [this](bool clean) { followHistory(clean); });
}

// Back at what the file holds, the table counts as unchanged again.
void TForm1::followHistory(bool clean)
{
    dokument_.Zmieniona = !clean;
    setWindowModified(!clean);
}

void TForm1::zmienBaze(const ZmianaBazy& zmiana)
{
    historia_->push(new TKrokBazy(*this, zmiana));
}

// The one place where the table changes after a load.
void TForm1::wprowadz(const ZmianaBazy& zmiana, bool naprzod, bool pokaz)
{
    szlg::TTabelaWersow& baza = dokument_.baza.Baza;
    int pokazany = zmiana.pozycja;
    switch (zmiana.rodzaj) {
    case ZmianaBazy::Rodzaj::Rekord:
        baza.ustaw(zmiana.pozycja, naprzod ? zmiana.po : zmiana.przed);
        emit wersZmieniony(zmiana.pozycja);
        break;
    case ZmianaBazy::Rodzaj::Wstawienie:
        if (naprzod) {
            baza.wstaw(zmiana.pozycja, zmiana.po);
            emit wersWstawiony(zmiana.pozycja);
        } else {
            baza.usun(zmiana.pozycja);
            emit wersUsuniety(zmiana.pozycja);
            pokazany = std::max(1, zmiana.pozycja - 1);  // the verse the new one followed
        }
        break;
    case ZmianaBazy::Rodzaj::Usuniecie:
        if (naprzod) {
            baza.usun(zmiana.pozycja);
            emit wersUsuniety(zmiana.pozycja);
            pokazany = std::min(zmiana.pozycja, std::max(1, baza.liczbaWersow()));
        } else {
            baza.wstaw(zmiana.pozycja, zmiana.przed);
            emit wersWstawiony(zmiana.pozycja);
        }
        break;
    case ZmianaBazy::Rodzaj::Tabela:
        std::swap(dokument_.baza, *zmiana.tabela);
        emit bazaZastapiona();
        break;
    }
    if (!pokaz)
        return;
    showVerseCount();
    showAt(pokazany);
}

void TForm1::Cofnij()
{
    stepThroughHistory(false);
}

void TForm1::Ponow()
{
    stepThroughHistory(true);
}

// Typing not yet committed goes first, by the field's own history; then the table's steps,
// the record on screen committed first so that nothing on screen is lost.
void TForm1::stepThroughHistory(bool naprzod)
{
    if (FieldHistory* pole = typingIn(focusWidget(), Edit1, Edit2); pole && pole->canStep(naprzod)) {
        pole->step(naprzod);
        return;
    }
    if (saving_ || !dokument_.baza.wczytana)
        return;
    commitShownRecord();
    if (naprzod)
        historia_->redo();
    else
        historia_->undo();
}

// Escape puts back what the record holds, as a change of the field that its history takes back.
void TForm1::przywrocPole(QLineEdit& pole)
{
    if (!dokument_.baza.wczytana)
        return;
    const szlg::TWidokWersu wers = dokument_.baza.Baza[stan_.Pozycja];
    const QString stored = fromCp1250(&pole == Edit1 ? wers.Wers : wers.Rym);
    if (pole.text() == stored)
        return;
    const QValidator* validator = pole.validator();
    pole.setValidator(nullptr);  // the stored text is whole, even beyond what typing may add
    pole.setText(stored);
    pole.setCursorPosition(0);
    pole.setValidator(validator);
}
