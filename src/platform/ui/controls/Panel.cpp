#include "platform/ui/controls/Panel.h"

TPanel::TPanel(QWidget* parent) : QFrame(parent) { SetBevelOuter(bvRaised); }

QColor TPanel::Color() const { return palette().color(QPalette::Window); }

void TPanel::SetColor(const QColor& color) {
    QPalette colours = palette();
    colours.setColor(QPalette::Window, color);
    setPalette(colours);
    setAutoFillBackground(true);
}

void TPanel::SetBevelOuter(TBevelCut cut) {
    setFrameShape(cut == bvNone ? QFrame::NoFrame : QFrame::Panel);
    setFrameShadow(cut == bvLowered ? QFrame::Sunken : QFrame::Raised);
}
