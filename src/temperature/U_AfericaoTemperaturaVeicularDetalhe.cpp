/*
 * Builds and runs the form that edits one temperature check, with its boxes bound to the data
 * source of the list screen that owns the check. Leaving a code box looks the code up and writes
 * the matching name into the record, or refuses it with a message and an abort. Leaving the
 * vehicle temperature box judges the check against its three ranges, works out the deviation and,
 * while the record is being edited, saves it and reads the range texts back. Handlers read their
 * input from the dataset fields and not from the boxes, so a picked code must be put in its field
 * before its check runs. The pick lists feed the same checks as typing does.
 */
#include "temperature/U_AfericaoTemperaturaVeicularDetalhe.h"

#include "data/U_Global_Library.h"
#include "forms/FormPlacement.h"
#include "forms/NumEdit.h"
#include "forms/ToolBarStrip.h"
#include "lookup/C_PesquisaGlobal5.h"
#include "platform/core/Conversions.h"
#include "platform/core/Exception.h"
#include "platform/core/Strings.h"
#include "platform/dataset/TField.h"
#include "platform/dataset/TQuery.h"
#include "platform/ui/MessageDialogs.h"
#include "platform/ui/controls/GroupBox.h"
#include "platform/ui/controls/Label.h"
#include "platform/ui/controls/Panel.h"
#include "platform/ui/controls/SpeedButton.h"
#include "platform/ui/dbcontrols/DBDateEdit.h"
#include "platform/ui/dbcontrols/DBEdit.h"
#include "platform/ui/dbcontrols/DBMemo.h"
#include "platform/ui/dbcontrols/DBRadioGroup.h"
#include "platform/ui/dbcontrols/DBText.h"
#include "platform/ui/grid/TColor.h"
#include "temperature/TemperatureCheckSql.h"
#include "temperature/U_AfericaoTemperaturaVeicular.h"

#include <QApplication>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <memory>
#include <tuple>
#include <utility>

TF_AfericaoTemperaturaVeicularDetalhe* F_AfericaoTemperaturaVeicularDetalhe = nullptr;

