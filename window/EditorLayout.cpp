/*
 * Builds the window's widgets at fixed pixel positions and puts them in their starting state. The
 * small helpers make one widget each, with its object name and geometry; createComponents() makes
 * the top-level ones and calls createDataGroup() and createDatabaseGroup() to fill the two group
 * boxes, each of which must exist by then. Check boxes, edit fields and buttons start disabled,
 * and only the button that opens a database is enabled here.
 */
#include "Editor.h"

#include "BoldLabel.h"
#include "ButtonPicture.h"
#include "FieldHistory.h"
#include "FramedCheckBox.h"
#include "GenreBoxes.h"
#include "LabelCaption.h"
#include "MyLabel_center.h"
#include "QtDialogs.h"
#include "StatusBar.h"
#include "VerseFieldValidator.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

#include <array>
#include <string>

namespace {

constexpr int LabelHeight = 13;

// Returns the widget with its own type, so that a call can wrap a new expression and be assigned
// straight to a member. The geometry is relative to the parent.
template <typename Widget>
Widget* named(Widget* widget, const char* name, const QRect& geometry)
{
    widget->setObjectName(QLatin1String(name));
    widget->setGeometry(geometry);
    return widget;
}

// The label starts with a width of 0, so its width has to come from setAutoSizedCaption().
QLabel* label(QWidget* parent, const char* name, QPoint at, const QString& caption)
{
    auto* made = named(new QLabel(parent), name, QRect(at, QSize(0, LabelHeight)));
    setAutoSizedCaption(*made, caption);
    return made;
}

QCheckBox* checkBox(QWidget* parent, const char* name, const QRect& geometry, const QString& caption)
{
    auto* made = named(new FramedCheckBox(caption, parent), name, geometry);
    made->setChecked(true);
    made->setEnabled(false);
    return made;
}

// The box of the genre at the index of the genre table: its name and caption come from the
// table of the genre boxes.
QCheckBox* genreBox(QWidget* group, std::size_t index)
{
    // The array is as long as the genre table. One rectangle too many does not compile, but a
    // genre added to the table without a rectangle here does, and its box gets an empty one.
    static constexpr std::array<QRect, KontrolkiGatunkow.size()> geometry = {
        {{8, 24, 89, 17}, {8, 40, 97, 17}, {8, 56, 97, 17}, {8, 72, 105, 17}, {8, 88, 137, 17}}};
    const TKontrolkaGatunku& kontrolka = KontrolkiGatunkow.at(index);
    // The std::string gives the name the terminating zero that named() needs. It lives until the
    // call is over, which is enough because the object name is copied into a QString. The caption
    // is passed with its length and needs no terminator.
    return checkBox(group, std::string(kontrolka.nazwa).c_str(), geometry.at(index),
                    QString::fromUtf8(kontrolka.podpis.data(), static_cast<qsizetype>(kontrolka.podpis.size())));
}

QPushButton* button(QWidget* parent, const char* name, const QRect& geometry, const QString& caption)
{
    auto* made = named(new QPushButton(caption, parent), name, geometry);
    made->setAutoDefault(true);  // Enter presses the focused button, as Space does; Qt's default only in a dialog
    made->setEnabled(false);
    return made;
}

QPushButton* glyphButton(QWidget* parent, const char* name, const QRect& geometry, const QString& caption,
                         const QString& glyph)
{
    auto* made = button(parent, name, geometry, caption);
    // The picture is chosen for the parent's pixel ratio at this moment; the icon size set next is
    // in logical pixels and stays 16 by 16 at any ratio.
    setButtonPicture(*made, glyph, parent->devicePixelRatioF());
    made->setIconSize(QSize(16, 16));
    return made;
}

QLineEdit* editField(QWidget* parent, const char* name, const QRect& geometry)
{
    auto* made = named(new QLineEdit(parent), name, geometry);
    made->setEnabled(false);
    return made;
}

}  // namespace

