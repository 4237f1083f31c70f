/*
 * Lists the keys in a two-column grid inside a scroll area, with a close button below. The grid is
 * built first, since its size hint decides the rest: the dialog is as large as the list needs,
 * unless the screen is too low, and then the list gets the height that is left and a scroll bar.
 */
#include "KeysDialog.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int TitleBarRoom = 48;  // what a window manager's frame may take above the dialog

}  // namespace

KeysDialog::KeysDialog(const std::vector<KeyHelp>& list, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Klawisze"));
    // Has no parent yet; the scroll area takes ownership in setWidget.
    auto* keyList = new QWidget;
    auto* rows = new QGridLayout(keyList);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setHorizontalSpacing(12);
    rows->setVerticalSpacing(2);
    for (const KeyHelp& key : list) {
        const int row = rows->rowCount();
        auto* keys = new QLabel(key.keys, keyList);
        QFont bold = keys->font();
        bold.setBold(true);
        keys->setFont(bold);
        // Without this a label guesses the format, and a text that looks like markup would not be
        // shown as written.
        keys->setTextFormat(Qt::PlainText);
        auto* what = new QLabel(key.what, keyList);
        what->setTextFormat(Qt::PlainText);
        rows->addWidget(keys, row, 0, Qt::AlignLeft | Qt::AlignTop);
        rows->addWidget(what, row, 1, Qt::AlignLeft | Qt::AlignTop);
    }

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // A Close button has the reject role, so this signal covers it.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    buttons->button(QDialogButtonBox::Close)->setText(QStringLiteral("Zamknij"));

    // On a low screen, or at a large scale, the list scrolls, so that the dialog and its button
    // stay on the screen.
    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(keyList);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(scroll);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Measures the parent's screen, which on a desktop with several screens may not be the primary
    // one.
    const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    const QMargins margins = layout->contentsMargins();
    // With 720 pixels available, margins of 9 and 9, spacing of 6 and buttons 24 high, the list
    // may take 720 - 48 - 18 - 6 - 24 = 624.
    const int room = screen->availableGeometry().height() - TitleBarRoom - margins.top() - margins.bottom()
                     - layout->spacing() - buttons->sizeHint().height();
    const QSize whole = keyList->sizeHint();
    // A vertical scroll bar takes its width from the list, and with horizontal scrolling off the
    // ends of the lines would be out of reach, so the area is widened by as much.
    const int bar = whole.height() > room ? style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scroll) : 0;
    scroll->setFixedSize(whole.width() + bar, std::min(whole.height(), room));
}
