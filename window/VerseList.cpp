/*
 * Shows the verses that pass the chosen filters in a window of its own, with the rhyme partners
 * and repeats of the current one and a chart of coverage. A change in any filter runs
 * applyFilters, which builds the conditions anew and gives them to the model; the model's
 * odswiezona then leads to showRows and showDetails. Edits in the main window reach the model
 * directly through signals. Rows change with sorting and filtering, so a verse is remembered and
 * opened by its slot, never by its row.
 */
#include "VerseList.h"

#include "CoverageChart.h"
#include "Cp1250Text.h"
#include "Editor.h"
#include "Search.h"
#include "SpellingDictionary.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QSettings>
#include <QTableView>
#include <QVBoxLayout>

#include <limits>

namespace {

const QString GeometryKey = QStringLiteral("ListaWersow/geometria");
// Indexed by the audience code, so the order here must follow the values of szlg's constants.
const QString AudienceCaptions[] = {QStringLiteral("oboje"), QStringLiteral("mężczyzna"), QStringLiteral("kobieta")};

// QSettings cannot be copied; the returned temporary is built in place, and each call opens the
// same user file.
QSettings settings()
{
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("szlg"), QStringLiteral("szlg-editor"));
}

// Verse numbers listed below the table: the first ones, so that a rhyme of hundreds of verses
// leaves the table its room; the tooltip holds them all.
constexpr std::size_t ListedNumbers = 20;

// Joins at most the given count of numbers and says how many were left out: 23 numbers with a
// limit of 20 end in " i 3 innych". Without a limit all are listed.
QString joined(const std::vector<int>& numery, std::size_t most = std::numeric_limits<std::size_t>::max())
{
    QStringList numbers;
    for (std::size_t i = 0; i < numery.size() && i < most; ++i)
        numbers << QString::number(numery[i]);
    QString text = numbers.join(QStringLiteral(", "));
    if (numery.size() > most)
        text += QStringLiteral(" i %1 innych").arg(numery.size() - most);
    return text;
}

}  // namespace

