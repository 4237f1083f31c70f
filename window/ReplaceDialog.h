#pragma once

#include <QDialog>

class QCheckBox;
class QLineEdit;

// What the replace dialog asks for: a text to find, whatever the case of its letters, the text
// to put in its place, and whether in the verses, the rhymes or both.
struct ReplaceQuery {
    QString find;
    QString with;
    bool inVerse = true;
    bool inRhyme = false;
};

// "Zamień": beside the main window, not modal, so that each verse found is seen there. Its
// buttons ask the window to replace in the verse on screen and go on to the next ("Zamień"),
// only to go on ("Pomiń"), or to replace in every verse at once ("Zamień wszystkie"). The
// replacement is taken as typed: the window names what the file could not store.
class ReplaceDialog : public QDialog {
    Q_OBJECT

public:
    explicit ReplaceDialog(QWidget* parent);

    // Shown, or brought to the front, with the focus in the text to find.
    void present();

signals:
    void replaceOne(const ReplaceQuery& query);
    void skipOne(const ReplaceQuery& query);
    void replaceAll(const ReplaceQuery& query);

private:
    ReplaceQuery query() const;
    void placeBelow(const QWidget& form);

    QLineEdit* find_;
    QLineEdit* with_;
    QCheckBox* inVerse_;
    QCheckBox* inRhyme_;
};
