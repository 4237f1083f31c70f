#pragma once

#include "Overview.h"
#include "VerseTable.h"

#include <QAbstractTableModel>
#include <QCollator>

#include <functional>
#include <optional>
#include <vector>

// The verses of the table as the list shows them: the rows that its conditions let through, in
// the order of the column it sorts by. It follows the table through the calls below, keeping
// the overview's counts up to date per change, and keeps its conditions and sort meanwhile.
class TModelListy : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Kolumna { Numer, PierwszyGatunek, Odbiorca = PierwszyGatunek + 5, Rym, Wers, Partnerzy, LiczbaKolumn };
    // Whether the verse in a slot is listed.
    using Warunek = std::function<bool(const szlg::TWidokWersu& wers, int slot)>;

    explicit TModelListy(const szlg::TBazaWersow& baza, QObject* parent = nullptr);

    // After the table changed.
    void zmieniony(int slot);
    void wstawiony(int slot);
    void usuniety(int slot);
    void zastapiona();

    // A verse is listed when every condition lets it through.
    void ustawWarunki(std::vector<Warunek> warunki);

    int slotWiersza(int row) const { return widoczne_[static_cast<std::size_t>(row)]; }
    int wierszSlotu(int slot) const;
    int liczbaWersow() const { return przeglad_.liczbaWersow(); }
    const szlg::TPrzegladBazy& przeglad() const { return przeglad_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    void sort(int column, Qt::SortOrder order) override;

signals:
    // The rows were made anew: after a change of the table, the conditions or the sort.
    void odswiezona();

private:
    void odswiez();
    void ulozWidoczne();
    const QCollatorSortKey& kluczSortowania(int kolumna, int slot);

    const szlg::TBazaWersow& baza_;
    szlg::TPrzegladBazy przeglad_;
    std::vector<Warunek> warunki_;
    std::vector<int> widoczne_;  // slots, in the order shown
    int kolumnaSortu_ = Numer;
    Qt::SortOrder porzadek_ = Qt::AscendingOrder;
    QCollator collator_;
    // The collation keys of the rhymes and verses by slot - 1, made when a sort first needs them.
    std::vector<std::optional<QCollatorSortKey>> kluczeRymow_;
    std::vector<std::optional<QCollatorSortKey>> kluczeWersow_;
};
