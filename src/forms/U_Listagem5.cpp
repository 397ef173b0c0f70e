#include "forms/U_Listagem5.h"

#include "forms/C_EntryGrid5.h"
#include "forms/U_Preview.h"
#include "platform/dataset/TField.h"
#include "platform/ui/SiLang.h"
#include "platform/ui/grid/TDBGrid.h"
#include "platform/ui/grid/TcxGridDBBandedTableView.h"
#include "platform/ui/grid/TcxGridDBTableView.h"

#include <initializer_list>

using namespace report;

namespace {

constexpr int ColumnSpacing = 10;
// How far the footer's date and page number move when the page turns: from the right end
// of a portrait band to the right end of a landscape one.
constexpr int FooterShift = 328;

bool IsNumber(TFieldType type) { return type == ftInteger || type == ftFloat; }

// The grid views print texts and dates right-aligned as well.
bool RightAlignedInView(TFieldType type) { return IsNumber(type) || type == ftString || type == ftDateTime; }

TFieldType TypeOf(const TField* field) { return field ? field->DataType() : ftUnknown; }

}  // namespace

TF_Listagem5::TF_Listagem5() {
    QRBand2->Height = Mm(66);
    QRLabel1->Top = Mm(40);
    QRImage1->Height = Mm(61);
    QRShape2->Visible = false;

    footerFrame_ = QRBand4->Add<report::TLine>(0, 0, Mm(BandWidth()), 0);
    footerFrame_->Name = QStringLiteral("QRBand4Frame");
    SpanBand(footerFrame_);
    ShapeRodape->Visible = false;
    QRLabel5->Left = Mm(393);
    QRSysData1->Left = Mm(451);
    for (TElement* element : std::initializer_list<TElement*>{QRLabel4, QRLabel5, QRSysData1, QRLabel6, QRSysData2})
        element->Top = Mm(4);

    ColumnHeaderBand1 = Report().ColumnHeader();
    ColumnHeaderBand1->Height = Mm(20);
    auto* background = ColumnHeaderBand1->Add<report::TShape>(0, 0, Mm(BandWidth()), Mm(20));
    background->Name = QStringLiteral("ColumnHeaderBand1Color");
    background->Brush = QColor(0xC0, 0xC0, 0xC0);
    background->Outline = false;
    SpanBand(background);

    DetailBand1 = Report().Detail();
    DetailBand1->Height = Mm(17);
}

void TF_Listagem5::CriaRelatorio(TDBGrid* Grid) {
    if (!UsaDataSet(Grid->DataSet())) return;
    for (int i = 0; i < Grid->Columns().Count(); ++i) {
        const TColumn* column = Grid->Columns()[i];
        AdicionaColuna({column->Title(), column->FieldName(), column->Width(), IsNumber(TypeOf(column->Field()))});
    }
}

void TF_Listagem5::CriaRelatorio(TcxGridDBTableView* cxGridTV) {
    if (!UsaDataSet(cxGridTV->DataController()->DataSet())) return;
    for (int i = 0; i < cxGridTV->ColumnCount(); ++i) {
        TcxGridColumn* column = cxGridTV->Columns(i);
        AdicionaColuna({column->Caption(), column->DataBinding()->FieldName(), column->Width(),
                        RightAlignedInView(TypeOf(column->DataBinding()->Field()))});
    }
}

void TF_Listagem5::CriaRelatorio(TcxGridDBBandedTableView* cxGridBDTV) {
    if (!UsaDataSet(cxGridBDTV->DataController()->DataSet())) return;
    for (int i = 0; i < cxGridBDTV->ColumnCount(); ++i) {
        TcxGridColumn* column = cxGridBDTV->Columns(i);
        if (!column->Visible()) continue;
        AdicionaColuna({column->Caption(), column->DataBinding()->FieldName(), column->Width(),
                        RightAlignedInView(TypeOf(column->DataBinding()->Field()))});
    }
}

bool TF_Listagem5::UsaDataSet(TDataSet* dataSet) {
    Report().DataPipeline.DataSet = dataSet;
    return dataSet != nullptr;
}

// A new column stands 10 units right of the rightmost one placed, its data under its
// heading. The right edge is tested against the band after any turn of the page, so a
// column too wide for landscape is left out rather than cut.
void TF_Listagem5::AdicionaColuna(const GridColumn& column) {
    const int left = rightmost_ + ColumnSpacing;
    const int right = left + column.width;
    if (right > BandWidth() && Report().PageSetup.Orientation == TOrientation::Portrait) TurnLandscape();
    if (right > BandWidth()) return;

    const report::TAlignment alignment = column.rightAligned ? report::TAlignment::Right : report::TAlignment::Left;
    auto* heading = ColumnHeaderBand1->Add<report::TLabel>(Mm(left), Mm(2), Mm(column.width), Mm(17));
    heading->Caption = column.caption;
    heading->Font = Arial(10, true);
    heading->Alignment = alignment;
    auto* data = DetailBand1->Add<report::TDBText>(Mm(left), 0, Mm(column.width), Mm(17));
    data->DataField = column.fieldName;
    data->Font = Arial(10);
    data->Alignment = alignment;
    rightmost_ = right;
}

void TF_Listagem5::TurnLandscape() {
    SetOrientation(TOrientation::Landscape);
    for (TElement* element : std::initializer_list<TElement*>{QRLabel5, QRSysData1, QRLabel6, QRSysData2})
        element->Left += Mm(FooterShift);
}

std::unique_ptr<TF_Listagem5> CriaListagem(TF_EntryGrid5& form) {
    if (!form.Grid && !form.cxGridTV && !form.cxGridBandTV) return nullptr;
    auto listing = std::make_unique<TF_Listagem5>();
    if (form.Grid)
        listing->CriaRelatorio(form.Grid);
    else if (form.cxGridTV)
        listing->CriaRelatorio(form.cxGridTV);
    else
        listing->CriaRelatorio(form.cxGridBandTV);
    listing->QRLabel1->Caption = form.siLang_F_EntryGrid5->GetText(QStringLiteral("IDS_0")) + form.Caption();
    return listing;
}

void ImprimeListagem(TF_EntryGrid5& form) {
    const auto listing = CriaListagem(form);
    if (!listing) return;
    auto release = [](TForm* preview) { preview->Free(); };
    std::unique_ptr<TF_Preview, decltype(release)> preview(TForm::Create<TF_Preview>(nullptr), release);
    preview->Execute(&listing->Report());
}
