#pragma once

#include "lookup/WordSearchDialog.h"

// An older variant of the pick-list dialog: the word search without the quick pick (a
// search never confirms a row by itself), its Pesquisar button in the search panel, the
// operators in another order ("Contendo" first), no initial order, and ROWID shown like any
// other column. Enter anywhere in the search panel searches and moves to the grid.
class TF_PesquisaGlobal2 : public TWordSearchDialog {
    Q_OBJECT

public:
    explicit TF_PesquisaGlobal2(QWidget* owner = nullptr);

    TSpeedButton* B_Pesquisa;

    // As TF_PesquisaGlobal5::Open, without an initial order; `DefaultOperator` counts in
    // this dialog's operator order.
    QVariant Open(const QString& SQL, int ResultField, int DefaultField, int DefaultOperator, TpgStyle Style);

    void B_PesquisaClick(QObject* Sender);
    void Pesquisar1Click(QObject* Sender);
    void Localizar1Click(QObject* Sender);

protected:
    void FormShow() override;
};

// The library-wide instance, alive from the library's load to LibExit.
extern TF_PesquisaGlobal2* F_PesquisaGlobal2;
