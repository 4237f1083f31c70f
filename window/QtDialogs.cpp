#include "QtDialogs.h"

#include "FindDialog.h"
#include "JumpDialog.h"
#include "KeysDialog.h"
#include "LoneWords.h"
#include "QtTranslations.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>

namespace {

// Remembers whether the close box ended the box: that always answers Cancel, even where Qt
// would take it for the box's only button. Where Qt's choice of width would leave a word alone
// on a paragraph's last line, the box is widened.
class MessageBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

    bool closedByCloseBox() const { return closedByCloseBox_; }

protected:
    void closeEvent(QCloseEvent* event) override
    {
        closedByCloseBox_ = true;
        QMessageBox::closeEvent(event);
    }

    void showEvent(QShowEvent* event) override
    {
        QMessageBox::showEvent(event);  // sizes the box
        widenAgainstLoneWords();
    }

private:
    void widenAgainstLoneWords()
    {
        auto* label = findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        if (!label || !layout())
            return;
        layout()->activate();
        const int around = width() - label->width();
        const int limit = screen()->availableGeometry().width() * 3 / 4 - around;
        const int needed = widthWithoutLoneWords(label->text(), label->font(), label->width(), limit);
        if (needed <= label->width())
            return;
        label->setMinimumWidth(needed);  // Qt sizes the box again, at least this wide
    }

private:
    bool closedByCloseBox_ = false;
};

struct KindLook {
    QMessageBox::Icon icon;
    QString title;
};

// The titles are in the language of Qt's captions on the buttons below them.
KindLook lookOf(MessageKind kind)
{
    const bool polish = speaksPolish();
    const auto title = [polish](const char* english, const char* inPolish) {
        return QString::fromUtf8(polish ? inPolish : english);
    };
    switch (kind) {
    case MessageKind::Warning: return {QMessageBox::Warning, title("Warning", "Ostrzeżenie")};
    case MessageKind::Error: return {QMessageBox::Critical, title("Error", "Błąd")};
    case MessageKind::Information: break;
    }
    return {QMessageBox::Information, title("Information", "Informacja")};
}

struct ButtonSet {
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton defaultButton;
    QMessageBox::StandardButton escapeButton;
    MessageResult closeBoxResult;
};

ButtonSet buttonSetOf(MessageButtons buttons)
{
    switch (buttons) {
    case MessageButtons::YesNoCancel:
        return {QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes, QMessageBox::Cancel,
                MessageResult::Cancel};
    case MessageButtons::YesNo:
    case MessageButtons::YesNoReload:
        return {QMessageBox::Yes | QMessageBox::No, QMessageBox::No, QMessageBox::No, MessageResult::No};
    case MessageButtons::YesNoYesDefault:
        return {QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes, QMessageBox::No, MessageResult::No};
    case MessageButtons::Ok: break;
    }
    return {QMessageBox::Ok, QMessageBox::Ok, QMessageBox::Ok, MessageResult::Cancel};
}

MessageResult resultOf(QMessageBox::StandardButton button)
{
    switch (button) {
    case QMessageBox::Ok: return MessageResult::Ok;
    case QMessageBox::Yes: return MessageResult::Yes;
    case QMessageBox::No: return MessageResult::No;
    default: return MessageResult::Cancel;
    }
}

// With the patterns hidden, selectedNameFilter() gives a filter's description alone, while
// selectNameFilter() only finds the whole filter.
QString wholeSelectedFilter(const QFileDialog& dialog)
{
    const QString shown = dialog.selectedNameFilter();
    for (const QString& filter : dialog.nameFilters())
        if (filter == shown || filter.startsWith(shown + QStringLiteral(" (")))
            return filter;
    return shown;
}

}  // namespace

QtDialogs::QtDialogs(QFileDialog& openDialog, QWidget& window)
    : openDialog_(openDialog), window_(window), confirmedDirectory_(memory_.startFolder()),
      confirmedFilter_(memory_.filter(openDialog.nameFilters()))
{
    openDialog_.setHistory(memory_.folders());
}

void QtDialogs::databaseShown(const QString& path)
{
    database_ = path;
    if (path.isEmpty())
        return;
    memory_.remember(path);
    confirmedDirectory_ = QFileInfo(path).absoluteDir();
    confirmedPath_ = path;
    openDialog_.setHistory(memory_.folders());
}

