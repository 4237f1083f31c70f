#pragma once

#include "Dictionary.h"
#include "WordList.h"

#include <QObject>
#include <QString>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The program's one Polish dictionary, with the user's word list, for every verse field of the
// process. Loading it takes a large part of a second, so a thread of its own does it while the
// window is already at work; it is used on the window's thread alone once it has arrived. The
// thread is never waited for: a window closed before it is done leaves it to finish unseen, and
// the dictionary lives as long as the process.
class TSlownikProgramu : public QObject {
    Q_OBJECT

public:
    // The first call starts the load: from szlg's places for the dictionary, with the list at
    // Qt's configuration place for the editor.
    static TSlownikProgramu& programu();

    // Loads anew, from these places and with this list; what a load under way brings is dropped.
    void wczytaj(std::vector<std::filesystem::path> miejsca, std::filesystem::path lista);

    bool wczytany() const { return wczytany_; }
    // Nothing while it loads or when there is no dictionary.
    szlg::TSlownik* slownik() const { return slownik_.get(); }
    // What the window says when the load found no dictionary.
    static QString brakSlownika();
    // Why the user's list is left out, when it is.
    const std::optional<QString>& bladListy() const { return bladListy_; }
    const std::filesystem::path& lista() const { return lista_; }

    // Known from now on, and written into the user's list; says why the list could not take it,
    // a damaged list being left as it is.
    std::optional<QString> dodajDoListy(std::string_view slowo);
    // Known until the program ends.
    void pomin(std::string_view slowo);

signals:
    void gotowy();          // the load has ended, with a dictionary or without
    void slowaZmienione();  // a word was added or skipped

private:
    struct Wczytane;
    struct Wysylka;

    TSlownikProgramu() = default;
    void przyjmij(Wczytane wczytane);

    std::shared_ptr<Wysylka> wysylka_;  // where the load under way delivers
    bool wczytany_ = false;
    std::unique_ptr<szlg::TSlownik> slownik_;
    std::filesystem::path lista_;
    std::vector<std::string> slowaListy_;
    std::optional<QString> bladListy_;
};