// Creation order matters: the first enabled button in this order takes a shared accelerator.
void TForm1::createComponents()
{
    Label3 = named(new BoldLabel(QStringLiteral("Szlagierownik"), this), "Label3", {144, 244, 144, LabelHeight});
    Label3->setAlignment(Qt::AlignCenter);

    Label5 = named(new QLabel(QStringLiteral("Pomysł, program i bazy: Pracownia Rymotwórcza"), this), "Label5",
                   {96, 219, 239, LabelHeight});
    Label5->setAlignment(Qt::AlignCenter);
    fitToCaption(*Label5);

    MyLabel_center1 = named(new TMyLabel_center(this), "MyLabel_center1", {160, 264, 0, LabelHeight});
    QFont underlined;  // the rest of the window's font, whichever it is
    underlined.setUnderline(true);
    MyLabel_center1->setFont(underlined);
    // A label is otherwise see-through; this one paints its own background.
    MyLabel_center1->setAutoFillBackground(true);
    setAutoSizedCaption(*MyLabel_center1, QStringLiteral("www.rymotworcza.example"));

    StatusBar1 = named(new TStatusBar({150, 50}, this), "StatusBar1", {0, 290, 427, 19});
    Gauge2 = named(new QProgressBar(StatusBar1), "Gauge2", {176, 349, 169, 30});  // below the bar's height
    Gauge2->setValue(50);

    // Made before GroupBox2 although it lies below it in the window: Qt's default tab order
    // follows creation, so the verse fields come before the database buttons.
    GroupBox1 = named(new QGroupBox(QStringLiteral("Dane "), this), "GroupBox1", {8, 88, 409, 118});
    createDataGroup();
    GroupBox2 = named(new QGroupBox(QStringLiteral("Baza "), this), "GroupBox2", {8, 8, 409, 65});
    createDatabaseGroup();

    // A child of the window, not of the status bar, laid over the bar's right part: it spans 152
    // to 427 across and 292 to 309 down, where the bar ends too. It is made after the bar and so
    // is stacked above it.
    ProgressBar1 = named(new QProgressBar(this), "ProgressBar1", {152, 292, 275, 17});
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    ProgressBar1->setTextVisible(false);

    OpenDialog1 = new QFileDialog(this);
    OpenDialog1->setObjectName(QStringLiteral("OpenDialog1"));
    configureOpenDialog(*OpenDialog1);
}

// Creation order is also the tab order within the group.
void TForm1::createDataGroup()
{
    // Positions below count from the group's corner: Edit1 at 136, 21 in a group at 8, 88 is at
    // 144, 109 in the window.
    QWidget* group = GroupBox1;
    Label4 = label(group, "Label4", {104, 45}, QStringLiteral("Rym:"));
    Label6 = label(group, "Label6", {104, 21}, QStringLiteral("Wers:"));
    Label7 = label(group, "Label7", {208, 50}, QStringLiteral("Autor: "));
    // The indexes are those of the genre table, so a change of order there changes which genre
    // each of these boxes stands for.
    CheckBox1 = genreBox(group, 0);
    CheckBox2 = genreBox(group, 1);
    CheckBox3 = genreBox(group, 2);
    CheckBox4 = genreBox(group, 3);
    CheckBox5 = genreBox(group, 4);
    Edit1 = editField(group, "Edit1", {136, 21, 265, 21});
    BackButton = button(group, "BackButton", {202, 79, 66, 30}, QStringLiteral("< &Poprzedni"));
    ForwardButton = button(group, "ForwardButton", {268, 79, 66, 30}, QStringLiteral("&Następny >"));
    Edit2 = editField(group, "Edit2", {136, 45, 62, 21});
    OstatniButton = button(group, "OstatniButton", {334, 79, 66, 30}, QStringLiteral("&Ostatni >|"));
    // Leftmost of the four on screen, yet made last, so Tab reaches it after the others. The
    // buttons are 66 wide and touch: 136, 202, 268, 334.
    PierwszyButton = button(group, "PierwszyButton", {136, 79, 66, 30}, QStringLiteral("|< P&ierwszy"));
    K = checkBox(group, "K", {264, 48, 64, 17}, QStringLiteral("&Kobieta"));
    M = checkBox(group, "M", {323, 48, 82, 17}, QStringLiteral("&Mężczyzna"));

    // Each validator is given its own field first and the other one second, so both fields must
    // have been made before this.
    Edit1->setValidator(new VerseFieldValidator(*Edit1, *Edit2, VerseFieldValidator::Field::Verse));
    Edit2->setValidator(new VerseFieldValidator(*Edit2, *Edit1, VerseFieldValidator::Field::Rhyme));
    // The pointer is not kept here: undo finds the history again from the field, through
    // FieldHistory::of().
    for (QLineEdit* field : {Edit1, Edit2})
        new FieldHistory(*field);
}

void TForm1::createDatabaseGroup()
{
    QWidget* group = GroupBox2;
    Label1 = label(group, "Label1", {280, 21}, QStringLiteral("Plik: --"));
    Label2 = label(group, "Label2", {280, 37}, QStringLiteral("Wersów: "));
    // Made before BitBtn1, though it stands to the right of it, so Tab comes to saving first.
    BitBtn2 = glyphButton(group, "BitBtn2", {136, 22, 100, 30}, QStringLiteral("&Zapisz Bazę"),
                          QStringLiteral(":/window/save.xpm"));
    BitBtn1 = glyphButton(group, "BitBtn1", {16, 22, 100, 30}, QStringLiteral("&Otwórz bazę"),
                          QStringLiteral(":/window/open.xpm"));
    // Undoes the disabling in button(): with no database loaded yet, opening one has to be
    // possible.
    BitBtn1->setEnabled(true);
}
