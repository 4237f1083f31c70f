/*
 * Compares the freshly started window with a table of its controls, then checks what a table can't
 * hold: fonts, colours, tab order, icons and the file dialog. The table from controls() feeds
 * three tests, which take from it the properties of each control, the label sizes and the order of
 * creation. Text widths depend on the installed font, so exact label sizes are required only when
 * MS Sans Serif is in use; otherwise a label must match its own measured text.
 */
#include "EditorFixture.h"

#include "MyLabel_center.h"
#include "StatusBar.h"
#include "Version.h"

#include <QFile>
#include <QFileDialog>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QWindow>

#include <optional>

using namespace Qt::StringLiterals;

namespace {

// Stands in the width column for a label whose caption is free. No widget has width -1, so such a
// row always falls to the comparison with the measured text.
constexpr int AnyText = -1;

// One expected control. The geometry is relative to the parent. The kind is matched with
// inherits(), so a subclass passes too: StatusBar1 is a TStatusBar and is listed as QStatusBar. An
// absent caption or check state is not compared, whereas an empty caption demands an empty text.
struct Control {
    const char* name;
    const char* kind;
    const char* parent;
    QRect geometry;
    std::optional<QString> caption;  // none: the wording is ours to choose
    bool enabled;
    std::optional<bool> checked;
};

// Every control of the window in creation order, in its initial state. Labels that size
// themselves carry the width of their caption in MS Sans Serif.
const std::vector<Control>& controls()
{
    // The order of the rows is itself checked. Children follow their parent directly, as
    // findChildren lists them, so a new control needs its row at the place where the window
    // creates it.
    static const std::vector<Control> all = {
        {"Label3", "QLabel", "Form1", {144, 244, 144, 13}, u"Szlagierownik"_s, true, {}},
        {"Label5", "QLabel", "Form1", {96, 219, 239, 13}, {}, true, {}},
        {"MyLabel_center1", "TMyLabel_center", "Form1", {160, 264, AnyText, 13}, {}, true, {}},
        {"StatusBar1", "QStatusBar", "Form1", {0, 290, 427, 19}, {}, true, {}},
        {"Gauge2", "QProgressBar", "StatusBar1", {176, 349, 169, 30}, {}, true, {}},
        {"GroupBox1", "QGroupBox", "Form1", {8, 88, 409, 118}, u"Dane "_s, true, {}},
        {"Label4", "QLabel", "GroupBox1", {104, 45, 24, 13}, u"Rym:"_s, true, {}},
        {"Label6", "QLabel", "GroupBox1", {104, 21, 28, 13}, u"Wers:"_s, true, {}},
        {"Label7", "QLabel", "GroupBox1", {208, 50, 31, 13}, u"Autor: "_s, true, {}},
        {"CheckBox1", "QCheckBox", "GroupBox1", {8, 24, 89, 17}, u"&DiscoPolo"_s, false, true},
        {"CheckBox2", "QCheckBox", "GroupBox1", {8, 40, 97, 17}, u"&BoysBand"_s, false, true},
        {"CheckBox3", "QCheckBox", "GroupBox1", {8, 56, 97, 17}, u"Dance/&Sexy"_s, false, true},
        {"CheckBox4", "QCheckBox", "GroupBox1", {8, 72, 105, 17}, u"&Country&&Western"_s, false, true},
        {"CheckBox5", "QCheckBox", "GroupBox1", {8, 88, 137, 17}, u"M&uzyka biesiadna"_s, false, true},
        {"Edit1", "QLineEdit", "GroupBox1", {136, 21, 265, 21}, u""_s, false, {}},
        {"BackButton", "QPushButton", "GroupBox1", {202, 79, 66, 30}, u"< &Poprzedni"_s, false, {}},
        {"ForwardButton", "QPushButton", "GroupBox1", {268, 79, 66, 30}, u"&Następny >"_s, false, {}},
        {"Edit2", "QLineEdit", "GroupBox1", {136, 45, 62, 21}, u""_s, false, {}},
        {"OstatniButton", "QPushButton", "GroupBox1", {334, 79, 66, 30}, u"&Ostatni >|"_s, false, {}},
        {"PierwszyButton", "QPushButton", "GroupBox1", {136, 79, 66, 30}, u"|< P&ierwszy"_s, false, {}},
        {"K", "QCheckBox", "GroupBox1", {264, 48, 64, 17}, u"&Kobieta"_s, false, true},
        {"M", "QCheckBox", "GroupBox1", {323, 48, 82, 17}, u"&Mężczyzna"_s, false, true},
        {"GroupBox2", "QGroupBox", "Form1", {8, 8, 409, 65}, u"Baza "_s, true, {}},
        {"Label1", "QLabel", "GroupBox2", {280, 21, 29, 13}, u"Plik: --"_s, true, {}},
        {"Label2", "QLabel", "GroupBox2", {280, 37, 45, 13}, u"Wersów: "_s, true, {}},
        {"BitBtn2", "QPushButton", "GroupBox2", {136, 22, 100, 30}, u"&Zapisz Bazę"_s, false, {}},
        {"BitBtn1", "QPushButton", "GroupBox2", {16, 22, 100, 30}, u"&Otwórz bazę"_s, true, {}},
        {"ProgressBar1", "QProgressBar", "Form1", {152, 292, 275, 17}, {}, true, {}},
    };
    return all;
}

QString captionOf(const QWidget& w)
{
    // Covers check boxes and push buttons alike. Captions come back raw, with their "&" marks, as
    // the table holds them.
    if (const auto* b = qobject_cast<const QAbstractButton*>(&w))
        return b->text();
    if (const auto* l = qobject_cast<const QLabel*>(&w))
        return l->text();
    if (const auto* g = qobject_cast<const QGroupBox*>(&w))
        return g->title();
    if (const auto* e = qobject_cast<const QLineEdit*>(&w))
        return e->text();
    return {};
}

// The caption as shown: "&" marks the next letter, "&&" is one "&".
QString shownText(const QString& caption)
{
    QString shown;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        // Skips the mark and lets the next character through, so "&Country&&Western" becomes
        // "Country&Western". A lone "&" at the end is dropped, and the break keeps the index
        // inside the string.
        if (caption[i] == u'&' && ++i == caption.size())
            break;
        shown += caption[i];
    }
    return shown;
}

