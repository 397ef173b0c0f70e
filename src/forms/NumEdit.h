#pragma once

#include "platform/ui/Events.h"
#include "platform/ui/controls/CustomEdit.h"

#include <QtGlobal>
#include <functional>

// A one-line edit for a number with a fixed count of decimals.
//
// While it has the focus it shows the plain number (no thousands separators) and filters the
// keys so that only a well-formed number can be typed; while it does not have the focus it
// paints the number itself, formatted with thousands separators if wanted and aligned left,
// right or centred. The text itself stays as typed: only the painting differs.
//
// With a range (MinValue and MaxValue not both 0) the focus cannot leave while the value is
// outside it: OnOutOfRange runs (or a beep sounds), the text is selected and OnExit is not
// raised.
//
// The value is never stored apart from the text: it is read from the digits of the text,
// whatever the text holds. The separators are the process-wide format settings'.
class TNumEdit : public TCustomEdit {
    Q_OBJECT

public:
    explicit TNumEdit(QWidget* parent = nullptr);

    // Qt::AlignLeft, Qt::AlignRight (the default) or Qt::AlignHCenter.
    Qt::Alignment Alignment() const { return alignment() & Qt::AlignHorizontal_Mask; }
    void SetAlignment(Qt::Alignment alignment);

    quint8 Decimals() const { return FDecimals; }
    // Rewrites the text from the current value with the new count of decimals.
    void SetDecimals(quint8 decimals);

    // Both 0 (the default) means no range.
    double MaxValue() const { return FMaxValue; }
    void SetMaxValue(double value) { FMaxValue = value; }
    double MinValue() const { return FMinValue; }
    void SetMinValue(double value) { FMinValue = value; }

    bool ShowSeparator() const { return FShowSeparator; }
    void SetShowSeparator(bool show);

    // Read from the digits of the text: "1.234,50" is 1234.5, "-7" is -7, "" and "--" are 0,
    // and a second decimal separator is skipped ("1,2,3" is 1.23).
    double Value() const;
    // Writes the value in fixed-point notation with Decimals decimals.
    void SetValue(double value);

    // What the control paints while it does not have the focus: the value with Decimals
    // decimals, with thousands separators when ShowSeparator.
    QString DisplayText() const;

    TNotifyEvent OnOutOfRange;

    // Sounds for a refused key and for a value out of range when nobody handles OnOutOfRange.
    // The system beep by default; tests put a counter in its place.
    static void (*Beep)();

protected:
    void DoEnter() override;
    void DoExit() override;
    void KeyPress(QChar& key) override;

    void focusInEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void FilterKey(QChar& key);
    void ToggleSign(QChar& key);
    void HandleDecimalSeparator(QChar& key);
    void LimitDecimals(QChar& key);
    void Refuse(QChar& key);
    bool RangeOK();

    bool WholeTextSelected() const { return SelLength() == Text().size(); }
    void PaintValue();

    quint8 FDecimals = 2;
    double FMaxValue = 0;
    double FMinValue = 0;
    bool FShowSeparator = true;
    // Set when a mouse press brought the focus, so that the press selects the whole text
    // instead of placing the caret.
    bool FSelectAllOnPress = false;
};
