#include "TColumn.h"

#include "TDBGrid.h"
#include "platform/dataset/TDataSet.h"

#include <QFontMetrics>

namespace {

// How many characters a field's values usually need: the declared size of a text (within
// reason), room for a date and time, or for a number.
int displayCharacters(const TField& field) {
    switch (field.DataType()) {
    case ftString: return qBound(4, field.Size() > 0 ? field.Size() : 20, 40);
    case ftDateTime: return 19;
    default: return 10;
    }
}

// The width of one character of a value: codes and names are mostly capitals and digits,
// which run wider than the font's average character, so a column sized in average
// characters cuts a plate of its full size.
int CharacterWidth(const QFontMetrics& metrics) {
    static const QString sample = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789");
    return (metrics.horizontalAdvance(sample) + int(sample.size()) - 1) / int(sample.size());
}

}  // namespace

TColumn::TColumn(TDBGrid* grid, int index) : grid_(grid), index_(index) {}

void TColumn::setFieldName(const QString& name) {
    fieldName_ = name;
    grid_->columnsChanged();
}

TField* TColumn::Field() const {
    const TDataSet* dataSet = grid_->DataSet();
    return dataSet ? dataSet->FindField(fieldName_) : nullptr;
}

void TColumn::setTitle(const QString& caption) {
    title_ = caption;
    grid_->columnsChanged();
}

int TColumn::Width() const { return width_ >= 0 ? width_ : defaultWidth(); }

int TColumn::defaultWidth() const {
    const QFontMetrics metrics = grid_->fontMetrics();
    const TField* field = Field();
    const int characters = field ? displayCharacters(*field) : 10;
    const int padding = 8;
    return qMax(characters * CharacterWidth(metrics), metrics.horizontalAdvance(Title())) + padding;
}

void TColumn::setWidth(int width) {
    width_ = width;
    grid_->applyColumnLayout();
}

void TColumn::setVisible(bool visible) {
    visible_ = visible;
    grid_->applyColumnLayout();
}
