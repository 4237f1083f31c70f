#pragma once

#include <QStatusBar>

#include <initializer_list>
#include <map>
#include <optional>
#include <vector>

// A status bar of fixed-width panels side by side from its left edge, each holding one line
// of text, without a size grip.
class TStatusBar : public QStatusBar {
    Q_OBJECT

public:
    TStatusBar(std::initializer_list<int> panelWidths, QWidget* parent);

    void setPanelText(int panel, const QString& text);
    const QString& panelText(int panel) const;
    QRect panelRect(int panel) const;
    // Shown while the mouse rests over the panel.
    void setPanelToolTip(int panel, const QString& text);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    struct Panel {
        int width;
        QString text;
    };

    std::vector<Panel> panels_;
    std::map<int, QString> toolTips_;
};
