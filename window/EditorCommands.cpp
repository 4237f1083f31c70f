#include "Editor.h"

#include "BackgroundSave.h"
#include "ErrorTexts.h"
#include "FileDigest.h"
#include "HandCursor.h"
#include "LabelCaption.h"
#include "Load.h"
#include "MyLabel_center.h"
#include "Save.h"
#include "SaveProgress.h"
#include "StatusBar.h"
#include "StatusTexts.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QUndoStack>

#include <algorithm>
#include <utility>

namespace {

const QString ChangedQuestion = QStringLiteral("Baza danych została zmieniona. Zapisać zmiany?");
const QString ReloadQuestion = QStringLiteral("Wczytać plik z dysku, tak jak zapisał go inny program? Zmiany w tej "
                                              "bazie, niezapisane, zostaną utracone.");

QString fileNamePart(const QString& path)
{
    const qsizetype cut = std::max({path.lastIndexOf(u'\\'), path.lastIndexOf(u'/'), path.lastIndexOf(u':')});
    return path.mid(cut + 1);
}

}  // namespace

void TForm1::FormCreate()
{
    setStatus(QStringLiteral("Baza: -- Pozycja: --"));
    BitBtn1->setFocus();  // the one command there is before a database is open
    if (const auto hand = loadHandCursor())
        MyLabel_center1->setCursor(*hand);
    stan_.Pozycja = 1;
    WyczyscBaze();
}

// The one reset: the document in place of the old one, at position 1, with nothing to save and
// no history. Before anything is loaded the document is an empty table bound to no file.
void TForm1::WyczyscBaze(szlg::TDokument dokument)
{
    historia_->clear();
    dokument_ = std::move(dokument);
    stan_.Pozycja = 1;
    followHistory(true);
    emit bazaZastapiona();
    dialogs_->databaseShown(dokument_.NazwaPliku.empty() ? QString()
                                                         : QFileInfo(dokument_.NazwaPliku).absoluteFilePath());
}

void TForm1::BitBtn1Click()
{
    if (!offerSaveOfChanges())
        return;
    if (const auto path = dialogs_->openFile())
        CzytajBaze(*path);
}

void TForm1::otworz(const QString& path)
{
    if (offerSaveOfChanges())
        CzytajBaze(path);
}

// A refused load changes nothing: the table, the file binding and the window stay as they were.
void TForm1::CzytajBaze(const QString& path)
{
    const std::filesystem::path nazwaPliku = QFileInfo(path).filesystemFilePath();
    auto wynik = szlg::CzytajBaze(nazwaPliku);
    if (const auto* blad = std::get_if<szlg::BladWczytania>(&wynik)) {
        tell(namingFile(QStringLiteral("Błąd: nie mogę odczytać pliku\n") + loadRefusalReason(*blad), nazwaPliku),
             MessageKind::Error);
        return;
    }
    szlg::WczytanaBaza& wczytana = std::get<szlg::WczytanaBaza>(wynik);
    std::string skrot = digestOf(wczytana.baza.Baza.bajty());
    WyczyscBaze({std::move(wczytana.baza), nazwaPliku, wczytana.plik, std::move(skrot), false});
    showLoaded(path);
    offerLineFeedSplit();
}

// A database not saved yet has no path.
void TForm1::showLoaded(const QString& path)
{
    for (QWidget* control : findChildren<QWidget*>()) {
        const bool editing = qobject_cast<QAbstractButton*>(control) || qobject_cast<QLineEdit*>(control);
        if (editing && control->window() == this)  // not the controls inside the file dialog
            control->setEnabled(true);
    }
    setStatus(StatusReady, 1);
    showVerseCount();
    PokazWersBazy();
    showFileName(path);
    BitBtn2->setEnabled(true);
    setMoveButtons();
}

// A long name is cut in its middle and the whole path shown on hover.
void TForm1::showFileName(const QString& path)
{
    const QString whole = path.isEmpty() ? QString() : QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
    const QString name = path.isEmpty() ? QStringLiteral("(nowa baza)") : fileNamePart(path);
    setNamingCaption(*Label1, QStringLiteral("Plik: "), name, whole);
    // A screen reader reads the whole path where the caption gives up letters.
    Label1->setAccessibleDescription(QStringLiteral("Plik bazy: ") + (whole.isEmpty() ? name : whole));
}

// True when the table is safe: saved, or with nothing loaded that could be saved.
bool TForm1::BitBtn2Click()
{
    if (saving_)
        return false;  // not saved by this call: the save under way tells its own outcome
    if (!dokument_.baza.wczytana)
        return true;
    commitShownRecord();  // what is on screen is what gets saved
    if (dokument_.NazwaPliku.empty()) {
        const std::optional<QString> path = chooseSaveTarget();
        return path && saveTo(*path);
    }
    return saveTo(QFileInfo(dokument_.NazwaPliku).filePath());
}

struct TForm1::SaveOutcome {
    std::optional<szlg::BladZapisu> blad;
    std::string skrot;                          // of the bytes written, once they stand in the file's place
    std::optional<szlg::FileIdentity> written;  // the file that the save put in place, once it is there
};

