#include "Editor.h"

#include "Load.h"

#include <QFileInfo>
#include <QLineEdit>

namespace {

const QString Extension = QStringLiteral(".szlg");
const QString ReplaceQuestion = QStringLiteral("Plik %1 już istnieje. Zastąpić go?");
const QString LineFeedQuestion =
    QStringLiteral("Linie tego pliku kończą się samym LF, więc nie widać w nim wersów. Wczytać go, dzieląc linie "
                   "także na LF? Zapis zapisze je z CR LF.");

}  // namespace

void TForm1::NowaBaza()
{
    if (!offerSaveOfChanges())
        return;
    baza_ = szlg::NowaBaza();
    emit bazaZastapiona();
    stan_.Pozycja = 1;
    stan_.Zmieniona = false;
    stan_.NazwaPliku.clear();
    stan_.Plik.reset();
    showLoaded(QString());
    Edit1->setFocus(Qt::OtherFocusReason);
}

// Saves through the same safe save as the save button; only a save that succeeds binds the
// window to the new name. True when the table was saved.
bool TForm1::ZapiszJako()
{
    if (baza_.LiczbaWersow() <= 0)
        return true;
    commitShownRecord();  // as the save button does: what is on screen is what gets saved
    const std::optional<QString> chosen = dialogs_->saveFile();
    if (!chosen)
        return false;
    const QString path = chosen->endsWith(Extension, Qt::CaseInsensitive) ? *chosen : *chosen + Extension;
    const QFileInfo target(path);
    if (target.exists()
        && tell(ReplaceQuestion.arg(target.fileName()), MessageKind::Warning, MessageButtons::YesNo)
               != MessageResult::Yes)
        return false;

    const std::filesystem::path dawnaNazwa = stan_.NazwaPliku;
    const std::optional<szlg::FileIdentity> dawnyPlik = stan_.Plik;
    stan_.NazwaPliku = target.filesystemFilePath();
    stan_.Plik.reset();  // whatever the file holds, the user has just agreed to replace it
    if (!BitBtn2Click()) {
        stan_.NazwaPliku = dawnaNazwa;
        stan_.Plik = dawnyPlik;
        return false;
    }
    showFileName(path);
    return true;
}

// A file saved with LF line ends reads as one header line, or as a few long verses: offered
// read with LF as a line end too when that gives more verses. True when it is read so, which
// the next save writes with CR LF.
bool TForm1::offerLineFeedSplit(szlg::TBazaWersow& wczytana)
{
    std::optional<szlg::TBazaWersow> podzielona = szlg::DekodujTakzeNaLF(wczytana);
    if (!podzielona
        || tell(LineFeedQuestion, MessageKind::Information, MessageButtons::YesNoYesDefault) != MessageResult::Yes)
        return false;
    wczytana = std::move(*podzielona);
    return true;
}
