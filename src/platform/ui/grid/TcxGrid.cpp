#include "TcxGrid.h"

#include "TcxGridTableView.h"

#include <QVBoxLayout>

TcxGrid::TcxGrid(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

void TcxGrid::setActiveView(TcxGridTableView* view) {
    if (view == view_) return;
    if (view_) {
        layout()->removeWidget(view_);
        view_->hide();
    }
    view_ = view;
    if (!view) return;
    view->setParent(this);
    layout()->addWidget(view);
    view->show();
}