// The order matters: the model exists before the table uses it, createFilters makes the boxes that
// connectToForm and applyFilters read, and the first applyFilters comes after the connections, so
// that showRows hears of the refresh.
TListaWersow::TListaWersow(TForm1& form) : QWidget(&form, Qt::Window), form_(form)
{
    setObjectName(QStringLiteral("ListaWersow"));
    setWindowTitle(QStringLiteral("Lista wersów"));
    setAccessibleName(windowTitle());
    model_ = new TModelListy(form.baza(), this);

    TabelaWersow = new QTableView(this);
    TabelaWersow->setObjectName(QStringLiteral("TabelaWersow"));
    TabelaWersow->setAccessibleName(QStringLiteral("Wersy"));
    TabelaWersow->setAccessibleDescription(QStringLiteral("Wersy bazy, które przepuszczają filtry; Enter lub podwójne "
                                                          "kliknięcie pokazuje wers w oknie głównym"));
    // Setting a model gives the table a new selection model, so the connection to currentChanged
    // has to be made after this.
    TabelaWersow->setModel(model_);
    TabelaWersow->setSelectionBehavior(QAbstractItemView::SelectRows);
    TabelaWersow->setSelectionMode(QAbstractItemView::SingleSelection);
    TabelaWersow->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TabelaWersow->setWordWrap(false);
    TabelaWersow->setSortingEnabled(true);
    // Starts in the order of verse numbers; a click on a column's header sorts by that column.
    TabelaWersow->sortByColumn(TModelListy::Numer, Qt::AscendingOrder);
    // Fixed rows and columns: a view that measured 5000 rows' contents would take far longer
    // than a frame to open.
    QHeaderView* rows = TabelaWersow->verticalHeader();
    rows->setSectionResizeMode(QHeaderView::Fixed);
    rows->setDefaultSectionSize(fontMetrics().height() + 4);
    rows->hide();
    QHeaderView* columns = TabelaWersow->horizontalHeader();
    columns->setSectionResizeMode(QHeaderView::Interactive);
    const int mark = fontMetrics().horizontalAdvance(QStringLiteral("MM")) + 8;
    // The width of two capital letters, for the columns that get no width of their own below.
    columns->setDefaultSectionSize(mark);
    columns->resizeSection(TModelListy::Numer, fontMetrics().horizontalAdvance(QStringLiteral("99999")) + 12);
    columns->resizeSection(TModelListy::Odbiorca, fontMetrics().horizontalAdvance(QStringLiteral("M+K")) + 16);
    columns->resizeSection(TModelListy::Rym, fontMetrics().horizontalAdvance(QStringLiteral("mmmmmmmm")));
    columns->resizeSection(TModelListy::Partnerzy, fontMetrics().horizontalAdvance(QStringLiteral("Part.")) + 16);
    // The verse takes whatever width the other columns leave, so widening the window shows more of
    // its text.
    columns->setSectionResizeMode(TModelListy::Wers, QHeaderView::Stretch);
    // The table handles its own keys, so Enter has to be caught before it gets there.
    TabelaWersow->installEventFilter(this);

    LicznikLabel = new QLabel(this);
    LicznikLabel->setObjectName(QStringLiteral("LicznikLabel"));
    SzczegolyLabel = new QLabel(this);
    SzczegolyLabel->setObjectName(QStringLiteral("SzczegolyLabel"));
    SzczegolyLabel->setWordWrap(true);
    SzczegolyLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    Pokrycie = new TWykresPokrycia(this);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(createFilters());
    layout->addWidget(LicznikLabel);
    layout->addWidget(TabelaWersow, 1);
    layout->addWidget(SzczegolyLabel);
    layout->addWidget(new QLabel(QStringLiteral("Pokrycie: wersy gatunku według odbiorcy"), this));
    layout->addWidget(Pokrycie);

    connectToForm();
    connect(model_, &TModelListy::odswiezona, this, &TListaWersow::showRows);
    connect(TabelaWersow, &QTableView::doubleClicked, this,
            [this](const QModelIndex& index) { showVerse(index.row()); });
    connect(TabelaWersow->selectionModel(), &QItemSelectionModel::currentChanged, this, &TListaWersow::showDetails);
    // Enter in the filter opens the first row; with no rows showVerse does nothing.
    connect(FiltrEdit, &QLineEdit::returnPressed, this, [this] { showVerse(0); });
    applyFilters();
    resize(640, 560);
    // restoreGeometry fails on the empty value of a first run, and then the window is placed by
    // the size set just above.
    if (!restoreGeometry(settings().value(GeometryKey).toByteArray()))
        placeBeside(form);
}

TListaWersow::~TListaWersow() = default;

// Right of the main window where the screen has room, else as far right as it lets.
void TListaWersow::placeBeside(const QWidget& form)
{
    const QRect screen = form.screen()->availableGeometry();
    QPoint place = form.frameGeometry().topRight() + QPoint(8, 0);
    // On a screen from 0 to 1919, a main window whose right edge is at 1500 asks for 1508, but a
    // list 640 wide gets 1919 - 640 = 1279. The outer max comes last, so a list wider than the
    // screen still begins at its left edge.
    place.setX(std::max(screen.left(), std::min(place.x(), screen.right() - width())));
    place.setY(std::max(screen.top(), std::min(place.y(), screen.bottom() - height())));
    move(place);
}

