#pragma once

#include "platform/ui/Events.h"
#include "platform/ui/Form.h"

#include <QPointer>
#include <QString>
#include <functional>
#include <vector>

class QVBoxLayout;
class TBevel;
class TColumn;
class TMenuItem;
class TPanel;
class TPopupMenu;
class TQuery;
class TSpeedButton;
class TToolBar;
class TsiLang;

// The state of one component that a read-only display took away, to be given back later.
// Entry 0 of the table holds the form's show handler instead of a component.
struct TSavedObject {
    QPointer<QObject> SavedObject;
    QString SavedClass;  // "TSpeedButton", "TMenuItem" or "TDBGrid": how the state comes back
    bool Enabled = false;
    bool ReadOnly = false;
    TNotifyEvent OnShow;
    // Room for a component's own handlers; the form itself neither fills nor reads them.
    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;
    TKeyEvent OnKeyDown;
};

// The base of the modal record windows. A list screen hands it its main query and asks it to
// insert a row (NovoRegistro), change the current one (AlteraRegistro), show it
// (ConsultaRegistro) or delete it (ExcluiRegistro). The form does not own the data: a derived
// form binds its data-aware controls to the list screen's data source and edits the list's
// current row in place; saving applies the query's cached updates inside a transaction of the
// query's database.
//
// A session without change permission gets a read-only display: on the first activation
// every speed button, menu item and data grid of the form (found by exact class name, so
// derived classes of those are left alone), except the exit button and its menu item, is
// switched off and its state remembered until the next NovoRegistro or AlteraRegistro.
//
// A derived form puts its controls into Body (under the tool bar), sets its own caption and
// size, and may designate its first field with SetActiveControl in its constructor. Its
// handlers of the same names call these first where its own sequence needs them.
class TF_DetailGrid5 : public TForm {
    Q_OBJECT

public:
    explicit TF_DetailGrid5(QWidget* owner = nullptr);
    ~TF_DetailGrid5() override;

    // Operations of the list screen. Each stores the query in MainTable.
    void NovoRegistro(TQuery*& MTable);
    void AlteraRegistro(TQuery*& MTable);
    void ConsultaRegistro(TQuery*& MTable);
    // Pergunta: ask IDS_0 first (Retorno is then the answer); otherwise Retorno is the answer
    // already given (mrYes deletes).
    void ExcluiRegistro(TQuery*& MTable, bool Pergunta, int Retorno);

    // The steps the buttons are made of, for derived forms.
    void Novo();
    void Altera();
    void Grava();
    void Cancela();
    void ExecutaOnExit();

    // Button and menu handlers; a derived form may replace a button's.
    virtual void B_NovoClick(QObject* Sender);
    virtual void B_GravaClick(QObject* Sender);
    virtual void B_SairClick(QObject* Sender);
    void Novo1Click(QObject* Sender);
    void Grava1Click(QObject* Sender);
    void Sair1Click(QObject* Sender);
    // For a derived form's grid title click: sorts the grid's query by the column.
    void CliqueTitulo(TColumn* Column);

    TQuery* MainTable = nullptr;
    QPointer<QWidget> FirstTabField;
    // Called inside the save (false) and delete (true) transactions, before the commit.
    std::function<void(bool deleting)> OnCommit;
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;

    TPanel* Panel_ToolBar;
    TPanel* Panel_TopToolBar;
    TToolBar* ToolBar1;
    TBevel* Bevel_Panel;
    QWidget* Template_Separator1;
    TSpeedButton* B_Novo;
    TSpeedButton* B_Grava;
    QWidget* Template_Separator2;
    TSpeedButton* B_Sair;
    TPopupMenu* PopupMenu1;
    TMenuItem* Novo1;
    TMenuItem* Grava1;
    TMenuItem* N1;
    TMenuItem* Sair1;
    TPopupMenu* PopupMenu2;
    TMenuItem* Adiciona1;
    TMenuItem* Modifica1;
    TMenuItem* Exclui1;
    TsiLang* siLang_F_DetailGrid5;

    // The area under the tool bar that holds a derived form's controls.
    QWidget* Body;

protected:
    void FormCreate() override;
    void FormShow() override;
    void FormActivate() override;
    void FormClose(TCloseAction& Action) override;
    void FormKeyPress(QChar& Key) override;

private:
    void CreateToolBar(QVBoxLayout& layout);
    void CreateMenus();
    void CreateLanguage();
    void LePermissoesDoUsuario();
    void ShowModalAndCancelPendingEdit();
    void SaveStateAndTurnReadOnly();
    void RestoreSavedStates();
    bool Editing() const;

    // Grows with the form: one entry for the show handler, then one per component switched
    // off, however many the form holds.
    std::vector<TSavedObject> SavedObjects;
    bool SaveObjectsNow = false;
};
