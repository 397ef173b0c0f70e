#include "platform/ui/controls/ToolBar.h"

#include "platform/ui/controls/SpeedButton.h"

#include <QFrame>

TToolBar::TToolBar(QWidget* parent) : QWidget(parent), layout_(new QHBoxLayout(this)) {
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(0);
    layout_->addStretch();
}

void TToolBar::SetButtonSize(int width, int height) {
    buttonWidth_ = width;
    buttonHeight_ = height;
}

// Items go before the stretch that keeps them at the left.
void TToolBar::AddButton(TSpeedButton* button) {
    button->setParent(this);
    button->setFixedSize(buttonWidth_, buttonHeight_);
    layout_->insertWidget(layout_->count() - 1, button);
}

void TToolBar::MoveToEnd(QWidget* item) {
    layout_->removeWidget(item);
    layout_->insertWidget(layout_->count() - 1, item);
}

QWidget* TToolBar::AddSeparator(const QString& name, int width) {
    auto* gap = new QWidget(this);
    gap->setObjectName(name);
    gap->setFixedWidth(width);
    layout_->insertWidget(layout_->count() - 1, gap);
    return gap;
}

QWidget* TToolBar::AddDivider(const QString& name, int width) {
    auto* divider = new QFrame(this);
    divider->setObjectName(name);
    divider->setFrameShape(QFrame::VLine);
    divider->setFrameShadow(QFrame::Sunken);
    divider->setFixedSize(width, buttonHeight_);
    layout_->insertWidget(layout_->count() - 1, divider);
    return divider;
}
