#pragma once

#include <QObject>
#include <QString>

#include <vector>

class QLineEdit;
class QMenu;

// The typing in an edit field since its text was last shown, which Ctrl+Z takes back and
// Ctrl+Y makes again. Qt's own history of a line edit is lost whenever its validator mends an
// edit, as a paste that had characters left out; this one keeps every text the field held,
// a run of typed characters as one step. The field's right-click menu takes back and makes
// again by it too, so that the menu and the keys never disagree.
class FieldHistory : public QObject {
    Q_OBJECT

public:
    explicit FieldHistory(QLineEdit& field);

    // The history of a field, if it has one.
    static FieldHistory* of(const QLineEdit& field);
    // Qt's own menu of the field, its Undo and Redo stepping the field's history if it has one.
    static QMenu* contextMenu(QLineEdit& field);

    // The field's text is shown anew: nothing to take back.
    void reset();
    bool canStep(bool forward) const { return forward ? at_ + 1 < states_.size() : at_ > 0; }
    // Back to the text before, or forward to the one after.
    void step(bool forward);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct State {
        QString text;
        int cursor;
    };

    void changed(const QString& text);
    void restore();

    QLineEdit& field_;
    std::vector<State> states_;
    std::size_t at_ = 0;
    bool typing_ = false;  // the last step was a character typed at the cursor
    bool restoring_ = false;
};
