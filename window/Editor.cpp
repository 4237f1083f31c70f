#include "Editor.h"

#include "EditorFont.h"
#include "QtDialogs.h"
#include "SharedMnemonics.h"

#include <QFileDialog>
#include <QScreen>

TForm1::TForm1(std::unique_ptr<Dialogs> dialogs, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
                          | Qt::WindowCloseButtonHint),
      dialogs_(std::move(dialogs))
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Szlagierownik DataBase Editor v.3.21"));
    setFixedSize(427, 309);
    setFont(editorFont());
    QPalette buttonFace = palette();
    buttonFace.setColor(QPalette::Window, buttonFace.color(QPalette::Button));
    setPalette(buttonFace);

    createComponents();
    resolveSharedMnemonics(*this);
    if (!dialogs_)
        dialogs_ = std::make_unique<QtDialogs>(*OpenDialog1, *this);
    move(screen()->availableGeometry().center() - rect().center());
    FormCreate();
}

TForm1::~TForm1() = default;
