/*
 * Keeps a test's own list of verse records beside the editor's, so that the two can be held
 * against each other. Records come from the form's widgets, from a loaded file or from a
 * TBazaWersow. The list is then changed by position, which counts from 1 while the vector counts
 * from 0. Separate rules work out which records a written line cannot carry and what a load would
 * give back, and a comparison puts the first mismatch into words.
 */
#include "CommittedTable.h"

#include "Cp1250.h"
#include "Editor.h"
#include "Format.h"
#include "GenreBoxes.h"
#include "Genres.h"
#include "Load.h"
#include "Rhyme.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QList>

#include <algorithm>
#include <variant>

namespace {

// The name must belong to a QCheckBox of the form, as the pointer found is followed at once.
bool ticked(const TForm1& form, const char* box)
{
    return form.findChild<QCheckBox*>(QLatin1String(box))->isChecked();
}

std::string inCp1250(const QString& text)
{
    std::string bytes;
    // Going by code points, not UTF-16 units, turns a character written as a surrogate pair into
    // one "?" instead of two.
    for (const uint c : QStringView(text).toUcs4())
        bytes += static_cast<char>(szlg::unicodeToCp1250(c).value_or('?'));
    return bytes;
}

std::string described(const szlg::TWersBazy& wers)
{
    return std::to_string(wers.Kod) + "/" + std::to_string(wers.Odbiorca) + " |" + szlg::cp1250ToUtf8(wers.Rym) + "|"
           + szlg::cp1250ToUtf8(wers.Wers);
}

}  // namespace

szlg::TWersBazy CommittedTable::onScreen(const TForm1& form)
{
    szlg::TWersBazy record;
    // The two arrays run in step: box i carries the bit of genre i, so their order must agree.
    for (std::size_t i = 0; i < KontrolkiGatunkow.size(); ++i)
        if (ticked(form, std::string(KontrolkiGatunkow[i].nazwa).c_str()))
            record.Kod = static_cast<std::uint8_t>(record.Kod | szlg::Gatunki[i].bit);
    const bool k = ticked(form, "K");
    const bool m = ticked(form, "M");
    // Equal boxes, both ticked or both clear, give OdbiorcaOboje; otherwise the ticked one
    // decides.
    record.Odbiorca = k == m ? szlg::OdbiorcaOboje : k ? szlg::OdbiorcaKobieta : szlg::OdbiorcaMezczyzna;
    record.Wers = inCp1250(form.findChild<QLineEdit*>(QStringLiteral("Edit1"))->text());
    record.Rym = inCp1250(form.findChild<QLineEdit*>(QStringLiteral("Edit2"))->text());
    return record;
}

std::optional<CommittedTable> CommittedTable::read(const std::filesystem::path& path)
{
    auto wynik = szlg::CzytajBaze(path);
    // Null when the variant holds anything but a loaded database. Otherwise it points into wynik,
    // which must live until heldBy() has copied the verses.
    const auto* wczytana = std::get_if<szlg::WczytanaBaza>(&wynik);
    if (!wczytana)
        return std::nullopt;
    return heldBy(wczytana->baza);
}

CommittedTable CommittedTable::heldBy(const szlg::TBazaWersow& baza)
{
    CommittedTable table;
    table.headers_ = baza.Naglowki;
    // Verses stand at 1 to LiczbaWersow() - 1: a count of 4 copies positions 1, 2 and 3 to indexes
    // 0, 1 and 2.
    for (int pozycja = 1; pozycja < baza.LiczbaWersow(); ++pozycja)
        table.verses_.push_back(baza.Baza[pozycja]);
    return table;
}

void CommittedTable::commit(int pozycja, const szlg::TWersBazy& record)
{
    // at() throws for a position outside 1 to size(); position 0 wraps to a huge index and throws
    // as well.
    verses_.at(static_cast<std::size_t>(pozycja - 1)) = record;
}

void CommittedTable::insert(int pozycja, const szlg::TWersBazy& record)
{
    // Position size() + 1 gives end(), which appends the verse.
    verses_.insert(verses_.begin() + (pozycja - 1), record);
}

