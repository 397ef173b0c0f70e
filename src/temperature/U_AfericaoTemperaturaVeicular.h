#pragma once

#include "forms/C_EntryGrid5.h"
#include "temperature/U_AfericaoTemperaturaVeicularRelatorio.h"

#include <QVariant>

#include <memory>

class TDBLookupComboBox;
class TEdit;
class TImageList;
class TLabel;
class TcxGrid;
class TcxGridColumn;
class TcxRadioGroup;
class TF_AfericaoTemperaturaVeicularDetalhe;
class ListScreenHistory;

// The vehicle temperature check list screen: the checks of one company, newest first, all
// of them or the latest of each vehicle, optionally of one plate, with their status and
// next-action lamps. New, changed and deleted checks go through the record form the screen
// creates with itself and keeps for every call.
class TF_AfericaoTemperaturaVeicular : public TF_EntryGrid5 {
    Q_OBJECT

public:
    explicit TF_AfericaoTemperaturaVeicular(QWidget* owner = nullptr);

    // Filter panel, in tab order.
    TPanel* pnlTemp;
    TLabel* lblEmpresa;
    TDBLookupComboBox* cbEmpresas;
    TLabel* Label1;
    TcxRadioGroup* rdgAfericoes;
    TLabel* Label5;
    TEdit* edtPlaca;
    TSpeedButton* btnVeiculo;
    TLabel* lblPlaca;

    TcxGrid* cxGrid1;
    TcxGridDBBandedTableView* grdPrincipal;
    TImageList* imgList;

    TQuery* Q_Empresa;
    TDataSource* DS_Empresa;
    TQuery* Q_Parametros;

    // The export of the current search: a button at the right of the filter panel and the
    // context-menu item "Exportar..." (Ctrl+E), which clicks it.
    TSpeedButton* btnExporta;
    TMenuItem* Exportar1;
    void btnExportaClick(QObject* Sender);

    // The certificate of the current check (Q_Relatorio, ppRelatorio), kept for the life of
    // the screen so its logo is fetched once.
    std::unique_ptr<TAfericaoTemperaturaVeicularRelatorio> Relatorio;

    // The record form, created with the screen and released with it.
    TF_AfericaoTemperaturaVeicularDetalhe* F_Detalhe = nullptr;

    // The vehicle history window's menu item, the drift mark and the due summary.
    ListScreenHistory* Historico = nullptr;

    // The company of the current row of Q_Empresa (null when the list is empty), and the
    // mode: 0 all checks, 1 the latest of each vehicle.
    QVariant SelectedCompany() const;
    int Mode() const;

    void B_LocalizaClick(QObject* Sender) override;
    void B_AlteraClick(QObject* Sender) override;
    void B_ExcluiClick(QObject* Sender) override;
    void B_NovoClick(QObject* Sender);
    void B_PrintClick(QObject* Sender) override;
    void ppHeaderBand1BeforePrint(QObject* Sender);
    void rdgAfericoesClick(QObject* Sender);
    void btnVeiculoClick(QObject* Sender);
    void edtPlacaExit(QObject* Sender);
    void edtPlacaKeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift);
    void grdPrincipalDblClick(QObject* Sender);
    void MainTableAfterInsert(TDataSet* DataSet);

protected:
    void FormCreate() override;
    void FormShow() override;
    void FormDestroy() override;

private:
    void CreateScreenData();
    void CreateFilterPanel();
    void CreateGrid();
    void FillNewCheck(TDataSet& check);
};

// The screen the latest call of the entry point created.
extern TF_AfericaoTemperaturaVeicular* F_AfericaoTemperaturaVeicular;
