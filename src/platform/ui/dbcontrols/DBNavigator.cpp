/*
 * Two tool buttons feed one action function, PerformNavigateAction, which is also callable without
 * the bar. A click runs through the event guard to BtnClick, which passes on the dataset the
 * source has at that moment. Signals of the source lead to UpdateButtons, which works out both
 * enabled states afresh.
 */
#include "platform/ui/dbcontrols/DBNavigator.h"

#include "platform/dataset/TDataSet.h"
#include "platform/dataset/TDataSource.h"
#include "platform/ui/Guard.h"

#include <QHBoxLayout>
#include <QToolButton>

namespace {

// The signs the buttons carry: plus to insert, minus to delete.
QString SignOf(TNavigateBtn button) { return button == nbInsert ? QStringLiteral("+") : QStringLiteral("\u2212"); }

}  // namespace

// The layout must exist before AddButton, which adds to it, and both buttons before UpdateButtons,
// which uses them unchecked. With no source yet, both start disabled.
TDBNavigator::TDBNavigator(QWidget* parent) : QWidget(parent) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    insert_ = AddButton(nbInsert, QStringLiteral("Inserir registro"));
    delete_ = AddButton(nbDelete, QStringLiteral("Excluir registro"));
    UpdateButtons();
}

QToolButton* TDBNavigator::AddButton(TNavigateBtn button, const QString& hint) {
    auto* control = new QToolButton(this);
    control->setText(SignOf(button));
    control->setToolTip(hint);
    control->setFixedSize(24, 22);
    QFont font = control->font();
    font.setBold(true);
    control->setFont(font);
    // Guarded, because BtnClick lets errors of the insert or delete through to its caller.
    connect(control, &QToolButton::clicked, this, Guarded(this, [this, button] { BtnClick(button); }));
    layout()->addWidget(control);
    return control;
}

// Old connections are dropped even when the same source is set again, so no signal is connected
// twice.
void TDBNavigator::setDataSource(TDataSource* source) {
    for (const QMetaObject::Connection& connection : connections_)
        disconnect(connection);
    connections_.clear();
    source_ = source;
    // Row signals matter as well as state: removing the last record must disable delete, and
    // inserting or fetching one can enable it. When the source is destroyed, the QPointer is
    // already null, so UpdateButtons disables both.
    if (source)
        connections_ = {
            connect(source, &TDataSource::dataSetChanged, this, [this] { UpdateButtons(); }),
            connect(source, &TDataSource::rowInserted, this, [this] { UpdateButtons(); }),
            connect(source, &TDataSource::rowRemoved, this, [this] { UpdateButtons(); }),
            connect(source, &TDataSource::rowsFetched, this, [this] { UpdateButtons(); }),
            connect(source, &TDataSource::stateChanged, this, [this] { UpdateButtons(); }),
            connect(source, &QObject::destroyed, this, [this] { UpdateButtons(); }),
        };
    UpdateButtons();
}

// Checks the dataset itself rather than relying on the buttons' enabled state, since callers can
// get here without a button. Whether the dataset can be modified is not checked here.
void PerformNavigateAction(TDataSet* dataSet, TNavigateBtn button) {
    if (!dataSet || !dataSet->Active())
        return;
    if (button == nbInsert)
        dataSet->Insert();
    else if (!dataSet->IsEmpty())
        dataSet->Delete();
}

void TDBNavigator::BtnClick(TNavigateBtn button) { PerformNavigateAction(source_ ? source_->DataSet() : nullptr, button); }

void TDBNavigator::UpdateButtons() {
    TDataSet* dataSet = source_ ? source_->DataSet() : nullptr;
    const bool canModify = dataSet && dataSet->Active() && dataSet->CanModify();
    insert_->setEnabled(canModify);
    // canModify comes first because it is false for a null dataset, which keeps IsEmpty from being
    // called on one.
    delete_->setEnabled(canModify && !dataSet->IsEmpty());
}
