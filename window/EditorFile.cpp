#include "Editor.h"

#include "KrokBazy.h"
#include "Load.h"
#include "PolishPlural.h"

#include <QFileInfo>
#include <QLineEdit>

#include <memory>

namespace {

const QString Extension = QStringLiteral(".szlg");
const QString ReplaceQuestion = QStringLiteral("Plik %1 już istnieje. Zastąpić go?");
const QString FolderRefusal = QStringLiteral("%1 to katalog, nie plik: bazy nie można zapisać pod tą nazwą.");
const QString LineFeedQuestion = QStringLiteral("Linie tego pliku kończą się samym LF, więc %1. Wczytać go, dzieląc "
                                                "linie także na LF? Zapis zapisze je z CR LF.");

QString verseCount(int n)
{
    return counted(n, QStringLiteral("wers"), QStringLiteral("wersy"), QStringLiteral("wersów"));
}

}  // namespace

void TForm1::NowaBaza()
{
    if (!offerSaveOfChanges())
        return;
    WyczyscBaze({.baza = szlg::NowaBaza()});
    showLoaded(QString());
    Edit1->setFocus(Qt::OtherFocusReason);
}

// Saves under a name chosen now, through the same save as the save button. True when the
// table was saved.
bool TForm1::ZapiszJako()
{
    if (saving_ || !dokument_.baza.wczytana)
        return false;
    commitShownRecord();  // as the save button does: what is on screen is what gets saved
    const std::optional<QString> path = chooseSaveTarget();
    return path && saveTo(*path);
}

// The name to save under, with the extension added where it is missing: nothing when the user
// cancelled, chose a folder, or keeps the file that is there.
std::optional<QString> TForm1::chooseSaveTarget()
{
    const std::optional<QString> chosen = dialogs_->saveFile();
    if (!chosen)
        return std::nullopt;
    const QString path = chosen->endsWith(Extension, Qt::CaseInsensitive) ? *chosen : *chosen + Extension;
    const QFileInfo target(path);
    if (target.isDir()) {
        tell(FolderRefusal.arg(target.fileName()), MessageKind::Error);
        return std::nullopt;
    }
    if (target.exists()
        && tell(ReplaceQuestion.arg(target.fileName()), MessageKind::Warning, MessageButtons::YesNo)
               != MessageResult::Yes)
        return std::nullopt;
    return path;
}

// A file saved with LF line ends reads as one header line, or as a few long verses: offered
// read with LF as a line end too when that gives more verses. Read so, it is a step of the
// history, which the next save writes with CR LF.
void TForm1::offerLineFeedSplit()
{
    std::optional<szlg::TBazaWersow> podzielona = szlg::DekodujTakzeNaLF(dokument_.baza);
    if (!podzielona)
        return;
    const int widoczne = dokument_.baza.Baza.liczbaWersow();
    const QString seen = widoczne == 0 ? QStringLiteral("nie widać w nim wersów")
                                       : QStringLiteral("widać w nim tylko %1 z %2")
                                             .arg(verseCount(widoczne))
                                             .arg(podzielona->Baza.liczbaWersow());
    if (tell(LineFeedQuestion.arg(seen), MessageKind::Information, MessageButtons::YesNoYesDefault)
        != MessageResult::Yes)
        return;
    zmienBaze({ZmianaBazy::Rodzaj::Tabela, 1, {}, {}, std::make_shared<szlg::TBazaWersow>(std::move(*podzielona))});
    showVerseCount();
    showAt(1);
}