namespace {

constexpr int ClientWidth = 800;
// Height of the body alone; the constructor adds the tool bar's height to it.
constexpr int ClientHeight = 582;
constexpr int RowHeight = 24;

// TColor holds blue in the high byte and red in the low one, the reverse of the usual RGB order:
// 0x800000 is a dark blue, 32768 (0x008000) a mid green and 255 a full red.
constexpr TColor clNavy = 0x800000;
constexpr TColor clGray = 0x808080;
constexpr TColor clGreen = 32768;
constexpr TColor clRed = 255;

// These two words are what Judge writes into the status fields, so they are data as well as screen
// text.
constexpr QLatin1String Aprovado("Aprovado");
constexpr QLatin1String Reprovado("Reprovado");

// Vehicles in service whose owner is registered; the vehicle pick list offers every vehicle in
// service, so a vehicle without a registered owner can be picked and is then refused here.
const QStringList& VehicleCheck() {
    // Built on the first call and shared by later ones. The (+) is Oracle's outer join: an owner
    // without a matching carrier still lets the vehicle through, while a missing owner or a filled
    // data_baixa yields no row, which edtEquipamentoExit turns into a refusal.
    static const QStringList list = {
        QStringLiteral("select e.codigo_equipamento,"),
        QStringLiteral("       substr(talix_fro.descricao_equipamento(e.codigo_equipamento),01,30) descricao_veiculo"),
        QStringLiteral("  from talix_fro.equipamento e, talix_fro.proprietario p, talix_ven.transportadora t"),
        QStringLiteral("where e.codigo_proprietario  = p.codigo_proprietario"),
        QStringLiteral("  and p.cnpj_cpf             = t.cgc(+)"),
        QStringLiteral("  and e.data_baixa           is null"),
        QStringLiteral("  and e.codigo_equipamento   = :veiculo"),
    };
    return list;
}

// Every pick list returns its first column, and its search starts on the second with
// "Contendo".
QVariant PickFrom(const QString& sql) {
    // The callers take a null result as nothing picked and leave the record alone.
    return F_PesquisaGlobal5->Open(sql, 1, 2, 3, pgWordSearch, QString());
}

void SetTextColour(QWidget& control, TColor colour) {
    // Works on a copy of the control's own palette and changes one role, so its other colours stay
    // as they are.
    QPalette palette = control.palette();
    palette.setColor(QPalette::WindowText, TColorToQColor(colour));
    control.setPalette(palette);
}

void SetBold(QWidget& control) {
    QFont font = control.font();
    font.setBold(true);
    control.setFont(font);
}

// T lies in a range when it is between the two bounds, both included, whichever is the lower.
// A range with an empty bound holds no temperature: the list and the certificate judge it so,
// and the form must never approve what they reprove.
bool LiesIn(double t, const TField& ini, const TField& fim) {
    // The empty bounds are ruled out before any number is read, so that a missing bound cannot
    // take part in the comparison as if it were a temperature.
    if (ini.IsNull() || fim.IsNull())
        return false;
    const double a = ini.AsFloat();
    const double b = fim.AsFloat();
    // Bounds may be stored in either order. With ini -12 and fim -18, a temperature of -15 fails
    // the first half, since -12 is not below it, and passes the second: -18 <= -15 <= -12. Exactly
    // -12 or -18 passes too.
    return (a <= t && t <= b) || (b <= t && t <= a);
}


TSpeedButton* SearchButton(QWidget* parent, const QString& name) {
    auto* button = new TSpeedButton(parent);
    button->setObjectName(name);
    button->SetGlyph(GlyphIcon(Glyph::Find));
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    // The button never takes the focus, so Tab and Enter go from box to box without stopping on
    // it.
    button->setFocusPolicy(Qt::NoFocus);
    button->setFixedSize(24, 22);
    return button;
}

// A data-aware control on the list's current row.
template <class Control>
Control* Bound(QWidget* parent, const QString& name, TDataSource* source, const QString& field) {
    // Control can be any widget class that has setDataSource and setDataField; the parent owns the
    // new control and deletes it.
    auto* control = new Control(parent);
    control->setObjectName(name);
    control->setDataSource(source);
    control->setDataField(field);
    return control;
}

// A row of controls for the form layout: the controls side by side, the rest of the width empty.
QHBoxLayout* Row(std::initializer_list<QWidget*> controls) {
    // Made without a parent: the form layout takes ownership when the row is added, so a row that
    // is not added would leak.
    auto* row = new QHBoxLayout;
    row->setSpacing(4);
    for (QWidget* control : controls)
        row->addWidget(control);
    row->addStretch(1);
    return row;
}

}  // namespace

TF_AfericaoTemperaturaVeicularDetalhe::TF_AfericaoTemperaturaVeicularDetalhe(QWidget* owner,
                                                                             TF_AfericaoTemperaturaVeicular* list)
    : TF_DetailGrid5(owner), list_(list) {
    // list_ is already set here, and CreateControls needs it at once for the data source. The list
    // screen must therefore have its DS_MainTable before it creates this form, and must outlive
    // it.
    setObjectName(QStringLiteral("F_AfericaoTemperaturaVeicularDetalhe"));
    SetCaption(QStringLiteral("Aferição Temperatura Veicular - Detalhe"));
    CreateControls();
    // Lifts any size limits first, so that PlaceCentred can give the form its full size; the last
    // line then freezes whatever size resulted. Fixing the size earlier would hold the form at the
    // wrong one.
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    PlaceCentred(*this, ClientWidth, ClientHeight + Panel_ToolBar->sizeHint().height());
    setFixedSize(size());
}

