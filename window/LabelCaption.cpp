#include "LabelCaption.h"

#include <QLabel>

#include <algorithm>

void setAutoSizedCaption(QLabel& label, const QString& caption)
{
    label.setText(caption);
    label.resize(label.fontMetrics().horizontalAdvance(caption), label.height());
}

void fitToCaption(QLabel& label)
{
    label.resize(std::max(label.width(), label.fontMetrics().horizontalAdvance(label.text())), label.height());
}
