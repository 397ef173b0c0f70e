// One loading dock's workstation for the shared-server test: logs on as the host does, then
// enters checks with the screen's own statements (a number from the check sequence, the
// insert, the commit) and changes every third one it entered, searching the list now and
// then as the clerk does. It reports on standard output, one line each, flushed at once:
//   saved ID            a new check, committed
//   changed ID TEMP     a check of its own, changed to vehicle temperature TEMP, committed
//   seen N              a search listed N checks of the company
//   done                all saves made; it then waits for a line on standard input and
//                       answers with one more search ("seen N") before it ends.
// Usage: talix-workstation ADDRESS USER WORKSTATION SAVES
#include "data/U_Global_Library.h"
#include "erpdb/postgres/ServerConnection.h"
#include "platform/core/Exception.h"
#include "platform/dataset/TDatabase.h"
#include "platform/dataset/TQuery.h"
#include "temperature/TemperatureCheckSql.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QTextStream>

#include <cstdio>
#include <iostream>
#include <string>

namespace {

QTextStream out(stdout);

void report(const QString& line) {
    out << line << '\n';
    out.flush();
}

QString statementOf(const QStringList& lines) { return lines.join(QStringLiteral("\r\n")); }

// The binds the record form gives a new check: vehicle, carrier and driver of the demo,
// temperatures that differ by workstation and save.
QVariantMap newCheck(double id, int workstation, int save) {
    const QDateTime now = QDateTime::currentDateTime();
    return {{QStringLiteral("id_equipamento_ctl_temperatura"), id},
            {QStringLiteral("codigo_empresa"), 1.0},
            {QStringLiteral("codigo_equipamento"), 101.0 + (save % 14)},
            {QStringLiteral("tipo_equipamento"), 1.0},
            {QStringLiteral("data_conferencia"), QDateTime(now.date(), QTime(0, 0), Qt::UTC)},
            {QStringLiteral("sequencial_transportadora"), 11.0},
            {QStringLiteral("codigo_motorista"), 1001.0},
            {QStringLiteral("nome_motorista"), QStringLiteral("ANTÔNIO CARLOS PEREIRA")},
            {QStringLiteral("odometro_horimetro"), 1000.0 + save},
            {QStringLiteral("marca_equipamento_frio"), QStringLiteral("DOCA %1").arg(workstation)},
            {QStringLiteral("data_hora_finalizacao"), QDateTime(now.date(), now.time(), Qt::UTC)},
            {QStringLiteral("temperatura_veiculo"), -18.0 + workstation},
            {QStringLiteral("temperatura_termometro"), -18.5 + workstation},
            {QStringLiteral("observacao"), QStringLiteral("Doca %1, aferição %2").arg(workstation).arg(save)},
            {QStringLiteral("desvio"), 0.5}};
}

class Workstation {
public:
    Workstation(db::Connection& connection, int workstation) : connection_(connection), workstation_(workstation) {
        database_.setDatabaseName(QStringLiteral("Data_Base"));
        database_.setHandle(&connection);
        search_.setDatabaseName(QStringLiteral("Data_Base"));
        search_.SQL().setText(statementOf(TemperatureCheckSql::listQuery()));
        AtivaDesativaFiltros(search_, {QLatin1String(TemperatureCheckSql::checkFilter), QLatin1String(TemperatureCheckSql::plateFilter)},
                             false);
    }

    void save(int number) {
        const double id = ProximaSequencia(QLatin1String(TemperatureCheckSql::checkSequence));
        QVariantMap check = newCheck(id, workstation_, number);
        inTransaction([&] { db::execute(connection_, statementOf(TemperatureCheckSql::insertCheck()), check); });
        report(QStringLiteral("saved %1").arg(id));
        if (number % 3 == 0) {
            const double temperature = -20.0 - number % 7;
            check[QStringLiteral("temperatura_veiculo")] = temperature;
            check[QStringLiteral("old_id_equipamento_ctl_temperatura")] = id;
            inTransaction([&] { db::execute(connection_, statementOf(TemperatureCheckSql::modifyCheck()), check); });
            report(QStringLiteral("changed %1 %2").arg(id).arg(temperature));
        }
    }

    // The list of all checks of company 1, as the screen searches it.
    void searchAll() {
        search_.Close();
        search_.ParamByName(QStringLiteral("codigo_empresa")).setValue(1.0);
        search_.ParamByName(QStringLiteral("ultima_placa")).setAsInteger(0);
        search_.Open();
        int rows = 0;
        for (; !search_.Eof(); search_.Next()) ++rows;
        search_.Close();
        report(QStringLiteral("seen %1").arg(rows));
    }

private:
    template <typename F>
    void inTransaction(F&& body) {
        connection_.startTransaction();
        try {
            body();
        } catch (...) {
            connection_.rollback();
            throw;
        }
        connection_.commit();
    }

    db::Connection& connection_;
    const int workstation_;
    TDatabase database_;
    TQuery search_;
};

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    if (arguments.size() != 5) {
        std::fputs("usage: talix-workstation ADDRESS USER WORKSTATION SAVES\n", stderr);
        return 2;
    }
    try {
        const auto connection = erpdb::postgres::ServerConnection::open(arguments[1], arguments[2], {});
        db::execute(*connection, QStringLiteral("BEGIN TALIX.SET_NLS_PARAMETERS; END;"));
        db::execute(*connection, QStringLiteral("BEGIN TALIX.PKG_TALIX.SET_EMPRESA(1); END;"));
        Workstation workstation(*connection, arguments[3].toInt());
        const int saves = arguments[4].toInt();
        for (int number = 1; number <= saves; ++number) {
            workstation.save(number);
            if (number % 25 == 0) workstation.searchAll();
        }
        report(QStringLiteral("done"));
        std::string line;
        std::getline(std::cin, line);
        workstation.searchAll();
        return 0;
    } catch (const Exception& e) {
        std::fprintf(stderr, "talix-workstation: %s\n", qPrintable(e.Message()));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "talix-workstation: %s\n", e.what());
    }
    return 1;
}
