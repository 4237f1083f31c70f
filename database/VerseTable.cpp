#include "VerseTable.h"

#include "Genres.h"

#include <algorithm>
#include <cassert>

namespace szlg {

namespace {

constexpr TWidokWersu kPustySlot{WszystkieGatunki, {}, {}, OdbiorcaOboje};
constexpr TWidokWersu kZastepczy{WszystkieGatunki, {}, "^^^", OdbiorcaOboje};

}  // namespace

TTabelaWersow::TTabelaWersow(std::string bajty, std::size_t przewidzianeWersy) : bajty_(std::move(bajty))
{
    sloty_.reserve(przewidzianeWersy);
}

std::string_view TTabelaWersow::tekst(const Slot& slot) const
{
    const std::string& zrodlo = (slot.wers & kEdytowany) ? edytowane_ : bajty_;
    return {zrodlo.data() + (slot.wers & ~kEdytowany), slot.dlugoscWersu};
}

TWidokWersu TTabelaWersow::operator[](int slot) const
{
    assert(slot >= 1 && slot <= LiczbaSlotow);
    const int wersy = liczbaWersow();
    if (slot > wersy + 1)
        return kZastepczy;
    if (slot == wersy + 1)
        return kPustySlot;
    const Slot& s = sloty_[static_cast<std::size_t>(slot - 1)];
    return {s.kod, {s.rym, s.dlugoscRymu}, tekst(s), s.odbiorca};
}

void TTabelaWersow::dodaj(std::uint8_t kod, std::string_view rym, std::string_view wersWBajtach,
                          std::uint8_t odbiorca)
{
    assert(wersWBajtach.data() >= bajty_.data() && wersWBajtach.data() + wersWBajtach.size() <= bajty_.data() + bajty_.size());
    Slot& s = sloty_.emplace_back();
    s.wers = static_cast<std::uint32_t>(wersWBajtach.data() - bajty_.data());
    s.dlugoscWersu = static_cast<std::uint8_t>(std::min(wersWBajtach.size(), DlugoscWersu));
    s.kod = kod;
    s.odbiorca = odbiorca;
    s.dlugoscRymu = static_cast<std::uint8_t>(std::min(rym.size(), DlugoscRymu));
    std::copy_n(rym.data(), s.dlugoscRymu, s.rym);
}

void TTabelaWersow::ustaw(int slot, const TWersBazy& rekord)
{
    assert(slot >= 1 && slot <= liczbaWersow());
    Slot& s = sloty_[static_cast<std::size_t>(slot - 1)];
    if (tekst(s) != rekord.Wers.view()) {
        s.wers = static_cast<std::uint32_t>(edytowane_.size()) | kEdytowany;
        s.dlugoscWersu = static_cast<std::uint8_t>(rekord.Wers.size());
        edytowane_ += rekord.Wers.view();
    }
    s.kod = rekord.Kod;
    s.odbiorca = rekord.Odbiorca;
    s.dlugoscRymu = static_cast<std::uint8_t>(rekord.Rym.size());
    std::copy_n(rekord.Rym.view().data(), s.dlugoscRymu, s.rym);
}

TBazaWersow ZbudujBaze(std::vector<std::string> naglowki, const std::vector<TWersBazy>& wersy)
{
    assert(wersy.size() <= static_cast<std::size_t>(MaksLiczbaWersow));
    std::size_t rozmiar = 0;
    for (const TWersBazy& w : wersy)
        rozmiar += w.Wers.size();
    std::string teksty;
    teksty.reserve(rozmiar);
    for (const TWersBazy& w : wersy)
        teksty += w.Wers.view();
    TBazaWersow baza{TTabelaWersow(std::move(teksty), wersy.size()), std::move(naglowki), true};
    const std::string_view bajty = baza.Baza.bajty();
    std::size_t od = 0;
    for (const TWersBazy& w : wersy) {
        baza.Baza.dodaj(w.Kod, w.Rym, bajty.substr(od, w.Wers.size()), w.Odbiorca);
        od += w.Wers.size();
    }
    return baza;
}

}  // namespace szlg
