#include "temperature/U_AfericaoTemperaturaVeicular.h"

#include "data/U_Global_Library.h"
#include "forms/FormPlacement.h"
#include "forms/U_Preview.h"
#include "forms/ToolBarStrip.h"
#include "lookup/C_PesquisaGlobal5.h"
#include "platform/core/Exception.h"
#include "platform/core/Strings.h"
#include "platform/dataset/TDataSource.h"
#include "platform/dataset/TField.h"
#include "platform/dataset/TQuery.h"
#include "platform/dataset/TUpdateSQL.h"
#include "platform/dataset/Variants.h"
#include "platform/ui/MessageDialogs.h"
#include "platform/ui/controls/Edit.h"
#include "platform/ui/controls/Label.h"
#include "platform/ui/controls/Panel.h"
#include "platform/ui/controls/SpeedButton.h"
#include "platform/ui/dbcontrols/DBLookupComboBox.h"
#include "platform/ui/dbcontrols/RadioGroup.h"
#include "platform/ui/grid/TColor.h"
#include "platform/ui/grid/TImageList.h"
#include "platform/ui/grid/TcxDateEditProperties.h"
#include "platform/ui/grid/TcxGrid.h"
#include "platform/ui/grid/TcxGridDBBandedTableView.h"
#include "platform/ui/grid/TcxImageComboBoxProperties.h"
#include "temperature/TemperatureCheckSql.h"
#include "temperature/U_AfericaoTemperaturaVeicularDetalhe.h"
#include "temperature/export/ListExportCommand.h"
#include "temperature/history/ListScreenHistory.h"

#include <QPainter>
#include <QPixmap>
#include <QRadialGradient>
#include <QVBoxLayout>
#include <utility>

TF_AfericaoTemperaturaVeicular* F_AfericaoTemperaturaVeicular = nullptr;

namespace {

constexpr QLatin1String CheckNumber("ID_EQUIPAMENTO_CTL_TEMPERATURA");

// A status lamp: a shaded disc with a dark rim and a small highlight, so the three colours
// stay apart on white, on the grey of alternate rows and on the blue of the selection.
QIcon Lamp(const QColor& colour) {
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QRadialGradient shade(QPointF(6.0, 5.5), 9.0);
    shade.setColorAt(0.0, colour.lighter(165));
    shade.setColorAt(0.55, colour);
    shade.setColorAt(1.0, colour.darker(135));
    painter.setBrush(shade);
    painter.setPen(QPen(colour.darker(200), 1.0));
    painter.drawEllipse(QRectF(1.5, 1.5, 13.0, 13.0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 170));
    painter.drawEllipse(QRectF(4.5, 3.5, 4.0, 3.0));
    return QIcon(pixmap);
}

TLabel* AddLabel(QWidget* parent, const QString& name, const QString& caption, const QRect& geometry) {
    auto* label = new TLabel(caption, parent);
    label->setObjectName(name);
    label->setGeometry(geometry);
    return label;
}

struct ColumnSpec {
    const char* caption;
    const char* field;
    int band;
    int position;
    int width;
};

const ColumnSpec Columns[] = {
    {"Código", "ID_EQUIPAMENTO_CTL_TEMPERATURA", 0, 0, 49},
    {"Data", "DATA_CONFERENCIA", 0, 1, 74},
    {"Placa", "PLACA", 0, 2, 99},
    {"Tipo", "DESCRICAO_TIPO_EQUIPAMENTO", 0, 3, 80},
    {"Temperatura", "TEMPERATURA_VEICULO", 0, 4, 80},
    {"Status", "STATUS", 1, 0, 167},
    {"..", "ICONE_RESULTADO", 1, 1, 32},
    {"Data", "DATA_PROXIMA_ACAO", 2, 0, 103},
    {"..", "STATUS_ICONE_ACAO", 2, 1, 37},
    {"Código", "CODIGO_MOTORISTA", 3, 0, 56},
    {"Nome", "NOME_MOTORISTA", 3, 1, 181},
    {"Código", "SEQUENCIAL_TRANSPORTADORA", 4, 0, 72},
    {"Razão Social", "RAZAO_TRANSPORTADORA", 4, 1, 167},
};

struct BandSpec {
    const char* caption;
    int width;
};

const BandSpec Bands[] = {
    {"Aferição", 382}, {"Resultado", 199}, {"Próxima Ação", 140}, {"Motorista", 236}, {"Transporte", 247},
};

// The texts a new check shows for a range until it is saved: the bounds as the company's
// parameters hold them, in the workstation's number format; an empty bound gives no text.
QString ExpectedRange(const TField& ini, const TField& fim) {
    return QStringLiteral("Temperatura esperada de ") + ini.AsString() + QStringLiteral(" à ") + fim.AsString()
           + QStringLiteral(" ºC");
}

}  // namespace

