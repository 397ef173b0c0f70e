// The list screen's due summary and drift mark, and the vehicle history window opened from
// the list, on the temperature screens' test database.
#include "platform/dataset/TField.h"
#include "platform/dataset/TQuery.h"
#include "platform/ui/controls/Edit.h"
#include "platform/ui/controls/Label.h"
#include "platform/ui/controls/MenuItem.h"
#include "platform/ui/controls/SpeedButton.h"
#include "platform/ui/dbcontrols/DBLookupComboBox.h"
#include "platform/ui/dbcontrols/RadioGroup.h"
#include "platform/ui/grid/TImageList.h"
#include "platform/ui/grid/TcxGridDBBandedTableView.h"
#include "support/ScriptedMessages.h"
#include "temperature/U_AfericaoTemperaturaVeicular.h"
#include "temperature/history/DriftMarks.h"
#include "temperature/history/DueSummary.h"
#include "temperature/history/ListScreenHistory.h"
#include "temperature/history/U_HistoricoVeiculo.h"
#include "temperature/support/TemperatureScreenTest.h"

#include <QAbstractSeries>
#include <QChart>
#include <QHeaderView>
#include <QLineSeries>
#include <QRadioButton>
#include <QTest>

namespace {

const QString Pictures = QStringLiteral(TALIX_SCREENSHOT_DIR);

// Positions in the grid's model, not in the query. A column added or moved before them would make
// the lamp and mark helpers read the wrong cells.
constexpr int StatusColumn = 5;
constexpr int NextActionColumn = 8;

class HistoryScreenTest : public TemperatureScreenTest {
protected:
    // Takes the buttons in the order findChildren gives them; item 0 lists every check instead of
    // the latest of each vehicle.
    void ClickMode(int item) { Click(list->rdgAfericoes->findChildren<QRadioButton*>().at(item)); }
    ListScreenHistory& History() { return *list->Historico; }

    // The next-action lamps of every listed row, counted as red (overdue), yellow, green.
    QList<int> LampCounts() {
        ListedChecks();  // the grid shows every row only once the dataset has read them
        const QAbstractItemModel& cells = *list->grdPrincipal->model();
        QList<int> counts{0, 0, 0};
        for (int row = 0; row < cells.rowCount(); ++row) {
            // Copies of an icon share its cache key, so equal keys mean the cell shows that very
            // image of the list, with no comparison of pixels.
            const qint64 lamp = qvariant_cast<QIcon>(cells.index(row, NextActionColumn).data(Qt::DecorationRole)).cacheKey();
            // Images 0, 1 and 2 are red, yellow and green. A lamp that is none of them is counted
            // nowhere, so the three counts then add up to less than the rows.
            for (int image = 0; image < 3; ++image)
                counts[image] += lamp == list->imgList->Image(image).cacheKey();
        }
        return counts;
    }
    // Same order as LampCounts, so that the two lists can be compared directly.
    QList<int> Summary() {
        return {History().Resumo->Overdue(), History().Resumo->DueSoon(), History().Resumo->InOrder()};
    }

    // The checks whose rows show the drift mark before their status.
    QList<int> MarkedChecks() {
        // Called before the grid is looked at: it reads all the rows in, and its order gives the
        // check number of each grid row.
        const QList<int> checks = ListedChecks();
        const QAbstractItemModel& cells = *list->grdPrincipal->model();
        QList<int> marked;
        for (int row = 0; row < cells.rowCount(); ++row)
            if (qvariant_cast<QIcon>(cells.index(row, StatusColumn).data(Qt::DecorationRole)).cacheKey()
                == DriftMarks::Icon().cacheKey())
                marked << checks[row];
        return marked;
    }

