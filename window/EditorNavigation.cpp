#include "Editor.h"

#include <QPushButton>

void TForm1::PierwszyButtonClick()
{
    commitShownRecord();
    showAt(1);
}

void TForm1::BackButtonClick()
{
    commitShownRecord();
    showAt(stan_.Pozycja - 1);
}

void TForm1::ForwardButtonClick()
{
    commitShownRecord();
    showAt(stan_.Pozycja + 1);
}

void TForm1::OstatniButtonClick()
{
    commitShownRecord();
    showAt(dokument_.baza.LiczbaWersow() - 1);
}

// The second half of every move, after the commit: the new position shown, the move buttons
// by their rule.
void TForm1::showAt(int pozycja)
{
    stan_.Pozycja = pozycja;
    PokazWersBazy();
    setMoveButtons();
}

// Before a load nothing is on screen; in a database without verses the record on screen
// becomes its first verse once it holds a text.
void TForm1::commitShownRecord()
{
    if (dokument_.baza.LiczbaWersow() <= 1) {
        takeFirstVerse();
        return;
    }
    const szlg::TWidokWersu wers = dokument_.baza.Baza[stan_.Pozycja];
    stan_.PoprzedniOdbiorca = wers.Odbiorca;
    stan_.PoprzedniKod = wers.Kod;
    Ustaw();
}

// The back pair is enabled exactly when Pozycja > 1, the forward pair exactly when Pozycja <
// LiczbaWersow - 1. A focused button that this disables hands the focus to its counterpart of
// the other direction, or to the save button when both pairs are disabled: Qt would pass it
// on in the tab order, to an edit field or a box, where the next key would change the record.
void TForm1::setMoveButtons()
{
    const bool back = stan_.Pozycja > 1;
    const bool forward = stan_.Pozycja < dokument_.baza.LiczbaWersow() - 1;
    struct MoveButton {
        QPushButton* button;
        bool enabled;
        QPushButton* counterpart;
    };
    const MoveButton buttons[] = {{PierwszyButton, back, OstatniButton},
                                  {BackButton, back, ForwardButton},
                                  {ForwardButton, forward, BackButton},
                                  {OstatniButton, forward, PierwszyButton}};
    for (const MoveButton& b : buttons)
        if (b.enabled)
            b.button->setEnabled(true);
    for (const MoveButton& b : buttons)
        if (!b.enabled && focusWidget() == b.button)  // also while another window is active
            (back || forward ? b.counterpart : BitBtn2)->setFocus(Qt::OtherFocusReason);
    for (const MoveButton& b : buttons)
        if (!b.enabled)
            b.button->setEnabled(false);
}
