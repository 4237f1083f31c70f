/*
 * Decodes bytes into a base of verses and a run of edits, and looks for the first point where the
 * program's overview and the model's disagree. Input hands out the bytes, verseFrom turns three of
 * them into a verse, and modelVerse converts that verse for the model, so both sides start from
 * the same data. Before the first edit and after each one, differs compares the model's fresh
 * answer with the long-lived overview, then with one built from the current base. Each edit goes
 * to the base, the modelled list and the kept overview, and all three must stay in step.
 */
#include "OverviewCheck.h"

#include "ModelOverview.h"

#include "Overview.h"
#include "VerseTable.h"

#include <map>

namespace szlg::fuzz {

namespace {

// Rhymes and verses that meet in every way that counts: case, Polish letters, blanks, empty.
constexpr std::string_view Rhymes[] = {"ota",      "OTA",      "Ota", "\271\352", "\245\312", "",  "ocy",  "ocY",
                                       "\263\271", "\243\245", "e",   "E",        "\271",     "a", "ota ", ""};
// Sixteen entries, as in Rhymes, because four bits of a byte index each table; a shorter one would
// be read past its end.
constexpr std::string_view Texts[] = {"Ala ma kota",
                                      " ala  MA kota ",
                                      "ALA MA KOTA",
                                      "",
                                      "   ",
                                      "Za\277\363\263\346",
                                      "ZA\257\323\243\306",
                                      "Ala makota",
                                      "b",
                                      "B",
                                      " b",
                                      "b b",
                                      "b  b ",
                                      "\271\352",
                                      "\245\312",
                                      "Ala ma kota."};

class Input {
public:
    explicit Input(std::string_view bytes) : bytes_(bytes) {}
    bool empty() const { return at_ >= bytes_.size(); }
    // Past the end this gives 0 and moves nothing, so a verse or edit cut short still decodes. The
    // cast keeps bytes from 0x80 up from turning negative where char is signed.
    unsigned byte() { return empty() ? 0 : static_cast<unsigned char>(bytes_[at_++]); }

private:
    std::string_view bytes_;
    std::size_t at_ = 0;
};

TWersBazy verseFrom(Input& in)
{
    // A byte of 0x65 gives mask 5, while 0x85 has its top bit set and is kept whole as 133.
    const unsigned kod = in.byte();
    const unsigned odbiorca = in.byte() % 3;
    const unsigned texts = in.byte();
    // Mostly the five genres; now and then a mask above them, which a load can leave.
    const auto mask = static_cast<std::uint8_t>(kod & 0x80 ? kod : kod & 31);
    // The low four bits pick the rhyme and the high four the text: 0x2B gives rhyme 11, "E", and
    // text 2, "ALA MA KOTA".
    return {mask, Rhymes[texts & 15], Texts[texts >> 4], static_cast<std::uint8_t>(odbiorca)};
}

model::Verse modelVerse(const TWersBazy& w)
{
    return {w.Kod, w.Odbiorca, w.Rym.str(), w.Wers.str()};
}

// Each number brings its own leading blank, so 2 and 5 give " 2 5" and an empty list adds nothing
// to the message.
std::string positions(const std::vector<int>& slots)
{
    std::string text;
    for (const int s : slots)
        text += ' ' + std::to_string(s);
    return text;
}

std::optional<std::string> differs(const TPrzegladBazy& found, const model::Overview& expected, const char* which)
{
    const auto fault = [&](const std::string& what) { return std::string(which) + ": " + what; };
    // Compared first, since the loop below uses the found count to index the expected partner
    // lists.
    if (found.liczbaWersow() != static_cast<int>(expected.partners.size()))
        return fault("verse count " + std::to_string(found.liczbaWersow()));
    // The model has no orphans or distribution of its own; both are derived from its partner
    // lists. Lists of sizes 0, 1 and 1 give orphan 1 and the distribution 0: 1, 1: 2.
    std::vector<int> orphans;
    std::map<int, int> distribution;
    for (int slot = 1; slot <= found.liczbaWersow(); ++slot) {
        const std::vector<int>& partners = expected.partners[static_cast<std::size_t>(slot - 1)];
        if (found.partnerzy(slot) != partners || found.liczbaPartnerow(slot) != static_cast<int>(partners.size()))
            return fault("partners of " + std::to_string(slot) + ":" + positions(found.partnerzy(slot)) + " (count "
                         + std::to_string(found.liczbaPartnerow(slot)) + "), expected" + positions(partners));
        if (partners.empty())
            orphans.push_back(slot);
        ++distribution[static_cast<int>(partners.size())];
    }
    if (found.sieroty() != orphans)
        return fault("orphans" + positions(found.sieroty()));
    if (found.rozkladPartnerow() != distribution)
        return fault("distribution of partner counts");
    if (found.grupyPowtorzen() != expected.duplicateGroups)
        return fault("duplicate groups");
    // Every member of a group must answer with the whole group, itself included.
    for (const std::vector<int>& group : expected.duplicateGroups)
        for (const int slot : group)
            if (found.powtorzenia(slot) != group || !found.powtorzony(slot))
                return fault("duplicates of " + std::to_string(slot));
    for (std::size_t g = 0; g < 5; ++g)
        for (std::size_t o = 0; o < 3; ++o)
            if (found.pokrycie()[g][o] != expected.coverage[g][o])
                return fault("coverage of genre " + std::to_string(g) + ", audience " + std::to_string(o));
    return std::nullopt;
}

}  // namespace

std::optional<std::string> overviewDifference(std::string_view bytes)
{
    Input in(bytes);
    std::vector<TWersBazy> verses;
    // At most 47 verses; a byte of 50 gives 2.
    for (unsigned n = in.byte() % 48; n > 0; --n)
        verses.push_back(verseFrom(in));
    TBazaWersow baza = ZbudujBaze({}, verses);
    std::vector<model::Verse> modelled;
    for (const TWersBazy& w : verses)
        modelled.push_back(modelVerse(w));
    // Built once, before any edit; from here on it is told of changes only through zmieniony,
    // wstawiony and usuniety.
    TPrzegladBazy kept(baza.Baza);

    for (int edit = 0;; ++edit) {
        const model::Overview expected = model::overviewOf(modelled);
        const std::string after = " after " + std::to_string(edit) + " edits";
        if (auto fault = differs(kept, expected, ("kept up to date" + after).c_str()))
            return fault;
        if (auto fault = differs(TPrzegladBazy(baza.Baza), expected, ("built anew" + after).c_str()))
            return fault;
        // Tested after the comparisons, so the last edit is checked too. Each further round reads
        // at least one byte, which makes the loop end.
        if (in.empty())
            return std::nullopt;
        const unsigned what = in.byte();
        const int n = baza.Baza.liczbaWersow();
        // With 3 verses a byte of 7 gives slot 4, one past the last: an insertion there appends,
        // while a change or removal does nothing and leaves the following bytes for the next edit.
        const int slot = static_cast<int>(in.byte()) % (n + 1) + 1;  // 1 to N + 1
        switch (what % 3) {
        case 0:  // a verse changed
            if (slot <= n) {
                const TWersBazy w = verseFrom(in);
                baza.Baza.ustaw(slot, w);
                modelled[static_cast<std::size_t>(slot - 1)] = modelVerse(w);
                // The base must be edited first, because the overview is handed the verse as read
                // back from it.
                kept.zmieniony(slot, baza.Baza[slot]);
            }
            break;
        case 1: {  // a verse inserted
            const TWersBazy w = verseFrom(in);
            baza.Baza.wstaw(slot, w);
            modelled.insert(modelled.begin() + (slot - 1), modelVerse(w));
            kept.wstawiony(slot, baza.Baza[slot]);
            break;
        }
        default:  // a verse removed
            if (slot <= n) {
                baza.Baza.usun(slot);
                modelled.erase(modelled.begin() + (slot - 1));
                kept.usuniety(slot);
            }
        }
    }
}

}  // namespace szlg::fuzz