bool usesWineSansSerif(const QWidget& w)
{
    // QFontInfo reports the font actually found, while the family of the QFont itself would only
    // repeat the one asked for.
    return QFontInfo(w.font()).family() == u"MS Sans Serif"_s;
}

using LayoutTest = EditorFixture;

TEST_F(LayoutTest, EveryControlStartsAsLaidOut)
{
    for (const Control& c : controls()) {
        SCOPED_TRACE(c.name);
        const QWidget& w = widget(c.name);
        EXPECT_TRUE(w.inherits(c.kind)) << w.metaObject()->className();
        EXPECT_EQ(w.parentWidget()->objectName(), QLatin1String(c.parent));
        EXPECT_EQ(w.pos(), c.geometry.topLeft());
        EXPECT_EQ(w.height(), c.geometry.height());
        // Label widths in the table hold for MS Sans Serif. With another font the label has to be
        // as wide as its caption measures in that font; all other controls must have the exact
        // width.
        if (qobject_cast<const QLabel*>(&w) && w.width() != c.geometry.width()) {
            EXPECT_EQ(w.width(), w.fontMetrics().horizontalAdvance(captionOf(w)));  // sized to its text
        } else {
            EXPECT_EQ(w.width(), c.geometry.width());
        }
        if (c.caption) {
            EXPECT_EQ(captionOf(w), *c.caption);
        }
        EXPECT_EQ(w.isEnabled(), c.enabled);
        if (c.checked) {
            EXPECT_EQ(qobject_cast<const QCheckBox*>(&w)->isChecked(), *c.checked);
        }
        // True also for Gauge2, which lies outside its parent's area: visible here means not
        // hidden, rather than seen on the screen.
        EXPECT_TRUE(w.isVisible());
    }
}

TEST_F(LayoutTest, LabelsTakeTheSizeOfTheirCaptionInMsSansSerif)
{
    if (!usesWineSansSerif(*form))
        GTEST_SKIP() << "MS Sans Serif (fonts-wine) is not installed";
    for (const Control& c : controls()) {
        // An exact match on the kind, which leaves out MyLabel_center1 and with it the width of -1
        // that no size could equal.
        if (std::string_view(c.kind) == "QLabel") {
            SCOPED_TRACE(c.name);
            EXPECT_EQ(widget(c.name).size(), c.geometry.size());
        }
    }
}

