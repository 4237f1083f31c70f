#include "Editor.h"

#include "Cp1250Text.h"
#include "KrokBazy.h"
#include "PolishPlural.h"
#include "ReplaceDialog.h"
#include "VerseFieldValidator.h"

using namespace Qt::StringLiterals;

namespace {

// Refusals listed one verse a line; a longer list ends with how many more there are.
constexpr std::size_t ListedRefusals = 20;

QString refusalReason(const szlg::TOdmowaZamiany& odmowa)
{
    using Powod = szlg::TOdmowaZamiany::Powod;
    const auto characters = [](std::size_t n) {
        return counted(static_cast<int>(n), u"znak"_s, u"znaki"_s, u"znaków"_s);
    };
    switch (odmowa.powod) {
    case Powod::ZaDlugiWers:
        return u"wers miałby %1, więcej niż %2"_s.arg(characters(odmowa.dlugosc)).arg(odmowa.miejsce);
    case Powod::ZaDlugiRym:
        return u"rym miałby %1, więcej niż %2"_s.arg(characters(odmowa.dlugosc)).arg(odmowa.miejsce);
    case Powod::ZaDlugieRymIWers:
        return u"rym i wers miałyby razem %1, więcej niż %2, które mieści linia pliku"_s.arg(characters(odmowa.dlugosc))
            .arg(odmowa.miejsce);
    default: return u"rym nie może zawierać znaku „|”"_s;
    }
}

}  // namespace

void TForm1::Zamien()
{
    if (!hasVerses())
        return;
    if (!zamiana_) {
        zamiana_ = new ReplaceDialog(this);
        connect(zamiana_, &ReplaceDialog::replaceOne, this, &TForm1::zamienJeden);
        connect(zamiana_, &ReplaceDialog::skipOne, this, &TForm1::pominJeden);
        connect(zamiana_, &ReplaceDialog::replaceAll, this, &TForm1::zamienWszystkie);
    }
    zamiana_->present();
}

// Nothing when there is nothing to look for, or when the replacement holds what the file cannot
// store, which is named.
std::optional<szlg::TZamiana> TForm1::zamianaZ(const ReplaceQuery& query)
{
    if (query.find.isEmpty() || (!query.inVerse && !query.inRhyme) || !hasVerses() || saving_)
        return std::nullopt;
    QString refused;
    for (const QString& text : {query.find, query.with})
        for (const char32_t c : QStringView(text).toUcs4())
            if (!isFieldCharacter(c) && !refused.contains(QString::fromUcs4(&c, 1)))
                refused += (refused.isEmpty() ? u""_s : u" "_s) + QString::fromUcs4(&c, 1);
    if (!refused.isEmpty()) {
        tell(u"Tych znaków nie da się zapisać w pliku bazy: "_s + refused + u". Nic nie zamieniono."_s,
             MessageKind::Warning);
        return std::nullopt;
    }
    return szlg::TZamiana{toCp1250(query.find), toCp1250(query.with), query.inVerse, query.inRhyme};
}

// The verse on screen, committed first, takes the replacement when it holds the text; then the
// next verse that holds it is shown.
void TForm1::zamienJeden(const ReplaceQuery& query)
{
    const auto zamiana = zamianaZ(query);
    if (!zamiana)
        return;
    commitShownRecord();
    const szlg::TWidokWersu wers = dokument_.baza.Baza[stan_.Pozycja];
    if (szlg::TSzukanie(zamiana->szukany, zamiana->wWersie, zamiana->wRymie).pasuje(wers)) {
        auto wynik = szlg::ZamienWWersie(wers, *zamiana);
        if (const auto* odmowa = std::get_if<szlg::TOdmowaZamiany>(&wynik)) {
            tell(u"Wers %1: %2. Nic nie zamieniono."_s.arg(stan_.Pozycja).arg(refusalReason(*odmowa)),
                 MessageKind::Warning);
            return;
        }
        zastosujZamiany({{stan_.Pozycja, std::get<szlg::TWersBazy>(wynik)}});
        PokazWersBazy();
    }
    findReplaced(*zamiana, query.find);
}

void TForm1::pominJeden(const ReplaceQuery& query)
{
    if (const auto zamiana = zamianaZ(query)) {
        commitShownRecord();
        findReplaced(*zamiana, query.find);
    }
}

// Every verse or none: when one would not take the replacement, each such verse is named and
// the table stays as it was.
void TForm1::zamienWszystkie(const ReplaceQuery& query)
{
    const auto zamiana = zamianaZ(query);
    if (!zamiana)
        return;
    commitShownRecord();
    const szlg::TPlanZamiany plan = szlg::ZaplanujZamiane(dokument_.baza.Baza, *zamiana);
    if (!plan.odmowy.empty()) {
        QString text = u"Nic nie zamieniono: w tych wersach zamiana by się nie zmieściła."_s;
        for (std::size_t i = 0; i < plan.odmowy.size() && i < ListedRefusals; ++i)
            text += u"\nWers %1: %2"_s.arg(plan.odmowy[i].first).arg(refusalReason(plan.odmowy[i].second));
        if (plan.odmowy.size() > ListedRefusals)
            text += u"\n… i %1 więcej"_s.arg(plan.odmowy.size() - ListedRefusals);
        tell(text, MessageKind::Warning);
        return;
    }
    if (plan.zmiany.empty()) {
        tell(u"Nie znaleziono: «"_s + query.find + u'»', MessageKind::Information);
        return;
    }
    zastosujZamiany(plan.zmiany);
    PokazWersBazy();
    tell(u"Zamieniono w %1."_s.arg(
             counted(static_cast<int>(plan.zmiany.size()), u"wersie"_s, u"wersach"_s, u"wersach"_s)),
         MessageKind::Information);
}

// The one operation of a replace on the table: one step of the history, however many verses
// it changes.
void TForm1::zastosujZamiany(const std::vector<std::pair<int, szlg::TWersBazy>>& zmiany)
{
    historia_->beginMacro(u"Zamień"_s);
    for (const auto& [slot, wers] : zmiany)
        zmienBaze({ZmianaBazy::Rodzaj::Rekord, slot, dokument_.baza.Baza[slot], wers});
    historia_->endMacro();
}

void TForm1::findReplaced(const szlg::TZamiana& zamiana, const QString& shown)
{
    const szlg::TSzukanie szukanie(zamiana.szukany, zamiana.wWersie, zamiana.wRymie);
    const auto found = szlg::ZnajdzWers(dokument_.baza.Baza, stan_.Pozycja, szlg::Kierunek::Dalej, szukanie);
    if (!found) {
        tell(u"Nie znaleziono: «"_s + shown + u'»', MessageKind::Information);
        return;
    }
    showAt(found->slot);
    if (found->wokol)
        showWrapNotice(u"Szukam od początku"_s);
}
