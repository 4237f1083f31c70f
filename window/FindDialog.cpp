/*
 * Asks for a text to find and where to look for it. The constructor fills the fields from the
 * offered query, then connects each change in them to allowOk, which keeps OK disabled while the
 * query could find nothing. The validator filters the text as it is entered, so query simply reads
 * the fields. The caller reads query after the dialog has been accepted.
 */
#include "FindDialog.h"

#include "DialogTitle.h"
#include "VerseFieldValidator.h"
#include "VerseTable.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QValidator>

namespace {

// Drops what the verse field would not take, wherever it comes from: typing or a paste.
class FieldCharacters : public QValidator {
public:
    using QValidator::QValidator;

    // Rewrites the input in place instead of refusing it, so a paste with one unsuitable character
    // still brings in the rest.
    State validate(QString& input, int& pos) const override
    {
        QString kept;
        int keptPos = 0;
        for (qsizetype i = 0; i < input.size(); ++i) {
            if (!isFieldCharacter(input[i].unicode()))  // a surrogate never is: the code page lies in the BMP
                continue;
            kept += input[i];
            // Counts the kept characters before the cursor, so that it stays beside the same text:
            // with the cursor at 3 and one of the first three characters dropped, it moves to 2.
            if (i < pos)
                ++keptPos;
        }
        input = kept;
        pos = keptPos;
        // The filtered text is valid by construction, even when it is empty; an empty text is held
        // back by allowOk.
        return Acceptable;
    }
};

}  // namespace

FindDialog::FindDialog(const FindQuery& offered, QWidget* parent)
    : QDialog(parent), text_(new QLineEdit(this)), inVerse_(new QCheckBox(QStringLiteral("w &wersie"), this)),
      inRhyme_(new QCheckBox(QStringLiteral("w &rymie"), this))
{
    setWindowTitle(QStringLiteral("Znajdź"));
    text_->setObjectName(QStringLiteral("text"));
    text_->setValidator(new FieldCharacters(text_));
    text_->setMaxLength(static_cast<int>(szlg::DlugoscWersu));  // no verse holds a longer text
    text_->setText(offered.text);
    // Typing at once replaces the offered text.
    text_->selectAll();
    inVerse_->setObjectName(QStringLiteral("inVerse"));
    inVerse_->setChecked(offered.inVerse);
    inRhyme_->setObjectName(QStringLiteral("inRhyme"));
    inRhyme_->setChecked(offered.inRhyme);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    ok_ = buttons->button(QDialogButtonBox::Ok);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Connected after ok_ is set, because allowOk uses that pointer.
    connect(text_, &QLineEdit::textChanged, this, &FindDialog::allowOk);
    connect(inVerse_, &QCheckBox::toggled, this, &FindDialog::allowOk);
    connect(inRhyme_, &QCheckBox::toggled, this, &FindDialog::allowOk);
    // The fields were filled before the connections existed, so the first state of OK has to be
    // set by hand.
    allowOk();
    text_->setAccessibleName(QStringLiteral("Szukany tekst"));
    text_->setAccessibleDescription(QStringLiteral("Tekst, którego szukać w wersach lub rymach"));
    inVerse_->setAccessibleDescription(QStringLiteral("Szukać w tekstach wersów"));
    inRhyme_->setAccessibleDescription(QStringLiteral("Szukać w rymach"));
    ok_->setAccessibleDescription(QStringLiteral("Szuka następnego wersu z tym tekstem"));
    buttons->button(QDialogButtonBox::Cancel)->setAccessibleDescription(QStringLiteral("Zamyka bez szukania"));

    auto* layout = new QFormLayout(this);
    auto* label = new QLabel(QStringLiteral("&Szukaj:"), this);
    // Makes the label's accelerator, Alt+S, move the focus to the text field.
    label->setBuddy(text_);
    layout->addRow(label, text_);
    layout->addRow(QString(), inVerse_);
    layout->addRow(QString(), inRhyme_);
    layout->addRow(buttons);
    text_->setMinimumWidth(220);
    // Ties the dialog to its layout's size hint, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    makeRoomForTitle(*this, *buttons);
}

FindQuery FindDialog::query() const
{
    // The text is returned as typed, with spaces at its ends kept.
    return {text_->text(), inVerse_->isChecked(), inRhyme_->isChecked()};
}

void FindDialog::allowOk()
{
    ok_->setEnabled(!text_->text().isEmpty() && (inVerse_->isChecked() || inRhyme_->isChecked()));
}
