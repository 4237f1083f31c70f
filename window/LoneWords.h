#pragma once

class QFont;
class QString;

// The least width from `width` up to `limit` at which no paragraph of the text (its lines
// between line breaks) ends in a line that holds one word alone, where it has several words.
int widthWithoutLoneWords(const QString& text, const QFont& font, int width, int limit);
