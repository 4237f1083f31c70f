#pragma once

#include <QElapsedTimer>

#include <optional>

class QProgressBar;
class TStatusBar;

// A save's progress while the save handler writes the file without returning to the event
// loop: the progress bar over the status bar, from 1 to LiczbaWersow, and "Baza: Zapisuję
// Pozycja: N" in the first panel. Both are painted at once when shown, then whenever 50 ms
// have passed, and at the last verse, which stays on screen while the file is flushed.
// Painting only then keeps a quick save as quick as it was without a display.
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
    void paint();

    QProgressBar& bar_;
    TStatusBar& status_;
    int ostatni_;  // the last verse
    int pozycjaNaEkranie_;
    std::optional<int> zapisany_;  // the last verse reached
    QElapsedTimer sincePainted_;
};