TEST_F(LayoutTest, ControlsAreCreatedInLayoutOrder)
{
    std::vector<QString> expected;
    for (const Control& c : controls())
        expected.push_back(QLatin1String(c.name));
    // The file dialog is a child of the window as well, created last. It has no row in the table,
    // so its name is added here.
    expected.push_back(u"OpenDialog1"_s);

    std::vector<QString> created;
    // Keeps the expected names only, since Qt's composite widgets, such as the file dialog, bring
    // children of their own.
    for (const QWidget* w : form->findChildren<QWidget*>())
        if (std::find(expected.begin(), expected.end(), w->objectName()) != expected.end())
            created.push_back(w->objectName());
    EXPECT_EQ(created, expected);
}

TEST_F(LayoutTest, WindowHasItsCaptionFixedClientSizeAndFont)
{
    EXPECT_EQ(form->windowHandle()->title(), u"Szlagierownik DataBase Editor v."_s + QLatin1StringView(ProgramVersion));
    EXPECT_EQ(form->size(), QSize(427, 309));
    // Equal limits fix the size, even though the flags below ask for the minimize and maximize
    // buttons.
    EXPECT_EQ(form->minimumSize(), form->maximumSize());
    const Qt::WindowFlags flags = form->windowFlags();
    EXPECT_TRUE(flags.testFlags(Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint));
    EXPECT_EQ(form->palette().color(QPalette::Window), form->palette().color(QPalette::Button));
    // A size set in pixels doesn't vary with the screen's resolution, as one in points would; for
    // the latter pixelSize() returns -1.
    EXPECT_EQ(form->font().pixelSize(), 11);
#ifndef Q_OS_WIN  // Windows has its own MS Sans Serif, or its outline cut
    if (QFile::exists(u"/usr/share/wine/fonts/ms_sans_serif.ttf"_s)) {
        EXPECT_TRUE(usesWineSansSerif(*form));
    }
#endif
    EXPECT_TRUE(widget("MyLabel_center1").font().underline());
    EXPECT_EQ(widget<QLabel>("Label5").palette().color(QPalette::WindowText), QColor(0, 0, 255));
    EXPECT_EQ(status(), u"Baza: -- Pozycja: --"_s);
}

TEST_F(LayoutTest, EveryCaptionFitsItsControl)
{
    for (QCheckBox* box : form->findChildren<QCheckBox*>()) {
        SCOPED_TRACE(box->objectName().toStdString());
        QStyleOptionButton option;
        option.initFrom(box);
        // The style decides how much room the tick box and its gap take; the caption starts where
        // the contents rectangle does.
        const int textLeft = box->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, box).left();
        EXPECT_LE(textLeft + box->fontMetrics().horizontalAdvance(shownText(box->text())), box->width());
    }
    for (QLabel* label : form->findChildren<QLabel*>()) {
        // The file dialog's own labels are found too, but their window is the dialog, and their
        // layout is not at issue here.
        if (label->window() != form.get())
            continue;
        SCOPED_TRACE(label->objectName().toStdString());
        EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->width());
    }
    for (QPushButton* button : form->findChildren<QPushButton*>()) {
        if (button->window() != form.get())
            continue;
        SCOPED_TRACE(button->objectName().toStdString());
        // An icon takes its width and a gap of 4, and 8 more are kept for the button's edges. A
        // button 66 wide without an icon thus has 58 for its caption.
        const int glyph = button->icon().isNull() ? 0 : button->iconSize().width() + 4;
        EXPECT_LE(button->fontMetrics().horizontalAdvance(shownText(button->text())) + glyph + 8, button->width());
    }
}

