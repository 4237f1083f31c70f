/*
 * Supplies Qt's accessibility layer with custom interfaces for the main window, its status bar and
 * its buttons. Qt calls the factory editorInterface when it first needs an interface for an
 * object, and a null answer leaves that object to Qt's defaults. The status bar's interface
 * registers one extra object per panel and one for the announcement, and removes them when it
 * goes. Buttons read their keys from properties that the two setters store on the widget, so the
 * interface holds no copy that could go stale.
 */
#include "AccessibleInterfaces.h"

#include "Accelerators.h"
#include "StatusBar.h"

#include <QAbstractButton>
#include <QAccessibleWidget>
#include <QCheckBox>
#include <QPointer>
#include <QPushButton>

#include <vector>

namespace {

// Kept on the button: its mnemonic, and the window's key that does the same.
constexpr char MnemonicProperty[] = "accessibleMnemonic";
constexpr char ShortcutProperty[] = "accessibleShortcut";

// A panel of the status bar, or its announcement (the last of them), as an object of its own.
class TPanelAccessible : public QAccessibleInterface {
public:
    // Panels are numbered from 0, and the number equal to panelCount() stands for the
    // announcement.
    TPanelAccessible(TStatusBar& bar, int panel) : bar_(&bar), panel_(panel) {}

    // The QPointer turns null once the bar is destroyed. The methods that read the bar use it
    // directly, so validity has to be asked first.
    bool isValid() const override { return bar_ != nullptr; }
    QObject* object() const override { return nullptr; }  // so that events name the panel, not the bar
    QWindow* window() const override { return bar_->window()->windowHandle(); }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(bar_.data()); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    // Does nothing: a panel's text is changed through the bar, not by assistive tools.
    void setText(QAccessible::Text, const QString&) override {}

    QString text(QAccessible::Text t) const override
    {
        if (t != QAccessible::Name)
            return {};
        // Read from the bar at each call, so the name is the text shown now.
        return isAnnouncement() ? bar_->announcement() : bar_->panelText(panel_);
    }

    // The announcement takes no room: a reader of the status bar's panels meets only them.
    QRect rect() const override
    {
        // The bar gives the panel's place in its own coordinates, while accessibility wants the
        // screen's. For the announcement this yields an empty rectangle at the bar's top left
        // corner.
        const QRect area = isAnnouncement() ? QRect() : bar_->panelRect(panel_);
        return {bar_->mapToGlobal(area.topLeft()), area.size()};
    }

    QAccessible::Role role() const override
    {
        return isAnnouncement() ? QAccessible::Notification : QAccessible::StaticText;
    }

    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.invisible = !bar_->isVisible();
        return state;
    }

private:
    bool isAnnouncement() const { return panel_ == bar_->panelCount(); }

    QPointer<TStatusBar> bar_;
    int panel_;
};

// The bar's children: its panels, its announcement, then the widgets that lie on it (a control
// placed below its height is never seen, and is not offered either).
class TStatusBarAccessible : public QAccessibleWidget {
public:
    explicit TStatusBarAccessible(TStatusBar& bar) : QAccessibleWidget(&bar, QAccessible::StatusBar)
    {
        // The bound is inclusive on purpose: with three panels, 0 to 2 are panels and 3 is the
        // announcement. As these objects have no QObject, Qt cannot find them by one; registering
        // gives each an id and hands its ownership to Qt's cache.
        for (int i = 0; i <= bar.panelCount(); ++i)
            panels_.push_back(QAccessible::registerAccessibleInterface(new TPanelAccessible(bar, i)));
    }

    ~TStatusBarAccessible() override
    {
        // Takes the object out of Qt's cache and deletes it; no QObject's end would do that for
        // it.
        for (const QAccessible::Id id : panels_)
            QAccessible::deleteAccessibleInterface(id);
    }

    int childCount() const override { return static_cast<int>(panels_.size() + shownWidgets().size()); }

    // Indexes run through the registered objects first, then the shown widgets. With three panels,
    // 0 to 3 come from panels_ and 4 is the first widget; an index outside the range gives null.
    QAccessibleInterface* child(int index) const override
    {
        const auto panels = static_cast<int>(panels_.size());
        if (index < 0)
            return nullptr;
        if (index < panels)
            return QAccessible::accessibleInterface(panels_[static_cast<std::size_t>(index)]);
        const std::vector<QWidget*> shown = shownWidgets();
        const auto at = static_cast<std::size_t>(index - panels);
        return at < shown.size() ? QAccessible::queryAccessibleInterface(shown[at]) : nullptr;
    }

