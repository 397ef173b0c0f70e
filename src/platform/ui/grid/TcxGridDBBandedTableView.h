#pragma once

#include "TcxGridBands.h"
#include "TcxGridTableView.h"

class BandedHeaderView;

// A grid view whose columns stand in bands: a row of band captions above the column titles,
// the columns laid out band by band, inside each band by their Position's ColIndex. A
// column whose band does not exist is not shown.
class TcxGridDBBandedTableView : public TcxGridTableView {
    Q_OBJECT

public:
    explicit TcxGridDBBandedTableView(QWidget* parent = nullptr);
    ~TcxGridDBBandedTableView() override;

    TcxGridBands& Bands() { return bands_; }
    const TcxGridBands& Bands() const { return bands_; }

    BandedHeaderView* bandedHeader() const { return header_; }

protected:
    QList<TcxGridColumn*> columnsInDisplayOrder() const override;
    QList<int> designWidths() const override;
    void applyColumnLayout() override;

private:
    friend class TcxGridBand;
    friend class TcxGridBands;
    void bandsChanged() { rebuildColumns(); }

    TcxGridBands bands_{this};
    BandedHeaderView* header_;
};