// The controls are made in tab order, which is the order the focus and the Enter key follow.
void TF_AfericaoTemperaturaVeicularDetalhe::CreateControls() {
    TDataSource* source = list_->DS_MainTable;
    auto* form = new QFormLayout(Body);
    form->setContentsMargins(16, 12, 16, 12);
    form->setHorizontalSpacing(12);
    form->setVerticalSpacing(6);
    form->setLabelAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Boxes keep the widths set below instead of stretching to the edge of the form.
    form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);

    // Each caption stands level with the middle of its row's boxes.
    const auto label = [this](const QString& caption, QWidget* buddy = nullptr) {
        // The optional buddy is the box the caption belongs to; read-only rows and the radio group
        // pass none.
        auto* l = new TLabel(caption, Body);
        l->setMinimumHeight(RowHeight);
        l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        if (buddy)
            l->SetFocusControl(buddy);
        return l;
    };
    // Read-only text from the record, in bold navy to set it apart from the captions.
    const auto value = [&](const QString& name, const QString& field) {
        auto* text = Bound<TDBText>(Body, name, source, field);
        SetTextColour(*text, clNavy);
        SetBold(*text);
        return text;
    };
    const auto edit = [&](const QString& name, const QString& field, int width) {
        auto* box = Bound<TDBEdit>(Body, name, source, field);
        box->setFixedWidth(width);
        return box;
    };
    const auto celsius = [this] { return new TLabel(QStringLiteral("ºC"), Body); };

    txtEmpresa = value(QStringLiteral("txtEmpresa"), QStringLiteral("CODIGO_EMPRESA"));
    txtEmpresa->setMinimumWidth(60);
    txtCodigo = value(QStringLiteral("txtCodigo"), QStringLiteral("ID_EQUIPAMENTO_CTL_TEMPERATURA"));
    form->addRow(label(QStringLiteral("Empresa")),
                 Row({txtEmpresa, label(QStringLiteral("Código")), txtCodigo}));

    edtData = Bound<TcxDBDateEdit>(Body, QStringLiteral("edtData"), source, QStringLiteral("DATA_CONFERENCIA"));
    edtData->setFixedWidth(110);
    form->addRow(label(QStringLiteral("Data"), edtData), edtData);

    edtEquipamento = edit(QStringLiteral("edtEquipamento"), QStringLiteral("CODIGO_EQUIPAMENTO"), 80);
    btnVeiculo = SearchButton(Body, QStringLiteral("btnVeiculo"));
    txtEquipamento = value(QStringLiteral("txtEquipamento"), QStringLiteral("DESCRICAO_EQUIPAMENTO"));
    form->addRow(label(QStringLiteral("Equipamento"), edtEquipamento),
                 Row({edtEquipamento, btnVeiculo, txtEquipamento}));

    edtMotorista = edit(QStringLiteral("edtMotorista"), QStringLiteral("CODIGO_MOTORISTA"), 80);
    btnMotorista = SearchButton(Body, QStringLiteral("btnMotorista"));
    edtNomeMotorista = edit(QStringLiteral("edtNomeMotorista"), QStringLiteral("NOME_MOTORISTA"), 381);
    form->addRow(label(QStringLiteral("Motorista"), edtMotorista),
                 Row({edtMotorista, btnMotorista, edtNomeMotorista}));

    edtTransp = edit(QStringLiteral("edtTransp"), QStringLiteral("SEQUENCIAL_TRANSPORTADORA"), 80);
    btnTransportadora = SearchButton(Body, QStringLiteral("btnTransportadora"));
    txtTransp = value(QStringLiteral("txtTransp"), QStringLiteral("RAZAO_TRANSPORTADORA"));
    form->addRow(label(QStringLiteral("Transportadora"), edtTransp), Row({edtTransp, btnTransportadora, txtTransp}));

    // The items stand in display order, not in the order of their stored values: Truk is 2,
    // Carreta 1 and Outros 3. The number is what goes into TIPO_EQUIPAMENTO, so items can be moved
    // but their values must stay with them.
    cxDBRadioGroup1 = Bound<TcxDBRadioGroup>(Body, QStringLiteral("cxDBRadioGroup1"), source,
                                             QStringLiteral("TIPO_EQUIPAMENTO"));
    cxDBRadioGroup1->setColumns(3);
    cxDBRadioGroup1->AddItem(QStringLiteral("Truk"), 2);
    cxDBRadioGroup1->AddItem(QStringLiteral("Carreta"), 1);
    cxDBRadioGroup1->AddItem(QStringLiteral("Outros"), 3);
    cxDBRadioGroup1->setFixedWidth(273);
    form->addRow(label(QStringLiteral("Tipo")), cxDBRadioGroup1);

    edtTemp = edit(QStringLiteral("edtTemp"), QStringLiteral("MARCA_EQUIPAMENTO_FRIO"), 273);
    form->addRow(label(QStringLiteral("Marca do Equipamento"), edtTemp), edtTemp);

    edtHorimetro = edit(QStringLiteral("edtHorimetro"), QStringLiteral("ODOMETRO_HORIMETRO"), 110);
    form->addRow(label(QStringLiteral("Horímetro"), edtHorimetro), edtHorimetro);

    edtTempVeiculo = edit(QStringLiteral("edtTempVeiculo"), QStringLiteral("TEMPERATURA_VEICULO"), 80);
    form->addRow(label(QStringLiteral("Temperatura Veículo"), edtTempVeiculo), Row({edtTempVeiculo, celsius()}));

    edtTempTermometro = edit(QStringLiteral("edtTempTermometro"), QStringLiteral("TEMPERATURA_TERMOMETRO"), 80);
    form->addRow(label(QStringLiteral("Temperatura Termômetro"), edtTempTermometro),
                 Row({edtTempTermometro, celsius()}));

    // The one value box here that is not bound to a field. CalculaDesvio fills it and the DESVIO
    // field together, so code that changes one must change the other.
    edtDesvio = new TNumEdit(Body);
    edtDesvio->setObjectName(QStringLiteral("edtDesvio"));
    edtDesvio->SetReadOnly(true);
    edtDesvio->SetColor(QApplication::palette().color(QPalette::Button));
    edtDesvio->SetAlignment(Qt::AlignRight);
    edtDesvio->SetDecimals(0);
    edtDesvio->SetShowSeparator(true);
    edtDesvio->SetText(QString());
    edtDesvio->setFixedWidth(80);
    form->addRow(label(QStringLiteral("Desvio"), edtDesvio), Row({edtDesvio, celsius()}));

    GroupBox1 = new TGroupBox(QStringLiteral("Resultado"), Body);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto* results = new QGridLayout(GroupBox1);
    results->setHorizontalSpacing(12);
    results->setColumnStretch(3, 1);
    // Builds one line of the result box and hands back its two texts, the status and the expected
    // range, which std::tie stores in the members. The status colour set here is only a start;
    // Judge replaces it with green or red.
    const auto resultRow = [&](int row, const QString& caption, const QString& statusName,
                               const QString& statusField, const QString& expectedName,
                               const QString& expectedField) -> std::pair<TDBText*, TDBText*> {
        results->addWidget(new TLabel(caption, GroupBox1), row, 0);
        auto* status = Bound<TDBText>(GroupBox1, statusName, source, statusField);
        SetTextColour(*status, clNavy);
        SetBold(*status);
        status->setFixedWidth(91);
        // Hidden while there is no vehicle temperature; the row keeps its place meanwhile.
        QSizePolicy policy = status->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        status->setSizePolicy(policy);
        results->addWidget(status, row, 1);
        auto* expected = Bound<TDBText>(GroupBox1, expectedName, source, expectedField);
        SetTextColour(*expected, clGray);
        SetBold(*expected);
        expected->setFixedWidth(314);
        results->addWidget(expected, row, 2);
        return {status, expected};
    };
    std::tie(txtResfriadoMI, DBText1) =
        resultRow(0, QStringLiteral("Resfriado Mercado Interno"), QStringLiteral("txtResfriadoMI"),
                  QStringLiteral("STATUS_RESFRIADO"), QStringLiteral("DBText1"), QStringLiteral("descricao_temp_resfriado"));
    std::tie(txtCongeladoMI, DBText2) =
        resultRow(1, QStringLiteral("Congelado Mercado Interno"), QStringLiteral("txtCongeladoMI"),
                  QStringLiteral("STATUS_CONGELADO_MI"), QStringLiteral("DBText2"),
                  QStringLiteral("DESCRICAO_TEMP_CONGELADO_MI"));
    std::tie(txtCongeladoME, DBText3) =
        resultRow(2, QStringLiteral("Congelado Mercado Externo"), QStringLiteral("txtCongeladoME"),
                  QStringLiteral("STATUS_CONGELADO_ME"), QStringLiteral("DBText3"),
                  QStringLiteral("DESCRICAO_TEMP_CONGELADO_ME"));
    form->addRow(GroupBox1);

    DBMemo1 = Bound<TDBMemo>(Body, QStringLiteral("DBMemo1"), source, QStringLiteral("OBSERVACAO"));
    DBMemo1->setFixedSize(410, 72);
    TLabel* remarks = label(QStringLiteral("Observações"), DBMemo1);
    remarks->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    form->addRow(remarks, DBMemo1);

    // The handlers capture this, so they are valid as long as the form is, which owns the boxes
    // that hold them. The temperature boxes have no key handler because they have no pick list.
    edtEquipamento->OnExit = [this](QObject* sender) { edtEquipamentoExit(sender); };
    edtEquipamento->OnKeyDown = [this](QObject* sender, int& key, Qt::KeyboardModifiers shift) {
        edtEquipamentoKeyDown(sender, key, shift);
    };
    btnVeiculo->OnClick = [this](QObject* sender) { btnVeiculoClick(sender); };
    edtMotorista->OnExit = [this](QObject* sender) { edtMotoristaExit(sender); };
    edtMotorista->OnKeyDown = [this](QObject* sender, int& key, Qt::KeyboardModifiers shift) {
        edtMotoristaKeyDown(sender, key, shift);
    };
    btnMotorista->OnClick = [this](QObject* sender) { btnMotoristaClick(sender); };
    edtTransp->OnExit = [this](QObject* sender) { edtTranspExit(sender); };
    edtTransp->OnKeyDown = [this](QObject* sender, int& key, Qt::KeyboardModifiers shift) {
        edtTranspKeyDown(sender, key, shift);
    };
    btnTransportadora->OnClick = [this](QObject* sender) { btnTransportadoraClick(sender); };
    edtTempVeiculo->OnExit = [this](QObject* sender) { edtTempVeiculoExit(sender); };
    edtTempTermometro->OnExit = [this](QObject* sender) { edtTempTermometroExit(sender); };
}


