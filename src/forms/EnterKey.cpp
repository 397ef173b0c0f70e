#include "forms/EnterKey.h"

#include "platform/ui/controls/CustomMemo.h"
#include "platform/ui/grid/TDBGrid.h"

#include <QWidget>

namespace {

// The control of class T that holds the focus, counting a part of it (a memo's viewport) as
// the control itself.
template <class T>
T* FocusedControlOf(QWidget* focused, const QWidget& form) {
    for (QWidget* widget = focused; widget && widget != &form; widget = widget->parentWidget())
        if (auto* control = qobject_cast<T*>(widget))
            return control;
    return nullptr;
}

bool TakesTabFocus(const QWidget& candidate, const QWidget& form) {
    return candidate.window() == form.window() && (candidate.focusPolicy() & Qt::TabFocus) == Qt::TabFocus &&
           candidate.isEnabled() && candidate.isVisibleTo(&form) && !candidate.focusProxy();
}

// Forward along the window's tab order, as Tab would go, without sending a key that the
// form's own key handlers would see.
void FocusNextControl(QWidget& form) {
    QWidget* start = form.focusWidget() ? form.focusWidget() : &form;
    for (QWidget* next = start->nextInFocusChain(); next && next != start; next = next->nextInFocusChain()) {
        if (TakesTabFocus(*next, form)) {
            next->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

void SelectNextColumn(TDBGrid& grid) {
    const int next = grid.SelectedIndex() + 1;
    grid.setSelectedIndex(next < grid.FieldCount() ? next : 0);
}

}  // namespace

void ApplyEnterKey(QWidget& form, QChar& key, EnterInMemo memo) {
    if (key != QChar(13))
        return;
    QWidget* focused = form.focusWidget();
    if (TDBGrid* grid = FocusedControlOf<TDBGrid>(focused, form)) {
        SelectNextColumn(*grid);
        return;
    }
    if (memo == EnterInMemo::NewLine && FocusedControlOf<TCustomMemo>(focused, form))
        return;
    key = QChar();
    FocusNextControl(form);
}
