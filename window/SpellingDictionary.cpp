/*
 * Loads the Polish dictionary and the user's word list on a detached thread, then hands both to
 * the window's thread in one queued call. wczytaj starts a load and przyjmij stores what it
 * brought and emits gotowy; between the two slownik() gives null. Words added later go through
 * pomin, which dodajDoListy calls first, so a word can be known even when the list could not be
 * written.
 */
#include "SpellingDictionary.h"

#include "ErrorTexts.h"

#include <QDir>
#include <QMetaObject>
#include <QStandardPaths>

#include <mutex>
#include <thread>
#include <variant>

struct TSlownikProgramu::Wczytane {
    std::unique_ptr<szlg::TSlownik> slownik;
    std::variant<std::vector<std::string>, szlg::TBladListySlow> lista;
};

// The load's thread delivers only while its program's dictionary still waits for it.
struct TSlownikProgramu::Wysylka {
    explicit Wysylka(TSlownikProgramu* odbiorca) : odbiorca(odbiorca) {}

    std::mutex mutex;
    TSlownikProgramu* odbiorca;
};

namespace {

QString bladListyText(const szlg::TBladListySlow& blad)
{
    if (blad.plik)
        return fileErrorText(*blad.plik);
    return QStringLiteral("Wiersz %1 nie jest tekstem UTF-8.").arg(blad.linia);
}

std::filesystem::path listaUzytkownika()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    return std::filesystem::path(QDir(folder).filePath(QStringLiteral("slowa.txt")).toStdU16String());
}

}  // namespace

TSlownikProgramu& TSlownikProgramu::programu()
{
    // Never deleted, so the queued call of a load that ends late still has its receiver.
    static TSlownikProgramu* const slownik = [] {
        auto* nowy = new TSlownikProgramu;
        nowy->wczytaj(szlg::miejscaSlownika(), listaUzytkownika());
        return nowy;
    }();
    return *slownik;
}

QString TSlownikProgramu::brakSlownika()
{
    return QStringLiteral("Brak słownika (pakiet %1): pisownia nie jest sprawdzana")
        .arg(QLatin1StringView(szlg::PakietSlownika));
}

void TSlownikProgramu::wczytaj(std::vector<std::filesystem::path> miejsca, std::filesystem::path lista)
{
    // The lock keeps the old thread from using the receiver while it is being cleared.
    if (wysylka_) {
        const std::lock_guard lock(wysylka_->mutex);
        wysylka_->odbiorca = nullptr;
    }
    // Each thread holds the Wysylka it was started with, so cutting off an old load leaves the new
    // one's delivery alone.
    wysylka_ = std::make_shared<Wysylka>(this);
    wczytany_ = false;
    slownik_.reset();
    lista_ = lista;
    std::thread([wysylka = wysylka_, miejsca = std::move(miejsca), lista = std::move(lista)] {
        // Shared because the queued lambda captures it by copy, which the unique_ptr inside
        // Wczytane would forbid.
        auto wczytane = std::make_shared<Wczytane>();
        // A copy of the kept stem table, as the window may stay open while the file is rewritten;
        // Hunspell loaded here too, for the menu's suggestions without a wait.
        if (const auto pliki = szlg::znajdzSlownik(miejsca))
            wczytane->slownik =
                szlg::TSlownik::wczytaj(*pliki, szlg::folderPamieciSlownikow(), szlg::TOdczytTematow::Kopia);
        if (wczytane->slownik)
            wczytane->slownik->przygotujPodpowiedzi();
        wczytane->lista = szlg::czytajListeSlow(lista);
        // Added before delivery, so the window's thread gets the dictionary with the user's words
        // already in it; an unreadable list adds none.
        if (const auto* slowa = std::get_if<std::vector<std::string>>(&wczytane->lista); slowa && wczytane->slownik)
            for (const std::string& slowo : *slowa)
                wczytane->slownik->dodaj(slowo);
        const std::lock_guard lock(wysylka->mutex);
        if (TSlownikProgramu* odbiorca = wysylka->odbiorca)
            QMetaObject::invokeMethod(
                odbiorca, [odbiorca, wczytane] { odbiorca->przyjmij(std::move(*wczytane)); }, Qt::QueuedConnection);
    }).detach();
}

void TSlownikProgramu::przyjmij(Wczytane wczytane)
{
    // Set even when no dictionary came: wczytany() with a null slownik() means that none was
    // loaded.
    wczytany_ = true;
    slownik_ = std::move(wczytane.slownik);
    if (auto* slowa = std::get_if<std::vector<std::string>>(&wczytane.lista)) {
        slowaListy_ = std::move(*slowa);
        bladListy_.reset();
    } else {
        slowaListy_.clear();
        bladListy_ = bladListyText(std::get<szlg::TBladListySlow>(wczytane.lista));
    }
    emit gotowy();
}

std::optional<QString> TSlownikProgramu::dodajDoListy(std::string_view slowo)
{
    pomin(slowo);
    // After a failed read slowaListy_ is empty, and saving it would replace the user's file with
    // this one word.
    if (bladListy_)
        return bladListy_;
    slowaListy_.emplace_back(slowo);
    if (const auto blad = szlg::zapiszListeSlow(lista_, slowaListy_)) {
        // Taken out again, so that a later save does not write a word reported here as not stored.
        slowaListy_.pop_back();
        return fileErrorText(*blad);
    }
    return std::nullopt;
}

void TSlownikProgramu::pomin(std::string_view slowo)
{
    if (slownik_)
        slownik_->dodaj(slowo);
    emit slowaZmienione();
}