TF_AfericaoTemperaturaVeicular::TF_AfericaoTemperaturaVeicular(QWidget* owner) : TF_EntryGrid5(owner) {
    setObjectName(QStringLiteral("F_AfericaoTemperaturaVeicular"));
    SetCaption(QStringLiteral("Aferição Temperatura Veicular"));
    CreateScreenData();
    CreateFilterPanel();
    CreateGrid();
    std::tie(btnExporta, Exportar1) = AddListExportControls(*pnlTemp, *PopupMenu1, N2);
    btnExporta->OnClick = [this](QObject* sender) { btnExportaClick(sender); };
    Historico = new ListScreenHistory(*this);
    PlaceCentred(*this, 1206, 581);
}

void TF_AfericaoTemperaturaVeicular::CreateScreenData() {
    MainTable->SQL().Assign(TemperatureCheckSql::listQuery());
    MainTable->AfterInsert = [this](TDataSet* dataSet) { MainTableAfterInsert(dataSet); };
    UPD_MainTable->InsertSQL().Assign(TemperatureCheckSql::insertCheck());
    UPD_MainTable->ModifySQL().Assign(TemperatureCheckSql::modifyCheck());
    UPD_MainTable->DeleteSQL().Assign(TemperatureCheckSql::deleteCheck());
    B_Novo->OnClick = [this](QObject* sender) { B_NovoClick(sender); };

    Q_Empresa = new TQuery(this);
    Q_Empresa->setObjectName(QStringLiteral("Q_Empresa"));
    Q_Empresa->setDatabaseName(QStringLiteral("Data_Base"));
    Q_Empresa->SQL().Assign(TemperatureCheckSql::companyList());
    DS_Empresa = new TDataSource(this);
    DS_Empresa->setObjectName(QStringLiteral("DS_Empresa"));
    DS_Empresa->setDataSet(Q_Empresa);

    Q_Parametros = new TQuery(this);
    Q_Parametros->setObjectName(QStringLiteral("Q_Parametros"));
    Q_Parametros->setDatabaseName(QStringLiteral("Data_Base"));
    Q_Parametros->SQL().Assign(TemperatureCheckSql::companyBounds());

    imgList = new TImageList(this);
    imgList->setObjectName(QStringLiteral("imgList"));
    imgList->Add(Lamp(QColor(0xd3, 0x2f, 0x2f)));  // 0 red
    imgList->Add(Lamp(QColor(0xf5, 0xb8, 0x00)));  // 1 yellow
    imgList->Add(Lamp(QColor(0x2e, 0xa0, 0x43)));  // 2 green
}

