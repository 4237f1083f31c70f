/*
 * Gives the window's controls the names and descriptions that assistive tools read, from a table
 * keyed by object name, and ties two labels to their edit fields. The controls must exist before
 * it runs. A key that matches no control is passed over silently, so renaming a control means
 * changing its row here too.
 */
#include "AccessibleNames.h"

#include <QLabel>
#include <QWidget>

namespace {

struct Described {
    const char* control;
    const char* name;  // nothing: the control's own caption, without its accelerator mark
    const char* description;
};

// The texts are UTF-8 and are decoded as such when they are set; the keys are plain ASCII.
const Described Controls[] = {
    {"Form1", "Szlagierownik DataBase Editor", "Edytor bazy wersów"},
    {"GroupBox2", "Baza", "Plik bazy: otwieranie i zapis"},
    {"BitBtn1", "Otwórz bazę", "Otwiera plik bazy wersów .szlg"},
    {"BitBtn2", "Zapisz bazę", "Zapisuje bazę do jej pliku"},
    {"Label1", nullptr, "Nazwa pliku bazy"},
    {"Label2", nullptr, "Liczba wersów w bazie"},
    {"GroupBox1", "Dane", "Wers na ekranie"},
    {"CheckBox1", nullptr, "Gatunek wersu"},
    {"CheckBox2", nullptr, "Gatunek wersu"},
    {"CheckBox3", nullptr, "Gatunek wersu"},
    {"CheckBox4", nullptr, "Gatunek wersu"},
    {"CheckBox5", nullptr, "Gatunek wersu"},
    {"Edit1", "Wers", "Tekst wersu, najwyżej 100 znaków"},
    {"Edit2", "Rym", "Rym wersu, najwyżej 10 znaków"},
    {"K", nullptr, "Autor: wers śpiewa kobieta"},
    {"M", nullptr, "Autor: wers śpiewa mężczyzna"},
    {"PierwszyButton", "Pierwszy wers", "Zachowuje wers na ekranie i przechodzi do pierwszego"},
    {"BackButton", "Poprzedni wers", "Zachowuje wers na ekranie i przechodzi do poprzedniego"},
    {"ForwardButton", "Następny wers", "Zachowuje wers na ekranie i przechodzi do następnego"},
    {"OstatniButton", "Ostatni wers", "Zachowuje wers na ekranie i przechodzi do ostatniego"},
    {"StatusBar1", "Stan", "Stan bazy i pozycja wersu na ekranie"},
    {"ProgressBar1", "Postęp zapisu", "Wersy zapisane do pliku"},
    {"Gauge2", "Wskaźnik", "Nieużywany"},
    {"MyLabel_center1", nullptr, "Strona autorów programu"},
};

// A label names the field it stands before.
const std::pair<const char*, const char*> Buddies[] = {{"Label6", "Edit1"}, {"Label4", "Edit2"}};

// findChild searches below the window and never returns the window itself, so the "Form1" row
// needs the first test. A control of another type than Widget gives null.
template <typename Widget = QWidget>
Widget* child(QWidget& window, const char* name)
{
    if (window.objectName() == QLatin1String(name))
        return qobject_cast<Widget*>(&window);
    return window.findChild<Widget*>(QLatin1String(name));
}

}  // namespace

void nameForAssistiveTools(QWidget& window)
{
    for (const Described& d : Controls) {
        if (QWidget* control = child(window, d.control)) {
            // Without a name in the row the accessible name stays unset, and Qt falls back on the
            // caption, which follows later changes of the text.
            if (d.name)
                control->setAccessibleName(QString::fromUtf8(d.name));
            control->setAccessibleDescription(QString::fromUtf8(d.description));
        }
    }
    // A buddy also takes the focus when the label's accelerator, if it has one, is pressed.
    for (const auto& [label, field] : Buddies)
        if (auto* shown = child<QLabel>(window, label))
            shown->setBuddy(child(window, field));
}
