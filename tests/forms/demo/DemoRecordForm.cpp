/*
 * Builds a record form whose controls show and edit the current row through the data source given
 * by the caller. One template creates each control with its label, and the order of the calls is
 * the order of the rows on screen. The plate's exit handler turns away an empty value and stops
 * whatever made the control lose the focus.
 */
#include "forms/demo/DemoRecordForm.h"

#include "platform/core/Exception.h"
#include "platform/dataset/TField.h"
#include "platform/ui/MessageDialogs.h"
#include "platform/ui/controls/Label.h"
#include "platform/ui/dbcontrols/DBDateEdit.h"
#include "platform/ui/dbcontrols/DBEdit.h"
#include "platform/ui/dbcontrols/DBMemo.h"

#include <QFormLayout>

namespace {

// The layout must already sit on a widget, because that widget becomes the parent of both the
// control and its label.
template <class Control>
Control* AddBoundControl(QFormLayout& layout, const QString& caption, const QString& name, TDataSource* source,
                         const QString& field) {
    auto* control = new Control(layout.parentWidget());
    control->setObjectName(name);
    control->setDataSource(source);
    control->setDataField(field);
    auto* label = new TLabel(caption, layout.parentWidget());
    label->SetFocusControl(control);
    layout.addRow(label, control);
    return control;
}

}  // namespace

DemoRecordForm::DemoRecordForm(QWidget* owner, TDataSource* source) : TF_DetailGrid5(owner) {
    SetCaption(QStringLiteral("Veículo - Detalhe"));
    auto* layout = new QFormLayout(Body);
    edtCodigo = AddBoundControl<TDBEdit>(*layout, QStringLiteral("&Código"), QStringLiteral("edtCodigo"), source,
                                         QStringLiteral("CODIGO"));
    edtPlaca = AddBoundControl<TDBEdit>(*layout, QStringLiteral("&Placa"), QStringLiteral("edtPlaca"), source,
                                        QStringLiteral("PLACA"));
    edtPlaca->OnExit = [this](QObject* sender) { edtPlacaExit(sender); };
    edtDescricao = AddBoundControl<TDBEdit>(*layout, QStringLiteral("&Descrição"), QStringLiteral("edtDescricao"),
                                            source, QStringLiteral("DESCRICAO"));
    edtCapacidade = AddBoundControl<TDBEdit>(*layout, QStringLiteral("C&apacidade"), QStringLiteral("edtCapacidade"),
                                             source, QStringLiteral("CAPACIDADE"));
    edtDataCadastro = AddBoundControl<TcxDBDateEdit>(*layout, QStringLiteral("Da&ta de cadastro"),
                                                     QStringLiteral("edtDataCadastro"), source,
                                                     QStringLiteral("DATA_CADASTRO"));
    DBMemo1 = AddBoundControl<TDBMemo>(*layout, QStringLiteral("&Observações"), QStringLiteral("DBMemo1"), source,
                                       QStringLiteral("OBSERVACAO"));
    SetActiveControl(edtCodigo);
}

void DemoRecordForm::edtPlacaExit(QObject*) {
    // The check reads the dataset field and not the control's text, so the typed text must have
    // reached the field before this runs. Without a bound field the plate counts as missing.
    const TField* placa = edtPlaca->Field();
    if (placa && !placa->IsNull())
        return;
    MessageDlg(QStringLiteral("ATENÇÃO: Placa não informada!"), mtInformation, mbOK);
    SetActiveControl(edtPlaca);
    // Abort raises an exception that shows no message, so a save that triggered this check stops
    // here. Nothing after it would run, hence the focus is set first.
    Abort();
}
