#include "Editor.h"

#include <QPushButton>

// Every move keeps one rule: the back pair is enabled exactly when Pozycja > 1, the forward
// pair exactly when Pozycja < LiczbaWersow - 1.

void TForm1::PierwszyButtonClick()
{
    commitShownRecord();
    baza_.Pozycja = 1;
    PokazWersBazy();
    setBackPair(false);
    setForwardPair(true);
}

void TForm1::BackButtonClick()
{
    commitShownRecord();
    --baza_.Pozycja;
    PokazWersBazy();
    if (baza_.Pozycja <= 1)
        setBackPair(false);
    setForwardPair(true);
}

void TForm1::ForwardButtonClick()
{
    commitShownRecord();
    ++baza_.Pozycja;
    PokazWersBazy();
    setBackPair(true);
    if (baza_.Pozycja >= baza_.LiczbaWersow - 1)
        setForwardPair(false);
}

void TForm1::OstatniButtonClick()
{
    commitShownRecord();
    baza_.Pozycja = baza_.LiczbaWersow - 1;
    PokazWersBazy();
    setBackPair(true);
    setForwardPair(false);
}

void TForm1::commitShownRecord()
{
    const szlg::TWersBazy& wers = baza_.Baza[baza_.Pozycja];
    baza_.PoprzedniOdbiorca = wers.Odbiorca;
    baza_.PoprzedniKod = wers.Kod;
    Ustaw();
}

void TForm1::setBackPair(bool enabled)
{
    BackButton->setEnabled(enabled);
    PierwszyButton->setEnabled(enabled);
}

void TForm1::setForwardPair(bool enabled)
{
    ForwardButton->setEnabled(enabled);
    OstatniButton->setEnabled(enabled);
}
