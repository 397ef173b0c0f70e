/*
 * Copies the field's text into the label at each DataChange, blank without a field.
 */
#include "platform/ui/dbcontrols/DBText.h"

#include "platform/dataset/TField.h"

TDBText::TDBText(QWidget* parent) : QLabel(parent), FieldBinding(this) { setTextFormat(Qt::PlainText); }

void TDBText::DataChange() { setText(Field() ? Field()->AsString() : QString()); }
