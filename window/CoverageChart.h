#pragma once

#include "Overview.h"

#include <QWidget>

// "Pokrycie": the verses of each genre as three bars, one for each audience, drawn by Qt's own
// painting. The counts are its accessible description and tooltip too, as text.
class TWykresPokrycia : public QWidget {
    Q_OBJECT

public:
    explicit TWykresPokrycia(QWidget* parent = nullptr);

    void ustaw(const szlg::TPokrycie& pokrycie);
    // The counts as a screen reader reads them.
    QString opis() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    szlg::TPokrycie pokrycie_{};
};
