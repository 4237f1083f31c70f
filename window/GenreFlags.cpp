/*
 * Takes the weights off the mask in table order, which needs the largest first; 16 sets the first
 * flag alone.
 */
#include "GenreFlags.h"

#include "Genres.h"

void KodNaFlagi(std::uint8_t kod, std::string& flagi)
{
    flagi.assign(szlg::Gatunki.size(), '0');
    int reszta = kod;
    for (std::size_t i = 0; i < szlg::Gatunki.size(); ++i) {
        if (reszta >= szlg::Gatunki[i].bit) {
            flagi[i] = '1';
            reszta -= szlg::Gatunki[i].bit;
        }
    }
}
