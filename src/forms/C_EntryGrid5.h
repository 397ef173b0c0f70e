#pragma once

#include "forms/Permissoes.h"
#include "platform/ui/Form.h"

class QVBoxLayout;
class TBevel;
class TColumn;
class TDBGrid;
class TDataSet;
class TDataSource;
class TMenuItem;
class TPanel;
class TPopupMenu;
class TQuery;
class TSpeedButton;
class TToolBar;
class TUpdateSQL;
class TcxGridColumn;
class TcxGridDBBandedTableView;
class TcxGridDBTableView;
class TcxGridTableView;
class TsiLang;

// The base of the list screens: a tool bar and context menu to create, change, delete,
// search, filter and print rows, the main query with its update object, the session's
// permission flags and the buttons that follow them, the filter criteria kept between uses
// of the filter dialog, and the sort of a grid by a click on a column title.
//
// A derived screen supplies the SQL of MainTable and the statements of UPD_MainTable, puts
// a grid bound to DS_MainTable into ClientLayout(), binds B_Novo->OnClick, overrides
// B_AlteraClick / B_ExcluiClick / B_LocalizaClick (calling the base first) to open its
// record form or run its search, and sets one of Grid, cxGridTV, cxGridBandTV for the
// listing. A grid's title click binds to CliqueTitulo; a grid view's header click may call
// CliqueTituloCxGrid.
class TF_EntryGrid5 : public TForm {
    Q_OBJECT

public:
    explicit TF_EntryGrid5(QWidget* owner = nullptr);
    ~TF_EntryGrid5() override;

    // Tool bar, left to right.
    TPanel* Template_Panel1;
    TPanel* Panel_ToolBar;
    TPanel* Panel_TopToolBar;
    TToolBar* ToolBar1;
    TBevel* Bevel_Panel;
    QWidget* Template_Separator1;
    TSpeedButton* B_Novo;
    TSpeedButton* B_Altera;
    TSpeedButton* B_Exclui;
    QWidget* Template_Separator2;
    TSpeedButton* B_Localiza;
    TSpeedButton* B_Pesquisa_Principal;
    TSpeedButton* B_Filtro;
    TSpeedButton* B_Print;
    QWidget* Template_Separator3;
    TSpeedButton* B_Sair;

    // The form's context menu; its shortcuts work anywhere in the form.
    TPopupMenu* PopupMenu1;
    TMenuItem* Novo1;
    TMenuItem* Altera1;
    TMenuItem* Exclui1;
    TMenuItem* N1;
    TMenuItem* Filtro1;
    TMenuItem* Imprime1;
    TMenuItem* N2;
    TMenuItem* Sair1;

    TQuery* MainTable;
    TDataSource* DS_MainTable;
    TUpdateSQL* UPD_MainTable;
    // The saved filter criteria (connector, field, operator, two values): rows live only in
    // the query's cache, so closing it forgets them.
    TQuery* Q_Criterio_Filtro2;
    TUpdateSQL* Upd_Criterio;
    TsiLang* siLang_F_EntryGrid5;

    // The source of the generic listing; none unless the derived form sets one.
    TDBGrid* Grid = nullptr;
    TcxGridDBTableView* cxGridTV = nullptr;
    TcxGridDBBandedTableView* cxGridBandTV = nullptr;
    // The filter dialog while the filter runs; set and cleared by whoever runs it.
    TForm* F_FiltroGlobal2 = nullptr;

    // Holds the tool bar; a derived form adds its grid and other controls below it.
    QVBoxLayout* ClientLayout() const { return clientLayout_; }

    // The session's flags as read at the last show.
    TPermissoes Permissoes() const { return {NO_Insert, NO_Update, NO_Delete}; }

    // Enables the buttons and menu items from the permissions and from whether MainTable
    // has a current record. Buttons a derived form hid keep their state.
    void Ativa_Desativa_Botoes();

    virtual void B_AlteraClick(QObject* Sender);
    virtual void B_ExcluiClick(QObject* Sender);
    // Ends the editing of the focused control, so its exit handler runs and a data-aware
    // edit writes its text to its field before the derived form searches.
    virtual void B_LocalizaClick(QObject* Sender);
    virtual void B_FiltroClick(QObject* Sender);
    virtual void B_PrintClick(QObject* Sender);
    virtual void B_SairClick(QObject* Sender);

    // Each clicks its button, so a shortcut runs exactly what the button runs.
    void Novo1Click(QObject* Sender);
    void Altera1Click(QObject* Sender);
    void Exclui1Click(QObject* Sender);
    void Filtro1Click(QObject* Sender);
    void Imprime1Click(QObject* Sender);
    void Sair1Click(QObject* Sender);

    // Sorts the grid's query (a TQuery only) ascending by the column's field.
    void CliqueTitulo(TColumn* Column);
    // Sorts the query of the form's view named like pGrid by the view's focused column,
    // ascending unless that column is sorted ascending now, and marks the column with the
    // order it got. The clicked column is not consulted.
    void CliqueTituloCxGrid(TcxGridTableView* pGrid, TcxGridColumn* Column);

protected:
    void FormShow() override;
    void FormClose(TCloseAction& action) override;
    void FormDestroy() override;
    // Enter moves to the next control, in a grid to the next column; a memo is not exempt.
    void FormKeyPress(QChar& key) override;

    void MainTableAfterOpen(TDataSet* DataSet);
    void MainTableAfterPost(TDataSet* DataSet);
    void MainTableAfterDelete(TDataSet* DataSet);

private:
    void CreateToolBar();
    void CreatePopupMenu();
    void CreateDataComponents();
    void CreateLanguage();

    QVBoxLayout* clientLayout_;
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;
};
