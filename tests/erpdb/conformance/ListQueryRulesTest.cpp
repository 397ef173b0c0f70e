// The temperature check list query run by the engine on small fixtures: which checks it
// lists in each mode and filter, and every derived column by its rules.
#include "ConformanceFixture.h"

#include "platform/core/Exception.h"
#include "temperature/TemperatureCheckSql.h"

#include <QDateTime>
#include <QHash>

using namespace conformance;

namespace {

using Row = QHash<QString, QString>;

struct Filters {
    bool plate = false;  // F_PLACA on, with :PLACA bound to plateValue
    QVariant plateValue = QVariant();
    bool check = false;  // F_ID_EQUIPAMENTO_CTL_TEMPERATURA on, with the check number bound
    double checkNumber = 0;
};

QString listText(const Filters& filters) {
    QString text = lines(TemperatureCheckSql::listQuery());
    if (!filters.plate) text = switchedOff(text, QString::fromLatin1(TemperatureCheckSql::plateFilter));
    if (!filters.check) text = switchedOff(text, QString::fromLatin1(TemperatureCheckSql::checkFilter));
    return text;
}

// A company's three ranges as stored: chilled, frozen domestic, frozen export, each
// ini then fim.
struct Bounds {
    QVariant bound[6];
};

const Bounds kSameWayDown{{0, 7, -12, -18, -18, -25}};  // both frozen ranges stored high..low
const Bounds kSameWayUp{{0, 7, -18, -12, -25, -18}};    // both frozen ranges stored low..high
const Bounds kOpposite{{7, 0, -18, -12, -18, -25}};     // chilled high..low, frozen ranges opposite
const Bounds kOverlapping{{0, 7, -18, 2, -25, -18}};    // chilled and frozen domestic share 0..2
const Bounds kEmptyBound{{QVariant(), 7, -12, -18, -18, -25}};

}  // namespace

class ListQuery : public ErpConformance {
protected:
    // A check as the record form saves it, through the plug-in's own insert statement.
    // Its date is set apart, relative to the server's today.
    struct Check {
        int id;
        int company = 1;
        QVariant vehicle = 101;
        QVariant carrier = 11;
        QVariant temperature = -15;
        int type = 1;
        QVariant driverCode = QVariant();
        QVariant driverName = QStringLiteral("JOSÉ DA ROSA");
        QTime finishedAt = QTime(7, 8, 9);
    };

    void add(const Check& c) {
        exec(lines(TemperatureCheckSql::insertCheck()),
             {{"id_equipamento_ctl_temperatura", c.id},
              {"codigo_empresa", c.company},
              {"codigo_equipamento", c.vehicle},
              {"tipo_equipamento", c.type},
              {"data_conferencia", QVariant()},
              {"sequencial_transportadora", c.carrier},
              {"codigo_motorista", c.driverCode},
              {"nome_motorista", c.driverName},
              {"odometro_horimetro", 1000},
              {"marca_equipamento_frio", QStringLiteral("THERMO KING")},
              {"data_hora_finalizacao", QDateTime(QDate(2024, 3, 5), c.finishedAt, Qt::UTC)},
              {"temperatura_veiculo", c.temperature},
              {"temperatura_termometro", QVariant()},
              {"observacao", QVariant()},
              {"desvio", QVariant()}});
        dateCheck(c.id, 0);
    }

    void dateCheck(int id, double daysFromToday) {
        exec(QStringLiteral("update talix_fro.equipamento_ctl_temperatura set data_conferencia = trunc(sysdate) + :days"
                            " where id_equipamento_ctl_temperatura = :id"),
             {{"days", daysFromToday}, {"id", id}});
    }

    void setBounds(const Bounds& b, int company = 1) {
        exec(QStringLiteral("update talix_ven.parametros set temperatura_resfriado_ini = :1, temperatura_resfriado_fim = :2,"
                            " temperatura_congelado_mi_ini = :3, temperatura_congelado_mi_fim = :4,"
                            " temperatura_congelado_me_ini = :5, temperatura_congelado_me_fim = :6"
                            " where codigo_empresa = :empresa"),
             {{"1", b.bound[0]}, {"2", b.bound[1]}, {"3", b.bound[2]}, {"4", b.bound[3]}, {"5", b.bound[4]},
              {"6", b.bound[5]}, {"empresa", company}});
    }

