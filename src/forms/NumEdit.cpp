#include "forms/NumEdit.h"

#include "platform/core/Conversions.h"
#include "platform/core/FormatSettings.h"
#include "platform/ui/Guard.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr QChar kBackspace = u'\b';
constexpr QChar kCopy = QChar(3);
constexpr QChar kPaste = QChar(22);
constexpr QChar kCut = QChar(24);

bool IsDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// The value of the digits of a text: every digit counts, the first decimal separator counts,
// anything else (thousands separators, minus signs, blanks, letters) is skipped; a leading
// minus sign makes it negative.
double ValueFromDigits(const QString& text) {
    const QChar separator = FormatSettings().DecimalSeparator;
    QString digits = QStringLiteral("0");
    for (QChar c : text) {
        if (IsDigit(c) || (c == separator && !digits.contains(separator)))
            digits += c;
    }
    double value = 0;
    if (!TryStrToFloat(digits, value)) {
        // Only a number beyond the range of a double fails to read (a pasted text may hold
        // hundreds of digits): too large is infinite, too small is 0.
        const QString whole = digits.section(separator, 0, 0);
        value = whole.count(u'0') == whole.size() ? 0.0 : std::numeric_limits<double>::infinity();
    }
    return digits.size() > 1 && text.startsWith(u'-') ? -value : value;
}

// `value` with `decimals` decimals and the decimal separator of the format settings, with
// thousands separators when `grouped`. A value that rounds to zero has no minus sign.
QString NumberText(double value, int decimals, bool grouped) {
    const TFormatSettings& settings = FormatSettings();
    const QString plain = QString::number(std::fabs(value), 'f', decimals);
    const qsizetype point = plain.indexOf(u'.');
    QString integer = plain.left(point);
    if (grouped) {
        for (qsizetype at = integer.size() - 3; at > 0; at -= 3)
            integer.insert(at, settings.ThousandSeparator);
    }
    const QString fraction = point < 0 ? QString() : settings.DecimalSeparator + plain.mid(point + 1);
    const bool roundsToZero = std::all_of(plain.begin(), plain.end(), [](QChar c) { return c == u'0' || c == u'.'; });
    return (value < 0 && !roundsToZero ? QStringLiteral("-") : QString()) + integer + fraction;
}

// The text a key event types, as the number filter sees it. Platforms differ: Backspace may
// arrive without a text, and Ctrl+C, Ctrl+V, Ctrl+X as the letter with Ctrl held instead of
// the control character. Enter, Esc and Delete type nothing into a number: they reach the
// line edit (and through it the form and its dialogs) without a text, so the filter never
// swallows them.
QString TypedText(const QKeyEvent& event) {
    switch (event.key()) {
    case Qt::Key_Backspace:
        return QString(kBackspace);
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
    case Qt::Key_Delete:
        return {};
    default:
        break;
    }
    const Qt::KeyboardModifiers chord = Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
    if ((event.modifiers() & chord) == Qt::ControlModifier) {
        switch (event.key()) {
        case Qt::Key_C:
            return QString(kCopy);
        case Qt::Key_V:
            return QString(kPaste);
        case Qt::Key_X:
            return QString(kCut);
        default:
            break;
        }
    }
    return event.text();
}

}  // namespace

void (*TNumEdit::Beep)() = [] { QApplication::beep(); };

TNumEdit::TNumEdit(QWidget* parent) : TCustomEdit(parent) { setAlignment(Qt::AlignRight | Qt::AlignVCenter); }

void TNumEdit::SetAlignment(Qt::Alignment alignment) {
    if (alignment == Alignment())
        return;
    setAlignment(alignment | Qt::AlignVCenter);
    if (hasFocus())
        selectAll();
}

void TNumEdit::SetDecimals(quint8 decimals) {
    const double value = Value();
    FDecimals = decimals;
    SetValue(value);
}

void TNumEdit::SetShowSeparator(bool show) {
    if (show == FShowSeparator)
        return;
    FShowSeparator = show;
    update();
}

double TNumEdit::Value() const { return ValueFromDigits(Text()); }

void TNumEdit::SetValue(double value) {
    SetText(NumberText(value, FDecimals, false));
    if (hasFocus())
        selectAll();
    update();
}

QString TNumEdit::DisplayText() const { return NumberText(Value(), FDecimals, FShowSeparator); }

// Entering shows the plain number to edit, whatever was typed or set before, and selects it
// so that the first key replaces it.
void TNumEdit::DoEnter() {
    SetText(NumberText(Value(), FDecimals, false));
    TCustomEdit::DoEnter();
    selectAll();
}

void TNumEdit::DoExit() {
    if (!RangeOK())
        return;
    update();
    TCustomEdit::DoExit();
}

// Without a range (both bounds 0) every value passes. A value outside the range keeps the
// focus here, selected for retyping, and the exit handler does not run.
bool TNumEdit::RangeOK() {
    if (FMinValue == 0 && FMaxValue == 0)
        return true;
    const double value = Value();
    if (FMinValue <= value && value <= FMaxValue)
        return true;
    if (OnOutOfRange)
        RunGuarded(this, [this] { OnOutOfRange(this); });
    else
        Beep();
    selectAll();
    // Taking the focus back is no move between controls: the control the user was leaving for
    // never saw the focus arrive and must not see it leave, and this control's enter handling
    // must not run again. Both sides read a window-activation reason that way.
    setFocus(Qt::ActiveWindowFocusReason);
    return false;
}