// The result is dereferenced unchecked, so the name must be a field of MainTable. Callers mix
// upper and lower case, as with STATUS_RESFRIADO in the binding and status_resfriado in Judge, and
// so rely on a lookup that ignores case.
TField& TF_AfericaoTemperaturaVeicularDetalhe::Campo(const QString& name) const { return *MainTable->FieldByName(name); }

bool TF_AfericaoTemperaturaVeicularDetalhe::Editing() const {
    // Covers both a stored check being changed and a new one being inserted.
    return MainTable->State() == dsEdit || MainTable->State() == dsInsert;
}

// ---- start-up and judging

// A refused driver ends the start-up: the check is then neither judged nor saved for this
// opening, and the status texts keep what the previous check left.
void TF_AfericaoTemperaturaVeicularDetalhe::FormShow() {
    TF_DetailGrid5::FormShow();
    // Runs the exit check as if the user had left the box, which refreshes the driver's name and
    // sets whether it can be typed. It comes first because it can abort.
    edtMotoristaExit(edtMotorista);
    AvaliaTemperatura();
    // Needed for a check without vehicle temperature: AvaliaTemperatura returns early then and
    // does not reach its own call.
    CalculaDesvio();
}

void TF_AfericaoTemperaturaVeicularDetalhe::AvaliaTemperatura() {
    const TField& temperature = Campo(QStringLiteral("TEMPERATURA_VEICULO"));
    // Null means not measured, whereas 0 is a real temperature and is judged.
    const bool judged = !temperature.IsNull();
    for (TDBText* status : {txtResfriadoMI, txtCongeladoMI, txtCongeladoME})
        status->setVisible(judged);
    // Nothing is judged or saved without a temperature; the status fields are not written, only
    // their texts are hidden.
    if (!judged)
        return;
    Judge(temperature.AsFloat());
    // The deviation must be in the record before the save below, or the stored row would lack the
    // new value.
    CalculaDesvio();
    // Leaving the vehicle temperature box, or merely opening the form on a record in edit state,
    // therefore saves the check without the save button. NO_Update holds this back, as does a
    // dataset that is only being viewed.
    if (Editing() && !NO_Update)
        SaveAndRefreshExpectedRanges();
}