// Two things Qt leaves behind when a modal dialog closes: the file name's list of completions
// can stay open and swallow the next key or click; and where no window manager hands the focus
// back, no window is active, so the window's accelerators would go nowhere.
void QtDialogs::returnToWindow()
{
    if (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
    window_.activateWindow();
}

std::optional<QString> QtDialogs::openFile()
{
    offerLastConfirmedUse();
    const bool confirmed = openDialog_.exec() == QDialog::Accepted;
    returnToWindow();
    if (!confirmed || openDialog_.selectedFiles().isEmpty())
        return std::nullopt;
    confirmedPath_ = openDialog_.selectedFiles().constFirst();
    confirmedDirectory_ = openDialog_.directory();
    confirmedFilter_ = wholeSelectedFilter(openDialog_);
    memory_.setFilter(confirmedFilter_);
    return confirmedPath_;
}

// A dialog of its own, so that the open dialog keeps what it offers. The window adds the
// extension and asks before replacing a file, with its own words.
std::optional<QString> QtDialogs::saveFile()
{
    QFileDialog dialog(&window_, QStringLiteral("Zapisz bazę jako"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters({QStringLiteral("Pliki .szlg (*.szlg)")});
    dialog.setDirectory(confirmedDirectory_);
    dialog.setHistory(memory_.folders());
    if (!database_.isEmpty())
        dialog.selectFile(QFileInfo(database_).fileName());
    const bool confirmed = dialog.exec() == QDialog::Accepted;
    returnToWindow();
    if (!confirmed || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    confirmedDirectory_ = dialog.directory();
    return dialog.selectedFiles().constFirst();
}

// The dialog object keeps whatever the user did in it, even in a cancelled use; only a
// confirmed use may change what it offers next time.
void QtDialogs::offerLastConfirmedUse()
{
    openDialog_.setDirectory(confirmedDirectory_);
    openDialog_.selectNameFilter(confirmedFilter_);
    if (!confirmedPath_.isEmpty())
        openDialog_.selectFile(confirmedPath_);
    else if (auto* name = openDialog_.findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
        name->clear();  // QFileDialog offers no call that empties a name typed before
}

MessageResult QtDialogs::message(const QString& text, MessageKind kind, MessageButtons buttons)
{
    const KindLook look = lookOf(kind);
    QString shown = text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));  // a label shows a CR as a glyph

    const ButtonSet set = buttonSetOf(buttons);
    MessageBox box(look.icon, look.title, shown, set.buttons, &window_);
    const QAbstractButton* reload = buttons == MessageButtons::YesNoReload
                                        ? box.addButton(QStringLiteral("&Wczytaj z dysku"), QMessageBox::ActionRole)
                                        : nullptr;
    box.setDefaultButton(set.defaultButton);
    box.setEscapeButton(set.escapeButton);
    box.exec();
    returnToWindow();

    if (box.closedByCloseBox() || box.clickedButton() == nullptr)
        return set.closeBoxResult;
    if (reload && box.clickedButton() == reload)
        return MessageResult::Reload;
    return resultOf(box.standardButton(box.clickedButton()));
}

std::optional<int> QtDialogs::jumpTo(int current, int last)
{
    JumpDialog dialog(current, last, &window_);
    const bool confirmed = dialog.exec() == QDialog::Accepted;
    returnToWindow();
    return confirmed ? std::optional(dialog.chosen()) : std::nullopt;
}

std::optional<FindQuery> QtDialogs::find(const FindQuery& last)
{
    FindDialog dialog(last, &window_);
    const bool confirmed = dialog.exec() == QDialog::Accepted;
    returnToWindow();
    return confirmed ? std::optional(dialog.query()) : std::nullopt;
}

void QtDialogs::keys(const std::vector<KeyHelp>& list)
{
    KeysDialog dialog(list, &window_);
    dialog.exec();
    returnToWindow();
}

void configureOpenDialog(QFileDialog& dialog)
{
    dialog.setWindowTitle(QStringLiteral("Otwórz bazę danych SZLG"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::AnyFile);  // a name that does not exist is the open command's to report
    dialog.setNameFilters({
        QStringLiteral("Baza custom.szlg (custom.szlg)"),
        QStringLiteral("Baza upgrade.szlg (upgrade.szlg)"),
        QStringLiteral("Piki .szlg (*.szlg)"),
    });
}
