#pragma once

#include "Format.h"

#include <QString>
#include <QValidator>

class QLineEdit;
class RefusedNote;

// Keeps what the user adds to the verse or the rhyme field storable: characters that
// Windows-1250 holds, no control characters, no "|" in the rhyme (it would split the rhyme
// when the file is read back), no more than the record's field holds (10 for the rhyme), and
// at most 96 characters in both fields together, so that the saved line "NN|rhyme|verse" fits
// the 100 characters of a verse line. Only added
// characters are judged: a paste loses just the ones refused, which the field's note names,
// and text shown from the file stays whole even beyond the limit, where it can only be
// shortened.
class VerseFieldValidator : public QValidator {
    Q_OBJECT

public:
    static constexpr int TextRoom = static_cast<int>(szlg::MiejsceNaRymIWers);

    enum class Field { Verse, Rhyme };

    VerseFieldValidator(QLineEdit& field, const QLineEdit& partner, Field kind);

    State validate(QString& input, int& pos) const override;

protected:
    // A typed character that the field would refuse never reaches it: the field would insert it
    // first, and a screen reader say it was, before this validator took it out again.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Refusal {
        QString characters;  // refused, each once
        int withoutRoom = 0;
    };

    bool accepts(char32_t c) const;
    QString acceptedPart(QStringView added, int room, Refusal& refusal) const;

    QLineEdit& field_;
    RefusedNote* note_ = nullptr;  // names the characters that an edit loses, below the field
    const QLineEdit& partner_;
    bool refusesBar_;
    int ownRoom_;       // what the record's field holds
    QString lastText_;  // the field's text before the edit being judged
};

// A character that the verse fields take: one that Windows-1250 holds, and no control character.
bool isFieldCharacter(char32_t c);

// Shows a text in a field without judging it, from its first character.
void showUnjudged(QLineEdit& field, const QString& text);
