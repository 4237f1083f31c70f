#include "Editor.h"

#include "Cp1250Text.h"
#include "GenreFlags.h"
#include "Genres.h"
#include "KrokBazy.h"
#include "StatusBar.h"
#include "StatusTexts.h"
#include "VerseFieldValidator.h"

#include <QCheckBox>
#include <QLineEdit>

std::array<QCheckBox*, szlg::Gatunki.size()> TForm1::genreBoxes() const
{
    return {CheckBox1, CheckBox2, CheckBox3, CheckBox4, CheckBox5};
}

void TForm1::PokazWersBazy()
{
    const szlg::TWersBazy wers = dokument_.baza.Baza[stan_.Pozycja];
    KodNaFlagi(wers.Kod, stan_.Flagi);
    const auto gatunki = genreBoxes();
    for (std::size_t i = 0; i < gatunki.size(); ++i)
        gatunki[i]->setChecked(stan_.Flagi[i] == '1');

    // The box to be ticked goes first, so that KMClick never finds both cleared here.
    switch (wers.Odbiorca) {
    case szlg::OdbiorcaOboje:
        K->setChecked(true);
        M->setChecked(true);
        break;
    case szlg::OdbiorcaMezczyzna:
        M->setChecked(true);
        K->setChecked(false);
        break;
    case szlg::OdbiorcaKobieta:
        K->setChecked(true);
        M->setChecked(false);
        break;
    default:  // no audience of its own: the boxes stay as the previous record left them
        break;
    }

    showUnjudged(*Edit1, fromCp1250(wers.Wers.view()));
    showUnjudged(*Edit2, fromCp1250(wers.Rym.view()));
    setStatus(StatusReady, stan_.Pozycja);
    StatusBar1->announce(QStringLiteral("Wers %1: %2").arg(QString::number(stan_.Pozycja), Edit1->text()),
                         TStatusBar::Announcement::Place);
}

// The record as the controls show it, in the place of the one at Pozycja.
szlg::TWersBazy TForm1::shownRecord() const
{
    szlg::TWersBazy wers;
    int kod = 0;
    const auto gatunki = genreBoxes();
    for (std::size_t i = 0; i < gatunki.size(); ++i)
        if (gatunki[i]->isChecked())
            kod += szlg::Gatunki[i].bit;
    wers.Kod = static_cast<std::uint8_t>(kod);

    wers.Odbiorca = szlg::OdbiorcaOboje;
    if (M->isChecked())
        wers.Odbiorca = szlg::OdbiorcaMezczyzna;
    if (K->isChecked())
        wers.Odbiorca = szlg::OdbiorcaKobieta;
    if (M->isChecked() && K->isChecked())
        wers.Odbiorca = szlg::OdbiorcaOboje;
    wers.Wers = toCp1250(Edit1->text());
    wers.Rym = toCp1250(Edit2->text());
    return wers;
}

// The caller keeps the record's audience and mask in PoprzedniOdbiorca and PoprzedniKod for the
// change test. A commit that changes the record is one step of the history.
void TForm1::Ustaw()
{
    const szlg::TWersBazy przed = dokument_.baza.Baza[stan_.Pozycja];
    const szlg::TWersBazy po = shownRecord();
    const std::string tekstWersu = toCp1250(Edit1->text());
    const std::string tekstRymu = toCp1250(Edit2->text());
    if (przed.Wers.view() != tekstWersu || przed.Rym.view() != tekstRymu || po.Odbiorca != stan_.PoprzedniOdbiorca
        || po.Kod != stan_.PoprzedniKod)
        zmienBaze({ZmianaBazy::Rodzaj::Rekord, stan_.Pozycja, przed, po});
}

void TForm1::KMClick()
{
    if (K->isChecked() || M->isChecked())
        return;
    tell(QStringLiteral("Wers MUSI być przyporządkowany do przynajmniej jednego z odbiorców (Kobieta/Mężczyzna)"
                        "\r\n\r\nWłączam obydwa"),
         MessageKind::Warning);
    K->setChecked(true);
    M->setChecked(true);
}
