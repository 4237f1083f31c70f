#include "KeysDialog.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

KeysDialog::KeysDialog(const std::vector<KeyHelp>& list, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Klawisze"));
    auto* rows = new QGridLayout;
    rows->setHorizontalSpacing(12);
    rows->setVerticalSpacing(2);
    for (const KeyHelp& key : list) {
        const int row = rows->rowCount();
        auto* keys = new QLabel(key.keys, this);
        QFont bold = keys->font();
        bold.setBold(true);
        keys->setFont(bold);
        keys->setTextFormat(Qt::PlainText);
        auto* what = new QLabel(key.what, this);
        what->setTextFormat(Qt::PlainText);
        rows->addWidget(keys, row, 0, Qt::AlignLeft | Qt::AlignTop);
        rows->addWidget(what, row, 1, Qt::AlignLeft | Qt::AlignTop);
    }

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    buttons->button(QDialogButtonBox::Close)->setText(QStringLiteral("Zamknij"));

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(rows);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}