    void setTemperature(int id, const QVariant& t) {
        exec(QStringLiteral("update talix_fro.equipamento_ctl_temperatura set temperatura_veiculo = :t"
                            " where id_equipamento_ctl_temperatura = :id"),
             {{"t", t}, {"id", id}});
    }

    Outcome list(int company, int mode, const Filters& filters = {}) {
        Binds binds{{"codigo_empresa", double(company)}, {"ultima_placa", double(mode)}};
        if (filters.plate) binds << qMakePair(QStringLiteral("PLACA"), filters.plateValue);
        if (filters.check) binds << qMakePair(QStringLiteral("id_equipamento_ctl_temperatura"), QVariant(filters.checkNumber));
        return run(listText(filters), binds);
    }

    // The check numbers listed, in the query's order.
    QStringList listed(int company, int mode, const Filters& filters = {}) {
        const Outcome outcome = list(company, mode, filters);
        EXPECT_EQ(outcome.error, QString());
        QStringList numbers;
        for (const QString& row : outcome.rows) numbers << row.section(u'|', 0, 0);
        return numbers;
    }

    // Every listed row by column name.
    QList<Row> rowsByName(int company = 1, int mode = 0) {
        const Outcome outcome = list(company, mode);
        EXPECT_EQ(outcome.error, QString());
        QList<Row> result;
        for (const QString& row : outcome.rows) {
            const QStringList cells = row.split(u'|');
            Row named;
            for (int i = 0; i < outcome.columns.size() && i < cells.size(); ++i) named[outcome.columns[i]] = cells[i];
            result << named;
        }
        return result;
    }

    // Chosen columns of the one row of check `id`, joined by '|'.
    QString columnsOf(int id, const QStringList& names, int company = 1) {
        for (const Row& row : rowsByName(company))
            if (row.value(QStringLiteral("ID_EQUIPAMENTO_CTL_TEMPERATURA")) == QString::number(id)) {
                QStringList cells;
                for (const QString& name : names) cells << row.value(name, QStringLiteral("<no column>"));
                return cells.join(u'|');
            }
        return QStringLiteral("<check %1 not listed>").arg(id);
    }
};

