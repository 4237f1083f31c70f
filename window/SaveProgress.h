#pragma once

#include <QElapsedTimer>
#include <QTimer>

#include <optional>

class QProgressBar;
class TStatusBar;

// A save's progress while it runs: the progress bar over the status bar, from 0 to the number
// of verses, and "Baza: Zapisuję Pozycja: N" in the first panel; once the last verse is
// written, "Baza: Zapisuję na dysk…" while the file is flushed to disk. The window paints them
// as it paints anything else, the save running on a thread of its own; they change at most
// every 50 ms, and at once at the last verse, so that a quick save costs no paint verse by verse.
class SaveProgress {
public:
    SaveProgress(QProgressBar& bar, TStatusBar& status, int liczbaWersow, int pozycja);
    ~SaveProgress();
    SaveProgress(const SaveProgress&) = delete;
    SaveProgress& operator=(const SaveProgress&) = delete;

    // The line of the verse at this position is now whole in the file.
    void reached(int pozycja);

    // Away while a question is asked: the status back at "Baza: OK" with the position on
    // screen, the bar hidden. Shown again, with the last verse reached.
    void hide();
    void show();

private:
    QProgressBar& bar_;
    TStatusBar& status_;
    int ostatni_;  // the last verse
    int pozycjaNaEkranie_;
    std::optional<int> zapisany_;  // the last verse reached
    QElapsedTimer sinceShown_;
    QTimer later_;  // shows what was reached meanwhile
};
