#pragma once

#include <QString>

#include <string>

class TForm1;

// The verse and rhyme as they were when the record was shown: text from the file may break
// the typing limits, and may then only lose characters.
struct ShownTexts {
    QString verse;
    QString rhyme;
};

ShownTexts shownTexts(const TForm1& form);

// What must hold of the window whatever the user did: the position within the table, the
// move buttons' rule, at least one audience box, the status line, the verse count, and texts
// that can be stored. Says what is broken; empty when everything holds.
std::string brokenWindowRule(const TForm1& form, const ShownTexts& whenShown);