TEST_F(ListQuery, ResultHasTheFortySevenColumnsInOrderWithTheirTypes) {
    add({.id = 1});
    const auto statement = conn->prepare(listText({}));
    statement->bind(QStringLiteral("codigo_empresa"), 1.0);
    statement->bind(QStringLiteral("ultima_placa"), 0.0);
    statement->execute();
    const char* const N = "NUMBER";
    const char* const T = "TEXT";
    const char* const D = "DATE";
    const QList<QPair<QString, QString>> expected{
        {"ID_EQUIPAMENTO_CTL_TEMPERATURA", N}, {"CODIGO_EMPRESA", N}, {"CODIGO_EQUIPAMENTO", N},
        {"TIPO_EQUIPAMENTO", N}, {"DATA_CONFERENCIA", D}, {"SEQUENCIAL_TRANSPORTADORA", N}, {"CODIGO_MOTORISTA", N},
        {"NOME_MOTORISTA", T}, {"ODOMETRO_HORIMETRO", N}, {"MARCA_EQUIPAMENTO_FRIO", T}, {"DATA_HORA_FINALIZACAO", D},
        {"TEMPERATURA_VEICULO", N}, {"TEMPERATURA_TERMOMETRO", N}, {"OBSERVACAO", T}, {"DESVIO", N},
        {"RAZAO_SOCIAL", T}, {"QUANTIDADE_DIAS_INSPECAO", N}, {"DATA_PROXIMA_ACAO", D}, {"STATUS", T},
        {"STATUS_ICONE_ACAO", N}, {"CODIGO_FUNCIONARIO", N}, {"RAZAO_TRANSPORTADORA", T}, {"PLACA", T},
        {"DESCRICAO_EQUIPAMENTO", T}, {"DESCRICAO_TIPO_EQUIPAMENTO", T}, {"ICONE_RESULTADO", N},
        {"DESCRICAO_TEMP_RESFRIADO_TEMP", T}, {"DESCRICAO_TEMP_CONGELADO_MI_T", T}, {"DESCRICAO_TEMP_CONGELADO_ME_T", T},
        {"TEMPERATURA_RESFRIADO_INI", N}, {"TEMPERATURA_RESFRIADO_FIM", N}, {"TEMPERATURA_CONGELADO_MI_INI", N},
        {"TEMPERATURA_CONGELADO_MI_FIM", N}, {"TEMPERATURA_CONGELADO_ME_INI", N}, {"TEMPERATURA_CONGELADO_ME_FIM", N},
        {"STATUS_RESFRIADO", T}, {"STATUS_CONGELADO_MI", T}, {"STATUS_CONGELADO_ME", T}, {"P_NOME_MOTORISTA", T},
        {"P_RAZAO_TRANSPORTADORA", T}, {"HORA_FINALIZACAO", T}, {"VARIACAO_TEMP_RESFRIADO", T},
        {"VARIACAO_TEMP_CONGELADO_MI", T}, {"VARIACAO_TEMP_CONGELADO_ME", T}, {"DESCRICAO_TEMP_RESFRIADO", T},
        {"DESCRICAO_TEMP_CONGELADO_MI", T}, {"DESCRICAO_TEMP_CONGELADO_ME", T}};
    const auto typeName = [](db::ColumnType type) {
        switch (type) {
        case db::ColumnType::Number: return QStringLiteral("NUMBER");
        case db::ColumnType::Text: return QStringLiteral("TEXT");
        case db::ColumnType::Date: return QStringLiteral("DATE");
        default: return QStringLiteral("OTHER");
        }
    };
    QList<QPair<QString, QString>> actual;
    QHash<QString, int> sizes;
    for (int i = 0; i < statement->columnCount(); ++i) {
        actual << qMakePair(statement->column(i).name, typeName(statement->column(i).type));
        sizes[statement->column(i).name] = statement->column(i).size;
    }
    EXPECT_EQ(actual, expected);
    // Stored text columns keep their declared widths through the union and the outer select.
    EXPECT_EQ(sizes.value("NOME_MOTORISTA"), 200);
    EXPECT_EQ(sizes.value("OBSERVACAO"), 1000);
    EXPECT_EQ(sizes.value("RAZAO_SOCIAL"), 60);
    EXPECT_EQ(sizes.value("RAZAO_TRANSPORTADORA"), 60);
    EXPECT_EQ(sizes.value("PLACA"), 9);
}

