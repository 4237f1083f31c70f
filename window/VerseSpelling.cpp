/*
 * Checks the text of a line edit against the program's dictionary and underlines the unknown words
 * in it. A change of the text, the dictionary becoming ready or a change of its words leads to
 * oznacz(), which finds the marks again and hands them to pokazZnaczniki(). The context menu uses
 * the same stored marks to find the word under the click, and a suggestion picked there edits the
 * field, which starts the marking over.
 */
#include "VerseSpelling.h"

#include "Cp1250Text.h"
#include "Dictionary.h"
#include "FieldHistory.h"
#include "SpellingDictionary.h"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTextCharFormat>

#include <memory>

namespace {

constexpr std::size_t Podpowiedzi = 5;

QTextCharFormat formatZnacznika()
{
    QTextCharFormat format;
    format.setUnderlineStyle(QTextCharFormat::SpellCheckUnderline);
    format.setUnderlineColor(Qt::red);
    return format;
}

}  // namespace

// The field is the parent, so it deletes this object and the reference to it stays valid. The
// dictionary may be loaded before or after this point: the signal covers the later case, the check
// at the end the earlier one.
TPisowniaWersu::TPisowniaWersu(QLineEdit& pole, std::function<void(const QString&)> notice)
    : QObject(&pole), pole_(pole), notice_(std::move(notice))
{
    TSlownikProgramu& slownik = TSlownikProgramu::programu();
    connect(&pole_, &QLineEdit::textChanged, this, [this] { oznacz(); });
    connect(&slownik, &TSlownikProgramu::gotowy, this, [this] {
        powiedzRaz();
        oznacz();
    });
    connect(&slownik, &TSlownikProgramu::slowaZmienione, this, [this] { oznacz(); });
    pole_.installEventFilter(this);
    if (slownik.wczytany()) {
        powiedzRaz();
        oznacz();
    }
}

// The flag is set even when there is nothing to report, so later calls stay silent. A missing
// dictionary is told in preference to a faulty list.
void TPisowniaWersu::powiedzRaz()
{
    if (powiedziane_)
        return;
    powiedziane_ = true;
    const TSlownikProgramu& slownik = TSlownikProgramu::programu();
    if (!slownik.slownik())
        notice_(TSlownikProgramu::brakSlownika());
    else if (slownik.bladListy())
        notice_(QStringLiteral("Pominięto listę słów: ") + *slownik.bladListy());
}

// Without a dictionary there are no marks. The early return needs both lists empty: when the last
// unknown word has just gone, the event must still be sent to remove its underline.
void TPisowniaWersu::oznacz()
{
    const szlg::TSlownik* slownik = TSlownikProgramu::programu().slownik();
    std::vector<szlg::TSlowo> znaczniki =
        slownik ? szlg::nieznaneSlowa(*slownik, toCp1250(pole_.text())) : std::vector<szlg::TSlowo>{};
    if (znaczniki.empty() && znaczniki_.empty())
        return;
    znaczniki_ = std::move(znaczniki);
    pokazZnaczniki();
}

// The field takes formats for its text from an input method's event, counted from the cursor;
// an event without text to insert or compose changes nothing else.
void TPisowniaWersu::pokazZnaczniki()
{
    static const QTextCharFormat format = formatZnacznika();
    QList<QInputMethodEvent::Attribute> formaty;
    // A word at 10 with the cursor at 14 gets the start -4. With no marks the event carries no
    // formats, which clears the earlier ones.
    for (const szlg::TSlowo& slowo : znaczniki_)
        formaty.append({QInputMethodEvent::TextFormat, static_cast<int>(slowo.poczatek) - pole_.cursorPosition(),
                        static_cast<int>(slowo.dlugosc), format});
    QInputMethodEvent zdarzenie(QString(), formaty);
    QCoreApplication::sendEvent(&pole_, &zdarzenie);
}