    // Vehicle 101 gets a third check in company 1 (number 7, its latest now) and deviations of
    // 1.5, 1.6 and 1.4 ºC: a mean above 1.
    void Vehicle101Drifts() {
        // The thermometer is moved together with the deviation because the history window plots
        // both. (1.5 + 1.6 + 1.4) / 3 = 1.5 passes the mean threshold, and three checks are too
        // few for a slope, so the mean alone causes the mark.
        db.exec(QStringLiteral("update talix_fro.equipamento_ctl_temperatura set temperatura_termometro = "
                               "temperatura_veiculo + 1.5, desvio = 1.5 where id_equipamento_ctl_temperatura = 1"));
        db.exec(QStringLiteral("update talix_fro.equipamento_ctl_temperatura set temperatura_termometro = "
                               "temperatura_veiculo + 1.6, desvio = 1.6 where id_equipamento_ctl_temperatura = 3"));
        db.exec(QStringLiteral(
            "insert into talix_fro.equipamento_ctl_temperatura (id_equipamento_ctl_temperatura, codigo_empresa, "
            "codigo_equipamento, tipo_equipamento, data_conferencia, sequencial_transportadora, codigo_motorista, "
            "nome_motorista, data_hora_finalizacao, temperatura_veiculo, temperatura_termometro, desvio) values "
            "(talix_fro.sq_equipamento_ctl_temperatura.nextval, 1, 101, 1, trunc(sysdate) - 20, 1, 501, "
            "'JOAO DA SILVA', trunc(sysdate) - 20 + 11/24, -20, -18.6, 1.4)"));
    }

    // Moves the list to the row of `check` and double-clicks it with Ctrl, as a person does.
    void CtrlDoubleClickCheck(int check) {
        const int row = int(ListedChecks().indexOf(check));
        TcxGridDBBandedTableView& grid = *list->grdPrincipal;
        // visualRect answers in viewport coordinates, which is why the clicks below go to the
        // viewport and not to the grid.
        const QPoint centre = grid.visualRect(grid.model()->index(row, 2)).center();
        // A real double click begins with a single one, which here moves the list to the row; both
        // carry Ctrl, as the key is held throughout.
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::ControlModifier, centre);
        QTest::mouseDClick(grid.viewport(), Qt::LeftButton, Qt::ControlModifier, centre);
    }

    static QList<int> Checks(TF_HistoricoVeiculo& window) {
        QList<int> checks;
        TQuery& rows = *window.Q_Historico;
        const int field = rows.FieldByName(QStringLiteral("ID_EQUIPAMENTO_CTL_TEMPERATURA"))->Index();
        // Reads by row number, so the cursor of the window's dataset stays where it is.
        for (int row = 0; row < rows.RecordCount(); ++row)
            checks << rows.RowValue(row, field).toInt();
        return checks;
    }
    // Null when no series has the name, or when the one that has it is not a line.
    static QLineSeries* Series(TF_HistoricoVeiculo& window, const QString& name) {
        for (QAbstractSeries* series : window.Chart()->series())
            if (series->name() == name)
                return qobject_cast<QLineSeries*>(series);
        return nullptr;
    }
};