TEST_F(ListQuery, OverallStatusResultIconAndMarketStatuses) {
    add({.id = 1});
    const QStringList judged{"STATUS", "ICONE_RESULTADO", "STATUS_RESFRIADO", "STATUS_CONGELADO_MI", "STATUS_CONGELADO_ME"};
    const struct {
        const char* what;
        const Bounds& bounds;
        QVariant t;
        const char* expected;
    } cases[] = {
        {"inside chilled", kSameWayDown, 3, "Aprovado Resfriado - MI|2|Aprovado|Reprovado|Reprovado"},
        {"on chilled fim", kSameWayDown, 7, "Aprovado Resfriado - MI|2|Aprovado|Reprovado|Reprovado"},
        {"on chilled ini", kSameWayDown, 0, "Aprovado Resfriado - MI|2|Aprovado|Reprovado|Reprovado"},
        {"on chilled bound stored high..low", kOpposite, 0, "Aprovado Resfriado - MI|2|Aprovado|Reprovado|Reprovado"},
        {"frozen domestic only", kSameWayDown, -15, "Aprovado Congelado - MI|2|Aprovado|Aprovado|Reprovado"},
        {"on frozen domestic ini", kSameWayDown, -12, "Aprovado Congelado - MI|2|Aprovado|Aprovado|Reprovado"},
        {"both frozen, stored high..low", kSameWayDown, -18, "Aprovado Congelado - MI/ME|2|Aprovado|Aprovado|Aprovado"},
        {"both frozen, stored low..high", kSameWayUp, -18, "Aprovado Congelado - MI/ME|2|Aprovado|Aprovado|Aprovado"},
        {"both frozen, stored opposite ways", kOpposite, -18, "Aprovado Congelado - MI|2|Aprovado|Aprovado|Aprovado"},
        {"frozen export only", kSameWayDown, -20, "Aprovado Congelado - ME|2|Reprovado|Reprovado|Aprovado"},
        {"on frozen export fim", kSameWayDown, -25, "Aprovado Congelado - ME|2|Reprovado|Reprovado|Aprovado"},
        {"frozen export only, opposite ways", kOpposite, -20, "Aprovado Congelado - ME|2|Reprovado|Reprovado|Aprovado"},
        {"chilled comes first", kOverlapping, 1, "Aprovado Resfriado - MI|2|Aprovado|Aprovado|Reprovado"},
        {"between the ranges", kSameWayDown, -8, "Reprovado|0|Reprovado|Reprovado|Reprovado"},
        {"just above chilled", kSameWayDown, 7.5, "Reprovado|0|Reprovado|Reprovado|Reprovado"},
        {"colder than every range", kSameWayDown, -26, "Reprovado|0|Reprovado|Reprovado|Reprovado"},
        {"no temperature", kSameWayDown, QVariant(), "Reprovado|0|Reprovado|Reprovado|Reprovado"},
        {"an empty bound never holds", kEmptyBound, 0, "Reprovado|0|Reprovado|Reprovado|Reprovado"},
        {"nor does its range", kEmptyBound, 5, "Reprovado|0|Reprovado|Reprovado|Reprovado"},
    };
    for (const auto& c : cases) {
        setBounds(c.bounds);
        setTemperature(1, c.t);
        EXPECT_EQ(columnsOf(1, judged), QString::fromUtf8(c.expected)) << c.what;
    }
}

TEST_F(ListQuery, VariationTextsReadIniAsLowerAndTurnNegativeDifferencesRound) {
    add({.id = 1});
    const struct {
        QVariant ini, fim, t;
        const char* expected;
    } cases[] = {
        {-18, -12, -20, "Variação: 2 ºC"},  {-18, -12, -18, "Variação: 0 ºC"}, {-18, -12, -15, "<null>"},
        {-18, -12, -12, "<null>"},          {-18, -12, -10, "Variação: -2 ºC"}, {-18, -12, -18.5, "Variação: .5 ºC"},
        {0, 7, -1, "Variação: -1 ºC"},      {0, 7, 0, "Variação: 0 ºC"},        {0, 7, 9, "Variação: 2 ºC"},
        {0, 7, 7, "<null>"},                {0, 7, 7.5, "Variação: .5 ºC"},     {0, 7, -0.5, "Variação: -.5 ºC"},
        {0, 7, 7.3, "Variação: .3 ºC"},     {0, 7, QVariant(), "<null>"},
        {7, 0, 3, "Variação: -4 ºC"},  // stored high..low, ini still read as the lower bound
        // 0.1 ºC past a bound of one decimal: decimal differences, not binary ones
        {0.5, 4.5, 4.6, "Variação: .1 ºC"}, {0.5, 4.5, 0.4, "Variação: -.1 ºC"},
        {-18.5, -12.5, -18.6, "Variação: .1 ºC"}, {-18.5, -12.5, -12.4, "Variação: -.1 ºC"},
    };
    for (const auto& c : cases) {
        setBounds({{c.ini, c.fim, -12, -18, -18, -25}});
        setTemperature(1, c.t);
        EXPECT_EQ(columnsOf(1, {"VARIACAO_TEMP_RESFRIADO"}), QString::fromUtf8(c.expected))
            << "ini " << c.ini.toString().toStdString() << " fim " << c.fim.toString().toStdString() << " T "
            << c.t.toString().toStdString();
    }
    // The two frozen ranges have texts of their own.
    setBounds(kSameWayDown);
    setTemperature(1, -20);
    EXPECT_EQ(columnsOf(1, {"VARIACAO_TEMP_CONGELADO_MI", "VARIACAO_TEMP_CONGELADO_ME"}), QStringLiteral("Variação: 8 ºC|Variação: 2 ºC"));
}

