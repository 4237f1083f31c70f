/*
 * Shows the verse list, made on first request and then reused, and goes to given verses.
 */
#include "Editor.h"

#include "VerseList.h"

void TForm1::PokazListe()
{
    if (!lista_)
        lista_ = new TListaWersow(*this);
    lista_->pokaz();
}

void TForm1::przejdzDo(int pozycja)
{
    // LiczbaWersow() is one more than the last verse's number, hence the >=.
    if (saving_ || pozycja < 1 || pozycja >= dokument_.baza.LiczbaWersow())
        return;
    commitShownRecord();
    showAt(pozycja);
}