void CommittedTable::remove(int pozycja)
{
    // Needs a position from 1 to size(); the verses after it move down by one.
    verses_.erase(verses_.begin() + (pozycja - 1));
}

std::vector<int> CommittedTable::unsaveable() const
{
    std::vector<int> positions;
    for (std::size_t i = 0; i < verses_.size(); ++i)
        if (!saveable(verses_[i]))
            positions.push_back(static_cast<int>(i) + 1);
    return positions;
}

std::vector<int> CommittedTable::unsaveableThoughTypeable() const
{
    std::vector<int> positions = unsaveable();
    std::erase_if(positions, [this](int p) { return !typeable(verses_[static_cast<std::size_t>(p - 1)]); });
    return positions;
}

// What the fields let a user type, as a commit stores it: a mask of the five genres, no control
// character, no "|" in the rhyme, and no more than a line's room for rhyme and verse together.
// A loaded line may hold more, which the user can then only shorten.
bool CommittedTable::typeable(const szlg::TWersBazy& wers)
{
    const auto typeableText = [](std::string_view text, bool rhyme) {
        return std::ranges::all_of(text, [rhyme](char byte) {
            // By way of unsigned char, since a plain char may be signed and bytes from 0x80 up
            // would turn negative.
            const char32_t c = szlg::cp1250ToUnicode(static_cast<unsigned char>(byte));
            return QChar::category(c) != QChar::Other_Control && !(rhyme && c == U'|');
        });
    };
    return wers.Kod <= szlg::WszystkieGatunki && typeableText(wers.Wers.view(), false)
           && typeableText(wers.Rym.view(), true) && wers.Wers.size() + wers.Rym.size() <= szlg::MiejsceNaRymIWers;
}

// A line reads back as the verse when it holds no line or data end, its rhyme no "|", and it fits
// a verse line: whole, or with the rhyme left out where it is empty or the next load derives it.
bool CommittedTable::saveable(const szlg::TWersBazy& wers)
{
    const auto endsLine = [](std::string_view text) { return text.find_first_of("\r\x1A") != std::string_view::npos; };
    if (endsLine(wers.Wers) || endsLine(wers.Rym) || wers.Rym.view().find('|') != std::string_view::npos)
        return false;
    // The audience is folded into the code: genre mask 5 gives 38 for OdbiorcaMezczyzna, 72 for
    // OdbiorcaKobieta and 5 otherwise.
    const int code = wers.Kod
                     + (wers.Odbiorca == szlg::OdbiorcaMezczyzna ? 33
                        : wers.Odbiorca == szlg::OdbiorcaKobieta ? 67
                                                                 : 0);
    // Code 5 still counts as two digits, which makes 4 bytes with the two bars; a code from 100
    // up, such as 33 + 67, makes 5.
    const std::size_t codeAndBars = (code >= 100 ? 3 : 2) + 2;
    if (codeAndBars + wers.Rym.size() + wers.Wers.size() <= szlg::DlugoscLiniiWersu)
        return true;
    const bool rhymeComesBack = wers.Rym.empty() || szlg::WyznaczRym(wers.Wers) == wers.Rym;
    // Both bars stay in the count when the rhyme is left out.
    return rhymeComesBack && codeAndBars + wers.Wers.size() <= szlg::DlugoscLiniiWersu;
}

CommittedTable CommittedTable::asReadBack() const
{
    CommittedTable readBack = *this;
    for (szlg::TWersBazy& wers : readBack.verses_)
        if (wers.Rym.empty())
            wers.Rym = szlg::WyznaczRym(wers.Wers);
    return readBack;
}

std::string CommittedTable::differenceFrom(const CommittedTable& other) const
{
    if (other.headers_ != headers_)
        return "the header lines differ";
    // Comes before the loop, which indexes both lists by the size of this one.
    if (other.verses_.size() != verses_.size())
        return std::to_string(other.verses_.size()) + " verses, not " + std::to_string(verses_.size());
    for (std::size_t i = 0; i < verses_.size(); ++i)
        if (!(other.verses_[i] == verses_[i]))
            return "verse " + std::to_string(i + 1) + " is " + described(other.verses_[i]) + ", not "
                   + described(verses_[i]);
    return {};
}