TEST_F(ListQuery, ExpectedRangeTextsWriteTheBoundsAsStoredInTheSessionsNumberFormat) {
    add({.id = 1});
    setBounds({{0.5, 7, -12, -18, -1.25, QVariant()}});
    const QStringList texts{"DESCRICAO_TEMP_RESFRIADO_TEMP", "DESCRICAO_TEMP_CONGELADO_MI_T", "DESCRICAO_TEMP_CONGELADO_ME_T",
                            "DESCRICAO_TEMP_RESFRIADO", "DESCRICAO_TEMP_CONGELADO_MI", "DESCRICAO_TEMP_CONGELADO_ME"};
    const QString expected = QStringLiteral(
        "Temperatura esperada de .5 à 7 ºC|Temperatura esperada de -12 à -18 ºC|Temperatura esperada de -1.25 à  ºC");
    EXPECT_EQ(columnsOf(1, texts), expected + u'|' + expected);

    exec(QStringLiteral("BEGIN TALIX.SET_NLS_PARAMETERS; END;"));
    setTemperature(1, 7.5);
    EXPECT_EQ(columnsOf(1, {"DESCRICAO_TEMP_RESFRIADO", "DESCRICAO_TEMP_CONGELADO_ME", "VARIACAO_TEMP_RESFRIADO"}),
              QStringLiteral("Temperatura esperada de ,5 à 7 ºC|Temperatura esperada de -1,25 à  ºC|Variação: ,5 ºC"));
}

TEST_F(ListQuery, NextActionCodeAndDateByTheShareOfTheIntervalGoneBy) {
    exec(QStringLiteral("update talix_ven.parametros set quantidade_dias_inspecao = 1000 where codigo_empresa = 1"));
    const struct {
        int id;
        double daysFromToday;
        int dueInDays;  // from today
        const char* code;
    } cases[] = {
        {1, -799, 201, "1"},    // 79.9 %
        {2, -800, 200, "2"},    // 80 %
        {3, -990, 10, "2"},     // 99 %
        {4, -995, 5, "3"},      // 99.5 %
        {5, -1000, 0, "3"},     // 100 %
        {6, -1200, -200, "3"},  // long overdue
        {7, 0, 1000, "1"},      // today
        {8, 5, 1005, "1"},      // dated in the future
        {9, -799.1, 200, "2"},  // the time of day does not count: 800 days
    };
    for (const auto& c : cases) {
        add({.id = c.id});
        dateCheck(c.id, c.daysFromToday);
    }
    for (const auto& c : cases)
        EXPECT_EQ(columnsOf(c.id, {"STATUS_ICONE_ACAO", "DATA_PROXIMA_ACAO"}),
                  QStringLiteral("%1|%2").arg(QLatin1String(c.code), day(c.dueInDays)))
            << "check " << c.id << " dated " << c.daysFromToday << " days from today";

    exec(QStringLiteral("update talix_ven.parametros set quantidade_dias_inspecao = null where codigo_empresa = 1"));
    EXPECT_EQ(columnsOf(2, {"STATUS_ICONE_ACAO", "DATA_PROXIMA_ACAO", "QUANTIDADE_DIAS_INSPECAO"}), "3|<null>|<null>");

    exec(QStringLiteral("update talix_ven.parametros set quantidade_dias_inspecao = 0 where codigo_empresa = 1"));
    EXPECT_EQ(list(1, 0).oraCode, 1476);
    EXPECT_EQ(list(1, 1).oraCode, 1476);
}