// The one save, of the table as committed: only a save that succeeds binds the window to the
// path. A save to the bound file asks before replacing another program's change.
bool TForm1::saveTo(const QString& path)
{
    const std::filesystem::path nazwa = QFileInfo(path).filesystemFilePath();
    const bool bound = nazwa == dokument_.NazwaPliku;
    reloadAsked_ = false;
    SaveOutcome zapis = saveInBackground(nazwa, bound ? dokument_.Plik : std::nullopt);
    const std::optional<szlg::BladZapisu>& blad = zapis.blad;
    // Past the replacement the new file stands in the old one's place, even when the flush of
    // its folder failed afterwards: the next save must not take it for another program's.
    if (zapis.written && (bound || !blad)) {
        dokument_.NazwaPliku = nazwa;
        dokument_.Plik = zapis.written;
        dokument_.skrotBajtow = std::move(zapis.skrot);
    }
    if (!blad) {
        historia_->setClean();
        showFileName(path);
        dialogs_->databaseShown(QFileInfo(path).absoluteFilePath());
    } else if (const auto message = saveFailureMessage(*blad)) {
        tell(namingFile(*message, nazwa), MessageKind::Error);
    } else {
        setStatus(StatusNotSaved);
    }
    StatusBar1->announce(blad ? StatusNotSaved : QStringLiteral("Zapisano bazę"));
    if (std::exchange(closeAfterSave_, false))
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
    else if (std::exchange(reloadAsked_, false))
        reloadAfterConfirmation(path);
    return !blad;
}

// The save's thread reads the table and the file's name; nothing changes them until it ends,
// as the window takes no input meanwhile.
TForm1::SaveOutcome TForm1::saveInBackground(const std::filesystem::path& nazwa,
                                             const std::optional<szlg::FileIdentity>& znany)
{
    saving_ = true;
    const auto ended = qScopeGuard([this] { saving_ = false; });  // an error that escapes the save too
    BackgroundSave background(*this);
    SaveProgress progress(*ProgressBar1, *StatusBar1, dokument_.baza.LiczbaWersow(), stan_.Pozycja);
    SaveOutcome zapis;
    szlg::OpcjeZapisu opcje;
    opcje.postep = [&](int pozycja) { background.post([&progress, pozycja] { progress.reached(pozycja); }); };
    opcje.wywolania = saveCalls_;
    opcje.znanyPlik = znany;
    opcje.zapisanyPlik = &zapis.written;
    opcje.zastapicZmieniony = [&] {
        return background.ask([&] {
            if (holdsBytes(nazwa, dokument_.skrotBajtow))
                return true;  // touched, or copied back: nothing of another program's would be lost
            progress.hide();
            const bool replace = replaceChangedFile(nazwa);
            if (replace)
                progress.show();
            return replace;
        });
    };
    opcje.zapisaneBajty = [&zapis](std::string_view bajty) { zapis.skrot = digestOf(bajty); };
    zapis.blad = background.run([&] { return szlg::ZapiszBaze(dokument_.baza, nazwa, opcje); });
    return zapis;
}

// The question before a save replaces what another program did to the file. "Wczytaj z
// dysku" keeps the file, and the window offers to read it once the save has ended.
bool TForm1::replaceChangedFile(const std::filesystem::path& nazwa)
{
    const std::optional<szlg::FileIdentity> now = szlg::identityOf(nazwa);
    const QString question = changedOnDiskQuestion(dokument_.Plik, now);
    const MessageResult answer =
        tell(question, MessageKind::Warning, now ? MessageButtons::YesNoReload : MessageButtons::YesNo);
    reloadAsked_ = answer == MessageResult::Reload;
    return answer == MessageResult::Yes;
}

void TForm1::reloadAfterConfirmation(const QString& path)
{
    if (tell(ReloadQuestion, MessageKind::Warning, MessageButtons::YesNo) == MessageResult::Yes)
        CzytajBaze(path);
}

// A close asked for while a save runs waits for the save, and is then asked for again.
void TForm1::FormClose(QCloseEvent& event)
{
    if (saving_) {
        closeAfterSave_ = true;
        event.ignore();
        return;
    }
    event.setAccepted(offerSaveOfChanges());
}

// Before the table could be replaced or dropped: commits the record on screen and, when the
// table holds unsaved changes, asks. False when the user chose to stay, or the save failed.
bool TForm1::offerSaveOfChanges()
{
    commitShownRecord();
    if (!dokument_.Zmieniona)
        return true;
    switch (tell(ChangedQuestion, MessageKind::Information, MessageButtons::YesNoCancel)) {
    case MessageResult::Yes: return BitBtn2Click();
    case MessageResult::No: return true;
    default: return false;
    }
}

void TForm1::setStatus(const QString& text)
{
    StatusBar1->setPanelText(0, text);
}

void TForm1::setStatus(const QString& words, int pozycja)
{
    StatusBar1->setPanelText(0, words + QString::number(pozycja));
}

MessageResult TForm1::tell(const QString& text, MessageKind kind, MessageButtons buttons)
{
    return dialogs_->message(text, kind, buttons);
}