// The filter panel keeps the fixed places of a designed form: labels on the left, right
// aligned, the controls in one column beside them, created in their tab order.
void TF_AfericaoTemperaturaVeicular::CreateFilterPanel() {
    pnlTemp = new TPanel(this);
    pnlTemp->setObjectName(QStringLiteral("pnlTemp"));
    pnlTemp->SetBevelOuter(TPanel::bvNone);
    pnlTemp->setFixedHeight(109);

    const int labelLeft = 12;
    const int labelWidth = 64;
    const int controlLeft = labelLeft + labelWidth + 8;
    const auto rightAligned = [](TLabel* label) {
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return label;
    };

    lblEmpresa = rightAligned(AddLabel(pnlTemp, QStringLiteral("lblEmpresa"), QStringLiteral("Empresa"),
                                       QRect(labelLeft, 14, labelWidth, 22)));
    cbEmpresas = new TDBLookupComboBox(pnlTemp);
    cbEmpresas->setObjectName(QStringLiteral("cbEmpresas"));
    cbEmpresas->setListSource(DS_Empresa);
    cbEmpresas->setKeyField(QStringLiteral("CODIGO_EMPRESA"));
    cbEmpresas->setListField(QStringLiteral("RAZAO_SOCIAL"));
    cbEmpresas->setGeometry(controlLeft, 14, 334, 22);
    lblEmpresa->SetFocusControl(cbEmpresas);

    Label1 = rightAligned(AddLabel(pnlTemp, QStringLiteral("Label1"), QStringLiteral("Aferições"),
                                   QRect(labelLeft, 44, labelWidth, 22)));
    rdgAfericoes = new TcxRadioGroup(pnlTemp);
    rdgAfericoes->setObjectName(QStringLiteral("rdgAfericoes"));
    rdgAfericoes->setColumns(2);
    rdgAfericoes->setItems({QStringLiteral("Todas"), QStringLiteral("Última por Placa (Equipamento)")});
    rdgAfericoes->setItemIndex(1);
    rdgAfericoes->setGeometry(controlLeft, 44, 334, 22);
    rdgAfericoes->OnClick = [this](QObject* sender) { rdgAfericoesClick(sender); };

    Label5 = rightAligned(AddLabel(pnlTemp, QStringLiteral("Label5"), QStringLiteral("Placa"),
                                   QRect(labelLeft, 74, labelWidth, 22)));
    edtPlaca = new TEdit(pnlTemp);
    edtPlaca->setObjectName(QStringLiteral("edtPlaca"));
    edtPlaca->setGeometry(controlLeft, 74, 77, 22);
    edtPlaca->OnExit = [this](QObject* sender) { edtPlacaExit(sender); };
    edtPlaca->OnKeyDown = [this](QObject* sender, int& key, Qt::KeyboardModifiers shift) {
        edtPlacaKeyDown(sender, key, shift);
    };
    Label5->SetFocusControl(edtPlaca);

    btnVeiculo = new TSpeedButton(pnlTemp);
    btnVeiculo->setObjectName(QStringLiteral("btnVeiculo"));
    btnVeiculo->SetFlat(true);
    btnVeiculo->setToolButtonStyle(Qt::ToolButtonIconOnly);
    btnVeiculo->SetGlyph(GlyphIcon(Glyph::Find));
    btnVeiculo->setIconSize(QSize(16, 16));
    btnVeiculo->SetHint(QStringLiteral("Pesquisa a placa"));
    btnVeiculo->setGeometry(controlLeft + 77 + 2, 74, 21, 21);
    btnVeiculo->OnClick = [this](QObject* sender) { btnVeiculoClick(sender); };

    lblPlaca = AddLabel(pnlTemp, QStringLiteral("lblPlaca"), QStringLiteral("<Todos>"),
                        QRect(controlLeft + 77 + 2 + 21 + 8, 74, 320, 22));
    QFont bold(QStringLiteral("MS Sans Serif"), 8);
    bold.setBold(true);
    lblPlaca->setFont(bold);
    QPalette navy = lblPlaca->palette();
    navy.setColor(QPalette::WindowText, TColorToQColor(0x800000));
    lblPlaca->setPalette(navy);

    ClientLayout()->addWidget(pnlTemp);
}