// Builds the three rows of filters and fills the members that warunki reads. The text field is
// connected last, the boxes as each is made; none of them emits a change while the rows are being
// built.
QWidget* TListaWersow::createFilters()
{
    auto* filters = new QWidget(this);
    auto* layout = new QVBoxLayout(filters);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* textRow = new QHBoxLayout;
    FiltrEdit = new QLineEdit(filters);
    FiltrEdit->setObjectName(QStringLiteral("FiltrEdit"));
    FiltrEdit->setPlaceholderText(QStringLiteral("tekst w wersie lub rymie"));
    auto* textLabel = new QLabel(QStringLiteral("&Filtr:"), filters);
    // The buddy makes the label's accelerator, Alt+F, move the focus to the field.
    textLabel->setBuddy(FiltrEdit);
    FiltrEdit->setAccessibleName(QStringLiteral("Filtr"));
    FiltrEdit->setAccessibleDescription(QStringLiteral("Pokazuje wersy, których tekst lub rym zawiera ten tekst; "
                                                       "Enter pokazuje pierwszy z nich w oknie głównym"));
    textRow->addWidget(textLabel);
    textRow->addWidget(FiltrEdit, 1);
    layout->addLayout(textRow);

    // Each box made here rebuilds the filters when toggled, so a new box needs only its condition
    // in warunki.
    const auto box = [&](const QString& caption, const QString& description) {
        auto* b = new QCheckBox(caption, filters);
        b->setAccessibleDescription(description);
        connect(b, &QCheckBox::toggled, this, &TListaWersow::applyFilters);
        return b;
    };
    auto* genreRow = new QHBoxLayout;
    for (std::size_t g = 0; g < gatunki_.size(); ++g) {
        // A single "&" would be taken for an accelerator mark and vanish from the caption;
        // doubled, it is shown as one.
        gatunki_[g] = box(QString::fromUtf8(szlg::Gatunki[g].nazwa).replace(u'&', QStringLiteral("&&")),
                          QStringLiteral("Tylko wersy tego gatunku"));
        // Object names count from 1, the array from 0.
        gatunki_[g]->setObjectName(QStringLiteral("FiltrGatunku%1").arg(g + 1));
        genreRow->addWidget(gatunki_[g]);
    }
    genreRow->addStretch();
    layout->addLayout(genreRow);

    auto* otherRow = new QHBoxLayout;
    // The loop gives the order on screen, while odbiorcy_ is indexed by the audience code, as
    // warunki reads it.
    for (const std::uint8_t o : {szlg::OdbiorcaMezczyzna, szlg::OdbiorcaKobieta, szlg::OdbiorcaOboje}) {
        odbiorcy_[o] =
            box(AudienceCaptions[o], QStringLiteral("Wersy tego odbiorcy; kilka zaznaczonych: każdego z nich"));
        odbiorcy_[o]->setObjectName(QStringLiteral("FiltrOdbiorcy%1").arg(o));
        otherRow->addWidget(odbiorcy_[o]);
    }
    otherRow->addSpacing(12);
    SierotyBox = box(QStringLiteral("tylko &sieroty"), QStringLiteral("Tylko wersy bez partnera rymu"));
    SierotyBox->setObjectName(QStringLiteral("SierotyBox"));
    PowtorzeniaBox =
        box(QStringLiteral("tylko &powtórzenia"), QStringLiteral("Tylko wersy, które powtarzają się w bazie"));
    PowtorzeniaBox->setObjectName(QStringLiteral("PowtorzeniaBox"));
    NieznaneBox =
        box(QStringLiteral("nieznane sło&wa"), QStringLiteral("Tylko wersy ze słowem, którego nie zna słownik"));
    NieznaneBox->setObjectName(QStringLiteral("NieznaneBox"));
    otherRow->addWidget(SierotyBox);
    otherRow->addWidget(PowtorzeniaBox);
    otherRow->addWidget(NieznaneBox);
    otherRow->addStretch();
    layout->addLayout(otherRow);
    connect(FiltrEdit, &QLineEdit::textChanged, this, &TListaWersow::applyFilters);
    return filters;
}

void TListaWersow::connectToForm()
{
    // These go straight to the model, since an edit in the main window changes the verses but not
    // the conditions.
    connect(&form_, &TForm1::wersZmieniony, model_, &TModelListy::zmieniony);
    connect(&form_, &TForm1::wersWstawiony, model_, &TModelListy::wstawiony);
    connect(&form_, &TForm1::wersUsuniety, model_, &TModelListy::usuniety);
    connect(&form_, &TForm1::bazaZastapiona, model_, &TModelListy::zastapiona);
    const TSlownikProgramu& slownik = TSlownikProgramu::programu();
    // The dictionary outlives this window; with this as context, Qt drops the connection when the
    // list is destroyed. The filters are applied again because the condition on unknown words lets
    // everything through until a dictionary is there.
    connect(&slownik, &TSlownikProgramu::gotowy, this, [this] {
        followDictionary();
        applyFilters();
    });
    connect(&slownik, &TSlownikProgramu::slowaZmienione, this, [this] {
        // A newly known word can change the rows only while this filter is on; otherwise the
        // rebuild would be wasted.
        if (NieznaneBox->isChecked())
            applyFilters();
    });
    // The load may have ended before this window was made, and gotowy would not come again for it.
    followDictionary();
}

