#include "SaveProgress.h"

#include "StatusBar.h"
#include "StatusTexts.h"

#include <QProgressBar>

namespace {

// Often enough to be seen moving, seldom enough to cost a quick save nothing.
constexpr int ShowEveryMs = 50;

}  // namespace

SaveProgress::SaveProgress(QProgressBar& bar, TStatusBar& status, int liczbaWersow, int pozycja)
    : bar_(bar), status_(status), ostatni_(liczbaWersow - 1), pozycjaNaEkranie_(pozycja)
{
    later_.setSingleShot(true);
    QObject::connect(&later_, &QTimer::timeout, [this] { show(); });
    bar_.setRange(0, ostatni_);  // as many steps as verses, which a screen reader gives as its range
    bar_.setValue(0);            // empty until the first verse is written
    show();
}

SaveProgress::~SaveProgress()
{
    hide();
}

void SaveProgress::reached(int pozycja)
{
    zapisany_ = pozycja;
    const qint64 since = sinceShown_.elapsed();
    if (pozycja == ostatni_ || since >= ShowEveryMs)
        show();
    else if (!later_.isActive())
        later_.start(static_cast<int>(ShowEveryMs - since));
}

void SaveProgress::hide()
{
    later_.stop();
    bar_.setVisible(false);
    status_.setPanelText(0, StatusReady + QString::number(pozycjaNaEkranie_));
}

// Until the first verse is written the panel shows the record on screen, as the save began.
void SaveProgress::show()
{
    later_.stop();
    sinceShown_.start();
    bar_.setVisible(true);
    bar_.raise();  // over the status bar, which a note about refused characters may have raised
    if (zapisany_)
        bar_.setValue(*zapisany_);
    if (zapisany_ == ostatni_)
        status_.setPanelText(0, StatusFlushing);
    else
        status_.setPanelText(0, StatusSaving + QString::number(zapisany_.value_or(pozycjaNaEkranie_)));
}
