#include "VerseTable.h"

namespace szlg {

void TBazaWersow::WyczyscBaze()
{
    Baza.wyczysc();
    Pozycja = 1;
    Zmieniona = false;
}

void TBazaWersow::Przejmij(WczytanaBaza&& wczytana)
{
    Baza.swap(wczytana.Baza);
    LiczbaWersow = wczytana.LiczbaWersow;
    Naglowki = std::move(wczytana.Naglowki);
    Pozycja = 1;
    Zmieniona = false;
}

}  // namespace szlg