// The end is included, so a cursor just behind a word still finds it: a word at 4 of length 3
// answers to 4 through 7. The pointer leads into znaczniki_ and holds only until the next marking.
const szlg::TSlowo* TPisowniaWersu::znacznikPrzy(int pozycja) const
{
    for (const szlg::TSlowo& slowo : znaczniki_)
        if (pozycja >= static_cast<int>(slowo.poczatek) && pozycja <= static_cast<int>(slowo.poczatek + slowo.dlugosc))
            return &slowo;
    return nullptr;
}

QMenu* TPisowniaWersu::menuDla(int pozycja)
{
    QMenu* menu = FieldHistory::contextMenu(pole_);
    const szlg::TSlowo* slowo = znacznikPrzy(pozycja);
    // dodajPozycje() uses the dictionary without checking, so it must be there.
    if (slowo && TSlownikProgramu::programu().slownik())
        dodajPozycje(*menu, *slowo);
    return menu;
}

void TPisowniaWersu::dodajPozycje(QMenu& menu, const szlg::TSlowo& slowo)
{
    TSlownikProgramu& slownik = TSlownikProgramu::programu();
    const std::string tekst = toCp1250(pole_.text()).substr(slowo.poczatek, slowo.dlugosc);
    // Null if the menu is empty, in which case the insertions below append.
    QAction* pierwsza = menu.actions().value(0);
    QList<QAction*> pozycje;
    for (const std::string& podpowiedz : slownik.slownik()->podpowiedzi(tekst, Podpowiedzi)) {
        auto* zamiana = new QAction(fromCp1250(podpowiedz), &menu);
        // The word is captured by value, since the reference leads into znaczniki_, which a new
        // marking replaces.
        connect(zamiana, &QAction::triggered, this,
                [this, slowo, nowy = fromCp1250(podpowiedz)] { zamien(slowo, nowy); });
        pozycje.append(zamiana);
    }
    if (pozycje.isEmpty()) {
        pozycje.append(new QAction(QStringLiteral("(brak podpowiedzi)"), &menu));
        pozycje.back()->setEnabled(false);
    }
    pozycje.append(new QAction(&menu));
    pozycje.back()->setSeparator(true);
    auto* dodaj = new QAction(QStringLiteral("Dodaj do słownika"), &menu);
    connect(dodaj, &QAction::triggered, this, [this, tekst] {
        if (const auto blad = TSlownikProgramu::programu().dodajDoListy(tekst))
            notice_(QStringLiteral("Nie zapisano słowa na liście: ") + *blad);
    });
    auto* pomin = new QAction(QStringLiteral("Pomiń w tej sesji"), &menu);
    connect(pomin, &QAction::triggered, this, [tekst] { TSlownikProgramu::programu().pomin(tekst); });
    pozycje << dodaj << pomin;
    // Both insertions go before the same action, so the order is suggestions, separator, the two
    // dictionary items, separator, then the field's own menu.
    menu.insertActions(pierwsza, pozycje);
    menu.insertSeparator(pierwsza);
}

// Selected and typed over, as the user would, through the field's validator and undo.
void TPisowniaWersu::zamien(const szlg::TSlowo& slowo, const QString& tekst)
{
    // The positions are those of the marking, so the text must not have changed since.
    pole_.setSelection(static_cast<int>(slowo.poczatek), static_cast<int>(slowo.dlugosc));
    pole_.insert(tekst);
}

bool TPisowniaWersu::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != &pole_ || event->type() != QEvent::ContextMenu)
        return false;
    // A menu opened from the keyboard has no click to go by, so the text cursor picks the word.
    const auto* klikniecie = static_cast<QContextMenuEvent*>(event);
    const int pozycja = klikniecie->reason() == QContextMenuEvent::Keyboard ? pole_.cursorPosition()
                                                                            : pole_.cursorPositionAt(klikniecie->pos());
    // exec() returns once the menu is closed, and the menu is deleted after that. Returning true
    // keeps the field from opening its own menu as well.
    const std::unique_ptr<QMenu> menu(menuDla(pozycja));
    menu->exec(klikniecie->globalPos());
    return true;
}