// The box of unknown words works once the dictionary has come, and says why not till then.
void TListaWersow::followDictionary()
{
    const TSlownikProgramu& slownik = TSlownikProgramu::programu();
    // Disabling does not uncheck the box: one that was checked stays so through a new load and
    // works again when the dictionary comes.
    NieznaneBox->setEnabled(slownik.slownik() != nullptr);
    if (slownik.slownik())
        NieznaneBox->setToolTip({});
    else if (!slownik.wczytany())
        NieznaneBox->setToolTip(QStringLiteral("Słownik jeszcze się wczytuje"));
    else
        NieznaneBox->setToolTip(TSlownikProgramu::brakSlownika());
}

// Turns the state of the controls into tests on a verse and its slot, one for each kind of filter
// in use; with no filter set the result is empty. The tests hold copies of what the controls said,
// so a later change needs a new call.
std::vector<TModelListy::Warunek> TListaWersow::warunki() const
{
    std::vector<TModelListy::Warunek> warunki;
    if (const QString text = FiltrEdit->text(); !text.isEmpty()) {
        // A character that no verse can hold matches none.
        const std::string bytes = toCp1250(text);
        // The round trip finds such a character: what is stored for it does not come back as what
        // was typed.
        if (fromCp1250(bytes) != text)
            warunki.emplace_back([](const szlg::TWidokWersu&, int) { return false; });
        else
            warunki.emplace_back([szukanie = szlg::TSzukanie(bytes, true, true)](const szlg::TWidokWersu& w, int) {
                return szukanie.pasuje(w);
            });
    }
    std::uint8_t genres = 0;
    for (std::size_t g = 0; g < gatunki_.size(); ++g)
        if (gatunki_[g]->isChecked())
            genres |= szlg::Gatunki[g].bit;
    if (genres)
        warunki.emplace_back([genres](const szlg::TWidokWersu& w, int) { return (w.Kod & genres) == genres; });
    std::array<bool, 3> audiences{};
    for (std::size_t o = 0; o < audiences.size(); ++o)
        audiences[o] = odbiorcy_[o]->isChecked();
    // Unlike genres, any one of the checked audiences is enough, as a verse has a single code.
    // With no box checked there is no condition, rather than one that nothing meets.
    if (std::ranges::find(audiences, true) != audiences.end())
        warunki.emplace_back([audiences](const szlg::TWidokWersu& w, int) {
            // The code comes from the record and may lie beyond the array; such a verse belongs to
            // none of the three and is left out.
            return w.Odbiorca < audiences.size() && audiences[w.Odbiorca];
        });
    // Held by reference in the conditions below, so they ask the model's survey as it stands when
    // they run. The model has to keep that object in place for as long as it keeps the conditions.
    const szlg::TPrzegladBazy& przeglad = model_->przeglad();
    if (SierotyBox->isChecked())
        warunki.emplace_back(
            [&przeglad](const szlg::TWidokWersu&, int slot) { return przeglad.liczbaPartnerow(slot) == 0; });
    if (PowtorzeniaBox->isChecked())
        warunki.emplace_back([&przeglad](const szlg::TWidokWersu&, int slot) { return przeglad.powtorzony(slot); });
    // A verse's rhyme is a word's ending, which no dictionary knows: only the verse is asked about.
    // The dictionary is asked for anew each time, as a new load drops the one before.
    if (NieznaneBox->isChecked())
        warunki.emplace_back([](const szlg::TWidokWersu& w, int) {
            const szlg::TSlownik* slownik = TSlownikProgramu::programu().slownik();
            // Without a dictionary no word can be called unknown, so every verse passes instead of
            // the list going empty.
            return !slownik || szlg::maNieznaneSlowa(*slownik, w.Wers);
        });
    return warunki;
}

