/*
 * Builds a fixed-size window by creating each control with its parent and placing it at set pixel
 * coordinates, without layouts. Ownership follows Qt's parent tree: what the bare new expressions
 * create is released when the returned window is destroyed. The window is returned hidden, and
 * showing it is up to the caller.
 */
#include "FloorWindow.h"

#include "QtDialogs.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>

namespace szlg::bench {

namespace {

// Returns the pointer with its own type kept, so that a creation can be nested in the call and the
// result used as a parent.
template <typename Control>
Control* placed(Control* control, int x, int y, int width, int height)
{
    control->setGeometry(x, y, width, height);
    return control;
}

}  // namespace

std::unique_ptr<QWidget> floorWindow()
{
    auto window = std::make_unique<QWidget>(nullptr, Qt::Window);
    window->setFixedSize(427, 309);
    QWidget* w = window.get();
    placed(new QLabel(QStringLiteral("Szlagierownik"), w), 144, 244, 144, 13);
    placed(new QLabel(QStringLiteral("Pomysł, program i bazy: Pracownia Rymotwórcza"), w), 96, 219, 239, 13);
    placed(new QLabel(QStringLiteral("www.rymotworcza.example"), w), 160, 264, 130, 13);
    auto* status = placed(new QStatusBar(w), 0, 290, 427, 19);
    placed(new QProgressBar(status), 176, 349, 169, 30);
    QWidget* data = placed(new QGroupBox(QStringLiteral("Dane "), w), 8, 88, 409, 118);
    QWidget* base = placed(new QGroupBox(QStringLiteral("Baza "), w), 8, 8, 409, 65);
    placed(new QProgressBar(w), 152, 292, 275, 17);
    // The dialog is a child of w, so it needs no pointer of its own here to be released.
    configureOpenDialog(*new QFileDialog(w));

    // From here the parent is a group box, and positions count from its corner: this label at
    // (104, 45) in data, itself at (8, 88), lands at (112, 133) in the window.
    placed(new QLabel(QStringLiteral("Rym:"), data), 104, 45, 30, 13);
    placed(new QLabel(QStringLiteral("Wers:"), data), 104, 21, 30, 13);
    placed(new QLabel(QStringLiteral("Autor: "), data), 208, 50, 40, 13);
    // In a caption a single & marks the shortcut letter and && shows one ampersand:
    // "&Country&&Western" reads Country&Western.
    const char* const genres[] = {"&DiscoPolo", "&BoysBand", "Dance/&Sexy", "&Country&&Western", "M&uzyka biesiadna"};
    // Rows step by 16 pixels: y runs from 24 for i = 0 to 88 for i = 4.
    for (int i = 0; i < 5; ++i)
        placed(new QCheckBox(QString::fromUtf8(genres[i]), data), 8, 24 + 16 * i, 105, 17);
    placed(new QLineEdit(data), 136, 21, 265, 21);
    placed(new QLineEdit(data), 136, 45, 62, 21);
    placed(new QPushButton(QStringLiteral("|< P&ierwszy"), data), 136, 79, 66, 30);
    placed(new QPushButton(QStringLiteral("< &Poprzedni"), data), 202, 79, 66, 30);
    placed(new QPushButton(QStringLiteral("&Następny >"), data), 268, 79, 66, 30);
    placed(new QPushButton(QStringLiteral("&Ostatni >|"), data), 334, 79, 66, 30);
    placed(new QCheckBox(QStringLiteral("&Kobieta"), data), 264, 48, 64, 17);
    placed(new QCheckBox(QStringLiteral("&Mężczyzna"), data), 323, 48, 82, 17);

    placed(new QLabel(QStringLiteral("Plik: --"), base), 280, 21, 40, 13);
    placed(new QLabel(QStringLiteral("Wersów: "), base), 280, 37, 50, 13);
    placed(new QPushButton(QStringLiteral("&Zapisz Bazę"), base), 136, 22, 100, 30);
    placed(new QPushButton(QStringLiteral("&Otwórz bazę"), base), 16, 22, 100, 30);
    return window;
}

}  // namespace szlg::bench
