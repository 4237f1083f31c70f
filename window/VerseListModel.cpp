/*
 * Lists a verse table as rows, each row holding just a slot number, while the text and codes are
 * read from the table when a cell is drawn. A change of the table first updates the counts in
 * przeglad_ and the two caches of collation keys, then goes to odswiez(), where new conditions and
 * a new sort also end. That call rebuilds widoczne_ inside a model reset. Slots count from 1 and
 * the caches from 0, so slot - 1 appears wherever a key is reached.
 */
#include "VerseListModel.h"

#include "Cp1250Text.h"
#include "GenreBoxes.h"

#include <QLocale>

#include <algorithm>

namespace {

// A genre's short mark: the accelerator letter of its box.
QString genreMark(std::size_t genre)
{
    const std::string_view caption = KontrolkiGatunkow[genre].podpis;
    for (std::size_t i = 0; i + 1 < caption.size(); ++i)
        if (caption[i] == '&' && caption[i + 1] != '&')
            return QString(QChar(caption[i + 1])).toUpper();
    return {};
}
// By the audience's value: both, man, woman.
const QString AudienceMarks[] = {QStringLiteral("M+K"), QStringLiteral("M"), QStringLiteral("K")};

// Clearing first matters: resize() alone would keep the old keys, which belong to other verses
// once the table has been replaced.
template <typename T>
void resizedAs(std::vector<T>& keys, int size)
{
    keys.clear();
    keys.resize(static_cast<std::size_t>(size));
}

}  // namespace

// Keeps a reference to the table, which must outlive the model. The rows are laid out directly,
// without a reset, as no view can be attached yet; with no conditions and the default sort they
// are all the slots in ascending order.
TModelListy::TModelListy(const szlg::TBazaWersow& baza, QObject* parent)
    : QAbstractTableModel(parent), baza_(baza), przeglad_(baza.Baza),
      collator_(QLocale(QLocale::Polish, QLocale::Poland))
{
    resizedAs(kluczeRymow_, przeglad_.liczbaWersow());
    resizedAs(kluczeWersow_, przeglad_.liczbaWersow());
    // Set before any key is made, since keys made under different collator settings can't be
    // compared with each other.
    collator_.setCaseSensitivity(Qt::CaseInsensitive);
    ulozWidoczne();
}

// Expects the table to hold the new text already, as the overview reads it from there. Both keys
// are dropped, and the next sort by text makes them again.
void TModelListy::zmieniony(int slot)
{
    przeglad_.zmieniony(slot, baza_.Baza[slot]);
    kluczeRymow_[static_cast<std::size_t>(slot - 1)].reset();
    kluczeWersow_[static_cast<std::size_t>(slot - 1)].reset();
    odswiez();
}

// An empty key goes in at slot - 1, so that the later keys stay with their verses: after an
// insertion at slot 3, the key at index 2 moves to index 3, where slot 4 looks for it.
void TModelListy::wstawiony(int slot)
{
    przeglad_.wstawiony(slot, baza_.Baza[slot]);
    kluczeRymow_.insert(kluczeRymow_.begin() + (slot - 1), std::nullopt);
    kluczeWersow_.insert(kluczeWersow_.begin() + (slot - 1), std::nullopt);
    odswiez();
}

void TModelListy::usuniety(int slot)
{
    przeglad_.usuniety(slot);
    kluczeRymow_.erase(kluczeRymow_.begin() + (slot - 1));
    kluczeWersow_.erase(kluczeWersow_.begin() + (slot - 1));
    odswiez();
}

// Counts and keys are built from nothing, as no old slot can be matched to a new one; the
// conditions and the sort stay.
void TModelListy::zastapiona()
{
    przeglad_ = szlg::TPrzegladBazy(baza_.Baza);
    resizedAs(kluczeRymow_, przeglad_.liczbaWersow());
    resizedAs(kluczeWersow_, przeglad_.liczbaWersow());
    odswiez();
}

// An empty list lets every verse through. The conditions are kept and called again at each
// refresh, so whatever they capture by reference must live as long as they do.
void TModelListy::ustawWarunki(std::vector<Warunek> warunki)
{
    warunki_ = std::move(warunki);
    odswiez();
}

void TModelListy::sort(int column, Qt::SortOrder order)
{
    kolumnaSortu_ = column;
    porzadek_ = order;
    odswiez();
}

// A reset makes attached views drop their selection and current row. The signal comes after
// endResetModel(), so a listener can already find a slot's new row with wierszSlotu().
void TModelListy::odswiez()
{
    beginResetModel();
    ulozWidoczne();
    endResetModel();
    emit odswiezona();
}

// Makes a missing key and stores it, so a verse is converted and collated once until its text
// changes. A column other than Rym is taken as Wers.
const QCollatorSortKey& TModelListy::kluczSortowania(int kolumna, int slot)
{
    auto& klucz = (kolumna == Rym ? kluczeRymow_ : kluczeWersow_)[static_cast<std::size_t>(slot - 1)];
    if (!klucz) {
        const szlg::TWidokWersu w = baza_.Baza[slot];
        klucz = collator_.sortKey(fromCp1250(kolumna == Rym ? w.Rym : w.Wers));
    }
    return *klucz;
}

