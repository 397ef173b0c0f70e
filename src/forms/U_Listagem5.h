#pragma once

#include "forms/U_Relatorio_Default5.h"
#include "platform/dataset/DataSetTypes.h"

#include <memory>

class TDBGrid;
class TDataSet;
class TF_EntryGrid5;
class TcxGridDBBandedTableView;
class TcxGridDBTableView;

// The rows of a grid printed as a plain table: one column per grid column with the grid's
// title and width, the grid's dataset as the rows. Columns stand 10 design units apart,
// heading above data. The page turns landscape at the first column that does not fit a
// portrait page (the footer moves with it) and never turns back; a column that does not fit
// even a landscape page is left out, and a later, narrower one can still follow.
//
// The caller sets the title QRLabel1 after CriaRelatorio, then shows or prints Report().
class TF_Listagem5 : public TF_Relatorio_Default5 {
public:
    TF_Listagem5();

    report::TBand* ColumnHeaderBand1;
    report::TBand* DetailBand1;

    // Every column of the grid, hidden ones too; numbers right-aligned.
    void CriaRelatorio(TDBGrid* Grid);
    // Every column of the view, hidden ones too; numbers, texts and dates right-aligned.
    void CriaRelatorio(TcxGridDBTableView* cxGridTV);
    // The visible columns of the view; numbers, texts and dates right-aligned.
    void CriaRelatorio(TcxGridDBBandedTableView* cxGridBDTV);

private:
    struct GridColumn {
        QString caption;
        QString fieldName;
        int width;
        bool rightAligned;
    };

    // Binds the rows; false when there is no dataset to list.
    bool UsaDataSet(TDataSet* dataSet);
    void AdicionaColuna(const GridColumn& column);
    void TurnLandscape();

    report::TLine* footerFrame_;
    int rightmost_ = 0;  // right edge of the rightmost heading placed, in design units
};

// The browse form's generic listing: the report of its Grid, cxGridTV or cxGridBandTV
// (the first one set, in that order) titled with the form's "Listagem " text and caption;
// null when the form names no grid.
std::unique_ptr<TF_Listagem5> CriaListagem(TF_EntryGrid5& form);

// The browse form's Imprime: its listing shown in the print preview, and freed with the
// preview when the preview closes, also after an error. Nothing happens for a form that
// names no grid.
void ImprimeListagem(TF_EntryGrid5& form);
