#include "VerseTable.h"

namespace szlg {

TTabelaWersow::TTabelaWersow(std::string bajty, std::size_t przewidzianeWersy) : bajty_(std::move(bajty))
{
    sloty_.reserve(przewidzianeWersy);
}

TTabelaWersow::Slot TTabelaWersow::wlasne(std::string_view rym, std::string_view wers)
{
    wlasne_ += rym;
    wlasne_ += '|';
    const auto poczatek = static_cast<std::uint32_t>(wlasne_.size());
    wlasne_ += wers;
    return {poczatek | Wlasny, static_cast<std::uint8_t>(wers.size()), static_cast<std::uint8_t>(rym.size()), 0, 0};
}

void TTabelaWersow::dodajWlasne(std::uint8_t kod, std::string_view rym, std::string_view wers, std::uint8_t odbiorca)
{
    Slot s = wlasne(rym, wers);
    s.kod = kod;
    s.odbiorca = odbiorca;
    sloty_.push_back(s);
}

void TTabelaWersow::ustaw(int slot, const TWersBazy& rekord)
{
    assert(slot >= 1 && slot <= liczbaWersow());
    const TWidokWersu teraz = (*this)[slot];
    Slot& s = sloty_[static_cast<std::size_t>(slot - 1)];
    if (teraz.Rym != rekord.Rym.view() || teraz.Wers != rekord.Wers.view())
        s = wlasne(rekord.Rym, rekord.Wers);
    s.kod = rekord.Kod;
    s.odbiorca = rekord.Odbiorca;
}

// The texts go into the buffer as a line puts them, "rym|wers", so that the table keeps every
// verse where it stands, as it keeps a loaded file's, without a copy of its own.
TBazaWersow ZbudujBaze(std::vector<std::string> naglowki, const std::vector<TWersBazy>& wersy)
{
    assert(wersy.size() <= static_cast<std::size_t>(MaksLiczbaWersow));
    std::size_t rozmiar = 0;
    for (const TWersBazy& w : wersy)
        rozmiar += w.Rym.size() + 1 + w.Wers.size();
    std::string teksty;
    teksty.reserve(rozmiar);
    for (const TWersBazy& w : wersy) {
        teksty += w.Rym.view();
        teksty += '|';
        teksty += w.Wers.view();
    }
    TBazaWersow baza{TTabelaWersow(std::move(teksty), wersy.size()), std::move(naglowki), true};
    const std::string_view bajty = baza.Baza.bajty();
    std::size_t od = 0;
    for (const TWersBazy& w : wersy) {
        const std::size_t wers = od + w.Rym.size() + 1;
        baza.Baza.dodaj(w.Kod, bajty.substr(od, w.Rym.size()), bajty.substr(wers, w.Wers.size()), w.Odbiorca);
        od = wers + w.Wers.size();
    }
    return baza;
}

}  // namespace szlg
