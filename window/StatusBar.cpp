#include "StatusBar.h"

#include <QAccessible>
#include <QHelpEvent>
#include <QPainter>
#include <QTimer>
#include <QToolTip>
#include <qdrawutil.h>

#include <algorithm>

namespace {

constexpr int Gap = 2;  // between panels, and above them
constexpr int TextIndent = 2;

// The accessible children of the bar come in the order of its panels, the announcement last.
void tell(TStatusBar& bar, int child, std::initializer_list<QAccessible::Event> events)
{
    if (!QAccessible::isActive())
        return;
    QAccessibleInterface* panel = QAccessible::queryAccessibleInterface(&bar)->child(child);
    for (const QAccessible::Event type : events) {
        QAccessibleEvent event(panel, type);
        QAccessible::updateAccessibility(&event);
    }
}

}  // namespace

TStatusBar::TStatusBar(std::initializer_list<int> panelWidths, QWidget* parent) : QStatusBar(parent)
{
    setSizeGripEnabled(false);
    for (const int width : panelWidths)
        panels_.push_back({width, {}});
}

void TStatusBar::setPanelText(int panel, const QString& text)
{
    Panel& p = panels_.at(static_cast<std::size_t>(panel));
    if (p.text == text)
        return;
    const QRect before = panelRect(panel);
    p.text = text;
    update(before.united(panelRect(panel)));
    tell(*this, panel, {QAccessible::NameChanged});
}

// A notification that appears is what Orca speaks of an object that has no focus (AT-SPI's
// "notification" role, shown anew). What a command announces goes out as one, once it is done:
// a reader drops an announcement that another follows at once, and speaks the last one after
// the focus it moved. Of the places shown meanwhile only the last is worth saying.
void TStatusBar::announce(const QString& text, Announcement kind)
{
    const bool scheduled = !pendingPlace_.isEmpty() || !pendingNotices_.isEmpty();
    if (kind == Announcement::Place)
        pendingPlace_ = text;
    else
        pendingNotices_ << text;
    if (!scheduled)
        QTimer::singleShot(0, this, &TStatusBar::announcePending);
}

// Only in the active window: a reader speaks the focus of a window that comes back after a
// dialog, which would cut short an announcement made before.
void TStatusBar::announcePending()
{
    if ((pendingPlace_.isEmpty() && pendingNotices_.isEmpty()) || !isActiveWindow())
        return;
    QStringList parts = pendingNotices_;
    if (!pendingPlace_.isEmpty())
        parts.prepend(pendingPlace_);
    announcement_ = parts.join(QStringLiteral(". "));
    pendingPlace_.clear();
    pendingNotices_.clear();
    tell(*this, panelCount(), {QAccessible::NameChanged, QAccessible::ObjectShow});
}

const QString& TStatusBar::panelText(int panel) const
{
    return panels_.at(static_cast<std::size_t>(panel)).text;
}

// Each panel ends where the sum of the widths so far ends; a small gap separates it from the
// panel before.
QRect TStatusBar::panelRect(int panel) const
{
    int left = 0;
    for (int i = 0; i < panel; ++i)
        left += panels_[static_cast<std::size_t>(i)].width;
    const Panel& p = panels_.at(static_cast<std::size_t>(panel));
    int right = left + p.width;
    if (panel > 0)
        left += Gap;
    // The last panel grows to the bar's right edge as far as its text needs.
    if (static_cast<std::size_t>(panel) + 1 == panels_.size() && !p.text.isEmpty())
        right = std::clamp(left + TextIndent + fontMetrics().horizontalAdvance(p.text) + 2 * TextIndent, right,
                           std::max(right, width()));
    return {QPoint(left, Gap), QPoint(right - 1, height() - 1)};
}

void TStatusBar::setPanelToolTip(int panel, const QString& text)
{
    toolTips_[panel] = text;
}

bool TStatusBar::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate)
        QTimer::singleShot(0, this, &TStatusBar::announcePending);
    if (event->type() != QEvent::ToolTip)
        return QStatusBar::event(event);
    const auto* help = static_cast<QHelpEvent*>(event);
    for (const auto& [panel, text] : toolTips_) {
        if (panelRect(panel).contains(help->pos())) {
            QToolTip::showText(help->globalPos(), text, this, panelRect(panel));
            return true;
        }
    }
    QToolTip::hideText();
    event->ignore();
    return true;
}

void TStatusBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    for (std::size_t i = 0; i < panels_.size(); ++i) {
        const QRect rect = panelRect(static_cast<int>(i));
        qDrawShadePanel(&painter, rect, palette(), true, 1);
        const QRect inside = rect.adjusted(TextIndent, 1, -1, -1);
        // Cuts a long text off inside its own panel; clipping ends before the next panel's frame
        // is drawn, which would otherwise be lost.
        painter.setClipRect(inside);
        painter.drawText(inside, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, panelText(static_cast<int>(i)));
        painter.setClipping(false);
    }
}
