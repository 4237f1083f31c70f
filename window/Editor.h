#pragma once

#include "AtomicFile.h"
#include "Dialogs.h"
#include "Dokument.h"
#include "Genres.h"
#include "Replace.h"
#include "Save.h"
#include "Search.h"
#include "StanEdycji.h"
#include "VerseTable.h"

#include <QPointer>
#include <QWidget>

#include <array>
#include <memory>
#include <vector>

class QAbstractButton;
class QCheckBox;
class QCloseEvent;
class QFileDialog;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QUndoStack;
class ReplaceDialog;
struct ReplaceQuery;
class TKrokBazy;
struct ZmianaBazy;
class TMyLabel_center;
class TListaWersow;
class TStatusBar;

// The editor's one window. It shows one verse record of the open database at a time: the
// genre and audience boxes, the verse and its rhyme; its move buttons commit the record on
// screen and step through the table; it opens and saves the database and asks about unsaved
// changes before they could be lost. Keys reach a verse by its number or by a text in it.
class TForm1 : public QWidget {
    Q_OBJECT

public:
    // Without a dialog layer of its own the window uses Qt's dialogs.
    explicit TForm1(std::unique_ptr<Dialogs> dialogs = nullptr, QWidget* parent = nullptr);
    ~TForm1() override;

    const szlg::TBazaWersow& baza() const { return dokument_.baza; }
    const szlg::TDokument& dokument() const { return dokument_; }
    const TStanEdycji& stan() const { return stan_; }
    // The steps that Ctrl+Z takes back and Ctrl+Y makes again.
    const QUndoStack& historia() const { return *historia_; }

    // Opens a database as if the user had chosen it in the open dialog.
    void otworz(const QString& path);
    // The system calls of every save; tests slow them down or make them fail.
    void setSaveCalls(szlg::AtomicFileCalls calls) { saveCalls_ = std::move(calls); }
    // Shows a verse, the record on screen committed first, as a move does.
    void przejdzDo(int pozycja);

signals:
    // The table changed, told once for each change: a verse committed with other values, a
    // verse put into a slot, a verse removed from one, or a whole table in place of the old.
    // Undo and redo tell of what they change in the same way.
    void wersZmieniony(int slot);
    void wersWstawiony(int slot);
    void wersUsuniety(int slot);
    void bazaZastapiona();

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void createComponents();
    void createDataGroup();
    void createDatabaseGroup();
    void connectHandlers();

    void CzytajBaze(const QString& path);
    void WyczyscBaze(szlg::TDokument dokument = {});
    void PokazWersBazy();
    void FormCreate();
    void BackButtonClick();
    void ForwardButtonClick();
    bool BitBtn2Click();
    void Ustaw();
    void FormClose(QCloseEvent& event);
    void PierwszyButtonClick();
    void OstatniButtonClick();
    void KMClick();
    void BitBtn1Click();

    std::array<QCheckBox*, szlg::Gatunki.size()> genreBoxes() const;
    void showLoaded(const QString& path);
    void showFileName(const QString& path);
    szlg::TWersBazy shownRecord() const;
    void commitShownRecord();
    bool offerSaveOfChanges();
    struct SaveOutcome;
    bool saveTo(const QString& path);
    SaveOutcome saveInBackground(const std::filesystem::path& nazwa, const std::optional<szlg::FileIdentity>& znany);
    bool replaceChangedFile(const std::filesystem::path& nazwa);
    void reloadAfterConfirmation(const QString& path);
    void setMoveButtons();
    void setStatus(const QString& text);
    void setStatus(const QString& words, int pozycja);
    MessageResult tell(const QString& text, MessageKind kind, MessageButtons buttons = MessageButtons::Ok);

