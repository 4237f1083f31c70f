#include "Editor.h"

#include "Accelerators.h"
#include "AccessibleInterfaces.h"
#include "AccessibleNames.h"
#include "EditorFont.h"
#include "QtDialogs.h"
#include "ScreenFit.h"
#include "VerseSpelling.h"
#include "Version.h"
#include "WindowColours.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFileDialog>
#include <QPushButton>
#include <QScreen>
#include <QUndoStack>

// The editor's accessible interfaces are there before the window is, which takes its own then.
TForm1::TForm1(std::unique_ptr<Dialogs> dialogs, QWidget* parent)
    : QWidget((installAccessibleInterfaces(), parent), Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                                                           | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint),
      dialogs_(std::move(dialogs))
{
    setObjectName(QStringLiteral("Form1"));
    // "[*]" is where the platform puts its mark for unsaved changes.
    setWindowTitle(QStringLiteral("Szlagierownik DataBase Editor v.") + QLatin1StringView(ProgramVersion)
                   + QStringLiteral("[*]"));
    setFixedSize(427, 309);
    setFont(editorFont());

    createComponents();
    fitToScreen(*this);
    applyWindowColours(*this);
    pressAcceleratorsAtOnce(*this, underlineOnly());
    nameForAssistiveTools(*this);
    if (!dialogs_)
        dialogs_ = std::make_unique<QtDialogs>(*OpenDialog1, *this);
    createHistory();
    connectHandlers();
    connectStandardKeys();
    move(screen()->availableGeometry().center() - rect().center());
    FormCreate();
    new TPisowniaWersu(*Edit1, [this](const QString& notice) { setStatus(notice); });
}

// The history, a child, is cleared as it goes after the window's own part has gone: it must
// no longer report to the window then.
TForm1::~TForm1()
{
    historia_->disconnect(this);
}

void TForm1::connectHandlers()
{
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    connect(PierwszyButton, &QPushButton::clicked, this, [this] { PierwszyButtonClick(); });
    connect(BackButton, &QPushButton::clicked, this, [this] { BackButtonClick(); });
    connect(ForwardButton, &QPushButton::clicked, this, [this] { ForwardButtonClick(); });
    connect(OstatniButton, &QPushButton::clicked, this, [this] { OstatniButtonClick(); });
    // On every change of state, by the user or by the program, as the audience rule needs.
    connect(K, &QCheckBox::toggled, this, [this] { KMClick(); });
    connect(M, &QCheckBox::toggled, this, [this] { KMClick(); });
}

// Moved to a screen of another pixel ratio, or given the colours of another scheme.
bool TForm1::event(QEvent* event)
{
    if (event->type() == QEvent::ScreenChangeInternal)
        fitToScreen(*this);
    else if (event->type() == QEvent::ApplicationPaletteChange)
        applyWindowColours(*this);
    // The base class still gets both events, as Qt does its own work on them.
    return QWidget::event(event);
}

void TForm1::closeEvent(QCloseEvent* event)
{
    // Accepting or ignoring the event decides whether the window closes, so FormClose is given the
    // event itself.
    FormClose(*event);
}
