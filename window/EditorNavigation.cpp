#include "Editor.h"

#include <QPushButton>

void TForm1::PierwszyButtonClick()
{
    commitShownRecord();
    stan_.Pozycja = 1;
    PokazWersBazy();
    setMoveButtons();
}

void TForm1::BackButtonClick()
{
    commitShownRecord();
    --stan_.Pozycja;
    PokazWersBazy();
    setMoveButtons();
}

void TForm1::ForwardButtonClick()
{
    commitShownRecord();
    ++stan_.Pozycja;
    PokazWersBazy();
    setMoveButtons();
}

void TForm1::OstatniButtonClick()
{
    commitShownRecord();
    stan_.Pozycja = baza_.LiczbaWersow() - 1;
    PokazWersBazy();
    setMoveButtons();
}

void TForm1::commitShownRecord()
{
    const szlg::TWidokWersu wers = baza_.Baza[stan_.Pozycja];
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
    const bool forward = stan_.Pozycja < baza_.LiczbaWersow() - 1;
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