// The market statuses of the check, by the rules the list query applies to stored checks.
void TF_AfericaoTemperaturaVeicularDetalhe::Judge(double temperature) {
    // Builds the two field names from the range: congelado_mi gives temperatura_congelado_mi_ini
    // and temperatura_congelado_mi_fim. A new range needs fields that follow this pattern.
    const auto liesIn = [&](const QString& range) {
        return LiesIn(temperature, Campo(QStringLiteral("temperatura_%1_ini").arg(range)),
                      Campo(QStringLiteral("temperatura_%1_fim").arg(range)));
    };
    const bool chilled = liesIn(QStringLiteral("resfriado"));
    const bool frozenDomestic = liesIn(QStringLiteral("congelado_mi"));
    const bool frozenExport = liesIn(QStringLiteral("congelado_me"));
    // The field carries the word and the control only the colour, so both are set from the same
    // verdict and cannot disagree.
    const auto show = [this](TDBText& status, const QString& field, bool approved) {
        Campo(field).setAsString(approved ? Aprovado : Reprovado);
        SetTextColour(status, approved ? clGreen : clRed);
    };
    // Chilled goods also pass in the domestic frozen range. If, say, chilled ran from 0 to 7 and
    // domestic frozen from -18 to -12, then -15 would approve both domestic lines, 5 only the
    // chilled one, and -5 neither. The export line depends on its own range alone.
    show(*txtResfriadoMI, QStringLiteral("status_resfriado"), chilled || frozenDomestic);
    show(*txtCongeladoMI, QStringLiteral("status_congelado_mi"), frozenDomestic);
    show(*txtCongeladoME, QStringLiteral("status_congelado_me"), frozenExport);
}

