#pragma once

#include <QObject>
#include <QTimer>

class QLineEdit;
class TStatusBar;

// A note in the status bar's second panel that names what an edit field refused of an edit,
// so that no typed or pasted character goes without a word: "Pominięto: ф Ω". It covers no
// control and takes no click; it goes at the field's next key or change, when the focus
// leaves the field, or after a few seconds.
class RefusedNote : public QObject {
    Q_OBJECT

public:
    static constexpr int Panel = 1;

    explicit RefusedNote(QLineEdit& field);

    // The characters refused, each once, and how many more found no room; shown for the edit
    // that leaves the field with the text textAfter.
    void refused(const QString& characters, int withoutRoom, const QString& textAfter);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TStatusBar* statusBar() const;
    void hide();

    QLineEdit& field_;
    QString shownFor_;
    QString shown_;  // the note's text while it is shown
    QTimer expiry_;
};

// The note's words: "Pominięto: ф Ω", with the characters that found no room counted.
QString refusedNoteText(const QString& characters, int withoutRoom);