    // Jumping to a verse and finding one (EditorFind.cpp).
    void PrzejdzDoWersu();
    void Znajdz();
    void ZnajdzNastepny();
    void ZnajdzPoprzedni();
    bool hasVerses() const;
    void findWithDialog(szlg::Kierunek kierunek);
    void findAgain(szlg::Kierunek kierunek);
    void findFrom(szlg::Kierunek kierunek);
    void showWrapNotice(const QString& notice);
    void showAt(int pozycja);

    // A new database, saving under another name, and a file with LF line ends (EditorFile.cpp).
    void NowaBaza();
    bool ZapiszJako();
    std::optional<QString> chooseSaveTarget();
    void offerLineFeedSplit();

    // Taking changes back and making them again (EditorHistory.cpp). Every change of the table
    // after a load goes through zmienBaze, as one step of the history.
    friend class TKrokBazy;
    void Cofnij();
    void Ponow();
    void stepThroughHistory(bool naprzod);
    void przywrocPole(QLineEdit& pole);
    void zmienBaze(const ZmianaBazy& zmiana);
    void wprowadz(const ZmianaBazy& zmiana, bool naprzod, bool pokaz);
    void createHistory();
    void followHistory(bool clean);

    // Inserting and removing verses, and the first verse of a database without any (EditorVerses.cpp).
    void WstawWers();
    void UsunWers();
    void takeFirstVerse();
    void showVerseCount();

    // The list of verses (EditorList.cpp).
    void PokazListe();

    // Replacing a text in the verses (EditorReplace.cpp).
    void Zamien();
    std::optional<szlg::TZamiana> zamianaZ(const ReplaceQuery& query);
    void zamienJeden(const ReplaceQuery& query);
    void pominJeden(const ReplaceQuery& query);
    void zamienWszystkie(const ReplaceQuery& query);
    void zastosujZamiany(const std::vector<std::pair<int, szlg::TWersBazy>>& zmiany);
    void findReplaced(const szlg::TZamiana& zamiana, const QString& shown);

    // The window's keys and their list (EditorKeys.cpp).
    struct StandardKey;
    std::vector<StandardKey> standardKeys();
    void connectStandardKeys();
    void listKeysForAssistiveTools();
    std::vector<const QAbstractButton*> underlineOnly() const;
    std::vector<KeyHelp> keyHelp();
    void PokazKlawisze();

    QGroupBox* GroupBox1 = nullptr;
    QGroupBox* GroupBox2 = nullptr;
    QPushButton* BitBtn2 = nullptr;
    QCheckBox* CheckBox1 = nullptr;
    QCheckBox* CheckBox2 = nullptr;
    QCheckBox* CheckBox3 = nullptr;
    QCheckBox* CheckBox4 = nullptr;
    QCheckBox* CheckBox5 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QPushButton* BackButton = nullptr;
    QPushButton* ForwardButton = nullptr;
    TStatusBar* StatusBar1 = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QProgressBar* Gauge2 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label5 = nullptr;
    QLineEdit* Edit2 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label6 = nullptr;
    QPushButton* OstatniButton = nullptr;
    QPushButton* PierwszyButton = nullptr;
    QLabel* Label7 = nullptr;
    QCheckBox* K = nullptr;
    QCheckBox* M = nullptr;
    QFileDialog* OpenDialog1 = nullptr;
    QPushButton* BitBtn1 = nullptr;
    TMyLabel_center* MyLabel_center1 = nullptr;

    QPointer<TListaWersow> lista_;  // made when first asked for
    ReplaceDialog* zamiana_ = nullptr;
    std::unique_ptr<Dialogs> dialogs_;
    szlg::TDokument dokument_;
    TStanEdycji stan_;
    QUndoStack* historia_ = nullptr;
    FindQuery szukane_;    // what the last find looked for
    int wrapNotices_ = 0;  // the last one shown is the one whose time counts
    szlg::AtomicFileCalls saveCalls_;
    bool saving_ = false;
    bool closeAfterSave_ = false;
    bool reloadAsked_ = false;  // the changed-on-disk question was answered "Wczytaj z dysku"
};
