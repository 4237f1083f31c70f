#include "LabelCaption.h"

#include <QLabel>

void setAutoSizedCaption(QLabel& label, const QString& caption)
{
    label.setText(caption);
    label.resize(label.fontMetrics().horizontalAdvance(caption), label.height());
}
