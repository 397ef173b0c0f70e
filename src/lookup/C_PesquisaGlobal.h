#pragma once

#include "lookup/LookupDialog.h"

#include <QVariantList>

class QLabel;
class QRadioButton;
class TEdit;

// The oldest variant of the pick-list dialog. The caller prepares the dialog's `Query`: its
// SQL compares an upper-cased column with the parameter WordSearch (for example
// "WHERE UPPER(NOME) LIKE :WordSearch"), and its other parameters. The dialog binds to
// WordSearch the search word, upper-cased, as a LIKE pattern of the chosen mode; the word
// never becomes part of the SQL text. A title click sorts by that column, ascending and
// descending in turn, rewriting the statement's own where / order by.
class TF_PesquisaGlobal : public TLookupDialog {
    Q_OBJECT

public:
    explicit TF_PesquisaGlobal(QWidget* owner = nullptr);

    TPanel* Panel1;
    QLabel* Label1;
    TEdit* Word_Search;
    QRadioButton* RadioButton1;  // "Conteúdo": the word anywhere
    QRadioButton* RadioButton2;  // "Iniciado por"
    QRadioButton* RadioButton3;  // "Finalizado por"
    TSpeedButton* B_Pesquisa;
    TPopupMenu* PopupMenu2;
    TMenuItem* Pesquisar2;

    // 1-based position of the field Open returns.
    int ResultField = 1;
    // Whether the search panel is offered.
    bool WordSearch = false;

    // Shows the dialog over the caller's query. On OK: the value of field ResultField of
    // the confirmed row, and every value of that row kept for GetResults; otherwise null.
    // The query is closed when Open returns.
    QVariant Open();
    // The value of the field at 1-based `index` of the row confirmed last; a later cancelled
    // call does not change it. An index outside the fields is a range error.
    QVariant GetResults(int index) const;

    // Sorts the grid's query by the column: ascending, or descending when it is sorted
    // ascending by that column now. Should the sorted statement fail, says "Erro no filtro!",
    // puts the previous statement back and ends the command silently.
    void OrdenaPorTitulo(TDBGrid* Grid, TColumn* Column);

    void B_PesquisaClick(QObject* Sender);
    void Pesquisar1Click(QObject* Sender);
    void Pesquisar2Click(QObject* Sender);
    void DBGrid1TitleClick(TColumn* Column);

protected:
    void FormShow() override;

private:
    void BindSearchPattern();

    QVariantList Results;
};

// The library-wide instance, alive from the library's load to LibExit.
extern TF_PesquisaGlobal* F_PesquisaGlobal;
