#include "VerseTable.h"

#include <algorithm>

namespace szlg {

namespace {

// Dead bytes that the store keeps before it compacts, besides as many as it holds live: enough
// that a compaction, which walks every slot, comes at most once in some hundred edits.
std::size_t martweBezScalania(std::size_t sloty)
{
    return 16 * sloty + 4096;
}

}  // namespace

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
    if (teraz.Rym != rekord.Rym.view() || teraz.Wers != rekord.Wers.view()) {
        porzuc(s);
        s = wlasne(rekord.Rym, rekord.Wers);
    }
    s.kod = rekord.Kod;
    s.odbiorca = rekord.Odbiorca;
    scalWlasne();
}

void TTabelaWersow::wstaw(int slot, const TWersBazy& rekord)
{
    assert(slot >= 1 && slot <= liczbaWersow() + 1 && liczbaWersow() < MaksLiczbaWersow);
    // Empty texts need no bytes: a view of length 0 anywhere in the file's bytes reads as empty.
    Slot s = rekord.Rym.empty() && rekord.Wers.empty() ? Slot{0, 0, 0, 0, 0} : wlasne(rekord.Rym, rekord.Wers);
    s.kod = rekord.Kod;
    s.odbiorca = rekord.Odbiorca;
    sloty_.insert(sloty_.begin() + (slot - 1), s);
}

void TTabelaWersow::usun(int slot)
{
    assert(slot >= 1 && slot <= liczbaWersow());
    const auto s = sloty_.begin() + (slot - 1);
    porzuc(*s);
    sloty_.erase(s);
    scalWlasne();
}

void TTabelaWersow::porzuc(const Slot& s)
{
    if (s.wers & Wlasny)
        martwe_ += s.dlugoscRymu + 1u + s.dlugoscWersu;
}

// Once the dead bytes outgrow the live ones, the live texts move into a store of their own
// size: each compaction costs what the edits since the last one added, so an edit stays O(1).
void TTabelaWersow::scalWlasne()
{
    const std::size_t zywe = wlasne_.size() - martwe_;
    if (martwe_ <= std::max(zywe, martweBezScalania(sloty_.size())))
        return;
    std::string scalone;
    scalone.reserve(zywe);
    for (Slot& s : sloty_) {
        if (!(s.wers & Wlasny))
            continue;
        const std::size_t wers = s.wers & ~Wlasny;
        scalone.append(wlasne_, wers - 1 - s.dlugoscRymu, s.dlugoscRymu + 1u + s.dlugoscWersu);
        s.wers = static_cast<std::uint32_t>(scalone.size() - s.dlugoscWersu) | Wlasny;
    }
    wlasne_ = std::move(scalone);
    martwe_ = 0;
}

TBazaWersow NowaBaza()
{
    return TBazaWersow{TTabelaWersow(), {}, true};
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
