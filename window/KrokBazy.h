#pragma once

#include "VerseTable.h"

#include <QUndoCommand>

#include <memory>

class TForm1;

// One change of the table, which the window can make and take back.
struct ZmianaBazy {
    enum class Rodzaj {
        Rekord,      // the record in the slot, from przed to po
        Wstawienie,  // po put into the slot
        Usuniecie,   // przed taken out of the slot
        Tabela,      // the whole table exchanged with the one kept here
    };
    Rodzaj rodzaj;
    int pozycja = 1;
    szlg::TWersBazy przed{};
    szlg::TWersBazy po{};
    std::shared_ptr<szlg::TBazaWersow> tabela{};
};

// A step of the window's history. The first redo is the change itself, made where the user
// made it and shown by the command that made it; every later undo and redo shows the verse it
// changes.
class TKrokBazy : public QUndoCommand {
public:
    TKrokBazy(TForm1& form, ZmianaBazy zmiana) : form_(form), zmiana_(std::move(zmiana)) {}

    void undo() override;
    void redo() override;

private:
    TForm1& form_;
    ZmianaBazy zmiana_;
    bool made_ = false;
};
