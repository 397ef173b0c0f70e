/*
 * Turns a field value into the text, icon and alignment of a cell, and passes a change of the
 * properties on to the owning column.
 */
#include "TcxCustomEditProperties.h"

#include "TcxGridColumn.h"
#include "platform/dataset/Variants.h"

QString TcxCustomEditProperties::DisplayText(const QVariant& value, TFieldType type) const {
    if (variants::isNull(value)) return {};
    // Bytes of a picture or a document mean nothing as text.
    if (type == ftBlob) return QStringLiteral("(BLOB)");
    return variants::toText(value);
}

QIcon TcxCustomEditProperties::Image(const QVariant&) const { return {}; }

Qt::Alignment TcxCustomEditProperties::Alignment(TFieldType type) const {
    const bool number = type == ftFloat || type == ftInteger;
    return (number ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
}

void TcxCustomEditProperties::Changed() const {
    // The pointer is null until a column adopts the properties, so changes before that repaint
    // nothing.
    if (column_) column_->changed();
}
