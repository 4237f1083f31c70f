#pragma once

#include <QLabel>

class QLineEdit;

// A note just below an edit field that names what the field refused of an edit, so that no
// typed or pasted character goes without a word: "Pominięto: ф Ω". It stays until the field's
// text changes again or the focus leaves the field.
class RefusedNote : public QLabel {
    Q_OBJECT

public:
    explicit RefusedNote(QLineEdit& field);

    // The characters refused, each once, and how many more found no room; shown for the edit
    // that leaves the field with the text textAfter.
    void refused(const QString& characters, int withoutRoom, const QString& textAfter);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit& field_;
    QString shownFor_;
};

// The note's words: "Pominięto: ф Ω", with the characters that found no room counted.
QString refusedNoteText(const QString& characters, int withoutRoom);
