#pragma once

#include "VerseListModel.h"

#include <QWidget>

#include <array>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QTableView;
class TForm1;
class TWykresPokrycia;

// "Lista wersów": every verse of the main window's table in one list beside it, with filters,
// any column's sort, the partners and duplicates of the verse chosen, and the coverage chart.
// It follows the table live; Enter or a double click shows a verse in the main window, which
// commits its record on screen first, as a move does. Its size and place are remembered.
class TListaWersow : public QWidget {
    Q_OBJECT

public:
    explicit TListaWersow(TForm1& form);
    ~TListaWersow() override;

    // Shows the list, or brings it to the front, with the focus in its filter field.
    void pokaz();

protected:
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* createFilters();
    void placeBeside(const QWidget& form);
    void connectToForm();
    // The conditions that the controls make; a new filter is one more condition here.
    std::vector<TModelListy::Warunek> warunki() const;
    void applyFilters();
    void followDictionary();
    void showRows();
    void showDetails();
    void showVerse(int row);

    TForm1& form_;
    TModelListy* model_ = nullptr;
    QLineEdit* FiltrEdit = nullptr;
    std::array<QCheckBox*, szlg::Gatunki.size()> gatunki_{};
    std::array<QCheckBox*, 3> odbiorcy_{};  // by the audience's value
    QCheckBox* SierotyBox = nullptr;
    QCheckBox* PowtorzeniaBox = nullptr;
    QCheckBox* NieznaneBox = nullptr;
    QLabel* LicznikLabel = nullptr;
    QTableView* TabelaWersow = nullptr;
    QLabel* SzczegolyLabel = nullptr;
    TWykresPokrycia* Pokrycie = nullptr;
    int wybrany_ = 0;  // the slot of the verse chosen, kept chosen while the list follows the table
};
