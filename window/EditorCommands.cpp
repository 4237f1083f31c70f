#include "Editor.h"

#include "BackgroundSave.h"
#include "ErrorTexts.h"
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

#include <algorithm>
#include <utility>

namespace {

const QString ChangedQuestion = QStringLiteral("Baza danych została zmieniona. Zapisać zmiany?");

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

// An empty table at position 1 with nothing to save: the state before anything is loaded.
void TForm1::WyczyscBaze()
{
    baza_ = szlg::TBazaWersow{};
    stan_.Pozycja = 1;
    stan_.Zmieniona = false;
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
    const bool podzielona = offerLineFeedSplit(wczytana.baza);
    baza_ = std::move(wczytana.baza);
    stan_.Pozycja = 1;
    stan_.Zmieniona = podzielona;
    stan_.NazwaPliku = nazwaPliku;
    stan_.Plik = wczytana.plik;
    showLoaded(path);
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
    if (baza_.LiczbaWersow() <= 0)
        return true;
    if (stan_.NazwaPliku.empty())
        return ZapiszJako();
    commitShownRecord();  // what is on screen is what gets saved

    const std::optional<szlg::BladZapisu> blad = saveInBackground();
    // Past the replacement the new file stands in the old one's place, even when the flush of
    // its folder failed afterwards: the next save must not take it for another program's.
    const bool replaced =
        !blad
        || (blad->rodzaj == szlg::BladZapisu::Rodzaj::Plik && blad->plik.step == szlg::FileError::Step::SyncFolder);
    if (replaced)
        stan_.Plik = szlg::identityOf(stan_.NazwaPliku);
    if (!blad)
        stan_.Zmieniona = false;
    else if (const auto message = saveFailureMessage(*blad))
        tell(namingFile(*message, stan_.NazwaPliku), MessageKind::Error);
    else
        setStatus(StatusNotSaved);
    StatusBar1->announce(blad ? StatusNotSaved : QStringLiteral("Zapisano bazę"));
    if (std::exchange(closeAfterSave_, false))
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
    return !blad;
}

// The save's thread reads the table and the file's name; nothing changes them until it ends,
// as the window takes no input meanwhile.
std::optional<szlg::BladZapisu> TForm1::saveInBackground()
{
    saving_ = true;
    const auto ended = qScopeGuard([this] { saving_ = false; });  // an error that escapes the save too
    BackgroundSave background(*this);
    SaveProgress progress(*ProgressBar1, *StatusBar1, baza_.LiczbaWersow(), stan_.Pozycja);
    szlg::OpcjeZapisu opcje;
    opcje.postep = [&](int pozycja) { background.post([&progress, pozycja] { progress.reached(pozycja); }); };
    opcje.wywolania = saveCalls_;
    opcje.znanyPlik = stan_.Plik;
    opcje.zastapicZmieniony = [&] {
        return background.ask([&] {
            progress.hide();
            const QString question = changedOnDiskQuestion(stan_.Plik, szlg::identityOf(stan_.NazwaPliku));
            const bool replace = tell(question, MessageKind::Warning, MessageButtons::YesNo) == MessageResult::Yes;
            if (replace)
                progress.show();
            return replace;
        });
    };
    return background.run([&] { return szlg::ZapiszBaze(baza_, stan_.NazwaPliku, opcje); });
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
    if (!stan_.Zmieniona)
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
