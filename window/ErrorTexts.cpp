/*
 * Turns the error values of loading and saving into Polish message texts. A file failure is built
 * from two fragments, what was being done and why it failed, which fileErrorText joins and the
 * load and save texts reuse. Each switch has no default and leaves its last case by break to the
 * return below it, so an enumerator added without a case would get that last text. Nothing here
 * keeps state or shows a message; the caller gets a string.
 */
#include "ErrorTexts.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace {

constexpr int ShownPositions = 10;

// Gives a fragment with no capital and no full stop, because callers set it after a colon or
// inside brackets.
QString reasonText(const szlg::FileError& error)
{
    using Reason = szlg::FileError::Reason;
    switch (error.reason) {
    case Reason::NotFound: return QStringLiteral("nie ma takiego pliku lub folderu");
    case Reason::NoRights: return QStringLiteral("brak uprawnień");
    case Reason::ReadOnly: return QStringLiteral("dysk lub plik jest tylko do odczytu");
    case Reason::DiskFull: return QStringLiteral("brak miejsca na dysku");
    case Reason::NameTooLong: return QStringLiteral("za długa nazwa pliku");
    case Reason::IoError: return QStringLiteral("błąd wejścia/wyjścia: dysk może być uszkodzony");
    case Reason::Busy: return QStringLiteral("plik jest zajęty przez inny program");
    case Reason::IsDirectory: return QStringLiteral("pod tą nazwą jest folder, nie plik");
    case Reason::NotRegularFile: return QStringLiteral("to nie jest zwykły plik");
    case Reason::LinkLoop: return QStringLiteral("dowiązania symboliczne nie prowadzą do pliku");
    case Reason::TooLarge: return QStringLiteral("plik jest za duży");
    case Reason::ChangedWhileRead: return QStringLiteral("plik zmienił się w trakcie odczytu");
    case Reason::FileSizeLimit:
        return QStringLiteral("plik przekroczyłby największy rozmiar pliku, jaki ten program może zapisać");
    case Reason::NameTaken: return QStringLiteral("tę nazwę ma już inny plik");
    case Reason::ForeignLink:
        return QStringLiteral("to dowiązanie symboliczne innego użytkownika we wspólnym folderze");
    case Reason::SaveRunning: return QStringLiteral("trwa inny zapis tego pliku; spróbuj ponownie za chwilę");
    case Reason::GroupNotKept:
        return QStringLiteral("nie da się zachować grupy pliku, a jej prawa przeszłyby na inną grupę");
    case Reason::OutputFull: return QStringLiteral("wyjście nie przyjmuje teraz danych");
    case Reason::PipeClosed: return QStringLiteral("program po drugiej stronie potoku zamknął go");
    case Reason::NotOpen: return QStringLiteral("plik nie jest otwarty do tej czynności");
    case Reason::NotSupported: return QStringLiteral("system plików nie pozwala na tę czynność");
    case Reason::OutOfMemory: return QStringLiteral("zabrakło pamięci");
    case Reason::TooManyOpenFiles: return QStringLiteral("otwartych jest zbyt wiele plików");
    case Reason::OtherFileSystem: return QStringLiteral("plik docelowy jest w innym systemie plików");
    case Reason::Other: break;
    }
    // Reached for Other: the system's own number and text stand in for a phrase. The system text
    // is inserted last, so a percent sign in it is not taken for a place marker.
    return QStringLiteral("błąd systemu nr %1: %2")
        .arg(error.systemError)
        .arg(QString::fromLocal8Bit(error.systemText));
}

// Gives the opening of a sentence, to be followed by a colon and the reason.
QString stepText(szlg::FileError::Step step)
{
    using Step = szlg::FileError::Step;
    switch (step) {
    case Step::Open: return QStringLiteral("Nie mogę otworzyć pliku");
    case Step::Read: return QStringLiteral("Odczyt pliku nie powiódł się");
    case Step::CreateTemporary: return QStringLiteral("Nie mogę utworzyć pliku roboczego obok bazy");
    case Step::Write: return QStringLiteral("Zapis danych nie powiódł się");
    case Step::Sync: return QStringLiteral("Dane nie dotarły na dysk");
    case Step::Close: return QStringLiteral("Zamknięcie pliku nie powiodło się");
    case Step::Replace: return QStringLiteral("Nie mogę zastąpić pliku bazy nowym");
    case Step::SyncFolder: break;
    }
    // SyncFolder comes after the new file took its place, so the text speaks of a doubtful save,
    // not of a failed one.
    return QStringLiteral("Nowy plik jest już na miejscu, ale może nie przetrwać zaniku zasilania");
}

// Lists at most ShownPositions numbers: twelve positions give the first ten and then an ellipsis.
// An empty list gives an empty string.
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

