#include "SaveProgress.h"

#include "StatusBar.h"
#include "StatusTexts.h"

#include <QProgressBar>

namespace {

// Often enough to be seen moving, seldom enough to cost a slow save nothing.
constexpr qint64 PaintIntervalMs = 50;

// Changes the bar without the repaint that QProgressBar makes at once of a change it can
// show, which would also paint whatever else waits for a paint: the window's repaint that
// follows paints the bar in its place.
template <typename Change>
void quietly(QProgressBar& bar, Change change)
{
    bar.setUpdatesEnabled(false);
    change();
    bar.setUpdatesEnabled(true);
}

}  // namespace

SaveProgress::SaveProgress(QProgressBar& bar, TStatusBar& status, int liczbaWersow, int pozycja)
    : bar_(bar), status_(status), ostatni_(liczbaWersow - 1), pozycjaNaEkranie_(pozycja)
{
    quietly(bar_, [&] {
        bar_.setRange(1, liczbaWersow);
        bar_.reset();  // empty until the first verse is written
    });
    show();
}

SaveProgress::~SaveProgress()
{
    hide();
}

void SaveProgress::reached(int pozycja)
{
    zapisany_ = pozycja;
    if (pozycja == ostatni_ || sincePainted_.elapsed() >= PaintIntervalMs)
        paint();
}

void SaveProgress::hide()
{
    bar_.setVisible(false);
    status_.setPanelText(0, StatusReady + QString::number(pozycjaNaEkranie_));
}

void SaveProgress::show()
{
    bar_.setVisible(true);
    paint();
}

// Until the first verse is written the panel shows the record on screen, as the save began.
// The bar lies over the status bar: one repaint of the window's area of both paints them in
// their order and flushes them to the screen together.
void SaveProgress::paint()
{
    status_.setPanelText(0, StatusSaving + QString::number(zapisany_.value_or(pozycjaNaEkranie_)));
    if (zapisany_)
        quietly(bar_, [&] { bar_.setValue(*zapisany_); });
    QWidget& window = *bar_.window();
    const auto area = [&window](const QWidget& widget) {
        return QRect(widget.mapTo(&window, QPoint()), widget.size());
    };
    window.repaint(QRegion(area(bar_)) + QRegion(area(status_)));
    sincePainted_.start();
}