// The rows by the sort's column, ties by their slot, so that a sort says the same every time.
void TModelListy::ulozWidoczne()
{
    widoczne_.clear();
    // The count comes from przeglad_ but the verses from the table, so the overview must be
    // brought up to date before this runs.
    for (int slot = 1; slot <= przeglad_.liczbaWersow(); ++slot) {
        const szlg::TWidokWersu w = baza_.Baza[slot];
        if (std::ranges::all_of(warunki_, [&](const Warunek& warunek) { return warunek(w, slot); }))
            widoczne_.push_back(slot);
    }
    // The slots were gathered in ascending order, so this column needs at most a reversal.
    if (kolumnaSortu_ == Numer) {
        if (porzadek_ == Qt::DescendingOrder)
            std::ranges::reverse(widoczne_);
        return;
    }
    // A genre counts as 1 or 0, so an ascending sort puts the verses without it first.
    const auto wartosc = [this](int slot) -> int {
        const szlg::TWidokWersu w = baza_.Baza[slot];
        if (kolumnaSortu_ >= PierwszyGatunek && kolumnaSortu_ < Odbiorca)
            return (w.Kod & szlg::Gatunki[static_cast<std::size_t>(kolumnaSortu_ - PierwszyGatunek)].bit) ? 1 : 0;
        if (kolumnaSortu_ == Odbiorca)
            return w.Odbiorca;
        return przeglad_.liczbaPartnerow(slot);
    };
    const bool rosnaco = porzadek_ == Qt::AscendingOrder;
    if (kolumnaSortu_ == Rym || kolumnaSortu_ == Wers) {
        // Makes the keys beforehand, so that the comparisons below only read the cache.
        for (const int slot : widoczne_)
            kluczSortowania(kolumnaSortu_, slot);
        // Descending order swaps the comparison instead of reversing the result, which would also
        // turn round the ties. Both comparisons stay strict, as the sort requires.
        std::ranges::stable_sort(widoczne_, [&](int a, int b) {
            const int porownanie = kluczSortowania(kolumnaSortu_, a).compare(kluczSortowania(kolumnaSortu_, b));
            return rosnaco ? porownanie < 0 : porownanie > 0;
        });
    } else {
        // Each value is worked out once per verse, not at each comparison. If slots 1, 2 and 3
        // have 2, 0 and 2 partners, descending order gives 1, 3, 2 and ascending 2, 1, 3.
        std::vector<std::pair<int, int>> pary;
        pary.reserve(widoczne_.size());
        for (const int slot : widoczne_)
            pary.emplace_back(wartosc(slot), slot);
        std::ranges::stable_sort(
            pary, [rosnaco](const auto& a, const auto& b) { return rosnaco ? a.first < b.first : a.first > b.first; });
        for (std::size_t i = 0; i < pary.size(); ++i)
            widoczne_[i] = pary[i].second;
    }
}

// Searches from the start, as the rows needn't be in slot order. The result is -1 for a verse that
// the conditions hide.
int TModelListy::wierszSlotu(int slot) const
{
    const auto found = std::ranges::find(widoczne_, slot);
    return found == widoczne_.end() ? -1 : static_cast<int>(found - widoczne_.begin());
}

int TModelListy::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(widoczne_.size());
}

int TModelListy::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : LiczbaKolumn;
}

QVariant TModelListy::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::TextAlignmentRole))
        return {};
    const int kolumna = index.column();
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(kolumna == Numer || kolumna == Partnerzy ? Qt::AlignRight | Qt::AlignVCenter
                                                                            : Qt::AlignLeft | Qt::AlignVCenter);
    const int slot = slotWiersza(index.row());
    const szlg::TWidokWersu w = baza_.Baza[slot];
    // Genre columns follow the number column, so column 3 is genre index 2.
    if (kolumna >= PierwszyGatunek && kolumna < Odbiorca) {
        const auto g = static_cast<std::size_t>(kolumna - PierwszyGatunek);
        return (w.Kod & szlg::Gatunki[g].bit) ? genreMark(g) : QString();
    }
    switch (kolumna) {
    case Numer: return slot;
    // A value beyond the known marks shows as an empty cell instead of reading past the array.
    case Odbiorca: return w.Odbiorca < std::size(AudienceMarks) ? AudienceMarks[w.Odbiorca] : QString();
    case Rym: return fromCp1250(w.Rym);
    case Wers: return fromCp1250(w.Wers);
    default: return przeglad_.liczbaPartnerow(slot);
    }
}

QVariant TModelListy::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || (role != Qt::DisplayRole && role != Qt::ToolTipRole))
        return {};
    if (section >= PierwszyGatunek && section < Odbiorca) {
        const auto g = static_cast<std::size_t>(section - PierwszyGatunek);
        return role == Qt::DisplayRole ? genreMark(g) : QString::fromUtf8(szlg::Gatunki[g].nazwa);
    }
    switch (section) {
    case Numer: return role == Qt::DisplayRole ? QStringLiteral("Nr") : QStringLiteral("Numer wersu");
    case Odbiorca:
        return role == Qt::DisplayRole ? QStringLiteral("Odb.")
                                       : QStringLiteral("Odbiorca: M mężczyzna, K kobieta, M+K oboje");
    case Rym: return QStringLiteral("Rym");
    case Wers: return QStringLiteral("Wers");
    default:
        return role == Qt::DisplayRole ? QStringLiteral("Part.")
                                       : QStringLiteral("Partnerzy rymu: wersy o tym samym rymie, wspólnym gatunku i "
                                                        "odbiorcy, którego zaśpiewa ten sam wykonawca");
    }
}