// The key runs through the filter steps in turn; any step may swallow it (null character),
// and the steps after it then leave it alone.
void TNumEdit::KeyPress(QChar& key) {
    TCustomEdit::KeyPress(key);
    if (!key.isNull())
        FilterKey(key);
    if (key == u'-')
        ToggleSign(key);
    if (key == FormatSettings().DecimalSeparator)
        HandleDecimalSeparator(key);
    if (!key.isNull())
        LimitDecimals(key);
}

void TNumEdit::FilterKey(QChar& key) {
    const QChar separator = FormatSettings().DecimalSeparator;
    if (key == u',' || key == u'.')
        key = separator;
    const bool allowed = key == kCopy || key == kBackspace || key == kPaste || key == kCut || key == u',' ||
                         key == u'-' || key == u'.' || IsDigit(key);
    const bool inFrontOfMinus = Value() < 0 && SelStart() == 0 && SelLength() == 0 && key != u'-';
    const bool separatorWithoutDecimals = key == separator && FDecimals == 0;
    if (!allowed || inFrontOfMinus || separatorWithoutDecimals)
        Refuse(key);
}

// Wherever the caret is, "-" turns the sign over and the caret stays beside the same digit.
// With the whole text selected the "-" is typed over it instead.
void TNumEdit::ToggleSign(QChar& key) {
    if (WholeTextSelected())
        return;
    const int caret = SelStart();
    const qsizetype length = Text().size();
    const double value = Value();
    if (value > 0)
        SetText(u'-' + Text());
    else if (value < 0)
        SetText(Text().mid(1));
    SetSelStart(qMax(0, int(caret + Text().size() - length)));
    key = QChar();
}

// A second separator only moves the caret behind the first one. A new one may have at most
// Decimals digits after it: the digits beyond them are cut before it is typed.
void TNumEdit::HandleDecimalSeparator(QChar& key) {
    if (WholeTextSelected())
        return;
    const qsizetype existing = Text().indexOf(FormatSettings().DecimalSeparator);
    if (existing >= 0) {
        SetSelStart(int(existing + 1));
        key = QChar();
        return;
    }
    const int caret = SelStart();
    if (caret + FDecimals < Text().size()) {
        SetText(Text().left(caret + FDecimals));
        SetSelStart(caret);
    }
}

// With all the decimals typed, a key inside them pushes the last decimal out to make room;
// at the end of the text there is no room, and only Backspace passes.
void TNumEdit::LimitDecimals(QChar& key) {
    const qsizetype separator = Text().indexOf(FormatSettings().DecimalSeparator);
    if (separator < 0 || SelLength() > 0)
        return;
    const int caret = SelStart();
    const qsizetype decimalsTyped = Text().size() - (separator + 1);
    if (caret <= separator || decimalsTyped < FDecimals)
        return;
    if (caret < Text().size()) {
        SetText(Text().chopped(1));
        SetSelStart(caret);
    } else if (key != kBackspace) {
        Refuse(key);
    }
}

void TNumEdit::Refuse(QChar& key) {
    Beep();
    key = QChar();
}

void TNumEdit::keyPressEvent(QKeyEvent* event) {
    const QString typed = TypedText(*event);
    if (typed == event->text()) {
        TCustomEdit::keyPressEvent(event);
        return;
    }
    QKeyEvent retyped(event->type(), event->key(), event->modifiers(), typed, event->isAutoRepeat(), event->count());
    TCustomEdit::keyPressEvent(&retyped);
    event->setAccepted(retyped.isAccepted());
}

void TNumEdit::focusInEvent(QFocusEvent* event) {
    TCustomEdit::focusInEvent(event);
    FSelectAllOnPress = event->reason() == Qt::MouseFocusReason;
}

// Qt hands the focus over before the press arrives, and the line edit then puts the caret
// where the mouse is; a click that brings the focus selects the whole number instead.
void TNumEdit::mousePressEvent(QMouseEvent* event) {
    TCustomEdit::mousePressEvent(event);
    if (FSelectAllOnPress && event->button() == Qt::LeftButton)
        selectAll();
    FSelectAllOnPress = false;
}

void TNumEdit::paintEvent(QPaintEvent* event) {
    if (hasFocus())
        TCustomEdit::paintEvent(event);
    else
        PaintValue();
}

// Paints the formatted value where the line edit would paint its text (same frame, margins,
// vertical centring and alignment), so the number does not move when the focus comes or goes.
void TNumEdit::PaintValue() {
    constexpr int kHorizontalMargin = 2;  // the line edit's own, between contents and text
    QPainter painter(this);
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);
    const QRect contents =
        style()->subElementRect(QStyle::SE_LineEditContents, &panel, this).marginsRemoved(textMargins());
    painter.setClipRect(contents);

    const QString text = DisplayText();
    const QFontMetrics metrics = fontMetrics();
    const int lineHeight = qMax(metrics.boundingRect(text).height(), metrics.height());
    const QRect line(contents.x() + kHorizontalMargin, contents.y() + (contents.height() - lineHeight + 1) / 2,
                     contents.width() - 2 * kHorizontalMargin, lineHeight);
    const int used = metrics.horizontalAdvance(text) + 1;  // the line edit keeps a pixel beside its text
    int left = line.x();
    if (Alignment() == Qt::AlignRight)
        left = line.x() + line.width() - used - 1;
    else if (Alignment() == Qt::AlignHCenter)
        left = line.x() - (used - line.width()) / 2;

    painter.setPen(panel.palette.color(QPalette::Text));
    painter.drawText(QPoint(left, line.y() + metrics.ascent()), text);
}
