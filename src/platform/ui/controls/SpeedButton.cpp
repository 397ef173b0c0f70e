#include "platform/ui/controls/SpeedButton.h"

#include "platform/ui/Guard.h"

TSpeedButton::TSpeedButton(QWidget* parent) : QToolButton(parent) {
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    setAutoRaise(true);
    setFocusPolicy(Qt::NoFocus);  // a speed button never takes the focus from the field being edited
    connect(this, &QToolButton::clicked, this, Guarded(this, [this] {
                if (OnClick)
                    OnClick(this);
            }));
}

void TSpeedButton::Click() {
    if (isEnabled() && OnClick)
        OnClick(this);
}