// Company 1: check 1 is 40 days old (overdue), 2 is 25 (due soon), 3 and 5 are recent; check
// 6, vehicle 101's latest, is company 2's. A clerk acts on the latest check of each vehicle in
// service only, while the grid's lamps judge every row.
TEST_F(HistoryScreenTest, TheDueSummaryCountsTheLatestCheckOfEachVehicleInServiceAfterEverySearch) {
    // The list opens with the latest check of each vehicle. Vehicle 101 is absent because its
    // latest check belongs to company 2.
    TF_AfericaoTemperaturaVeicular& screen = OpenList();
    EXPECT_EQ(LampCounts(), (QList<int>{0, 1, 1})) << "latest of each vehicle: 5 and 2";
    EXPECT_EQ(Summary(), LampCounts());
    EXPECT_EQ(History().Resumo->Text(), "Veículos: 0 vencidos 1 a vencer 1 em dia");

    // Now checks 5, 3, 2 and 1 are listed: 1 is red, 2 yellow, 3 and 5 green. The summary does not
    // move, since 5 and 2 are still the ones that count.
    ClickMode(0);
    EXPECT_EQ(LampCounts(), (QList<int>{1, 1, 2}));
    EXPECT_EQ(Summary(), (QList<int>{0, 1, 1})) << "checks 1 and 3 were replaced by later checks of their vehicle";
    EXPECT_EQ(History().Resumo->Text(), "Aferições: 0 vencidas 1 a vencer 1 em dia");

    // Vehicle 102 is the one of check 2, the only check due soon, so that count drops to 0 at the
    // search below.
    db.exec(QStringLiteral("update talix_fro.equipamento set data_baixa = trunc(sysdate) where codigo_equipamento = 102"));
    Click(screen.B_Localiza);
    EXPECT_EQ(LampCounts(), (QList<int>{1, 1, 2})) << "the lamps stay";
    EXPECT_EQ(Summary(), (QList<int>{0, 0, 1})) << "vehicle 102 was taken out of service";

    screen.MainTable->Locate(QStringLiteral("ID_EQUIPAMENTO_CTL_TEMPERATURA"), 1);
    {
        // The scripted answer to the delete question lives for this block only, so the next
        // deletion gets its own.
        ScriptedMessages messages({mrYes});
        Click(screen.B_Exclui);
    }
    EXPECT_EQ(Summary(), (QList<int>{0, 0, 1})) << "check 1 was not counted";
    screen.MainTable->Locate(QStringLiteral("ID_EQUIPAMENTO_CTL_TEMPERATURA"), 5);
    {
        // The answers are used in order: the first click is refused and must change nothing, the
        // second deletes check 5, the last one still counted.
        ScriptedMessages messages({mrNo, mrYes});
        Click(screen.B_Exclui);
        EXPECT_EQ(Summary(), (QList<int>{0, 0, 1})) << "nothing deleted";
        Click(screen.B_Exclui);
    }
    EXPECT_EQ(ListedChecks(), (QList<int>{3, 2}));
    EXPECT_EQ(Summary(), (QList<int>{0, 0, 0})) << "the deleted row is counted out without a search";
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

TEST_F(HistoryScreenTest, RowsOfAVehicleWhoseUnitDriftsShowTheMarkBeforeTheirStatus) {
    // The checks are changed before the list opens, because the vehicles that drift are read with
    // the search.
    Vehicle101Drifts();
    TF_AfericaoTemperaturaVeicular& screen = OpenList();
    EXPECT_EQ(History().Deriva.Vehicles(), QSet<qlonglong>{101}) << "vehicle 101, judged on company 1's checks";
    EXPECT_EQ(MarkedChecks(), QList<int>{7}) << "check 7 is now the latest of 101";

    ClickMode(0);
    // The mark goes by vehicle, not by check: once every check is listed, the older rows of 101
    // carry it too.
    EXPECT_EQ(MarkedChecks(), (QList<int>{7, 3, 1}));
    EXPECT_EQ(screen.grdPrincipal->model()->index(0, StatusColumn).data().toString(), "Aprovado Congelado - ME")
        << "the status text stays";
    EXPECT_EQ(screen.grdPrincipal->model()->headerData(StatusColumn, Qt::Horizontal).toString(), "Status")
        << "no column was added";
    SavePicture(screen, Pictures, QStringLiteral("list-screen-drift-and-summary.png"));
    const auto statusWidth = [&] { return screen.grdPrincipal->horizontalHeader()->sectionSize(StatusColumn); };
    // Measured while the mark is showing, to compare with the width after it has gone.
    const int markedWidth = statusWidth();

    // All three deviations become 0.2, so the mean is 0.2 and no longer above 1.
    db.exec(QStringLiteral("update talix_fro.equipamento_ctl_temperatura set desvio = 0.2 where codigo_equipamento = 101"));
    Click(screen.B_Localiza);
    EXPECT_TRUE(MarkedChecks().isEmpty()) << "a change of the checks, made anywhere, shows at the next search";
    // The column has to be at least 16 pixels wider with the mark; otherwise the icon would cut
    // into the text.
    EXPECT_GE(markedWidth - statusWidth(), 16) << "the mark took its room from the status text";
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// Ctrl with a double click opens the history, not the record form; the context menu's item
// (Ctrl+H) does the same for the row under the cursor.
TEST_F(HistoryScreenTest, TheHistoryWindowShowsTheVehiclesChecksOfTheCompanyOldestFirst) {
    Vehicle101Drifts();
    TF_AfericaoTemperaturaVeicular& screen = OpenList();
    ClickMode(0);
    // The handler runs while the window is open, inside the double click further down, so it must
    // be registered first.
    modals.Expect<TF_HistoricoVeiculo>([&](TF_HistoricoVeiculo& window) {
        EXPECT_EQ(window.Caption(), "Histórico do Veículo");
        EXPECT_EQ(Checks(window), (QList<int>{1, 3, 7})) << "company 2's check 6 is not company 1's history";
        EXPECT_TRUE(window.lblVeiculo->Caption().startsWith("ABC1D23")) << window.lblVeiculo->Caption().toStdString();
        EXPECT_TRUE(window.Deriva.meanAbove);
        EXPECT_TRUE(window.lblDeriva->Caption().startsWith("Atenção")) << window.lblDeriva->Caption().toStdString();
        // The comma comes from the Brazilian number format in force during the test.
        EXPECT_TRUE(window.lblDeriva->Caption().contains("1,50 ºC")) << "the mean of 1.5, 1.6 and 1.4";
        QLineSeries* unit = Series(window, QStringLiteral("Veículo"));
        QLineSeries* deviation = Series(window, QStringLiteral("Desvio (eixo direito)"));
        // Inside the lambda this ends the handler alone, before the pointers are used; the test
        // itself carries on.
        ASSERT_TRUE(unit && deviation);
        // The horizontal axis is the check's place in the history, 1 to 3, not its date.
        EXPECT_EQ(unit->points(), (QList<QPointF>{{1, 5}, {2, -20}, {3, -20}}));
        EXPECT_EQ(deviation->points(), (QList<QPointF>{{1, 1.5}, {2, 1.6}, {3, 1.4}}));
        EXPECT_EQ(window.Chart()->series().size(), 6) << "three ranges, two temperatures, the deviation";
        window.resize(1000, 680);
        SavePicture(window, Pictures, QStringLiteral("history-window-fixture.png"));
    });
    CtrlDoubleClickCheck(3);
    EXPECT_EQ(modals.Shown(), 1);

    // Vehicle 102 has one check and no deviation: no warning, and no range of company 1 is
    // left out.
    modals.Expect<TF_HistoricoVeiculo>([&](TF_HistoricoVeiculo& window) {
        EXPECT_EQ(Checks(window), QList<int>{2});
        EXPECT_FALSE(window.Deriva.Drifting());
        EXPECT_FALSE(window.lblDeriva->Caption().startsWith("Atenção"));
        // A check without a deviation gives no point, rather than a point at 0.
        EXPECT_TRUE(Series(window, QStringLiteral("Desvio (eixo direito)"))->points().isEmpty());
    });
    screen.MainTable->Locate(QStringLiteral("ID_EQUIPAMENTO_CTL_TEMPERATURA"), 2);
    // The key press goes to the widget with the focus, so the grid needs it for Ctrl+H to act on
    // its row.
    screen.grdPrincipal->setFocus();
    Press(Qt::Key_H, Qt::ControlModifier);
    // The count runs over the whole test: one window by double click, one by keyboard.
    EXPECT_EQ(modals.Shown(), 2);
    EXPECT_EQ(screen.MainTable->FieldByName(QStringLiteral("ID_EQUIPAMENTO_CTL_TEMPERATURA"))->AsInteger(), 2)
        << "the list stays where it was";
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// Company 2's chilled range is stored high..low and its export range has an empty bound.
TEST_F(HistoryScreenTest, TheChartShadesTheCompanysRangesThatHaveBothBounds) {
    OpenList();
    list->cbEmpresas->setFocus();
    // Moves the company box from company 1 to the next, company 2; the list follows at the search.
    Press(Qt::Key_Down);
    Click(list->B_Localiza);
    // Proves that the company really changed. If it had not, the test stops here instead of
    // judging the ranges of company 1.
    ASSERT_EQ(ListedChecks(), QList<int>{6});
    modals.Expect<TF_HistoricoVeiculo>([&](TF_HistoricoVeiculo& window) {
        QStringList bands;
        // The ranges are drawn as areas and the temperatures and deviation as lines, so the type
        // picks out the ranges.
        for (QAbstractSeries* series : window.Chart()->series())
            if (series->type() == QAbstractSeries::SeriesTypeArea)
                bands << series->name();
        // The chilled bounds come out low to high although stored the other way round, and the
        // export range is missing for want of a bound, which leaves two of the three.
        EXPECT_EQ(bands, (QStringList{"Resfriado 0,5 a 4,5 ºC", "Congelado MI -18,5 a -12 ºC"}));
        EXPECT_EQ(Checks(window), QList<int>{6});
    });
    History().Historico1->Click();
    EXPECT_EQ(modals.Shown(), 1);
}

}  // namespace