QString fileErrorText(const szlg::FileError& error)
{
    // A refusal is reported by its reason alone, without the step. Any other failure names both,
    // as in "Nie mogę otworzyć pliku: brak uprawnień."
    if (szlg::refusalOf(error) != szlg::Refusal::None)
        return QStringLiteral("Odmowa zapisu: %1.").arg(reasonText(error));
    return QStringLiteral("%1: %2.").arg(stepText(error.step), reasonText(error));
}

QString loadRefusalReason(const szlg::BladWczytania& blad)
{
    using Rodzaj = szlg::BladWczytania::Rodzaj;
    // The meaning of liczba depends on the kind: for ZaDuzyPlik it is the byte limit itself, for
    // the two counts it is what the file holds, set against the limit constant.
    switch (blad.rodzaj) {
    case Rodzaj::Plik: return fileErrorText(blad.plik);
    case Rodzaj::ZaDuzyPlik:
        return QStringLiteral("Plik ma ponad %1 bajtów; baza może mieć najwyżej tyle.").arg(blad.liczba);
    case Rodzaj::ZaDuzoWersow:
        return QStringLiteral("Liczba wersów w pliku: %1; baza mieści najwyżej %2.")
            .arg(blad.liczba)
            .arg(szlg::MaksLiczbaWersow);
    case Rodzaj::ZaDuzoNaglowkow: break;
    }
    return QStringLiteral("Liczba linii nagłówka w pliku: %1; baza mieści najwyżej %2.")
        .arg(blad.liczba)
        .arg(szlg::MaksLiczbaNaglowkow);
}

// A refusal because of the table's contents leaves the disk out of it: the disk is fine.
std::optional<QString> saveFailureMessage(const szlg::BladZapisu& blad)
{
    using Rodzaj = szlg::BladZapisu::Rodzaj;
    switch (blad.rodzaj) {
    case Rodzaj::Porzucony: return std::nullopt;
    case Rodzaj::WersyNieDoZapisu:
        return QStringLiteral("Błąd: nie mogę zapisać bazy. Nie da się zapisać w linii pliku wersów na pozycjach: %1 "
                              "(są za długie albo mają niedozwolony znak). Popraw je i zapisz ponownie; plik na "
                              "dysku pozostał bez zmian.")
            .arg(positionsText(blad.pozycje));
    case Rodzaj::ZaDuzyPlik:
        return QStringLiteral("Błąd: nie mogę zapisać bazy. Zapisany plik miałby ponad %1 bajtów, a takiego pliku "
                              "program nie otworzy; plik na dysku pozostał bez zmian.")
            .arg(szlg::MaksRozmiarPliku);
    case Rodzaj::Plik: break;
    }
    // Must be tested before the general text at the end, which says that the base could not be
    // saved: at this step the new file already stands in the old one's place, and only its
    // survival of a power cut is unconfirmed.
    if (blad.plik.step == szlg::FileError::Step::SyncFolder)
        return QStringLiteral("Baza jest zapisana w miejscu starego pliku, ale zapis nie został potwierdzony na dysku "
                              "(%1): po zaniku zasilania może go zabraknąć. Zapisz bazę ponownie.")
            .arg(reasonText(blad.plik));
    // Another save in progress is a passing state, so the user is told to retry instead of being
    // sent to check the disk and the rights as below.
    if (szlg::refusalOf(blad.plik) == szlg::Refusal::Busy)
        return QStringLiteral("Nie mogę teraz zapisać bazy: trwa inny zapis tego pliku. Spróbuj ponownie za chwilę; "
                              "zmiany nie są jeszcze zapisane.");
    return QStringLiteral("Błąd: nie mogę zapisać bazy. Sprawdź, czy dysk nie jest uszkodzony, zabezpieczony przed "
                          "zapisem lub czy masz prawo do zapisu.\n")
           + fileErrorText(blad.plik);
}

QString namingFile(const QString& message, const std::filesystem::path& path)
{
    // The path is joined with + and not through arg, so percent signs in the message or in a file
    // name stay as they are.
    return message + QStringLiteral("\nPlik: ") + QDir::toNativeSeparators(QFileInfo(path).filePath());
}

QString changedOnDiskQuestion(const std::optional<szlg::FileIdentity>& known,
                              const std::optional<szlg::FileIdentity>& now)
{
    // With no file there now, known is not consulted: the answer is the same whatever was there
    // before.
    if (!now)
        return QStringLiteral("Plik został usunięty przez inny program. Zapisać go ponownie?");
    // An inode number is unique only within its device, so both must match for the file to count
    // as the same one, changed in place. A program that saves by renaming a new file over the old
    // one gives another inode, hence "podmieniony". Without a known identity there is nothing to
    // compare, and the text falls back to "zmieniony".
    const bool sameFile = known && known->device == now->device && known->inode == now->inode;
    return QStringLiteral("Plik został %1 przez inny program od ostatniego wczytania lub zapisu. Zastąpić go?")
        .arg(sameFile || !known ? QStringLiteral("zmieniony") : QStringLiteral("podmieniony"));
}
