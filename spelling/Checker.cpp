/*
 * Answers whether a word is known by undoing what case, affixes and hyphens may have done to a
 * stem. zna trims the word and settles the special cases, wedlugPisowni tries its case forms
 * through wSlowniku, and wCzesciach splits it and sends the parts back to zna. wSlowniku looks
 * among added words and bare stems before zAfiksami strips affixes. Answers are joined by lub and
 * oraz, so a doubt is carried along until a definite Tak replaces it. Asking changes no state;
 * dodaj only adds to the sets of known words.
 */
#include "Checker.h"

#include <algorithm>
#include <array>

namespace szlg {

namespace {

// What Hunspell takes for the start of a request in XML, and says yes to.
constexpr std::string_view ZapytanieXml = "<?xml?>";
// Hunspell takes no longer word.
constexpr std::size_t NajdluzszeSlowo = 99;
// The break points Hunspell splits a word at when its affix file names none of its own.
constexpr std::array<std::string_view, 3> Podzialy = {"-", "^-", "-$"};
// A word with this many break points is not split at all, which keeps the recursion through zna
// shallow: nine hyphens are still tried, ten are not.
constexpr int NajwiecejPodzialow = 10;

// Tak outweighs a doubt, and a doubt outweighs Nie: one sure way to know the word is enough.
TOdpowiedz lub(TOdpowiedz a, TOdpowiedz b)
{
    if (a == TOdpowiedz::Tak || b == TOdpowiedz::Tak)
        return TOdpowiedz::Tak;
    return a == TOdpowiedz::NieWiadomo || b == TOdpowiedz::NieWiadomo ? TOdpowiedz::NieWiadomo : TOdpowiedz::Nie;
}

// Nie outweighs a doubt here: if one part is surely unknown, doubt about the other does not
// matter.
TOdpowiedz oraz(TOdpowiedz a, TOdpowiedz b)
{
    if (a == TOdpowiedz::Nie || b == TOdpowiedz::Nie)
        return TOdpowiedz::Nie;
    return a == TOdpowiedz::Tak && b == TOdpowiedz::Tak ? TOdpowiedz::Tak : TOdpowiedz::NieWiadomo;
}

bool maFlage(std::string_view flagi, unsigned char flaga)
{
    return flagi.find(static_cast<char>(flaga)) != std::string_view::npos;
}

// Whether the stem starts (a prefix) or ends (a suffix) as the affix asks.
bool spelniaWarunek(const TAfiks& afiks, std::string_view temat, bool przedrostek)
{
    const std::size_t n = afiks.warunek.size();
    if (temat.size() < n)
        return false;
    // A suffix's condition is lined up with the end of the stem: two places on a six-byte stem
    // test bytes 4 and 5.
    const std::size_t od = przedrostek ? 0 : temat.size() - n;
    for (std::size_t i = 0; i < n; ++i)
        if (!afiks.warunek[i].test(static_cast<unsigned char>(temat[od + i])))
            return false;
    return true;
}

// Hunspell takes a run of digits with single dots, commas or hyphens between them.
bool jestLiczba(std::string_view slowo)
{
    // Tells whether the last character was a digit. A separator needs a digit before it and the
    // word must end in one, so "1,5" and "10-12" pass, while "-5", "1..2" and "5-" do not.
    bool cyfra = false;
    for (std::size_t i = 0; i < slowo.size(); ++i) {
        const char c = slowo[i];
        if (c >= '0' && c <= '9')
            cyfra = true;
        else if ((c == ',' || c == '.' || c == '-') && i > 0 && cyfra)
            cyfra = false;
        else
            return false;
    }
    return cyfra;
}

// Groups affix positions by the text they add, since several affixes may add the same. The
// positions hold only while the affix list stays unchanged. The greatest length limits how much of
// a word the searches cut off.
void indeksuj(const std::vector<TAfiks>& afiksy, std::unordered_map<std::string, std::vector<std::size_t>>& indeks,
              std::size_t& najdluzszy)
{
    for (std::size_t i = 0; i < afiksy.size(); ++i) {
        indeks[afiksy[i].dodawane].push_back(i);
        najdluzszy = std::max(najdluzszy, afiksy[i].dodawane.size());
    }
}

}  // namespace

TSprawdzarka::TSprawdzarka(TAfiksy afiksy, TTematy tematy) : afiksy_(std::move(afiksy)), tematy_(std::move(tematy))
{
    // Reads the members, not the parameters, which have been moved from by now.
    indeksuj(afiksy_.przedrostki, przedrostki_, najdluzszyPrzedrostek_);
    indeksuj(afiksy_.przyrostki, przyrostki_, najdluzszyPrzyrostek_);
}

void TSprawdzarka::dodaj(std::string_view slowo)
{
    dodane_.emplace(slowo);
    // The extra form, if there is one, goes to a set of its own, which wSlowniku leaves out when
    // asked about a capitalised word.
    if (auto ukryta = wielkosc_.formaDlaWersalikow(slowo, false))
        dodaneTylkoWersaliki_.insert(std::move(*ukryta));
}

TOdpowiedz TSprawdzarka::zna(std::string_view slowo) const
{
    if (slowo == ZapytanieXml)
        return TOdpowiedz::Tak;
    // Measured before trimming, so leading spaces and trailing dots count towards the limit.
    if (slowo.size() > NajdluzszeSlowo)
        return TOdpowiedz::Nie;
    // For a word of spaces alone find_first_not_of gives npos, and min makes that the whole
    // length; the empty rest is then answered Tak below.
    slowo.remove_prefix(std::min(slowo.find_first_not_of(' '), slowo.size()));
    // The dots are cut off but counted, because a stem may itself end in a dot. However many there
    // were, wedlugPisowni puts back just one.
    std::size_t kropki = 0;
    while (kropki < slowo.size() && slowo[slowo.size() - 1 - kropki] == '.')
        ++kropki;
    std::string wlasciwe(slowo.substr(0, slowo.size() - kropki));
    if (wlasciwe.empty() || jestLiczba(wlasciwe))
        return TOdpowiedz::Tak;
    const TOdpowiedz wynik = wedlugPisowni(wlasciwe, kropki);
    // A doubt is worth the split too, since known parts can still turn it into Tak.
    return wynik == TOdpowiedz::Tak ? wynik : lub(wynik, wCzesciach(wlasciwe));
}

// The forms of the word that its case calls for, in Hunspell's order. Leaves the word as
// Hunspell does, capitalised after the tries of a capitalised or all-capitals word, for the
// parts between hyphens to be taken from.
TOdpowiedz TSprawdzarka::wedlugPisowni(std::string& scw, std::size_t kropki) const
{
    TOdpowiedz wynik = TOdpowiedz::Nie;
    // Adds the form's answer to wynik and returns true for Tak alone, so after a doubt the search
    // goes on and a later form may settle it.
    const auto sprobuj = [&](std::string_view forma, bool zWielkiej) {
        wynik = lub(wynik, wSlowniku(forma, zWielkiej));
        return wynik == TOdpowiedz::Tak;
    };
    const TPisownia pisownia = wielkosc_.pisownia(scw);
    if (pisownia == TPisownia::Male || pisownia == TPisownia::Mieszana || pisownia == TPisownia::MieszanaZWielkiej) {
        if (!sprobuj(scw, false) && kropki > 0)
            sprobuj(scw + '.', false);
        return wynik;
    }
    if (pisownia == TPisownia::Wersaliki) {
        if (sprobuj(scw, false) || (kropki > 0 && sprobuj(scw + '.', false)))
            return wynik;
        // "SANT'ELIA" is also "sant'Elia" and "Sant'Elia".
        if (const std::size_t apostrof = scw.find('\''); apostrof != std::string::npos) {
            wielkosc_.naMale(scw);
            // With the apostrophe last there is nothing after it to capitalise, and these tries
            // are skipped.
            if (apostrof < scw.size() - 1) {
                std::string druga = scw.substr(apostrof + 1);
                wielkosc_.zWielkiej(druga);
                scw = scw.substr(0, apostrof + 1) + druga;
                if (sprobuj(scw, false))
                    return wynik;
                wielkosc_.zWielkiej(scw);
                if (sprobuj(scw, false))
                    return wynik;
            }
        }
        // Undoes the capital after the apostrophe: "Sant'Elia" becomes "Sant'elia" for the tries
        // below.
        wielkosc_.naMale(scw);
        wielkosc_.zWielkiej(scw);
    }
    // False for a word all in capitals, so "WARSZAWA", tried below as "Warszawa", may still match
    // stems marked tylkoWersaliki; "Warszawa" typed that way may not.
    const bool zWielkiej = pisownia == TPisownia::ZWielkiej;
    if (sprobuj(scw, zWielkiej))
        return wynik;
    // The small form is kept aside while scw gets its capital back for the caller. "Np." is thus
    // tried as "Np", "np", "np." and "Np.", in that order.
    wielkosc_.naMale(scw);
    std::string male = scw;
    wielkosc_.zWielkiej(scw);
    if (sprobuj(male, false) || kropki == 0 || sprobuj(male + '.', false))
        return wynik;
    sprobuj(scw + '.', zWielkiej);
    return wynik;
}

// A word of parts between hyphens, each known ("biało-czerwony"), as Hunspell splits it: after
// the second hyphen first, then after the first.
TOdpowiedz TSprawdzarka::wCzesciach(const std::string& scw) const
{
    const std::size_t wl = scw.size();
    int podzialy = 0;
    for (const std::string_view p : Podzialy)
        for (std::size_t i = scw.find(p); i != std::string::npos; i = scw.find(p, i + p.size()))
            ++podzialy;
    if (podzialy >= NajwiecejPodzialow)
        return TOdpowiedz::Nie;
    TOdpowiedz wynik = TOdpowiedz::Nie;
    for (const std::string_view p : Podzialy) {
        const std::size_t plen = p.size();
        // This loop serves the two anchored patterns, which drop a hyphen at the start or end:
        // "-nowy" asks about "nowy". The anchor character is not in the word, hence the lengths
        // less one.
        if (plen == 1 || plen > wl)
            continue;
        if (p.front() == '^' && scw.compare(0, plen - 1, p, 1, plen - 1) == 0)
            wynik = lub(wynik, zna(scw.substr(plen - 1)));
        if (p.back() == '$' && scw.compare(wl - plen + 1, plen - 1, p, 0, plen - 1) == 0)
            wynik = lub(wynik, zna(scw.substr(0, wl - plen + 1)));
        if (wynik == TOdpowiedz::Tak)
            return wynik;
    }
    for (const bool drugi : {true, false})
        for (const std::string_view p : Podzialy) {
            const std::size_t plen = p.size();
            std::size_t miejsce = scw.find(p);
            // Leaves out a hyphen at either end, where one side would be empty. npos passes the
            // second test too, so a word without the pattern is skipped here.
            if (miejsce == 0 || miejsce >= wl - plen)
                continue;
            // In "a-b-c" the first pass splits at index 3 into "a-b" and "c", the second at index
            // 1 into "a" and "b-c". Without a usable second hyphen both passes split at the first.
            if (const std::size_t dalej = scw.find(p, miejsce + 1); drugi && dalej > 0 && dalej < wl - plen)
                miejsce = dalej;
            const TOdpowiedz po = zna(scw.substr(miejsce + plen));
            if (po == TOdpowiedz::Nie)
                continue;
            wynik = lub(wynik, oraz(po, zna(scw.substr(0, miejsce))));
            if (wynik == TOdpowiedz::Tak)
                return wynik;
        }
    return wynik;
}

// One form: a stem as it is, else the stem that affixes give. A capitalised word does not take
// the capitalised stems that stand for words in capitals.
TOdpowiedz TSprawdzarka::wSlowniku(std::string_view slowo, bool zWielkiej) const
{
    if (slowo.empty())
        return TOdpowiedz::Nie;
    // Added words match whole, with no affixes tried on them.
    bool jest =
        dodane_.contains(std::string(slowo)) || (!zWielkiej && dodaneTylkoWersaliki_.contains(std::string(slowo)));
    // One spelling may have several stems; a single one allowed for this case form is enough.
    tematy_.kazdy(slowo, [&](const TTematy::Temat& t) { jest = jest || !(zWielkiej && t.tylkoWersaliki); });
    if (jest)
        return TOdpowiedz::Tak;
    const Trafienia t = zAfiksami(slowo);
    if (!zWielkiej)
        return t.zwykle || t.tylkoWersaliki ? TOdpowiedz::Tak : TOdpowiedz::Nie;
    if (t.zwykle && t.tylkoWersaliki)
        return TOdpowiedz::NieWiadomo;  // Hunspell keeps the first it meets
    return t.zwykle ? TOdpowiedz::Tak : TOdpowiedz::Nie;
}

// Both searches run to their end and gather in one result, because wSlowniku must know whether
// both kinds of stem were met.
TSprawdzarka::Trafienia TSprawdzarka::zAfiksami(std::string_view slowo) const
{
    Trafienia t;
    zPrzedrostkiem(slowo, t);
    zPrzyrostkiem(slowo, nullptr, t);
    return t;
}

void TSprawdzarka::zPrzedrostkiem(std::string_view slowo, Trafienia& t) const
{
    std::string temat;
    // Length 0 takes in prefixes that only strip and add nothing. Stopping short of the full
    // length leaves at least one byte of the word beside the affix.
    for (std::size_t dlugosc = 0; dlugosc < slowo.size() && dlugosc <= najdluzszyPrzedrostek_; ++dlugosc) {
        const auto grupa = przedrostki_.find(std::string(slowo.substr(0, dlugosc)));
        if (grupa == przedrostki_.end())
            continue;
        for (const std::size_t numer : grupa->second) {
            const TAfiks& afiks = afiksy_.przedrostki[numer];
            // Undoes the prefix: what it added is cut off and what it stripped is put back, so the
            // condition is tested on the stem.
            temat = afiks.odcinane;
            temat += slowo.substr(dlugosc);
            if (!spelniaWarunek(afiks, temat, true))
                continue;
            tematy_.kazdy(temat, [&](const TTematy::Temat& s) {
                if (maFlage(s.flagi, afiks.flaga))
                    (s.tylkoWersaliki ? t.tylkoWersaliki : t.zwykle) = true;
            });
            // Done whether or not the stem above was found: the text left after the prefix may be
            // a stem only once a suffix is gone too.
            if (afiks.laczy)
                zPrzyrostkiem(temat, &afiks, t);
        }
    }
}

// With `przedrostek`, the suffixes that go with it on a stem that has both.
void TSprawdzarka::zPrzyrostkiem(std::string_view slowo, const TAfiks* przedrostek, Trafienia& t) const
{
    std::string temat;
    for (std::size_t dlugosc = 0; dlugosc < slowo.size() && dlugosc <= najdluzszyPrzyrostek_; ++dlugosc) {
        const auto grupa = przyrostki_.find(std::string(slowo.substr(slowo.size() - dlugosc)));
        if (grupa == przyrostki_.end())
            continue;
        for (const std::size_t numer : grupa->second) {
            const TAfiks& afiks = afiksy_.przyrostki[numer];
            const std::size_t zostaje = slowo.size() - dlugosc;
            // A rebuilt stem shorter than the condition would fail anyway; testing the lengths
            // first saves building it.
            if ((przedrostek && !afiks.laczy) || zostaje + afiks.odcinane.size() < afiks.warunek.size())
                continue;
            // A suffix that strips "y" and adds "ego" turns "nowego" back into "now" and then
            // "nowy".
            temat = slowo.substr(0, zostaje);
            temat += afiks.odcinane;
            if (!spelniaWarunek(afiks, temat, false))
                continue;
            tematy_.kazdy(temat, [&](const TTematy::Temat& s) {
                // After a prefix, one and the same stem must carry the flags of both affixes.
                if (maFlage(s.flagi, afiks.flaga) && (!przedrostek || maFlage(s.flagi, przedrostek->flaga)))
                    (s.tylkoWersaliki ? t.tylkoWersaliki : t.zwykle) = true;
            });
        }
    }
}

}  // namespace szlg
