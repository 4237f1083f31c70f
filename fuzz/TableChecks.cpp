/*
 * Tests verse tables against the rules they must keep and aborts the process at the first breach,
 * with the details on stderr. checkLayout looks at one table; checkReloaded compares a saved table
 * with the one read back from it. Failures end in violation, directly or through recordViolation,
 * which prints the found and expected records first. As violation does not return, later steps
 * lean on earlier ones: the verse count is checked before it bounds a loop or serves as an index.
 */
#include "TableChecks.h"

#include "Model.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace szlg::fuzz {

namespace {

// What a table holds past its verses: one EmptySlot right after them, then Placeholder up to
// LiczbaSlotow. The "^^^" text is what tells the two apart.
const TWidokWersu EmptySlot{31, "", "", OdbiorcaOboje};
const TWidokWersu Placeholder{31, "", "^^^", OdbiorcaOboje};

void printRecord(const char* label, const TWidokWersu& record)
{
    std::fprintf(stderr, "  %s: Kod=%d Odbiorca=%d", label, record.Kod, record.Odbiorca);
    printText("Rym", record.Rym);
    printText("Wers", record.Wers);
    std::fputc('\n', stderr);
}

[[noreturn]] void recordViolation(const char* what, int slot, const TWidokWersu& found, const TWidokWersu& expected)
{
    printRecord("found", found);
    printRecord("expected", expected);
    violation(what, slot);
}

void checkVerse(const TWidokWersu& verse, int slot)
{
    if (verse.Odbiorca > OdbiorcaKobieta)
        violation("audience out of 0-2", slot);
    if (verse.Rym.find('|') != std::string_view::npos)
        violation("rhyme holds a \"|\"", slot);
}

}  // namespace

void printText(const char* name, std::string_view text)
{
    std::fprintf(stderr, " %s=\"", name);
    for (const char c : text) {
        // Through unsigned char, byte 0xB9 prints as \xB9; a signed char would be widened with its
        // sign and print more digits.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte >= 0x7F || c == '"' || c == '\\')
            std::fprintf(stderr, "\\x%02X", byte);
        else
            std::fputc(c, stderr);
    }
    std::fputc('"', stderr);
}

void violation(const char* what, int slot)
{
    std::fprintf(stderr, "\nVIOLATION: %s", what);
    if (slot != 0)
        std::fprintf(stderr, " (slot %d)", slot);
    std::fputc('\n', stderr);
    std::abort();
}

void checkLayout(const TBazaWersow& table)
{
    if (table.Baza.bajty().size() > MaksRozmiarPliku)
        violation("a file over the size limit loaded");
    const int verseSlots = table.LiczbaWersow();
    // The value is one more than the number of verses: they fill slots 1 to LiczbaWersow() - 1,
    // and the slot at LiczbaWersow() is the empty one. So 1 means no verses, and 5000 means 4999.
    if (verseSlots < 1 || verseSlots > LiczbaSlotow)
        violation("LiczbaWersow outside 1-5000");
    if (table.Naglowki.size() > static_cast<std::size_t>(MaksLiczbaNaglowkow))
        violation("more than 50 header lines");
    for (int slot = 1; slot < verseSlots; ++slot)
        checkVerse(table.Baza[slot], slot);
    if (table.Baza[verseSlots] != EmptySlot)
        recordViolation("the slot after the verses is not the empty slot", verseSlots, table.Baza[verseSlots],
                        EmptySlot);
    // Every slot above reads alike: the first and the last of them stand for all. With 4999
    // verses the empty slot is the last one, and there are none.
    for (const int slot : {verseSlots + 1, LiczbaSlotow})
        if (slot > verseSlots && slot <= LiczbaSlotow && table.Baza[slot] != Placeholder)
            recordViolation("not a placeholder", slot, table.Baza[slot], Placeholder);
}

// Everything else must come back exactly; an empty rhyme comes back derived from its verse,
// which for a loaded record gives nothing again, and the genres as the code field holds them.
void checkReloaded(const TBazaWersow& saved, const TBazaWersow& reloaded)
{
    if (reloaded.Naglowki != saved.Naglowki)
        violation("the header lines read back differently");
    // Must come before the loop, which indexes both tables by the saved table's count.
    if (reloaded.LiczbaWersow() != saved.LiczbaWersow())
        violation("a different number of verses read back");
    for (int slot = 1; slot < saved.LiczbaWersow(); ++slot) {
        TWidokWersu expected = saved.Baza[slot];
        // A named local, so that the derived text outlives the comparison below even if the record
        // merely refers to it.
        const std::string derived = expected.Rym.empty() ? model::derivedRhyme(expected.Wers) : std::string();
        if (expected.Rym.empty())
            expected.Rym = derived;
        expected.Kod = static_cast<std::uint8_t>(model::maskReadBack(expected.Kod, expected.Odbiorca));
        if (reloaded.Baza[slot] != expected)
            recordViolation("the verse reads back differently", slot, reloaded.Baza[slot], expected);
    }
}

}  // namespace szlg::fuzz