void TListaWersow::applyFilters()
{
    model_->ustawWarunki(warunki());
}

// After the rows were made anew: the count, the chart, and the verse chosen before kept chosen.
void TListaWersow::showRows()
{
    LicznikLabel->setText(QStringLiteral("pokazano %1 z %2").arg(model_->rowCount()).arg(model_->liczbaWersow()));
    Pokrycie->ustaw(model_->przeglad().pokrycie());
    // Slots count from 1, so 0 means that nothing was chosen yet, and a negative row that the
    // chosen verse is not among those shown. wybrany_ is kept in that case, and the verse is
    // selected again when it passes the filters.
    if (const int row = wybrany_ > 0 ? model_->wierszSlotu(wybrany_) : -1; row >= 0) {
        const QModelIndex index = model_->index(row, TModelListy::Numer);
        TabelaWersow->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect
                                                                   | QItemSelectionModel::Rows);
        TabelaWersow->scrollTo(index);
    }
    // Called directly too, because currentChanged stays silent when the current row is the same as
    // before, although its partners may have changed.
    showDetails();
}

// Describes the current row and remembers its slot in wybrany_ for showRows. With no current row
// it returns before touching wybrany_, so the choice survives a refresh that empties the
// selection.
void TListaWersow::showDetails()
{
    const QModelIndex current = TabelaWersow->currentIndex();
    if (!current.isValid()) {
        SzczegolyLabel->clear();
        return;
    }
    const int slot = model_->slotWiersza(current.row());
    wybrany_ = slot;
    const szlg::TPrzegladBazy& przeglad = model_->przeglad();
    const std::vector<int> partners = przeglad.partnerzy(slot);
    const QString none = QStringLiteral("Wers %1 nie ma partnera rymu.").arg(slot);
    // The first arg fills only %1; the numbers are put in for %2 below, once short and once whole.
    const QString listed = QStringLiteral("Partnerzy rymu wersu %1: %2.").arg(slot);
    // With 25 partners the label lists 20 and ends in "i 5 innych", while the tooltip lists all
    // 25. Repeats are added to both in full.
    QString text = partners.empty() ? none : listed.arg(joined(partners, ListedNumbers));
    QString whole = partners.empty() ? none : listed.arg(joined(partners));
    if (przeglad.powtorzony(slot)) {
        const QString same = QStringLiteral(" Ten sam wers: %1.").arg(joined(przeglad.powtorzenia(slot)));
        text += same;
        whole += same;
    }
    SzczegolyLabel->setText(text);
    SzczegolyLabel->setToolTip(whole);
}

// Takes the main window to the verse in this row. Callers need not check the row: an invalid index
// gives -1 and an empty list has no row 0, and both are ignored here.
void TListaWersow::showVerse(int row)
{
    if (row < 0 || row >= model_->rowCount())
        return;
    form_.przejdzDo(model_->slotWiersza(row));
}

// Also for a list already open behind other windows, which show alone would not bring forward. The
// old filter text is selected, so that typing replaces it.
void TListaWersow::pokaz()
{
    show();
    raise();
    activateWindow();
    FiltrEdit->setFocus(Qt::OtherFocusReason);
    FiltrEdit->selectAll();
}

// Closing hides the window as well, so the place and size are stored either way; they are read
// back only when a list is constructed.
void TListaWersow::hideEvent(QHideEvent* event)
{
    settings().setValue(GeometryKey, saveGeometry());
    QWidget::hideEvent(event);
}

// Escape, which no control of the list takes for itself, closes it, as it would a dialog.
void TListaWersow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier)
        close();
    else
        QWidget::keyPressEvent(event);
}

// Enter on a row shows its verse, as a double click does.
bool TListaWersow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == TabelaWersow && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Return and the keypad's Enter are different keys in Qt. Returning true keeps the key
        // from the table.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            showVerse(TabelaWersow->currentIndex().row());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