void TF_AfericaoTemperaturaVeicular::CreateGrid() {
    cxGrid1 = new TcxGrid(this);
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    grdPrincipal = cxGrid1->CreateView<TcxGridDBBandedTableView>();
    grdPrincipal->setName(QStringLiteral("grdPrincipal"));
    grdPrincipal->DataController()->setDataSource(DS_MainTable);
    grdPrincipal->OptionsData() = TcxGridOptionsData{};  // read-only: no editing, inserting or deleting
    grdPrincipal->setColumnAutoWidth(true);
    grdPrincipal->OnDblClick = [this](QObject* sender) { grdPrincipalDblClick(sender); };

    TcxGridStyleSheet Default2;
    Default2.Content = Qt::white;
    Default2.ContentAlternate = TColorToQColor(15593713);
    Default2.Selection = TColorToQColor(6956042);
    Default2.SelectionText = Qt::white;
    Default2.Header = TColorToQColor(12377822);
    Default2.BandHeader = TColorToQColor(13160660);
    Default2.ContentFont = QFont(QStringLiteral("Verdana"), 8);
    Default2.BandHeaderFont = QFont(QStringLiteral("Tahoma"), 10);
    grdPrincipal->setStyles(Default2);

    grdPrincipal->BeginUpdate();
    for (const BandSpec& spec : Bands) {
        TcxGridBand* band = grdPrincipal->Bands().Add();
        band->setCaption(QString::fromUtf8(spec.caption));
        band->setWidth(spec.width);
    }
    int number = 0;
    for (const ColumnSpec& spec : Columns) {
        TcxGridColumn* column = grdPrincipal->CreateColumn();
        column->setName(QStringLiteral("grdPrincipalColumn%1").arg(++number));
        column->setCaption(QString::fromUtf8(spec.caption));
        column->DataBinding()->setFieldName(QLatin1String(spec.field));
        column->Position()->setBandIndex(spec.band);
        column->Position()->setColIndex(spec.position);
        column->setWidth(spec.width);
        column->setHeaderAlignmentHorz(taCenter);
    }
    grdPrincipal->Columns(1)->SetPropertiesClass<TcxDateEditProperties>();
    auto* result = grdPrincipal->Columns(6)->SetPropertiesClass<TcxImageComboBoxProperties>();
    result->setImages(imgList);
    result->AddItem(0, 0);  // failed: red
    result->AddItem(2, 2);  // passed: green
    auto* nextAction = grdPrincipal->Columns(8)->SetPropertiesClass<TcxImageComboBoxProperties>();
    nextAction->setImages(imgList);
    nextAction->AddItem(1, 2);  // in good time: green
    nextAction->AddItem(2, 1);  // due soon: yellow
    nextAction->AddItem(3, 0);  // overdue: red
    grdPrincipal->EndUpdate();
    cxGridBandTV = grdPrincipal;
    ClientLayout()->addWidget(cxGrid1, 1);
}

QVariant TF_AfericaoTemperaturaVeicular::SelectedCompany() const {
    if (!Q_Empresa->Active() || Q_Empresa->IsEmpty())
        return {};
    return Q_Empresa->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value();
}

int TF_AfericaoTemperaturaVeicular::Mode() const { return rdgAfericoes->ItemIndex(); }

void TF_AfericaoTemperaturaVeicular::FormCreate() {
    TF_EntryGrid5::FormCreate();
    F_Detalhe = TForm::Create<TF_AfericaoTemperaturaVeicularDetalhe>(this, this);
    F_AfericaoTemperaturaVeicularDetalhe = F_Detalhe;
    Relatorio = std::make_unique<TAfericaoTemperaturaVeicularRelatorio>(this);
    Relatorio->ppHeaderBand1->BeforePrint = [this](report::TBand&) { ppHeaderBand1BeforePrint(nullptr); };
}

// The certificate of the check under the list's cursor, with the company and mode the
// screen shows, in the preview; the preview goes away on every path.
void TF_AfericaoTemperaturaVeicular::B_PrintClick(QObject*) {
    const QVariant check = MainTable->FieldByName(QStringLiteral("ID_EQUIPAMENTO_CTL_TEMPERATURA"))->Value();
    Relatorio->AbreAfericao(MainTable->SQL().Lines(), SelectedCompany(), Mode(), check);
    F_Preview = TForm::Create<TF_Preview>(this);
    try {
        F_Preview->Execute(&Relatorio->ppRelatorio);
    } catch (...) {
        std::exchange(F_Preview, nullptr)->Release();
        throw;
    }
    std::exchange(F_Preview, nullptr)->Release();
}