TEST_F(LayoutTest, TabOrderRunsThroughTheDataGroupThenTheDatabaseGroup)
{
    // The same order as the rows of controls(). Disabled controls belong here too, since the walk
    // below doesn't ask whether a control is enabled.
    const std::vector<QString> expected = {
        u"CheckBox1"_s,  u"CheckBox2"_s,     u"CheckBox3"_s, u"CheckBox4"_s,     u"CheckBox5"_s,      u"Edit1"_s,
        u"BackButton"_s, u"ForwardButton"_s, u"Edit2"_s,     u"OstatniButton"_s, u"PierwszyButton"_s, u"K"_s,
        u"M"_s,          u"BitBtn2"_s,       u"BitBtn1"_s,
    };
    std::vector<QString> chain;
    QWidget* w = &widget("CheckBox1");
    // The focus chain is a ring through the window's widgets, including ones that Tab passes over,
    // hence the filter. Testing at the end lets CheckBox1 be collected before the walk stops on
    // returning to it.
    do {
        if (w->window() == form.get() && (w->focusPolicy() & Qt::TabFocus))
            chain.push_back(w->objectName());
        w = w->nextInFocusChain();
    } while (w != &widget("CheckBox1"));
    EXPECT_EQ(chain, expected);
}

TEST_F(LayoutTest, ProgressBarLiesEmptyOverTheStatusBarRightOfPanelZero)
{
    const auto& bar = widget<TStatusBar>("StatusBar1");
    EXPECT_EQ(bar.panelRect(0), QRect(0, 2, 150, 17));
    EXPECT_EQ(bar.panelRect(1), QRect(152, 2, 48, 17));
    EXPECT_FALSE(bar.isSizeGripEnabled());
    EXPECT_EQ(bar.panelText(1), QString());

    const auto& progress = widget<QProgressBar>("ProgressBar1");
    // The bar starts at 0 and panel 1 at 152, which gives the 152 of the table.
    EXPECT_EQ(progress.x(), bar.x() + bar.panelRect(1).left());
    // QRect::right() is the last column inside: 152 + 275 - 1 = 426, one less than the window's
    // width of 427.
    EXPECT_EQ(progress.geometry().right(), form->width() - 1);
    EXPECT_EQ(progress.minimum(), 0);
    EXPECT_EQ(progress.maximum(), 100);
    EXPECT_EQ(progress.value(), 0);
    EXPECT_TRUE(progress.isVisible());

    const auto& gauge = widget<QProgressBar>("Gauge2");
    EXPECT_EQ(gauge.value(), 50);
    // Its top is at 349 in a status bar 19 high, so all of it is clipped away although it is not
    // hidden.
    EXPECT_TRUE(gauge.visibleRegion().isEmpty());
}

TEST_F(LayoutTest, GlyphButtonsShowTheirPictureOnATransparentGroundAndGreyWhenDisabled)
{
    for (const char* name : {"BitBtn1", "BitBtn2"}) {
        SCOPED_TRACE(name);
        const QIcon icon = button(name).icon();
        // Stops here on a missing icon, whose empty image has no pixel to read below.
        ASSERT_FALSE(icon.isNull());
        const QImage normal = icon.pixmap(16, QIcon::Normal).toImage();
        EXPECT_EQ(normal.size(), QSize(16, 16));
        // The bottom left corner belongs to the ground of the picture, so its alpha must be 0.
        EXPECT_EQ(qAlpha(normal.pixel(0, 15)), 0);
        EXPECT_NE(icon.pixmap(16, QIcon::Disabled).toImage(), normal);
    }
}

TEST_F(LayoutTest, OpenDialogIsOneReusableNonNativeDialog)
{
    // Found by name before anything has been opened, so the dialog exists from the start and is
    // merely hidden.
    const auto& dialog = widget<QFileDialog>("OpenDialog1");
    EXPECT_EQ(dialog.windowTitle(), u"Otwórz bazę danych SZLG"_s);
    EXPECT_EQ(dialog.nameFilters(), QStringList({u"Baza custom.szlg (custom.szlg)"_s,
                                                 u"Baza upgrade.szlg (upgrade.szlg)"_s, u"Piki .szlg (*.szlg)"_s}));
    // Reads back without the pattern in brackets that nameFilters() keeps, so the two strings
    // can't be compared directly.
    EXPECT_EQ(dialog.selectedNameFilter(), u"Baza custom.szlg"_s);
    // AnyFile also accepts the name of a file that doesn't exist yet, and with no default suffix a
    // typed name gets no extension added.
    EXPECT_EQ(dialog.fileMode(), QFileDialog::AnyFile);
    EXPECT_TRUE(dialog.testOption(QFileDialog::DontUseNativeDialog));
    EXPECT_EQ(dialog.defaultSuffix(), QString());
    EXPECT_FALSE(dialog.isVisible());
}

}  // namespace
