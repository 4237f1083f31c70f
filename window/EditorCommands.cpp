#include "Editor.h"

#include "HandCursor.h"
#include "MyLabel_center.h"
#include "StatusBar.h"

void TForm1::FormCreate()
{
    setStatus(QStringLiteral("Baza: -- Pozycja: --"));
    if (const auto hand = loadHandCursor())
        MyLabel_center1->setCursor(*hand);
    baza_.Pozycja = 1;
    baza_.WyczyscBaze();
}

void TForm1::setStatus(const QString& text)
{
    StatusBar1->setPanelText(0, text);
}
