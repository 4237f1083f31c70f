#include "VerseTable.h"

namespace szlg {

void TBazaWersow::WyczyscBaze()
{
    for (int slot = 1; slot <= LiczbaSlotow; ++slot)
        Baza[slot] = TWersBazy{};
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
