#include "JumpDialog.h"

#include "DialogTitle.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

#include <limits>

namespace {

// Takes any number as typed, so that the window can answer one outside the table, while it gives
// assistive technology the range there is to choose from, the verses': Qt reads a spin box's
// range for them through these two properties.
class TVerseNumberBox : public QSpinBox {
    Q_OBJECT
    Q_PROPERTY(int minimum READ firstVerse)
    Q_PROPERTY(int maximum READ lastVerse)

public:
    TVerseNumberBox(int last, QWidget* parent) : QSpinBox(parent), last_(last)
    {
        setRange(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    }

    int firstVerse() const { return 1; }
    int lastVerse() const { return last_; }

private:
    int last_;
};

}  // namespace

JumpDialog::JumpDialog(int current, int last, QWidget* parent)
    : QDialog(parent), number_(new TVerseNumberBox(last, this))
{
    setWindowTitle(QStringLiteral("Przejdź do wersu"));
    number_->setObjectName(QStringLiteral("number"));
    number_->setValue(current);
    number_->selectAll();  // a typed number replaces the offered one

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    number_->setAccessibleName(QStringLiteral("Numer wersu"));
    number_->setAccessibleDescription(QStringLiteral("Numer wersu, do którego przejść, od 1 do %1").arg(last));
    buttons->button(QDialogButtonBox::Ok)->setAccessibleDescription(QStringLiteral("Przechodzi do wersu"));
    buttons->button(QDialogButtonBox::Cancel)->setAccessibleDescription(QStringLiteral("Zamyka bez przejścia"));

    auto* layout = new QFormLayout(this);
    auto* label = new QLabel(QStringLiteral("&Numer wersu (1–%1):").arg(last), this);
    label->setBuddy(number_);
    layout->addRow(label, number_);
    layout->addRow(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    makeRoomForTitle(*this, *buttons);
}

int JumpDialog::chosen() const
{
    return number_->value();
}

#include "JumpDialog.moc"
