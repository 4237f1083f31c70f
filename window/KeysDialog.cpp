/*
 * Builds a modal-style list of keys whose size is worked out before it is shown. The constructor
 * has keyTable() fill the table and fit its columns and rows, then wholeSize() adds those sizes
 * up, and the result, cut to the screen's height, becomes the table's fixed size. The order
 * matters: measured before the cells are in place, the table would give the wrong size.
 */
#include "KeysDialog.h"

#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int TitleBarRoom = 48;  // what a window manager's frame may take above the dialog

QTableWidgetItem* cell(const QString& text, bool bold)
{
    // Made without a parent; the table owns the item once setItem() takes it.
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);  // read, not edited
    if (bold) {
        QFont font = item->font();
        font.setBold(true);
        item->setFont(font);
    }
    return item;
}

// A table of two columns, key and action, that a screen reader walks row by row.
QTableWidget* keyTable(const std::vector<KeyHelp>& list, QWidget* parent)
{
    auto* table = new QTableWidget(static_cast<int>(list.size()), 2, parent);
    table->setObjectName(QStringLiteral("keyTable"));
    table->setAccessibleName(QStringLiteral("Klawisze okna"));
    table->setAccessibleDescription(QStringLiteral("Klawisz i to, co robi, w każdym wierszu"));
    table->setHorizontalHeaderLabels({QStringLiteral("Klawisz"), QStringLiteral("Działanie")});
    for (int row = 0; row < table->rowCount(); ++row) {
        const KeyHelp& key = list[static_cast<std::size_t>(row)];
        table->setItem(row, 0, cell(key.keys, true));
        table->setItem(row, 1, cell(key.what, false));
    }
    table->verticalHeader()->hide();
    table->horizontalHeader()->setHighlightSections(false);
    table->setShowGrid(false);
    table->setWordWrap(false);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    // The constructor makes the table as wide as its columns, so there is nothing to scroll
    // sideways.
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->resizeColumnsToContents();
    table->resizeRowsToContents();
    // An empty list has no cell to start from; otherwise the arrow keys and a screen reader begin
    // at the first row.
    if (table->rowCount() > 0)
        table->setCurrentCell(0, 0);
    return table;
}

// The table's whole contents, without scrolling.
QSize wholeSize(const QTableWidget& table)
{
    int width = 2 * table.frameWidth();
    for (int column = 0; column < table.columnCount(); ++column)
        width += table.columnWidth(column);
    // The size hint serves here because the header has not been laid out before the dialog is
    // shown.
    int height = 2 * table.frameWidth() + table.horizontalHeader()->sizeHint().height();
    for (int row = 0; row < table.rowCount(); ++row)
        height += table.rowHeight(row);
    return {width, height};
}

}  // namespace

KeysDialog::KeysDialog(const std::vector<KeyHelp>& list, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Klawisze"));
    setAccessibleName(QStringLiteral("Klawisze"));
    setAccessibleDescription(QStringLiteral("Wszystkie klawisze okna edytora"));
    QTableWidget* table = keyTable(list, this);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    QPushButton* close = buttons->button(QDialogButtonBox::Close);
    close->setText(QStringLiteral("Zamknij"));
    close->setAccessibleName(QStringLiteral("Zamknij"));
    close->setAccessibleDescription(QStringLiteral("Zamyka listę klawiszy"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(table);
    layout->addWidget(buttons);
    // The dialog takes its size from its contents and cannot be resized by hand, so the table's
    // fixed size below decides it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // On a low screen, or at a large scale, the table scrolls, so that the dialog and its button
    // stay on the screen.
    const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    const QMargins margins = layout->contentsMargins();
    // The height left for the table: with 768 available, margins of 9 above and below, spacing of
    // 6 and buttons 24 high, 768 - 48 - 18 - 6 - 24 = 672.
    const int room = screen->availableGeometry().height() - TitleBarRoom - margins.top() - margins.bottom()
                     - layout->spacing() - buttons->sizeHint().height();
    const QSize whole = wholeSize(*table);
    // A vertical scroll bar takes its width from the columns; without this addition it would cover
    // the end of the second one.
    const int bar = whole.height() > room ? style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, table) : 0;
    table->setFixedSize(whole.width() + bar, std::min(whole.height(), room));
    table->setFocus();
}