TEST_F(ListQuery, DriverCarrierTypeAndFinishingTimeColumns) {
    add({.id = 1, .type = 1, .driverName = QStringLiteral("JOSÉ DA ROSA"), .finishedAt = QTime(7, 8, 9)});
    add({.id = 2, .carrier = 12, .type = 2, .driverCode = 1001, .driverName = QStringLiteral("ANTONIO P."),
         .finishedAt = QTime(23, 59, 59)});
    add({.id = 3, .type = 3, .driverCode = 1001, .driverName = QVariant(), .finishedAt = QTime(0, 0, 0)});
    add({.id = 4, .driverCode = 1002, .driverName = QVariant(), .finishedAt = QTime(13, 5, 0)});
    const QStringList shown{"P_NOME_MOTORISTA", "CODIGO_FUNCIONARIO", "P_RAZAO_TRANSPORTADORA", "RAZAO_TRANSPORTADORA",
                            "HORA_FINALIZACAO", "DESCRICAO_TIPO_EQUIPAMENTO"};
    // typed by name only
    EXPECT_EQ(columnsOf(1, shown), QStringLiteral(" - JOSÉ DA ROSA|<null>|11 - TRANSP UM LTDA|TRANSP UM LTDA|07:08:09|Carreta"));
    // code and a stored name: the stored name wins
    EXPECT_EQ(columnsOf(2, shown), QStringLiteral("1001 - ANTONIO P.|1001|12 - EXPRESSO D'OESTE|EXPRESSO D'OESTE|23:59:59|Truk"));
    // code without a stored name: the employee's name
    EXPECT_EQ(columnsOf(3, shown), QStringLiteral("1001 - ANTÔNIO CARLOS|1001|11 - TRANSP UM LTDA|TRANSP UM LTDA|00:00:00|Outros"));
    // an employee who has left is still named
    EXPECT_EQ(columnsOf(4, shown), QStringLiteral("1002 - JOÃO DEMITIDO|1002|11 - TRANSP UM LTDA|TRANSP UM LTDA|13:05:00|Carreta"));

    EXPECT_EQ(columnsOf(1, {"RAZAO_SOCIAL", "QUANTIDADE_DIAS_INSPECAO", "PLACA", "DESCRICAO_EQUIPAMENTO",
                            "TEMPERATURA_RESFRIADO_INI", "TEMPERATURA_CONGELADO_ME_FIM", "DATA_CONFERENCIA"}),
              QStringLiteral("FRIGORÍFICO ALFA LTDA|30|ABC-1234|CARRETA FRIGORÍFICA RANDON SR |0|-25|") + day(0));
}

TEST_F(ListQuery, ChecksWithoutCarrierVehicleOrParametersAreNotListed) {
    add({.id = 1});
    add({.id = 2, .carrier = QVariant()});
    add({.id = 3, .vehicle = QVariant()});
    add({.id = 4, .company = 3});  // company without parameters
    EXPECT_EQ(listed(1, 0), QStringList({"1"}));
    EXPECT_EQ(listed(3, 0), QStringList());
    EXPECT_EQ(listed(3, 1), QStringList());
}

// 101: checks 1 (company 1) and 2 (company 2). 102: checks 3 and 4 (company 1).
// 104: check 6 and check 7 without carrier (company 1).
class ListQueryModes : public ListQuery {
protected:
    void SetUp() override {
        ListQuery::SetUp();
        add({.id = 1, .vehicle = 101});
        add({.id = 2, .company = 2, .vehicle = 101});
        add({.id = 3, .vehicle = 102});
        add({.id = 4, .vehicle = 102});
        add({.id = 6, .vehicle = 104});
        add({.id = 7, .vehicle = 104, .carrier = QVariant()});
    }
};

TEST_F(ListQueryModes, AllChecksOrLatestPerVehicleTakenOverEveryCompany) {
    EXPECT_EQ(listed(1, 0), QStringList({"6", "4", "3", "1"}));
    // 101's latest check is company 2's, 104's latest has no carrier: neither shows.
    EXPECT_EQ(listed(1, 1), QStringList({"4"}));
    EXPECT_EQ(listed(2, 1), QStringList({"2"}));
    EXPECT_EQ(listed(2, 0), QStringList({"2"}));
}

