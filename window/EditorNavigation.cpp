#include "Editor.h"

#include <QPushButton>

// Every move keeps one rule: the back pair is enabled exactly when Pozycja > 1, the forward
// pair exactly when Pozycja < LiczbaWersow - 1.

void TForm1::PierwszyButtonClick()
{
    commitShownRecord();
    stan_.Pozycja = 1;
    PokazWersBazy();
    setBackPair(false);
    setForwardPair(true);
}

void TForm1::BackButtonClick()
{
    commitShownRecord();
    --stan_.Pozycja;
    PokazWersBazy();
    if (stan_.Pozycja <= 1)
        setBackPair(false);
    setForwardPair(true);
}

void TForm1::ForwardButtonClick()
{
    commitShownRecord();
    ++stan_.Pozycja;
    PokazWersBazy();
    setBackPair(true);
    if (stan_.Pozycja >= baza_.LiczbaWersow() - 1)
        setForwardPair(false);
}

void TForm1::OstatniButtonClick()
{
    commitShownRecord();
    stan_.Pozycja = baza_.LiczbaWersow() - 1;
    PokazWersBazy();
    setBackPair(true);
    setForwardPair(false);
}

void TForm1::commitShownRecord()
{
    const szlg::TWidokWersu wers = baza_.Baza[stan_.Pozycja];
    stan_.PoprzedniOdbiorca = wers.Odbiorca;
    stan_.PoprzedniKod = wers.Kod;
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
