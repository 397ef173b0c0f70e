/*
 * Checks how a click on a column title rewrites the ordering of the list's SQL and in what order
 * the rows then come back. The first test clicks the plain grid, where the clicked column decides
 * the ordering. The second uses ViewBrowse, whose grid view passes the click to
 * CliqueTituloCxGrid, where the focused column decides and repeated clicks turn the direction.
 * Both compare the SQL lines as well as the codes read through Codes.
 */
#include "forms/entrygrid/BrowseFixture.h"
#include "platform/dataset/TQuery.h"
#include "platform/ui/grid/TDBGrid.h"
#include "platform/ui/grid/TcxGridDBTableView.h"

#include <QHeaderView>
#include <QTest>
#include <QVBoxLayout>

namespace {

// Each constant is one whole line of the query. The lines are compared exactly, so the leading
// spaces in From count.
const QString Select = QStringLiteral("SELECT CODIGO, PLACA, DESCRICAO, CAPACIDADE");
const QString From = QStringLiteral("  FROM TALIX.DEMO_VEICULO");
const QString WhereMarker = QStringLiteral("/* Clausula WHERE */");
const QString OrderByMarker = QStringLiteral("/* Clausula ORDER BY */");

// A real click on the title of a column of a table view.
void ClickTitle(QTableView& view, int section) {
    QHeaderView* header = view.horizontalHeader();
    // The middle of the title keeps clear of the section borders, where a press would start a
    // resize. A section at 100 that is 80 wide is clicked at x = 140.
    const QPoint inside(header->sectionViewportPosition(section) + header->sectionSize(section) / 2, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, inside);
}

int SectionOf(const TDBGrid& grid, const QString& fieldName) {
    for (int i = 0; i < grid.Columns().Count(); ++i)
        if (grid.Columns()[i]->FieldName() == fieldName)
            return i;
    ADD_FAILURE() << "no column " << fieldName.toStdString();
    // Reached after the failure is recorded; the test then carries on with the first column.
    return 0;
}

using TitleSortTest = BrowseTest;

TEST_F(TitleSortTest, ATitleClickAddsTheMarkersItLacksAndReplacesOnlyTheOrdering) {
    // In the second case the later click must replace the earlier ORDER BY, not add another line.
    // In the third the condition CODIGO > 1 must survive, with the missing marker placed after it,
    // so row 1 stays out and the codes are {2, 3}.
    const struct {
        const char* what;
        QStringList sql;
        QStringList clicks;
        QStringList expectedSql;
        QList<int> expectedCodes;
    } cases[] = {
        {"no markers", {Select, From}, {"DESCRICAO"},
         {Select, From, WhereMarker, OrderByMarker, "ORDER BY \"DESCRICAO\""}, {1, 3, 2}},
        {"second click", {Select, From}, {"DESCRICAO", "CAPACIDADE"},
         {Select, From, WhereMarker, OrderByMarker, "ORDER BY \"CAPACIDADE\""}, {3, 2, 1}},
        {"WHERE marker only", {Select, From, WhereMarker, "WHERE CODIGO > 1"}, {"PLACA"},
         {Select, From, WhereMarker, "WHERE CODIGO > 1", OrderByMarker, "ORDER BY \"PLACA\""}, {2, 3}},
        {"both markers", {Select, From, WhereMarker, OrderByMarker, "ORDER BY CODIGO DESC"}, {"DESCRICAO"},
         {Select, From, WhereMarker, OrderByMarker, "ORDER BY \"DESCRICAO\""}, {1, 3, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingBrowse* form = Create();
        // Assigned before the form is shown, so the list opens with this SQL and the click has to
        // change a query that is already open.
        form->MainTable->SQL().Assign(c.sql);
        ShowActive(*form);
        for (const QString& field : c.clicks)
            ClickTitle(*form->DBGrid1, SectionOf(*form->DBGrid1, field));
        EXPECT_EQ(form->MainTable->SQL().Lines(), c.expectedSql);
        EXPECT_TRUE(form->MainTable->Active());
        EXPECT_EQ(Codes(*form), c.expectedCodes);
        form->Free();
    }
}

// A list screen with a grid view instead of a plain grid, whose header click sorts through
// the view's focused column.
class ViewBrowse : public RecordingBrowse {
public:
    explicit ViewBrowse(QWidget* owner) : RecordingBrowse(owner) {
        View = new TcxGridDBTableView(this);
        View->setName(QStringLiteral("cxGridDBTableView1"));
        View->DataController()->setDataSource(DS_MainTable);
        // The creation order fixes the indexes used by the test below: 1 is PLACA and 2 is
        // CAPACIDADE.
        for (const char* field : {"CODIGO", "PLACA", "CAPACIDADE"}) {
            TcxGridColumn* column = View->CreateColumn();
            column->setCaption(QLatin1String(field));
            column->DataBinding()->setFieldName(QLatin1String(field));
        }
        View->OnColumnHeaderClick = [this](TcxGridTableView* view, TcxGridColumn* column) {
            CliqueTituloCxGrid(view, column);
        };
        ClientLayout()->addWidget(View, 1);
    }

    TcxGridDBTableView* View;
};

TEST_F(TitleSortTest, AGridViewSortsByItsFocusedColumnTurningTheDirectionAtEachClick) {
    // Made directly rather than through the fixture's Create, so forms_ does not hold it and the
    // test frees it itself at the end.
    auto* form = TForm::Create<ViewBrowse>(nullptr);
    ShowActive(*form);
    TcxGridColumn* capacidade = form->View->Columns(2);
    form->View->Controller()->setFocusedColumn(capacidade);
    // The column starts unsorted, so the first click gives ascending, the second descending and
    // the third ascending again. Ascending capacity lists the codes as 3, 2, 1.
    const struct {
        const char* orderBy;
        TcxDataSortOrder order;
        QList<int> codes;
    } clicks[] = {
        {"ORDER BY \"CAPACIDADE\" ASC", soAscending, {3, 2, 1}},
        {"ORDER BY \"CAPACIDADE\" DESC", soDescending, {1, 2, 3}},
        {"ORDER BY \"CAPACIDADE\" ASC", soAscending, {3, 2, 1}},
    };
    for (const auto& click : clicks) {
        ClickTitle(*form->View, 1);  // the title of PLACA: the focused column decides
        EXPECT_EQ(form->MainTable->SQL().Lines().last(), click.orderBy);
        EXPECT_EQ(capacidade->SortOrder(), click.order);
        // PLACA receives the click yet must show no sort mark.
        EXPECT_EQ(form->View->Columns(1)->SortOrder(), soNone);
        EXPECT_EQ(Codes(*form), click.codes);
    }
    // After three clicks the first three lines still equal those of the original query, so the
    // sorting has touched nothing but what follows them.
    EXPECT_EQ(form->MainTable->SQL().Lines().mid(0, 3), FormsDatabase::VehicleQuery.split('\n').mid(0, 3));
    form->Free();
}

}  // namespace
