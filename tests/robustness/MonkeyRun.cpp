#include "MonkeyRun.h"

#include "Activation.h"

#include "Editor.h"
#include "RandomDialogs.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <string_view>

using namespace Qt::StringLiterals;

namespace {

constexpr std::size_t RecentActions = 12;
constexpr unsigned long PaintEvery = 10;

const QString AudienceWarning = u"Wers MUSI być przyporządkowany do przynajmniej jednego z odbiorców "
                                u"(Kobieta/Mężczyzna)\r\n\r\nWłączam obydwa"_s;
const QString ChangedQuestion = u"Baza danych została zmieniona. Zapisać zmiany?"_s;
const QString RefusedVerses = u"Błąd: nie mogę zapisać bazy. Nie da się zapisać w linii pliku wersów"_s;
const QString DeleteQuestion = u"Usunąć wers %1?"_s;
const QString FullBase = u"Baza ma już 4999 wersów: więcej się nie zmieści."_s;
const QString ReplaceQuestionEnd = u" już istnieje. Zastąpić go?"_s;
constexpr int StartAttempts = 50;

bool holdsText(const szlg::TWersBazy& record)
{
    return !record.Wers.empty() || !record.Rym.empty();
}

std::string nativePath(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

}  // namespace

MonkeyRun::MonkeyRun(unsigned seed, std::vector<QString> databases)
    : random_(seed), databases_(std::move(databases)), monkey_(random_)
{
    restart();
}

MonkeyRun::~MonkeyRun() = default;

std::string MonkeyRun::start()
{
    dialogs_->answerNextFileWith(databases_.front());
    return perform([this] { return click("BitBtn1", Action::Commit::WhenLoaded); });
}

std::string MonkeyRun::step()
{
    return perform([this] { return monkey_.act(*form_); });
}

std::string MonkeyRun::finish()
{
    // The last save needs a file: a new database without one is left for the first database,
    // as often as the random answers to its question keep it.
    for (int attempt = 0; attempt < StartAttempts && form_->dokument().NazwaPliku.empty(); ++attempt)
        if (std::string broken = start(); !broken.empty())
            return broken;
    if (form_->dokument().NazwaPliku.empty())
        return "no database could be opened for the last save";
    for (const int pozycja : committed_->unsaveable())
        if (std::string broken = shortenVerse(pozycja); !broken.empty())
            return broken;
    if (std::string broken = perform([this] { return click("BitBtn2", Action::Commit::WhenLoaded); }); !broken.empty())
        return broken;
    const std::optional<CommittedTable> reloaded = CommittedTable::read(form_->dokument().NazwaPliku);
    if (!reloaded)
        return "the saved file cannot be read back";
    if (std::string differs = CommittedTable::heldBy(form_->baza()).asReadBack().differenceFrom(*reloaded);
        !differs.empty())
        return differs;
    return undoEverything();
}

// Ctrl+Z outside the fields, as often as the history goes back.
std::string MonkeyRun::undoEverything()
{
    while (!history_.atStart()) {
        const std::string broken = perform([this] {
            form_->findChild<QPushButton*>(u"BitBtn1"_s)->setFocus();
            QTest::keyClick(form_.get(), Qt::Key_Z, Qt::ControlModifier);
            return Action{.what = "Ctrl+Z to undo everything", .commit = Action::Commit::WhenLoaded, .undo = true};
        });
        if (!broken.empty())
            return broken;
    }
    const std::optional<CommittedTable> loaded = history_.loaded();
    if (!loaded)
        return {};
    const std::string differs = loaded->differenceFrom(CommittedTable::heldBy(form_->baza()));
    return differs.empty() ? std::string() : "everything undone, the table is not the loaded one: " + differs;
}

Action MonkeyRun::click(const char* button, Action::Commit commit)
{
    QTest::mouseClick(form_->findChild<QPushButton*>(QLatin1String(button)), Qt::LeftButton);
    const bool open = button == std::string_view("BitBtn1");
    const bool save = button == std::string_view("BitBtn2");
    return {.what = std::string("click ") + button, .commit = commit, .save = save, .open = open};
}

// As a user would, so that a last save can write the whole table: moves to the verse and
// types a short one in its place.
std::string MonkeyRun::shortenVerse(int pozycja)
{
    while (form_->stan().Pozycja != pozycja) {
        const char* move = form_->stan().Pozycja > pozycja ? "BackButton" : "ForwardButton";
        if (std::string broken = perform([this, move] { return click(move, Action::Commit::Always); }); !broken.empty())
            return broken;
    }
    return perform([this] {
        QLineEdit& verse = *form_->findChild<QLineEdit*>(u"Edit1"_s);
        verse.selectAll();
        QKeyEvent typed(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, u"skrócony"_s);
        QApplication::sendEvent(&verse, &typed);
        return Action{.what = "type a short verse over the long one"};
    });
}

MonkeyRun::Before MonkeyRun::before() const
{
    return {CommittedTable::onScreen(*form_), form_->stan().Pozycja, form_->baza().LiczbaWersow(),
            form_->dokument().NazwaPliku};
}

std::string MonkeyRun::perform(const std::function<Action()>& act)
{
    const Before was = before();
    dialogs_->forget();
    const Action action = act();
    recent_.push_back(action.what);
    if (recent_.size() > RecentActions)
        recent_.pop_front();
    if (!action.unexpected.empty())
        return action.unexpected;
    // Paints what changed, as the event loop would; now and then is enough to run every paint
    // routine on every state, and painting after each action would take most of the run.
    if (++actions_ % PaintEvery == 0)
        QApplication::processEvents();
    if (std::string broken = account(action, was); !broken.empty())
        return broken;
    if (std::string broken = checkRules(); !broken.empty())
        return broken;
    if (action.close && !form_->isVisible())
        restart();
    return {};
}

// Follows the action into the committed table: the commit it made, the save, the load.
std::string MonkeyRun::account(const Action& action, const Before& was)
{
    if (std::string broken = unexpectedMessage(); !broken.empty())
        return broken;
    const bool loaded = was.liczbaWersow > 0;
    const bool refusedInsert = action.insert && was.liczbaWersow > szlg::MaksLiczbaWersow;  // refused before its commit
    const bool commits = action.commit == Action::Commit::Always
                         || (action.commit == Action::Commit::WhenLoaded && loaded && !refusedInsert);
    if (commits && was.liczbaWersow > 1)
        committed_->commit(was.pozycja, was.onScreen);
    else if (commits && was.liczbaWersow == 1 && holdsText(was.onScreen))
        committed_->insert(1, was.onScreen);  // the first verse of a database without any
    if (committed_)
        history_.follow(*committed_);  // the commit is a step of its own, before an insert or a delete
    if (action.insert && loaded)
        followInsert(was);
    if (action.remove && loaded)
        if (std::string broken = followRemove(was); !broken.empty())
            return broken;
    if (committed_)
        history_.follow(*committed_);
    if (committed_ && action.undo)
        committed_ = history_.undo();
    if (committed_ && action.redo)
        committed_ = history_.redo();
    if (std::string broken = checkSave(action, was); !broken.empty())
        return broken;
    const std::vector<std::optional<QString>>& files = dialogs_->files();
    if (action.open && !files.empty() && files.back()) {
        committed_ = CommittedTable::read(nativePath(*files.back()));
        saved_ = committed_;
        if (committed_)
            history_.reset(*committed_);
    }
    if (action.fresh && freshBaseShown()) {
        committed_ = CommittedTable::empty();
        saved_ = committed_;
        history_.reset(*committed_);
    }
    // Moves, loads, undo and redo show a record anew. After a save or a close the texts on
    // screen stay as they were shown, and the field's own undo may bring back any of them.
    if (action.commit != Action::Commit::None && !action.save && !action.close)
        shown_ = shownTexts(*form_);
    return {};
}

// The new verse follows the committed one on screen with its genres and audience, or is the
// first of an empty table with all genres and both audiences; a full table takes none.
void MonkeyRun::followInsert(const Before& was)
{
    if (committed_->size() >= szlg::MaksLiczbaWersow)
        return;
    const bool none = committed_->size() == 0;
    const szlg::TWersBazy next =
        none ? szlg::TWersBazy{szlg::WszystkieGatunki, {}, {}, szlg::OdbiorcaOboje} : committed_->verse(was.pozycja);
    committed_->insert(none ? 1 : was.pozycja + 1, szlg::TWersBazy{next.Kod, {}, {}, next.Odbiorca});
}

// The verse committed on screen goes when its question, naming it, is answered Yes.
std::string MonkeyRun::followRemove(const Before& was)
{
    const std::vector<RandomDialogs::Shown>& shown = dialogs_->messages();
    const auto question = std::ranges::find_if(shown, [](const auto& m) { return m.text.startsWith(u"Usunąć"_s); });
    if (committed_->size() == 0)
        return question == shown.end() ? std::string() : "a question to delete a verse of an empty table";
    if (question == shown.end())
        return "a verse deleted without a question";
    if (!question->text.startsWith(DeleteQuestion.arg(was.pozycja)))
        return "the question names another verse: " + question->text.toStdString();
    if (question->answer == MessageResult::Yes)
        committed_->remove(was.pozycja);
    return {};
}

bool MonkeyRun::freshBaseShown() const
{
    return form_->dokument().NazwaPliku.empty() && !form_->dokument().Zmieniona && form_->baza().LiczbaWersow() == 1
           && form_->baza().Naglowki.empty();
}

std::string MonkeyRun::unexpectedMessage() const
{
    for (const RandomDialogs::Shown& shown : dialogs_->messages()) {
        const bool warning = shown.text == AudienceWarning && shown.kind == MessageKind::Warning;
        const bool question = shown.text == ChangedQuestion && shown.buttons == MessageButtons::YesNoCancel;
        const bool refusal = shown.text.startsWith(RefusedVerses) && shown.kind == MessageKind::Error;
        const bool deleting =
            shown.text.startsWith(u"Usunąć wers "_s) && shown.buttons == MessageButtons::YesNoYesDefault;
        const bool full = shown.text == FullBase;
        const bool replacing = shown.text.endsWith(ReplaceQuestionEnd) && shown.buttons == MessageButtons::YesNo;
        if (!warning && !question && !refusal && !deleting && !full && !replacing)
            return "unexpected message: " + shown.text.toStdString();
    }
    return {};
}

// A save comes from the save button, or from Yes to the question before an open or a close.
// It must be refused exactly when a verse cannot be written, and then only for a loaded line
// that the fields could never give: what the fields take, a save writes. A refused save leaves
// the file as the last save wrote it.
std::string MonkeyRun::checkSave(const Action& action, const Before& was)
{
    const std::vector<RandomDialogs::Shown>& shown = dialogs_->messages();
    const bool yes = std::ranges::any_of(
        shown, [](const auto& m) { return m.text == ChangedQuestion && m.answer == MessageResult::Yes; });
    if ((!action.save && !yes) || was.liczbaWersow == 0)
        return {};
    // A save as, and the save of a database without a name, ask for the file first; cancelled,
    // or the replacement of a file declined, they save nothing.
    std::filesystem::path target = was.nazwaPliku;
    if (const std::vector<std::optional<QString>>& names = dialogs_->saveFiles(); !names.empty()) {
        if (!names.back())
            return {};
        const bool declined = std::ranges::any_of(
            shown, [](const auto& m) { return m.text.endsWith(ReplaceQuestionEnd) && m.answer != MessageResult::Yes; });
        if (declined)
            return {};
        const QString& name = *names.back();
        target = nativePath(name.endsWith(u".szlg"_s, Qt::CaseInsensitive) ? name : name + u".szlg"_s);
    }
    if (const std::vector<int> typed = committed_->unsaveableThoughTypeable(); !typed.empty())
        return "the fields took verse " + std::to_string(typed.front()) + ", which a save cannot write";
    const bool refused = std::ranges::any_of(shown, [](const auto& m) { return m.text.startsWith(RefusedVerses); });
    if (refused == committed_->unsaveable().empty())
        return refused ? "a save refused, though every verse fits its line" : "a save of a verse too long for its line";
    if (!refused) {
        saved_ = committed_;
        history_.saved();
    }
    if (action.save && !refused && form_->dokument().Zmieniona)
        return "Zmieniona still set after a save";
    if (action.save && !refused && form_->dokument().NazwaPliku != target)
        return "the window is not bound to the file it saved";
    if (refused && target != was.nazwaPliku)
        return {};  // a refused save as leaves its file as it was, whatever that held
    const std::optional<CommittedTable> onDisk = CommittedTable::read(target);
    if (!onDisk)
        return "the saved file cannot be read back";
    if (std::string differs = saved_->asReadBack().differenceFrom(*onDisk); !differs.empty())
        return "the saved file: " + differs;
    return {};
}

std::string MonkeyRun::checkRules() const
{
    if (std::string broken = brokenWindowRule(*form_, shown_); !broken.empty())
        return broken;
    if (!committed_)
        return form_->baza().LiczbaWersow() == 0 ? std::string() : "a table that no load gave";
    if (std::string differs = committed_->differenceFrom(CommittedTable::heldBy(form_->baza())); !differs.empty())
        return "the window's table: " + differs;
    if (!form_->dokument().Zmieniona && !(*committed_ == *saved_))
        return "changes not saved, yet Zmieniona is clear";
    if (form_->dokument().Zmieniona == history_.atSaved())
        return history_.atSaved() ? "back at the saved table, yet Zmieniona is set"
                                  : "Zmieniona is clear off the saved table";
    return {};
}

void MonkeyRun::restart()
{
    form_.reset();
    auto dialogs = std::make_unique<RandomDialogs>(random_, databases_);
    dialogs_ = dialogs.get();
    form_ = std::make_unique<TForm1>(std::move(dialogs));
    form_->show();
    // Where the window's keys go, as a window manager would make it; a key pressed while it is
    // not active fails the run by itself.
    static_cast<void>(szlg::test::activate(*form_));
    committed_.reset();
    saved_.reset();
    shown_ = shownTexts(*form_);
}