TEST_F(ListQueryModes, PlateAndCheckFiltersSwitchedOnOrOffInBothModes) {
    const struct {
        const char* what;
        int mode;
        Filters filters;
        QStringList expected;
    } cases[] = {
        {"plate DEF5678, all", 0, {.plate = true, .plateValue = "DEF5678"}, {"4", "3"}},
        {"plate DEF5678, latest", 1, {.plate = true, .plateValue = "DEF5678"}, {"4"}},
        {"plate ABC-1234, all", 0, {.plate = true, .plateValue = "ABC-1234"}, {"1"}},
        {"plate ABC-1234, latest is another company's", 1, {.plate = true, .plateValue = "ABC-1234"}, {}},
        {"plate with a trailing blank", 0, {.plate = true, .plateValue = "DEF5678 "}, {}},
        {"plate in other case", 0, {.plate = true, .plateValue = "def5678"}, {}},
        {"plate filter on with a NULL plate matches every plate", 0, {.plate = true, .plateValue = QVariant()},
         {"6", "4", "3", "1"}},
        {"plate filter on with an empty plate is NULL", 1, {.plate = true, .plateValue = QStringLiteral("")}, {"4"}},
        {"check 3, all", 0, {.check = true, .checkNumber = 3}, {"3"}},
        {"check 3, latest: not its vehicle's latest", 1, {.check = true, .checkNumber = 3}, {}},
        {"check 4, latest", 1, {.check = true, .checkNumber = 4}, {"4"}},
        {"check of another company", 0, {.check = true, .checkNumber = 2}, {}},
        {"check 3 and its plate", 0, {.plate = true, .plateValue = "DEF5678", .check = true, .checkNumber = 3}, {"3"}},
        {"check 3 and another plate", 0, {.plate = true, .plateValue = "ABC-1234", .check = true, .checkNumber = 3}, {}},
    };
    for (const auto& c : cases) EXPECT_EQ(listed(1, c.mode, c.filters), c.expected) << c.what;
}

TEST_F(ListQueryModes, FiltersAsStoredNeedTheirBinds) {
    Filters both{.plate = true, .check = true};
    const auto statement = conn->prepare(listText(both));
    statement->bind(QStringLiteral("codigo_empresa"), 1.0);
    statement->bind(QStringLiteral("ultima_placa"), 0.0);
    try {
        statement->execute();
        while (statement->next()) {
        }
        ADD_FAILURE() << "the list query ran without :PLACA and :id_equipamento_ctl_temperatura";
    } catch (const EDatabaseError& error) {
        EXPECT_EQ(error.ErrorCode(), 1008) << error.Message().toStdString();
    }
}

TEST_F(ListQuery, OpenListKeepsTheRowsOfTheMomentItWasOpened) {
    if (!testEngine().readsConsistently())
        GTEST_SKIP() << "known limitation of the embedded engine: an open query does not keep the rows of the moment it "
                        "was opened (docs/ARCHITECTURE.md, erpdb)";
    for (int id = 1; id <= 40; ++id) add({.id = id});
    const auto statement = conn->prepare(listText({}));
    statement->bind(QStringLiteral("codigo_empresa"), 1.0);
    statement->bind(QStringLiteral("ultima_placa"), 0.0);
    statement->execute();
    QStringList seen;
    for (int i = 0; i < 5 && statement->next(); ++i) seen << cell(statement->value(0));

    // The record form saves and deletes checks while the list is still being read.
    conn->startTransaction();
    exec(lines(TemperatureCheckSql::deleteCheck()), {{"old_id_equipamento_ctl_temperatura", 3}});
    conn->commit();
    add({.id = 41});
    conn->startTransaction();
    exec(lines(TemperatureCheckSql::deleteCheck()), {{"old_id_equipamento_ctl_temperatura", 2}});
    conn->rollback();

    while (statement->next()) seen << cell(statement->value(0));
    QStringList expected;
    for (int id = 40; id >= 1; --id) expected << QString::number(id);
    EXPECT_EQ(seen.join(u' '), expected.join(u' '));
}