// Saves the check and goes on editing it, then reads its expected-range texts back as the
// database writes them, through the list's own query narrowed to this check. A check the
// list does not show (one without carrier) keeps the texts it has.
void TF_AfericaoTemperaturaVeicularDetalhe::SaveAndRefreshExpectedRanges() {
    // The key is read before the save, so the query below asks for this check whatever saving and
    // reopening do to the dataset.
    const double check = Campo(QStringLiteral("ID_EQUIPAMENTO_CTL_TEMPERATURA")).AsFloat();
    Grava();
    // Back to editing, which the user needs to carry on and the field writes at the end of this
    // method need as well.
    Altera();

    const auto query = std::make_unique<TQuery>();
    query->setDatabaseName(QStringLiteral("Data_Base"));
    // Works on a copy of the SQL text in a query of its own, so the list's dataset keeps its
    // filters and its current row.
    query->SQL().Assign(list_->MainTable->SQL().Lines());
    const QString checkFilter = QLatin1String(TemperatureCheckSql::checkFilter);
    // The copied text carries whatever filters the list had on. Both are switched off first, then
    // only the check filter goes on; a plate filter left active would narrow the result by a plate
    // that is not set here.
    AtivaDesativaFiltros(*query, {checkFilter, QLatin1String(TemperatureCheckSql::plateFilter)}, false);
    AtivaDesativaFiltros(*query, {checkFilter}, true);
    // Company and mode are the list's current ones, so a check that falls outside them comes back
    // empty and also keeps its texts. With no company selected the null converts to 0.
    query->ParamByName(QStringLiteral("codigo_empresa")).setAsFloat(list_->SelectedCompany().toDouble());
    query->ParamByName(QStringLiteral("ultima_placa")).setAsFloat(list_->Mode());
    query->ParamByName(QStringLiteral("ID_EQUIPAMENTO_CTL_TEMPERATURA")).setAsFloat(check);
    query->Open();
    if (query->IsEmpty())
        return;
    for (const QString& field : {QStringLiteral("descricao_temp_resfriado"), QStringLiteral("DESCRICAO_TEMP_CONGELADO_MI"),
                                QStringLiteral("DESCRICAO_TEMP_CONGELADO_ME")})
        Campo(field).setValue(query->FieldByName(field)->Value());
}

void TF_AfericaoTemperaturaVeicularDetalhe::CalculaDesvio() {
    // Thermometer minus vehicle: with -18 in the vehicle and -16,5 on the thermometer the
    // deviation is 1,5, positive when the thermometer reads warmer. If either is missing, the
    // field and the box are both emptied, so no old deviation lingers.
    const TField& vehicle = Campo(QStringLiteral("TEMPERATURA_VEICULO"));
    const TField& thermometer = Campo(QStringLiteral("TEMPERATURA_TERMOMETRO"));
    TField& deviation = Campo(QStringLiteral("DESVIO"));
    if (vehicle.IsNull() || thermometer.IsNull()) {
        deviation.Clear();
        edtDesvio->SetText(QString());
        return;
    }
    // As typed decimals subtract: -16,3 and -17,2 give the 0,9 the form, the list, the export
    // and the certificate all show, never 0,8999999999999986.
    const double d = DecimalDifference(thermometer.AsFloat(), vehicle.AsFloat());
    deviation.setAsFloat(d);
    edtDesvio->SetText(FloatToStr(d));
}