void TF_AfericaoTemperaturaVeicular::ppHeaderBand1BeforePrint(QObject*) { Relatorio->CarregaCabecalho(); }

void TF_AfericaoTemperaturaVeicular::FormShow() {
    TF_EntryGrid5::FormShow();
    Q_Empresa->Close();
    Q_Empresa->Open();
    cbEmpresas->setKeyValue(EmpresaAtual());
    // A session company the user may not work with is not offered: the first one offered is
    // searched, and the box must name it rather than stand empty over its checks.
    if (cbEmpresas->currentIndex() < 0)
        cbEmpresas->setKeyValue(SelectedCompany());
    B_LocalizaClick(B_Localiza);
}

// Neither global may name a window that is gone.
void TF_AfericaoTemperaturaVeicular::FormDestroy() {
    TF_EntryGrid5::FormDestroy();
    if (F_AfericaoTemperaturaVeicularDetalhe == F_Detalhe)
        F_AfericaoTemperaturaVeicularDetalhe = nullptr;
    if (F_Detalhe)
        std::exchange(F_Detalhe, nullptr)->Free();
    if (F_AfericaoTemperaturaVeicular == this)
        F_AfericaoTemperaturaVeicular = nullptr;
}

// The base ends the editing of the focused control first: a refused plate shows its warning
// and keeps the focus, and the search still runs with the plate as typed.
void TF_AfericaoTemperaturaVeicular::B_LocalizaClick(QObject* Sender) {
    TF_EntryGrid5::B_LocalizaClick(Sender);
    const QVariant company = SelectedCompany();
    Q_Parametros->Close();
    Q_Parametros->ParamByName(QStringLiteral("codigo_empresa")).setValue(company);
    Q_Parametros->Open();

    MainTable->Close();
    AtivaDesativaFiltros(*MainTable,
                         {QLatin1String(TemperatureCheckSql::checkFilter), QLatin1String(TemperatureCheckSql::plateFilter)},
                         false);
    if (!Trim(edtPlaca->Text()).isEmpty()) {
        AtivaDesativaFiltros(*MainTable, {QLatin1String(TemperatureCheckSql::plateFilter)}, true);
        MainTable->ParamByName(QStringLiteral("PLACA")).setAsString(edtPlaca->Text());
    }
    MainTable->ParamByName(QStringLiteral("codigo_empresa")).setValue(company);
    MainTable->ParamByName(QStringLiteral("ultima_placa")).setAsInteger(Mode());
    MainTable->Open();
}

void TF_AfericaoTemperaturaVeicular::rdgAfericoesClick(QObject*) { B_LocalizaClick(B_Localiza); }

void TF_AfericaoTemperaturaVeicular::btnVeiculoClick(QObject*) {
    const QVariant plate = F_PesquisaGlobal5->Open(TemperatureCheckSql::plateLookup(), 1, 2, 3, pgWordSearch, QString());
    if (plate.isNull())
        return;
    edtPlaca->SetText(variants::toText(plate));
    lblPlaca->SetCaption(QString());
    edtPlacaExit(nullptr);
}

// F3 in a code box opens its pick list, as in the record form.
void TF_AfericaoTemperaturaVeicular::edtPlacaKeyDown(QObject*, int& Key, Qt::KeyboardModifiers) {
    if (Key == Qt::Key_F3)
        btnVeiculoClick(btnVeiculo);
}

