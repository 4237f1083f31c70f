#pragma once

#include <QStatusBar>
#include <QStringList>

#include <initializer_list>
#include <map>
#include <optional>
#include <vector>

// A status bar of fixed-width panels side by side from its left edge, each holding one line
// of text, without a size grip. To assistive technology each panel is an object named by its
// text, whose every change is told; an announcement is spoken wherever the focus is.
class TStatusBar : public QStatusBar {
    Q_OBJECT

public:
    TStatusBar(std::initializer_list<int> panelWidths, QWidget* parent);

    void setPanelText(int panel, const QString& text);
    const QString& panelText(int panel) const;
    int panelCount() const { return static_cast<int>(panels_.size()); }
    QRect panelRect(int panel) const;
    // Shown while the mouse rests over the panel.
    void setPanelToolTip(int panel, const QString& text);

    // Has a screen reader say the text without moving the focus, once the command under way is
    // done and the window active: what a move shows, a save's outcome, what an edit lost.
    // Nothing shows on the bar.
    // A place (the verse on screen) replaces one announced before it went out; notices add up.
    enum class Announcement { Place, Notice };
    void announce(const QString& text, Announcement kind = Announcement::Notice);
    const QString& announcement() const { return announcement_; }

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    struct Panel {
        int width;
        QString text;
    };

    void announcePending();

    std::vector<Panel> panels_;
    std::map<int, QString> toolTips_;
    QString announcement_;
    QString pendingPlace_;  // announced by the commands since the last announcement went out
    QStringList pendingNotices_;
};