// ---- validations

[[noreturn]] void TF_AfericaoTemperaturaVeicularDetalhe::Refuse(const QString& message, QWidget* box) {
    // Shows the message, puts the focus on the box at fault and then leaves by exception. Abort
    // never returns, so the lines after a Refuse in the callers run only for an accepted code, and
    // any clean-up has to come before the call.
    MessageDlg(message, mtInformation, mbOK);
    SetActiveControl(box);
    Abort();
}

void TF_AfericaoTemperaturaVeicularDetalhe::edtEquipamentoExit(QObject*) {
    const TField& code = Campo(QStringLiteral("CODIGO_EQUIPAMENTO"));
    TField& description = Campo(QStringLiteral("DESCRICAO_EQUIPAMENTO"));
    // A code of zero or below counts as no vehicle: the description is emptied and no query runs.
    if (code.AsFloat() <= 0) {
        description.Clear();
        return;
    }
    const auto query = std::make_unique<TQuery>();
    query->setDatabaseName(QStringLiteral("Data_Base"));
    query->SQL().Assign(VehicleCheck());
    query->ParamByName(QStringLiteral("veiculo")).setAsString(code.AsString());
    query->Open();
    // The code stays in its field when refused, so the user can correct it, and the description is
    // not rewritten.
    if (query->IsEmpty())
        Refuse(QStringLiteral("ATENÇÃO: Equipamento não cadastrado ou já baixado!"), edtEquipamento);
    description.setAsString(query->FieldByName(QStringLiteral("descricao_veiculo"))->AsString());
}

// With a driver code the name comes from the employee register and cannot be typed; without
// one the driver is whoever is typed in the name box.
void TF_AfericaoTemperaturaVeicularDetalhe::edtMotoristaExit(QObject*) {
    TField& code = Campo(QStringLiteral("CODIGO_MOTORISTA"));
    TField& name = Campo(QStringLiteral("NOME_MOTORISTA"));
    // Only a null code means no driver. A typed 0 is looked up like any other code, unlike in the
    // vehicle and carrier checks.
    if (code.IsNull()) {
        SetDriverNameEditable(true);
        return;
    }
    const QVariant employee = BuscaValor(QStringLiteral("TALIX_RH.V_FUNCIONARIO_ATIVO"), QStringLiteral("NOME"),
                                         QStringLiteral("CODIGO_FUNCIONARIO"), QString(), code.AsFloat());
    if (employee.isNull()) {
        // Code and name are emptied and the name box is opened before Refuse, because nothing
        // after it would run. The user can then type either a new code or a bare name.
        code.Clear();
        name.setAsString(QString());
        SetDriverNameEditable(true);
        Refuse(QStringLiteral("ATENÇÃO: Funcionário não cadastrado, por favor verifique!"), edtMotorista);
    }
    name.setAsString(Trim(employee.toString()));
    SetDriverNameEditable(false);
}

void TF_AfericaoTemperaturaVeicularDetalhe::SetDriverNameEditable(bool editable) {
    // Lock and background change together; the locked colour is the one the read-only deviation
    // box has.
    edtNomeMotorista->SetReadOnly(!editable);
    edtNomeMotorista->SetColor(QApplication::palette().color(editable ? QPalette::Base : QPalette::Button));
}

// Unlike the vehicle, a negative carrier code is looked up (and refused).
void TF_AfericaoTemperaturaVeicularDetalhe::edtTranspExit(QObject*) {
    const TField& code = Campo(QStringLiteral("SEQUENCIAL_TRANSPORTADORA"));
    TField& name = Campo(QStringLiteral("RAZAO_TRANSPORTADORA"));
    // Only exactly 0 counts as no carrier: 0 empties the name, while -5 goes to the lookup.
    if (code.AsFloat() == 0) {
        name.Clear();
        return;
    }
    const QVariant carrier = BuscaValor(QStringLiteral("TALIX_VEN.TRANSPORTADORA"), QStringLiteral("RAZAO_SOCIAL"),
                                        QStringLiteral("SEQUENCIAL_TRANSPORTADORA"), QString(), code.AsFloat());
    // As with the vehicle, the refused code stays for correction and the name is left as it was.
    if (carrier.isNull())
        Refuse(QStringLiteral("ATENÇÃO: Transportadora não cadastrada, por favor verifique!"), edtTransp);
    name.setAsString(carrier.toString());
}

