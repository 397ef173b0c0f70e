/*
 * Swaps a view and its footer in and out of one vertical layout. The replaced view is hidden, not
 * deleted, and can be made active again.
 */
#include "TcxGrid.h"

#include "TcxGridFooter.h"
#include "TcxGridTableView.h"

#include <QVBoxLayout>

TcxGrid::TcxGrid(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
}

void TcxGrid::setActiveView(TcxGridTableView* view) {
    if (view == view_) return;
    if (view_) {
        layout()->removeWidget(view_);
        view_->hide();
        if (TcxGridFooter* footer = view_->FindFooter()) {
            layout()->removeWidget(footer);
            footer->hide();
        }
    }
    view_ = view;
    if (!view) return;
    view->setParent(this);
    layout()->addWidget(view);
    view->show();
    placeFooter(view);
}

void TcxGrid::placeFooter(TcxGridTableView* view) {
    TcxGridFooter* footer = view->FindFooter();
    // A footer made while its view is not the active one is skipped here; setActiveView calls this
    // again when it shows that view.
    if (view != view_ || !footer) return;
    footer->setParent(this);
    layout()->addWidget(footer);
    footer->show();
}
