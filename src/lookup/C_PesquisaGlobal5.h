#pragma once

#include "lookup/WordSearchDialog.h"

class TDataSet;

// The pick-list dialog: a modal list over a caller's SELECT, answering one column of the row
// the user confirms, or null. One shared instance serves every call; of a call's data only
// the search word, the letter-case option, the Localizar button's state and (after a plain
// call) the field list outlive it.
//
// In word-search style the search is the dialog's quick pick as well: a search that finds
// exactly one row confirms it at once; one that finds several stays on the first and ends
// the command that ran it silently, so what that command would do next does not happen.
// A column named ROWID is never shown nor offered as a search field, yet may be returned.
class TF_PesquisaGlobal5 : public TWordSearchDialog {
    Q_OBJECT

public:
    explicit TF_PesquisaGlobal5(QWidget* owner = nullptr);

    TSpeedButton* B_Localiza;
    TSpeedButton* B_Tabela;  // kept hidden; it has no action
    // 1 while the current call runs in word-search style, 0 otherwise; read when shown.
    int Tag = 0;

    // The value of field `ResultField` (1-based) of the row the user confirms, in the field's
    // own kind (number, text, date-time), or null when the user cancels, closes the window or
    // confirms an empty list. `DefaultField` and `DefaultOperator` (1-based; operators in the
    // order of ComboBox2) preselect the search in word-search style; `OrderField` names a
    // column to sort by at first. An invalid statement raises the database's error; a
    // `ResultField` beyond the fields raises a list-index error once the dialog has closed.
    QVariant Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator, TpgStyle Style,
                  const QString& OrderField);

    void B_LocalizaClick(QObject* Sender);
    void Pesquisar1Click(QObject* Sender);
    void Localizar1Click(QObject* Sender);
    void Word_SearchChange(QObject* Sender);

protected:
    void FormShow() override;

private:
    void QueryAfterOpen(TDataSet* DataSet);
    void RemoveRowIdEntry(int rowIdEntry);
    void ConfirmSingleRow();
};

// The library-wide instance, alive from the library's load to LibExit.
extern TF_PesquisaGlobal5* F_PesquisaGlobal5;
