#include "ErrorTexts.h"

#include <QStringList>

#include <cstring>

namespace {

constexpr int ShownPositions = 10;

QString systemErrorText(int systemError)
{
    return QStringLiteral("błąd systemu nr %1: %2")
        .arg(systemError)
        .arg(QString::fromLocal8Bit(std::strerror(systemError)));
}

QString stepText(szlg::FileError::Step step)
{
    using Step = szlg::FileError::Step;
    switch (step) {
    case Step::TargetIsDirectory:
        return QStringLiteral("Pod tą nazwą jest folder, nie plik bazy");
    case Step::TargetNotRegularFile:
        return QStringLiteral("Pod tą nazwą nie ma zwykłego pliku");
    case Step::TargetNotWritable:
        return QStringLiteral("Plik bazy jest tylko do odczytu");
    case Step::CreateTemporary:
        return QStringLiteral("Nie mogę utworzyć pliku roboczego obok bazy");
    case Step::Write:
        return QStringLiteral("Zapis danych nie powiódł się");
    case Step::Sync:
        return QStringLiteral("Dane nie dotarły na dysk");
    case Step::Close:
        return QStringLiteral("Zamknięcie pliku nie powiodło się");
    case Step::Rename:
        break;
    }
    return QStringLiteral("Nie mogę zastąpić pliku bazy nowym");
}

QString positionsText(const std::vector<int>& pozycje)
{
    QStringList shown;
    for (std::size_t i = 0; i < pozycje.size() && i < ShownPositions; ++i)
        shown << QString::number(pozycje[i]);
    if (pozycje.size() > ShownPositions)
        shown << QStringLiteral("…");
    return shown.join(QStringLiteral(", "));
}

}  // namespace

std::optional<QString> loadRefusalReason(const szlg::BladWczytania& blad)
{
    using Rodzaj = szlg::BladWczytania::Rodzaj;
    switch (blad.rodzaj) {
    case Rodzaj::NieMoznaOtworzyc:
        return std::nullopt;
    case Rodzaj::BladOdczytu:
        return QStringLiteral("Odczyt przerwał błąd (%1).").arg(systemErrorText(blad.systemError));
    case Rodzaj::ZaDuzyPlik:
        return QStringLiteral("Plik ma ponad %1 bajtów; baza może mieć najwyżej tyle.").arg(blad.liczba);
    case Rodzaj::ZaDuzoWersow:
        return QStringLiteral("Liczba wersów w pliku: %1; baza mieści najwyżej %2.")
            .arg(blad.liczba)
            .arg(szlg::MaksLiczbaWersow);
    case Rodzaj::ZaDuzoNaglowkow:
        break;
    }
    return QStringLiteral("Liczba linii nagłówka w pliku: %1; baza mieści najwyżej %2.")
        .arg(blad.liczba)
        .arg(szlg::MaksLiczbaNaglowkow);
}

QString saveFailureReason(const szlg::BladZapisu& blad)
{
    if (blad.rodzaj == szlg::BladZapisu::Rodzaj::ZaDuzyPlik)
        return QStringLiteral("Zapisany plik miałby ponad %1 bajtów, a takiego pliku program nie otworzy.")
            .arg(szlg::MaksRozmiarPliku);
    if (blad.rodzaj == szlg::BladZapisu::Rodzaj::WersyNieDoZapisu)
        return QStringLiteral("Wersy, których nie da się zapisać (za długa linia albo niedozwolony znak): %1.")
            .arg(positionsText(blad.pozycje));
    return QStringLiteral("%1 (%2).").arg(stepText(blad.plik.step), systemErrorText(blad.plik.systemError));
}
