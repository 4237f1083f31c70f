#pragma once

#include "AtomicFile.h"
#include "Dialogs.h"
#include "Genres.h"
#include "Save.h"
#include "Search.h"
#include "StanEdycji.h"
#include "VerseTable.h"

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
class TMyLabel_center;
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

    const szlg::TBazaWersow& baza() const { return baza_; }
    const TStanEdycji& stan() const { return stan_; }

    // Opens a database as if the user had chosen it in the open dialog.
    void otworz(const QString& path);
    // The system calls of every save; tests slow them down or make them fail.
    void setSaveCalls(szlg::AtomicFileCalls calls) { saveCalls_ = std::move(calls); }

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void createComponents();
    void createDataGroup();
    void createDatabaseGroup();
    void connectHandlers();

    void CzytajBaze(const QString& path);
    void WyczyscBaze();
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
    void commitShownRecord();
    bool offerSaveOfChanges();
    std::optional<szlg::BladZapisu> saveInBackground();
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
    bool offerLineFeedSplit(szlg::TBazaWersow& wczytana);

    // Inserting and removing verses, and the first verse of a database without any (EditorVerses.cpp).
    void WstawWers();
    void UsunWers();
    void takeFirstVerse();
    void showVerseCount();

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

    std::unique_ptr<Dialogs> dialogs_;
    szlg::TBazaWersow baza_;
    TStanEdycji stan_;
    FindQuery szukane_;    // what the last find looked for
    int wrapNotices_ = 0;  // the last one shown is the one whose time counts
    szlg::AtomicFileCalls saveCalls_;
    bool saving_ = false;
    bool closeAfterSave_ = false;
};
