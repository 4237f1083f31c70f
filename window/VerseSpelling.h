#pragma once

#include "Words.h"

#include <QObject>
#include <QString>

#include <functional>
#include <vector>

class QLineEdit;
class QMenu;

// Polish spelling in the verse field: the words that the program's dictionary does not know
// get the wavy red underline of text editors, anew at every change of the text, and a right
// click on one offers the dictionary's suggestions, "Dodaj do słownika" and "Pomiń w tej
// sesji" above the field's own menu. The marks are formats of the field's own text layout,
// which it draws, scrolls and selects with the text: the text, its undo and its validator
// stay the field's. A suggestion replaces the word as typing would, so the field's undo takes
// it back.
class TPisowniaWersu : public QObject {
    Q_OBJECT

public:
    // notice shows a line in the status bar: once, when the dictionary is missing or the user's
    // list is left out, and when a word cannot be written to the list.
    TPisowniaWersu(QLineEdit& pole, std::function<void(const QString&)> notice);

    // The unknown words of the text on screen, as underlined now.
    const std::vector<szlg::TSlowo>& znaczniki() const { return znaczniki_; }
    // The field's context menu for a click at a character, the caller's to show and delete.
    QMenu* menuDla(int pozycja);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void oznacz();
    void pokazZnaczniki();
    void powiedzRaz();
    const szlg::TSlowo* znacznikPrzy(int pozycja) const;
    void dodajPozycje(QMenu& menu, const szlg::TSlowo& slowo);
    void zamien(const szlg::TSlowo& slowo, const QString& tekst);

    QLineEdit& pole_;
    std::function<void(const QString&)> notice_;
    std::vector<szlg::TSlowo> znaczniki_;
    bool powiedziane_ = false;
};