void TF_AfericaoTemperaturaVeicularDetalhe::edtTempVeiculoExit(QObject*) { AvaliaTemperatura(); }

// The thermometer plays no part in the approval, so leaving its box only updates the deviation and
// saves nothing.
void TF_AfericaoTemperaturaVeicularDetalhe::edtTempTermometroExit(QObject*) { CalculaDesvio(); }

// ---- F3 and the pick lists

void TF_AfericaoTemperaturaVeicularDetalhe::edtEquipamentoKeyDown(QObject*, int& Key, Qt::KeyboardModifiers) {
    // Goes through the button's handler, so F3 does nothing while that button is disabled:
    // PickCode tests it.
    if (Key == Qt::Key_F3)
        btnVeiculoClick(btnVeiculo);
}

// The driver's pick list opens from its box even where its button is switched off.
void TF_AfericaoTemperaturaVeicularDetalhe::edtMotoristaKeyDown(QObject*, int& Key, Qt::KeyboardModifiers) {
    if (Key == Qt::Key_F3)
        btnMotoristaClick(btnMotorista);
}

void TF_AfericaoTemperaturaVeicularDetalhe::edtTranspKeyDown(QObject*, int& Key, Qt::KeyboardModifiers) {
    if (Key == Qt::Key_F3)
        btnTransportadoraClick(btnTransportadora);
}

void TF_AfericaoTemperaturaVeicularDetalhe::btnVeiculoClick(QObject* Sender) {
    PickCode(*btnVeiculo, *edtEquipamento, TemperatureCheckSql::vehicleLookup(), QStringLiteral("CODIGO_EQUIPAMENTO"),
             &TF_AfericaoTemperaturaVeicularDetalhe::edtEquipamentoExit, Sender);
}

void TF_AfericaoTemperaturaVeicularDetalhe::btnMotoristaClick(QObject*) {
    // Does not use PickCode, which would stop at a disabled button. The focus returns to the box
    // after the list closes, even when nothing was picked, and only if the box can take it.
    const QVariant picked = PickFrom(TemperatureCheckSql::driverLookup());
    if (edtMotorista->isVisible() && edtMotorista->isEnabled())
        SetActiveControl(edtMotorista);
    if (picked.isNull())
        return;
    Campo(QStringLiteral("CODIGO_MOTORISTA")).setAsFloat(picked.toDouble());
    // Runs the handler set in CreateControls, so a picked driver is verified and named as a typed
    // one is. The null sender does no harm, since edtMotoristaExit ignores it.
    if (edtMotorista->OnExit)
        edtMotorista->OnExit(nullptr);
}

void TF_AfericaoTemperaturaVeicularDetalhe::btnTransportadoraClick(QObject* Sender) {
    PickCode(*btnTransportadora, *edtTransp, TemperatureCheckSql::carrierLookup(), QStringLiteral("SEQUENCIAL_TRANSPORTADORA"),
             &TF_AfericaoTemperaturaVeicularDetalhe::edtTranspExit, Sender);
}

// Only while its button is on: the focus goes to the box first, and a picked code is checked
// as a typed one is.
void TF_AfericaoTemperaturaVeicularDetalhe::PickCode(const TSpeedButton& button, TDBEdit& box, const QString& sql,
                                                     const QString& field, ExitHandler check, QObject* Sender) {
    if (!button.isEnabled())
        return;
    SetActiveControl(&box);
    const QVariant picked = PickFrom(sql);
    if (picked.isNull())
        return;
    // The field is written first because the check takes the code from there and not as an
    // argument. The check can still refuse the picked value, as with a vehicle whose owner is not
    // registered.
    Campo(field).setValue(picked);
    (this->*check)(Sender);
}

// ---- saving

void TF_AfericaoTemperaturaVeicularDetalhe::B_GravaClick(QObject* Sender) {
    // Recomputed before the base class saves, so the stored deviation matches the two temperature
    // fields at that moment. The statuses are not judged again here; that happens on leaving the
    // vehicle temperature box.
    CalculaDesvio();
    TF_DetailGrid5::B_GravaClick(Sender);
}