    // Compares pointers, which works because Qt's cache returns the same interface for the same
    // child each time. It has to agree with child(), so it searches through it.
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        for (int i = 0; i < childCount(); ++i)
            if (this->child(i) == child)
                return i;
        return -1;
    }

private:
    std::vector<QWidget*> shownWidgets() const
    {
        std::vector<QWidget*> shown;
        // isHidden() is true only for a widget hidden itself, not for one whose window is not
        // shown yet. The list is built anew at each call, so indexes after the panels shift when a
        // widget is shown or hidden.
        for (QWidget* w : widget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (!w->isHidden() && widget()->rect().intersects(w->geometry()))
                shown.push_back(w);
        return shown;
    }

    std::vector<QAccessible::Id> panels_;
};

// A button or box of the window, with the keys that work on it.
class TKeyedButtonAccessible : public QAccessibleWidget {
public:
    explicit TKeyedButtonAccessible(QAbstractButton& button)
        : QAccessibleWidget(&button,
                            qobject_cast<QCheckBox*>(&button) ? QAccessible::CheckBox : QAccessible::PushButton)
    {
    }

    // A name set on the widget wins over the caption. The accelerator comes from the stored
    // property, because pressAcceleratorsAtOnce clears the button's own shortcut; it is empty if
    // none was set.
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return captionWithoutMarks(button().text());
        if (t == QAccessible::Accelerator)
            return button().property(MnemonicProperty).toString();
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        // The base class knows only the widget's general state, so what is particular to a button
        // is added here.
        QAccessible::State state = QAccessibleWidget::state();
        state.checkable = button().isCheckable();
        state.checked = button().isChecked();
        state.pressed = button().isDown();
        return state;
    }

    // The button's own action goes first, followed by those any widget has.
    QStringList actionNames() const override { return QStringList{action()} + QAccessibleWidget::actionNames(); }

    // Uses click(), so the same signals are sent as for a user's press, and a checkable button
    // toggles.
    void doAction(const QString& name) override
    {
        if (name != action())
            QAccessibleWidget::doAction(name);
        else if (button().isEnabled())
            button().click();
    }

    // As AT-SPI reads them: the mnemonic, a path through menus (none here), the shortcut.
    QStringList keyBindingsForAction(const QString& name) const override
    {
        if (name != action())
            return {};
        // The places are fixed: the empty middle entry has to stay, or the shortcut would be read
        // as a menu path.
        return {button().property(MnemonicProperty).toString(), QString(),
                button().property(ShortcutProperty).toString()};
    }

private:
    // The cast holds because the constructor accepts nothing but a QAbstractButton.
    QAbstractButton& button() const { return *static_cast<QAbstractButton*>(widget()); }
    QString action() const { return button().isCheckable() ? toggleAction() : pressAction(); }
};

// Qt asks with the object's own class name first, then with those of its base classes. Each
// interface returned here passes to Qt, which keeps and deletes it.
QAccessibleInterface* editorInterface(const QString& className, QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget)
        return nullptr;
    if (className == QLatin1String("TForm1"))
        return new QAccessibleWidget(widget, QAccessible::Window);
    if (className == QLatin1String("TStatusBar"))
        return new TStatusBarAccessible(*static_cast<TStatusBar*>(widget));
    // Tested by cast rather than by name, so classes derived from a button are caught too. Buttons
    // in dialogs have another top-level window and keep Qt's interface.
    auto* button = qobject_cast<QAbstractButton*>(widget);
    if (button && button->window()->inherits("TForm1"))
        return new TKeyedButtonAccessible(*button);
    return nullptr;
}

}  // namespace

void installAccessibleInterfaces()
{
    // A static is initialised once, so further calls do not install the factory again.
    static const bool installed = [] {
        QAccessible::installFactory(editorInterface);
        return true;
    }();
    (void)installed;
}

// Only stores the text for the interface to report; it neither creates the key nor checks that it
// works.
void setAccessibleMnemonic(QWidget& button, const QString& key)
{
    button.setProperty(MnemonicProperty, key);
}

void setAccessibleShortcut(QWidget& button, const QString& key)
{
    button.setProperty(ShortcutProperty, key);
}
