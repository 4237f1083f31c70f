#pragma once

#include <QStatusBar>

#include <initializer_list>
#include <map>
#include <optional>
#include <vector>

// A status bar of fixed-width panels side by side from its left edge, each holding one line
// of text, without a size grip. A panel's text may end in a number, which is kept as a
// number: a text that changes with every verse of a save then costs no formatting until it
// is painted.
class TStatusBar : public QStatusBar {
    Q_OBJECT

public:
    TStatusBar(std::initializer_list<int> panelWidths, QWidget* parent);

    void setPanelText(int panel, const QString& text);
    // The words followed by the number in decimal.
    void setPanelText(int panel, const QString& words, int number);
    QString panelText(int panel) const;
    QRect panelRect(int panel) const;
    // Shown while the mouse rests over the panel.
    void setPanelToolTip(int panel, const QString& text);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    struct Panel {
        int width;
        QString words;
        std::optional<int> number;
    };
    void set(int panel, const QString& words, std::optional<int> number);

    std::vector<Panel> panels_;
    std::map<int, QString> toolTips_;
};