void TF_AfericaoTemperaturaVeicular::edtPlacaExit(QObject*) {
    if (edtPlaca->Text().isEmpty()) {
        lblPlaca->SetCaption(QStringLiteral("< Todas >"));
        return;
    }
    const QVariant description =
        BuscaValor(QStringLiteral("TALIX_FRO.EQUIPAMENTO"),
                   QStringLiteral("SUBSTR(TALIX_FRO.DESCRICAO_EQUIPAMENTO(CODIGO_EQUIPAMENTO),1,30)"),
                   QStringLiteral("NUMERO_PLACA"), QString(), edtPlaca->Text());
    const QString text = variants::toText(description);
    if (!text.isEmpty()) {
        lblPlaca->SetCaption(text);
        return;
    }
    // The description beside the box must never name a vehicle the box no longer holds.
    lblPlaca->SetCaption(QString());
    MessageDlg(QStringLiteral("Placa informada não encontrada! Por favor, verifique!"), mtWarning, mbOK);
    edtPlaca->setFocus();
    Abort();
}

void TF_AfericaoTemperaturaVeicular::B_NovoClick(QObject*) {
    F_Detalhe->NovoRegistro(MainTable);
    MainTable->Close();
    MainTable->Open();
}

// The bounds and texts come from the bounds the last search read. An empty bound stays
// empty: the record form judges the new check with these values, and must fail the range
// test for an empty bound as the list query does, not treat it as 0.
//
// A check that cannot get its defaults (no number from the sequence, the server gone) is
// not started: the empty row goes, so the list does not keep a blank row being inserted.
void TF_AfericaoTemperaturaVeicular::MainTableAfterInsert(TDataSet* DataSet) {
    try {
        FillNewCheck(*DataSet);
    } catch (...) {
        DataSet->Cancel();
        throw;
    }
}

void TF_AfericaoTemperaturaVeicular::FillNewCheck(TDataSet& check) {
    const auto field = [&check](const QString& name) { return check.FieldByName(name); };
    const auto bound = [this](const QString& name) { return Q_Parametros->FieldByName(name); };
    field(CheckNumber)->setAsFloat(ProximaSequencia(QLatin1String(TemperatureCheckSql::checkSequence)));
    field(QStringLiteral("CODIGO_EMPRESA"))->setValue(SelectedCompany());
    field(QStringLiteral("TIPO_EQUIPAMENTO"))->setAsInteger(1);
    field(QStringLiteral("data_hora_finalizacao"))->setAsDateTime(DataHoraServidor());
    for (const char* range : {"resfriado", "congelado_mi", "congelado_me"}) {
        for (const char* end : {"ini", "fim"}) {
            const QString name = QStringLiteral("temperatura_%1_%2").arg(QLatin1String(range), QLatin1String(end));
            field(name)->setValue(bound(name)->Value());
        }
        const QString prefix = QStringLiteral("temperatura_%1_").arg(QLatin1String(range));
        field(QStringLiteral("descricao_temp_%1").arg(QLatin1String(range)))
            ->setAsString(ExpectedRange(*bound(prefix + QStringLiteral("ini")), *bound(prefix + QStringLiteral("fim"))));
    }
}

void TF_AfericaoTemperaturaVeicular::B_AlteraClick(QObject* Sender) {
    TF_EntryGrid5::B_AlteraClick(Sender);
    const QVariant check = MainTable->FieldByName(CheckNumber)->Value();
    F_Detalhe->AlteraRegistro(MainTable);
    MainTable->Close();
    MainTable->Open();
    MainTable->Locate(CheckNumber, check);
}

void TF_AfericaoTemperaturaVeicular::grdPrincipalDblClick(QObject*) {
    if (!MainTable->IsEmpty())
        B_AlteraClick(B_Altera);
}

// The rows of the search as it stands, with the text and parameter values of its last run.
void TF_AfericaoTemperaturaVeicular::btnExportaClick(QObject*) { ExportaPesquisa(*MainTable, this); }

void TF_AfericaoTemperaturaVeicular::B_ExcluiClick(QObject* Sender) {
    TF_EntryGrid5::B_ExcluiClick(Sender);
    const QVariant deleted = Historico->CurrentCheck();
    F_Detalhe->ExcluiRegistro(MainTable, true, 0);
    Historico->CountOut(deleted);
}
