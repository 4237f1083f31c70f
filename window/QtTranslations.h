#pragma once

#include <QLocale>
#include <QTranslator>

#include <memory>

// Qt's own texts (the standard buttons, the file dialog, the edit fields' context menus) in the
// language of the locale, from the translations installed with Qt; they stay English where
// there are none for it. Installed for as long as the translator lives.
std::unique_ptr<QTranslator> installQtTranslations(const QLocale& locale = QLocale());

// Whether the words that the window gives Qt's boxes itself, their titles, are Polish: they
// follow the language that Qt's own texts are shown in.
bool speaksPolish(const QLocale& locale = QLocale());
