/*
 * Supplies, as SQLite functions, the stored routines that the ERP's SQL calls by their Oracle
 * names. One table pairs what SQLite needs to register a routine with the description of it in
 * Oracle's terms; registerServerObjects installs the first half on a connection and serverRoutines
 * gives out the second. The routines share the Session passed at registration, which holds the
 * user, the current company and the cache of prepared statements. Accounting inconsistencies also
 * pass through a pending table, which the triggers made at the end check before a temperature
 * check is written.
 */
#include "ServerObjects.h"

#include "OracleErrors.h"
#include "SqliteStatement.h"
#include "erpdb/Session.h"
#include "erpdb/functions/FunctionCall.h"

#include <sqlite3.h>

#include <array>

namespace erpdb {
namespace {

using sql::OracleType;
using sql::RoutineInfo;

// The server objects run once per row of a list, so their statements are prepared once
// per connection.
StatementCache& statements(const Arguments& a) { return *a.session().statements; }

// --- TALIX.SET_NLS_PARAMETERS and TALIX.PKG_TALIX: the session context -----------------

Value setNlsParameters(const Arguments& a) {
    a.session().useBrazilianSettings();
    return {};
}

// NULL clears the current company, after which GET_EMPRESA answers NULL again.
Value setCompany(const Arguments& a) {
    const auto code = a.number(0);
    a.session().company = code ? std::optional<double>(toDouble(decimalOf(*code))) : std::nullopt;
    return {};
}

Value currentCompany(const Arguments& a) {
    if (!a.session().company) return {};
    return numberValue(decimalOf(*a.session().company));
}

// A flag of the user's row in TALIX.PERMISSAO_USUARIO; NULL when the user has none.
Value permissionFlag(const Arguments& a, const char* column) {
    // A column name cannot be bound, so it becomes part of the SQL text. It comes only from the
    // literals in the three functions below, which keeps the cache to three texts here; the user
    // is bound.
    SqliteStatement s(statements(a),
                      QStringLiteral("SELECT %1 FROM TALIX__PERMISSAO_USUARIO WHERE USUARIO = ?1").arg(QLatin1String(column)));
    s.bind(1, a.session().user);
    return s.step() ? s.value(0) : Value{};
}

Value noInsert(const Arguments& a) { return permissionFlag(a, "NO_INSERT"); }
Value noUpdate(const Arguments& a) { return permissionFlag(a, "NO_UPDATE"); }
Value noDelete(const Arguments& a) { return permissionFlag(a, "NO_DELETE"); }

// --- TALIX.PERMISSAO_EMPRESA ------------------------------------------------------------

Value companyPermission(const Arguments& a) {
    const auto code = a.number(0);
    // The answer is 1 or 0 and never NULL, so a condition that compares it with 0 also holds for a
    // row without a company.
    if (!code) return qint64(0);
    SqliteStatement s(statements(a),
                      QStringLiteral("SELECT 1 FROM TALIX__EMPRESA_USUARIO WHERE USUARIO = ?1 AND CODIGO_EMPRESA = ?2"));
    s.bind(1, a.session().user);
    // SQLite compares integers and reals by value, so a code bound as 7.0 finds a stored integer
    // 7.
    s.bind(2, toDouble(decimalOf(*code)));
    return qint64(s.step() ? 1 : 0);
}

// --- TALIX_FRO.DESCRICAO_EQUIPAMENTO ----------------------------------------------------

// Description, make and model of the vehicle, each given, joined by one blank.
QString vehicleDescriptionOf(const std::array<QString, 3>& descriptionMakeModel) {
    // Blank parts are dropped before joining, so no double or trailing blank appears: "Truck", "
    // " and "X1 " give "Truck X1".
    QStringList parts;
    for (const QString& text : descriptionMakeModel) {
        const QString part = text.trimmed();
        if (!part.isEmpty()) parts << part;
    }
    return parts.join(u' ');
}

// The lookup: the vehicle whose code is given.
Value vehicleDescription(const Arguments& a) {
    const auto code = a.number(0);
    if (!code) return {};
    SqliteStatement s(statements(a), QStringLiteral("SELECT DESCRICAO, MARCA, MODELO FROM TALIX_FRO__EQUIPAMENTO"
                                                   " WHERE CODIGO_EQUIPAMENTO = ?1"));
    s.bind(1, toDouble(decimalOf(*code)));
    // An unknown code gives NULL, as a NULL code does, and raises no error.
    if (!s.step()) return {};
    return vehicleDescriptionOf({s.text(0), s.text(1), s.text(2)});
}

// The same from the vehicle's row at hand: its code, description, make and model.
Value vehicleDescriptionOfRow(const Arguments& a) {
    // The code serves only to tell whether there is a vehicle. In an outer join that found none
    // the whole row is NULL, and the result is NULL as from the lookup.
    if (!a.number(0)) return {};
    return vehicleDescriptionOf({a.text(1).value_or(QString()), a.text(2).value_or(QString()), a.text(3).value_or(QString())});
}

// One constant serves both the RowLookup and the registration in kRowForms, so the name put into a
// statement is one that SQLite knows.
constexpr char kVehicleRowForm[] = "TALIX_FRO__DESCRICAO_EQUIPAMENTO__ROW";
// The key and these three columns correspond, in this order, to arguments 0 to 3 of
// vehicleDescriptionOfRow. A column added or moved here needs the same change there and in the
// argument count in kRowForms.
sql::RowLookup vehicleRow() {
    return {QStringLiteral("TALIX_FRO.EQUIPAMENTO"), QStringLiteral("CODIGO_EQUIPAMENTO"),
            {QStringLiteral("DESCRICAO"), QStringLiteral("MARCA"), QStringLiteral("MODELO")},
            QLatin1String(kVehicleRowForm)};
}

// --- TALIX.PKG_ERRO.MENSAGEM_ERRO -------------------------------------------------------

// What the user reads for the errors the database raises: what happened, then on a line of
// its own what to do. Anything else shows its own text.
QString friendlyMessage(int code) {
    // The cases are Oracle's error numbers without prefix or leading zeros: 1 is ORA-00001, the
    // unique constraint.
    switch (code) {
    case 1: return QStringLiteral("Registro já cadastrado.\nJá existe um registro com esta chave.");
    // Oracle reports NULL in a required column as 1400 on insert and 1407 on update; the user
    // reads the same text for both.
    case 1400:
    case 1407: return QStringLiteral("Campo obrigatório não informado.");
    case 2290: return QStringLiteral("Valor não permitido para o campo.");
    case 2291: return QStringLiteral("Registro relacionado não encontrado.\nVerifique os códigos informados.");
    case 2292: return QStringLiteral("Registro não pode ser excluído.\nExistem registros que dependem dele.");
    case 1476: return QStringLiteral("Divisão por zero no cálculo.\nVerifique os parâmetros cadastrados.");
    case 1722: return QStringLiteral("Número inválido.");
    case 12899: return QStringLiteral("Valor maior que o tamanho permitido para o campo.");
    case 54: return QStringLiteral("Registro em uso por outro usuário.\nTente novamente em instantes.");
    // Empty tells errorMessage to keep the original text.
    default: return {};
    }
}

// A code without an entry passes through whole, such as the ORA-20101 raised by the triggers
// below, whose text is already written for the user.
Value errorMessage(const Arguments& a) {
    const QString text = a.text(0).value_or(QString());
    const QString friendly = friendlyMessage(oracleErrorCode(text));
    return friendly.isEmpty() ? text : friendly;
}

// --- TALIX_FIS.PKG_INCONSISTENCIA_CONTABIL ----------------------------------------------

Value recordInconsistencies(const Arguments& a) {
    // Copies the pending rows and leaves them in place, so writes stay blocked until
    // ZERA_INCONSISTENCIA runs. The copy must come first, since clearing deletes the rows it
    // reads.
    SqliteStatement(statements(a), QStringLiteral("INSERT INTO TALIX_FIS__INCONSISTENCIA_CONTABILIZACAO"
                                                 " (CODIGO_EMPRESA, DATA, CHAVE, ESPECIE, DOCUMENTO, DESCRICAO_ERRO)"
                                                 " SELECT CODIGO_EMPRESA, DATA, CHAVE, ESPECIE, DOCUMENTO, DESCRICAO_ERRO"
                                                 " FROM TALIX_FIS__INCONSISTENCIA_PENDENTE"))
        .run();
    return {};
}

// Empties the pending table for every company, which lets the triggers accept temperature checks
// again.
Value clearInconsistencies(const Arguments& a) {
    SqliteStatement(statements(a), QStringLiteral("DELETE FROM TALIX_FIS__INCONSISTENCIA_PENDENTE")).run();
    return {};
}

// The SQLite name is the Oracle name with each dot turned into two underscores:
// TALIX.PERMISSAO_EMPRESA becomes TALIX__PERMISSAO_EMPRESA.
struct ServerObject {
    FunctionDefinition definition;
    RoutineInfo routine;
};

// Built on first use: nothing of the engine may depend on the order in which a library's
// units are initialised when it loads.
const QList<ServerObject>& serverObjects() {
    // The two numbers are the fewest and most arguments, and the flag after them says
    // deterministic. Only MENSAGEM_ERRO depends on its argument alone; the others read or change
    // the session or tables, and marked deterministic they could be evaluated once and the result
    // reused.
    static const QList<ServerObject> objects{
        {{"TALIX__SET_NLS_PARAMETERS", 0, 0, false, entryPoint<setNlsParameters>},
         {RoutineInfo::Procedure, "TALIX.SET_NLS_PARAMETERS", {}}},
        {{"TALIX__PKG_TALIX__SET_EMPRESA", 1, 1, false, entryPoint<setCompany>},
         {RoutineInfo::Procedure, "TALIX.PKG_TALIX.SET_EMPRESA", {}}},
        {{"TALIX__PKG_TALIX__GET_EMPRESA", 0, 0, false, entryPoint<currentCompany>},
         {RoutineInfo::Function, "TALIX.PKG_TALIX.GET_EMPRESA", OracleType::number()}},
        {{"TALIX__PKG_TALIX__GET_NO_INSERT", 0, 0, false, entryPoint<noInsert>},
         {RoutineInfo::Function, "TALIX.PKG_TALIX.GET_NO_INSERT", OracleType::number()}},
        {{"TALIX__PKG_TALIX__GET_NO_UPDATE", 0, 0, false, entryPoint<noUpdate>},
         {RoutineInfo::Function, "TALIX.PKG_TALIX.GET_NO_UPDATE", OracleType::number()}},
        {{"TALIX__PKG_TALIX__GET_NO_DELETE", 0, 0, false, entryPoint<noDelete>},
         {RoutineInfo::Function, "TALIX.PKG_TALIX.GET_NO_DELETE", OracleType::number()}},
        {{"TALIX__PKG_ERRO__MENSAGEM_ERRO", 1, 1, true, entryPoint<errorMessage>},
         {RoutineInfo::Function, "TALIX.PKG_ERRO.MENSAGEM_ERRO", OracleType::varchar2(4000)}},
        {{"TALIX__PERMISSAO_EMPRESA", 1, 1, false, entryPoint<companyPermission>},
         {RoutineInfo::Function, "TALIX.PERMISSAO_EMPRESA", OracleType::number()}},
        {{"TALIX_FRO__DESCRICAO_EQUIPAMENTO", 1, 1, false, entryPoint<vehicleDescription>},
         {RoutineInfo::Function, "TALIX_FRO.DESCRICAO_EQUIPAMENTO", OracleType::varchar2(200), vehicleRow()}},
        {{"TALIX_FIS__PKG_INCONSISTENCIA_CONTABIL__GRAVA_INCONSISTENCIA", 0, 0, false, entryPoint<recordInconsistencies>},
         {RoutineInfo::Procedure, "TALIX_FIS.PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA", {}}},
        {{"TALIX_FIS__PKG_INCONSISTENCIA_CONTABIL__ZERA_INCONSISTENCIA", 0, 0, false, entryPoint<clearInconsistencies>},
         {RoutineInfo::Procedure, "TALIX_FIS.PKG_INCONSISTENCIA_CONTABIL.ZERA_INCONSISTENCIA", {}}},
    };
    return objects;
}

// The row forms of the lookups (RowLookup), which statements reach only through the translator.
const FunctionDefinition kRowForms[] = {
    {kVehicleRowForm, 4, 4, true, entryPoint<vehicleDescriptionOfRow>},
};

// SQLite knows a function by name and argument count, hence one registration for each count from
// minimum to maximum. The session is kept as a bare pointer without a destructor, so it must
// outlive the functions' use on this connection.
void registerFunction(sqlite3* db, Session* session, const FunctionDefinition& f) {
    const int flags = SQLITE_UTF8 | (f.deterministic ? SQLITE_DETERMINISTIC : 0);
    for (int arguments = f.minArguments; arguments <= f.maxArguments; ++arguments)
        if (sqlite3_create_function_v2(db, f.name, arguments, flags, session, f.entry, nullptr, nullptr, nullptr) != SQLITE_OK)
            throw OracleError(QStringLiteral("ORA-00600: cannot register server object %1").arg(QLatin1String(f.name)));
}

}  // namespace

// Functions belong to a single connection, so each new one needs this call before it prepares
// statements that name them.
void registerServerObjects(sqlite3* db, Session* session) {
    for (const ServerObject& object : serverObjects()) registerFunction(db, session, object.definition);
    for (const FunctionDefinition& rowForm : kRowForms) registerFunction(db, session, rowForm);
}

// The list is copied from the table once, in its order, and the reference stays valid afterwards.
// Row forms are not in it, as they have no Oracle name of their own.
const QList<RoutineInfo>& serverRoutines() {
    static const QList<RoutineInfo> routines = [] {
        QList<RoutineInfo> list;
        for (const ServerObject& object : serverObjects()) list << object.routine;
        return list;
    }();
    return routines;
}

// Names here take Oracle's dotted form, not the double underscore of the SQLite tables.
const QStringList& sessionPrivateTables() {
    static const QStringList tables{QStringLiteral("TALIX.TALIX_SESSION")};
    return tables;
}

// The temperature check table must already exist, or creating the triggers fails. Repeated calls
// are harmless, but a trigger already in the database keeps its old text when the one here
// changes.
void createEngineObjects(sqlite3* db) {
    static const char* const kOperations[] = {"INSERT", "UPDATE", "DELETE"};
    for (const char* operation : kOperations) {
        // A SQLite trigger covers one operation, so there are three. A single pending row,
        // whatever its company, stops the write; ABORT undoes that statement only and leaves the
        // transaction open with its earlier changes.
        SqliteStatement(db, QStringLiteral("CREATE TRIGGER IF NOT EXISTS ERPDB_CTB_ONLINE_%1 BEFORE %1"
                                           " ON TALIX_FRO__EQUIPAMENTO_CTL_TEMPERATURA"
                                           " WHEN EXISTS (SELECT 1 FROM TALIX_FIS__INCONSISTENCIA_PENDENTE)"
                                           " BEGIN SELECT RAISE(ABORT, 'ORA-20101: CTB_ONLINE - Inconsistência na"
                                           " contabilização on-line. Verifique as inconsistências contábeis.'); END")
                                .arg(QLatin1String(operation)))
            .run();
    }
}

}  // namespace erpdb
