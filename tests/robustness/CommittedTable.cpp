#include "CommittedTable.h"

#include "Cp1250.h"
#include "Editor.h"
#include "Format.h"
#include "Load.h"
#include "WyznaczRym.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QList>

#include <variant>

namespace {

bool ticked(const TForm1& form, const char* box)
{
    return form.findChild<QCheckBox*>(QLatin1String(box))->isChecked();
}

std::string inCp1250(const QString& text)
{
    std::string bytes;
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
    const std::pair<const char*, std::uint8_t> genres[] = {
        {"CheckBox1", szlg::GatunekDiscoPolo},      {"CheckBox2", szlg::GatunekBoysBand},
        {"CheckBox3", szlg::GatunekDanceSexy},      {"CheckBox4", szlg::GatunekCountryWestern},
        {"CheckBox5", szlg::GatunekBiesiadna},
    };
    szlg::TWersBazy record;
    for (const auto& [box, bit] : genres)
        if (ticked(form, box))
            record.Kod = static_cast<std::uint8_t>(record.Kod | bit);
    const bool k = ticked(form, "K");
    const bool m = ticked(form, "M");
    record.Odbiorca = k == m ? szlg::OdbiorcaOboje : k ? szlg::OdbiorcaKobieta : szlg::OdbiorcaMezczyzna;
    record.Wers = inCp1250(form.findChild<QLineEdit*>(QStringLiteral("Edit1"))->text());
    record.Rym = inCp1250(form.findChild<QLineEdit*>(QStringLiteral("Edit2"))->text());
    return record;
}

std::optional<CommittedTable> CommittedTable::read(const std::string& path)
{
    szlg::WynikWczytania wynik = szlg::CzytajBaze(path);
    const auto* wczytana = std::get_if<szlg::WczytanaBaza>(&wynik);
    if (!wczytana)
        return std::nullopt;
    CommittedTable table;
    table.headers_ = wczytana->Naglowki;
    for (int pozycja = 1; pozycja < wczytana->LiczbaWersow; ++pozycja)
        table.verses_.push_back(wczytana->Baza[pozycja]);
    return table;
}

CommittedTable CommittedTable::heldBy(const szlg::TBazaWersow& baza)
{
    CommittedTable table;
    table.headers_ = baza.Naglowki;
    for (int pozycja = 1; pozycja < baza.LiczbaWersow; ++pozycja)
        table.verses_.push_back(baza.Baza[pozycja]);
    return table;
}

void CommittedTable::commit(int pozycja, const szlg::TWersBazy& record)
{
    verses_.at(static_cast<std::size_t>(pozycja - 1)) = record;
}

std::vector<int> CommittedTable::overLong() const
{
    // The line has to fit as it will be read back: with the derived rhyme where it is empty.
    constexpr std::size_t CodeAndSeparators = 4;  // every code a record can have takes two digits
    const std::vector<szlg::TWersBazy> readBack = asReadBack().verses_;
    std::vector<int> positions;
    for (std::size_t i = 0; i < readBack.size(); ++i)
        if (CodeAndSeparators + readBack[i].Rym.size() + readBack[i].Wers.size() > szlg::DlugoscLiniiWersu)
            positions.push_back(static_cast<int>(i) + 1);
    return positions;
}

CommittedTable CommittedTable::asReadBack() const
{
    CommittedTable readBack = *this;
    for (szlg::TWersBazy& wers : readBack.verses_)
        if (wers.Rym.empty())
            szlg::WyznaczRym(wers);
    return readBack;
}

std::string CommittedTable::differenceFrom(const CommittedTable& other) const
{
    if (other.headers_ != headers_)
        return "the header lines differ";
    if (other.verses_.size() != verses_.size())
        return std::to_string(other.verses_.size()) + " verses, not " + std::to_string(verses_.size());
    for (std::size_t i = 0; i < verses_.size(); ++i)
        if (!(other.verses_[i] == verses_[i]))
            return "verse " + std::to_string(i + 1) + " is " + described(other.verses_[i]) + ", not "
                   + described(verses_[i]);
    return {};
}
