#include "platform/ui/dbcontrols/DBDateEdit.h"

#include "platform/core/Conversions.h"
#include "platform/core/Exception.h"
#include "platform/core/FormatSettings.h"
#include "platform/dataset/TField.h"
#include "platform/ui/Guard.h"

#include <QAction>
#include <QCalendarWidget>
#include <QStyle>

TcxDBDateEdit::TcxDBDateEdit(QWidget* parent)
    : TCustomDBEdit(parent),
      dropDown_(addAction(style()->standardIcon(QStyle::SP_ArrowDown), QLineEdit::TrailingPosition)) {
    connect(dropDown_, &QAction::triggered, this, Guarded(this, [this] { DropDown(); }));
}

void TcxDBDateEdit::DropDown() {
    if (isReadOnly()) return;
    auto* calendar = new QCalendarWidget(this);
    calendar->setWindowFlag(Qt::Popup);
    calendar->setAttribute(Qt::WA_DeleteOnClose);
    calendar->setSelectedDate(ShownDate());
    const auto pick = Guarded(this, [this, calendar](QDate date) {
        calendar->close();
        PickDate(date);
    });
    connect(calendar, &QCalendarWidget::clicked, this, pick);
    connect(calendar, &QCalendarWidget::activated, this, pick);
    calendar->move(mapToGlobal(rect().bottomLeft()));
    calendar->show();
}

QString TcxDBDateEdit::FieldText(const TField& field) const {
    return field.IsNull() ? QString() : DateToStr(field.AsDateTime());
}

void TcxDBDateEdit::WriteText(TField& field, const QString& text) {
    if (text.trimmed().isEmpty())
        field.Clear();
    else
        field.setAsDateTime(StrToDate(text));
}

void TcxDBDateEdit::KeyDown(int& key, Qt::KeyboardModifiers shift) {
    if (key == Qt::Key_Down && shift & Qt::AltModifier) {
        key = 0;
        DropDown();
        return;
    }
    TCustomDBEdit::KeyDown(key, shift);
}

void TcxDBDateEdit::KeyPress(QChar& key) {
    if (key.isPrint() && !key.isDigit() && key != FormatSettings().DateSeparator) {
        key = QChar();
        return;
    }
    TCustomDBEdit::KeyPress(key);
}

bool TcxDBDateEdit::MayChange() { return !isReadOnly() && BeginEdit(); }

// The date in the box, or today when it holds none, for the calendar to start on.
QDate TcxDBDateEdit::ShownDate() const {
    try {
        return datetime::toDate(StrToDate(text()));
    } catch (const EConvertError&) {
        return QDate::currentDate();
    }
}

void TcxDBDateEdit::PickDate(const QDate& date) {
    if (!MayChange()) return;
    setText(DateToStr(datetime::fromDate(date)));
    setModified(true);
}
