/*
 * A search-and-replace window that changes no verse itself: each action button emits a signal
 * carrying the fields' contents, and whoever is connected does the work. present() shows it,
 * placing it beside the parent window if it was hidden. It stays open after an action, so the same
 * query can be sent again.
 */
#include "ReplaceDialog.h"

#include "VerseTable.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

#include <algorithm>

ReplaceDialog::ReplaceDialog(QWidget* parent)
    : QDialog(parent), find_(new QLineEdit(this)), with_(new QLineEdit(this)),
      inVerse_(new QCheckBox(QStringLiteral("w &wersie"), this)),
      inRhyme_(new QCheckBox(QStringLiteral("w &rymie"), this))
{
    setObjectName(QStringLiteral("ZamianaDialog"));
    setWindowTitle(QStringLiteral("Zamień"));
    // The main window stays usable while this one is open.
    setModal(false);
    find_->setObjectName(QStringLiteral("SzukajEdit"));
    find_->setMaxLength(static_cast<int>(szlg::DlugoscWersu));  // no verse holds a longer text
    find_->setAccessibleName(QStringLiteral("Szukaj"));
    find_->setAccessibleDescription(QStringLiteral("Tekst do zamiany, bez względu na wielkość liter"));
    with_->setObjectName(QStringLiteral("NowyEdit"));
    with_->setMaxLength(static_cast<int>(szlg::DlugoscWersu));
    with_->setAccessibleName(QStringLiteral("Zamień na"));
    with_->setAccessibleDescription(QStringLiteral("Tekst, który stanie na jego miejscu"));
    inVerse_->setObjectName(QStringLiteral("WWersieBox"));
    inVerse_->setChecked(true);
    inVerse_->setAccessibleDescription(QStringLiteral("Zamienia w tekstach wersów"));
    inRhyme_->setObjectName(QStringLiteral("WRymieBox"));
    inRhyme_->setAccessibleDescription(QStringLiteral("Zamienia w rymach"));

    auto* buttons = new QDialogButtonBox(this);
    const auto button = [&](const QString& caption, const char* name, const QString& description,
                            void (ReplaceDialog::*signal)(const ReplaceQuery&)) {
        // The action role neither accepts nor rejects, so a click leaves the dialog open.
        QPushButton* b = buttons->addButton(caption, QDialogButtonBox::ActionRole);
        b->setAccessibleDescription(description);
        b->setObjectName(QLatin1String(name));
        // A button with auto-default would become the default on gaining focus and take Enter away
        // from the one chosen below.
        b->setAutoDefault(false);
        // The query is read at the click, so it holds what the fields contain then.
        connect(b, &QPushButton::clicked, this, [this, signal] { emit(this->*signal)(query()); });
        return b;
    };
    button(QStringLiteral("&Zamień"), "ZamienButton",
           QStringLiteral("Zamienia w wersie na ekranie i pokazuje następny, w którym jest ten tekst"),
           &ReplaceDialog::replaceOne);
    // Enter in either field asks for the next verse, not for a replacement.
    button(QStringLiteral("&Pomiń"), "PominButton",
           QStringLiteral("Pokazuje następny wers, w którym jest ten tekst, nie zamieniając"), &ReplaceDialog::skipOne)
        ->setDefault(true);
    button(QStringLiteral("Zamień wszys&tkie"), "ZamienWszystkieButton",
           QStringLiteral("Zamienia we wszystkich wersach naraz albo w żadnym"), &ReplaceDialog::replaceAll);
    QPushButton* close = buttons->addButton(QDialogButtonBox::Close);
    close->setText(QStringLiteral("Zamknij"));
    close->setAccessibleDescription(QStringLiteral("Zamyka okno zamiany"));
    close->setAutoDefault(false);
    // Rejecting hides the dialog; the fields keep their contents for the next present().
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* where = new QHBoxLayout;
    where->addWidget(inVerse_);
    where->addWidget(inRhyme_);
    where->addStretch();
    auto* form = new QFormLayout(this);
    form->addRow(QStringLiteral("&Szukaj:"), find_);
    form->addRow(QStringLiteral("Zamień &na:"), with_);
    form->addRow(where);
    form->addRow(buttons);
}

void ReplaceDialog::present()
{
    // A dialog already on screen stays where the user moved it.
    if (!isVisible() && parentWidget())
        placeBelow(*parentWidget());
    show();
    raise();
    activateWindow();
    find_->setFocus(Qt::OtherFocusReason);
    // The old text is selected, so that typing replaces it.
    find_->selectAll();
}

// Below the main window where the screen has room, else above it: the verse found there stays
// in sight.
void ReplaceDialog::placeBelow(const QWidget& form)
{
    const QRect screen = form.screen()->availableGeometry();
    const QRect main = form.frameGeometry();
    const QSize size = sizeHint();
    int top = main.bottom() + 8;
    // With the screen's bottom at 1079, the window from 300 to 900 and a dialog 200 high, 908 +
    // 200 is too low, so the top becomes 300 - 200 - 40 = 60. With too little room above as well,
    // it stops at the screen's top and may cover the window.
    if (top + size.height() > screen.bottom())
        top = std::max(screen.top(), main.top() - size.height() - 40);
    // Lines up with the window's left edge, moved left if it would pass the screen's right one;
    // for a dialog wider than the screen, the left edge wins.
    move(std::max(screen.left(), std::min(main.left(), screen.right() - size.width())), top);
}

// The texts go out as typed, untrimmed and possibly empty, and both boxes may be unchecked.
ReplaceQuery ReplaceDialog::query() const
{
    return {find_->text(), with_->text(), inVerse_->isChecked(), inRhyme_->isChecked()};
}
