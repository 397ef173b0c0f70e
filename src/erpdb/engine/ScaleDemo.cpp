#include "erpdb/engine/ScaleDemo.h"

#include "platform/dataset/db/Connection.h"

#include <QDateTime>
#include <QVariantList>

#include <random>
#include <vector>

namespace erpdb {
namespace {

using ::db::Connection;

constexpr int kCompanies = 20;
constexpr int kCarriersOwningVehicles = 100;  // carriers 1..100 are owners too; then each company's own fleet
constexpr int kOwners = 300;  // the companies, the carriers that own vehicles, then self-employed owners
constexpr int kEmployees = 1500;
constexpr int kFirstEmployee = 1001;
constexpr int kVehicles = 5000;
constexpr int kFirstVehicle = 10001;
constexpr int kDaysCovered = 730;

// Fixed choices, so every run of one size makes the same database.
class Dice {
public:
    explicit Dice(unsigned seed) : engine_(seed) {}
    int between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(engine_); }
    bool chance(double probability) { return std::bernoulli_distribution(probability)(engine_); }
    template <typename T, std::size_t N>
    const T& pick(const T (&items)[N]) { return items[between(0, int(N) - 1)]; }

private:
    std::mt19937 engine_;
};

// One INSERT, prepared once and run for every row with its values in column order.
class RowWriter {
public:
    RowWriter(Connection& connection, const QString& table, const QStringList& columns)
        : columns_(columns), statement_(connection.prepare(insertText(table, columns))) {}

    void write(const QVariantList& values) {
        for (int i = 0; i < columns_.size(); ++i) statement_->bind(columns_[i], values.at(i));
        statement_->execute();
    }

private:
    static QString insertText(const QString& table, const QStringList& columns) {
        return QStringLiteral("INSERT INTO %1 (%2) VALUES (:%3)")
            .arg(table, columns.join(QStringLiteral(", ")), columns.join(QStringLiteral(", :")));
    }

    QStringList columns_;
    std::unique_ptr<db::Statement> statement_;
};

// Tax numbers that differ for different n: a company's CNPJ, a person's CPF.
QString cnpj(int n) {
    const QString digits = QStringLiteral("%1").arg(10000000 + n * 7919, 8, 10, QLatin1Char('0'));
    return QStringLiteral("%1.%2.%3/0001-%4")
        .arg(digits.mid(0, 2), digits.mid(2, 3), digits.mid(5, 3))
        .arg(n % 97, 2, 10, QLatin1Char('0'));
}

QString cpf(int n) {
    const QString digits = QStringLiteral("%1").arg(100000000 + n * 104729, 9, 10, QLatin1Char('0'));
    return QStringLiteral("%1.%2.%3-%4")
        .arg(digits.mid(0, 3), digits.mid(3, 3), digits.mid(6, 3))
        .arg(n % 89, 2, 10, QLatin1Char('0'));
}

const char* const kFirstNames[] = {"ANTÔNIO", "JOÃO", "CLÁUDIO", "EDSON", "RAFAEL", "PAULO", "MARCOS", "LUIZ",
                                   "JOSÉ", "CARLOS", "FERNANDO", "ADEMIR", "VALDIR", "SÉRGIO", "ROBERTO", "JULIANO"};
const char* const kSurnames[] = {"PEREIRA", "DOS SANTOS", "MACHADO", "KOWALSKI", "DE SOUZA", "OLIVEIRA", "BECKER",
                                 "ZANELLA", "DALL'AGNOL", "SCHMIDT", "RIBEIRO", "TONIAZZO", "FERREIRA", "BORTOLINI",
                                 "MÜLLER", "CONCEIÇÃO"};

QString personName(Dice& dice) {
    return QStringLiteral("%1 %2 %3")
        .arg(QString::fromUtf8(dice.pick(kFirstNames)), QString::fromUtf8(dice.pick(kSurnames)),
             QString::fromUtf8(dice.pick(kSurnames)));
}

struct Place {
    const char* city;
    const char* state;
};
const Place kPlaces[kCompanies] = {
    {"CONCÓRDIA", "SC"}, {"PASSO FUNDO", "RS"}, {"CHAPECÓ", "SC"}, {"SANTA MARIA", "RS"}, {"TOLEDO", "PR"},
    {"CASCAVEL", "PR"}, {"RIO VERDE", "GO"}, {"LUCAS DO RIO VERDE", "MT"}, {"DOURADOS", "MS"}, {"UBERLÂNDIA", "MG"},
    {"VIDEIRA", "SC"}, {"LAJEADO", "RS"}, {"MARAU", "RS"}, {"FRANCISCO BELTRÃO", "PR"}, {"SEARA", "SC"},
    {"ARAGUARI", "MG"}, {"JATAÍ", "GO"}, {"SORRISO", "MT"}, {"BARRETOS", "SP"}, {"PRESIDENTE PRUDENTE", "SP"}};

QString companyName(int code) {
    static const char* const kinds[] = {"FRIGORÍFICO", "COOPERATIVA DE CARNES", "ABATEDOURO", "COMERCIAL DE CARNES"};
    return QStringLiteral("%1 %2").arg(QString::fromUtf8(kinds[code % 4]), QString::fromUtf8(kPlaces[code - 1].city));
}

QString carrierName(int sequential, Dice& dice) {
    static const char* const kinds[] = {"TRANSPORTES %1 LTDA", "TRANSPORTADORA %1 LTDA", "EXPRESSO %1 FRIGORIFICADOS",
                                        "%1 LOGÍSTICA DE FRIOS"};
    return QString::fromUtf8(kinds[sequential % 4]).arg(QString::fromUtf8(dice.pick(kSurnames)));
}

QVariant orNull(bool present, const QVariant& value) { return present ? value : QVariant(); }

// Companies, each with its temperature ranges. The bits of the code choose the order each
// range is stored in, so every combination of orders occurs.
void writeCompanies(db::Connection& db) {
    RowWriter companies(db, QStringLiteral("TALIX_FIS.EMPRESA"),
                        {"CODIGO_EMPRESA", "RAZAO_SOCIAL", "CNPJ", "CIDADE", "UF"});
    RowWriter parameters(db, QStringLiteral("TALIX_VEN.PARAMETROS"),
                         {"CODIGO_EMPRESA", "TEMPERATURA_RESFRIADO_INI", "TEMPERATURA_RESFRIADO_FIM",
                          "TEMPERATURA_CONGELADO_MI_INI", "TEMPERATURA_CONGELADO_MI_FIM",
                          "TEMPERATURA_CONGELADO_ME_INI", "TEMPERATURA_CONGELADO_ME_FIM",
                          "QUANTIDADE_DIAS_INSPECAO", "VALIDA_CND_TRANSPORTADORA"});
    const auto stored = [](bool reversed, double low, double high) {
        return reversed ? QVariantList{high, low} : QVariantList{low, high};
    };
    static const int inspectionDays[] = {30, 8, 15, 7};
    for (int code = 1; code <= kCompanies; ++code) {
        const Place& place = kPlaces[code - 1];
        companies.write({code, companyName(code), cnpj(code), QString::fromUtf8(place.city), QLatin1String(place.state)});
        parameters.write(QVariantList{code} + stored(code & 1, 0, 7) + stored(code & 2, -18, -12) +
                         stored(code & 4, -25, -18) +
                         QVariantList{inspectionDays[code % 4], code % 3 ? QStringLiteral("N") : QStringLiteral("S")});
    }
}

// Carriers 1..100 own vehicles as well; each company also carries with its own fleet.
void writeCarriersAndOwners(db::Connection& db, Dice& dice) {
    RowWriter carriers(db, QStringLiteral("TALIX_VEN.TRANSPORTADORA"), {"SEQUENCIAL_TRANSPORTADORA", "RAZAO_SOCIAL", "CGC"});
    RowWriter owners(db, QStringLiteral("TALIX_FRO.PROPRIETARIO"), {"CODIGO_PROPRIETARIO", "NOME", "CNPJ_CPF"});
    for (int company = 1; company <= kCompanies; ++company) {
        owners.write({company, companyName(company), cnpj(company)});
        carriers.write({kCarriersOwningVehicles + company, companyName(company) + QStringLiteral(" - FROTA PRÓPRIA"),
                        cnpj(company)});
    }
    for (int carrier = 1; carrier <= kCarriersOwningVehicles; ++carrier) {
        const QString name = carrierName(carrier, dice);
        carriers.write({carrier, name, cnpj(100 + carrier)});
        owners.write({kCompanies + carrier, name, cnpj(100 + carrier)});
    }
    for (int owner = kCompanies + kCarriersOwningVehicles + 1; owner <= kOwners; ++owner)
        owners.write({owner, personName(dice), cpf(owner)});
}

// Employees; one in ten has left. Answers their names, by code - kFirstEmployee.
std::vector<QString> writeEmployees(db::Connection& db, Dice& dice, const QDateTime& today) {
    RowWriter employees(db, QStringLiteral("TALIX_RH.FUNCIONARIO"),
                        {"CODIGO_FUNCIONARIO", "NOME", "CPF", "DATA_ADMISSAO", "DATA_DEMISSAO"});
    std::vector<QString> names;
    for (int i = 0; i < kEmployees; ++i) {
        names.push_back(personName(dice));
        employees.write({kFirstEmployee + i, names.back(), cpf(10000 + i), today.addDays(-dice.between(800, 9000)),
                         orNull(dice.chance(0.1), today.addDays(-dice.between(1, 700)))});
    }
    return names;
}

struct VehicleModel {
    const char* description;
    const char* make;
    const char* model;
    int type;  // 1 trailer, 2 truck, 3 other
};
const VehicleModel kModels[] = {
    {"CARRETA FRIGORÍFICA", "RANDON", "SR FG 3E", 1},          {"CARRETA FRIGORÍFICA", "LIBRELATO", "FRIGOMAX 3E", 1},
    {"CARRETA FRIGORÍFICA", "FACCHINI", "SRF 3E", 1},          {"CARRETA FRIGORÍFICA", "NOMA", "SR FRIGO 3E", 1},
    {"CAMINHÃO FRIGORÍFICO", "VOLKSWAGEN", "24.280 CRM", 2},   {"CAMINHÃO FRIGORÍFICO", "MERCEDES-BENZ", "ATEGO 2430", 2},
    {"CAMINHÃO FRIGORÍFICO", "SCANIA", "P 310", 2},            {"CAMINHÃO FRIGORÍFICO", "VOLVO", "VM 330", 2},
    {"CAMINHÃO FRIGORÍFICO", "IVECO", "TECTOR 240E28", 2},     {"CONTÊINER FRIGORÍFICO 40 PÉS", nullptr, nullptr, 3},
    {"BAÚ REFRIGERADO", "FACCHINI", "BF 8.5", 3}};

// Distinct letters for every vehicle index below 26^3; a third of the plates in the
// Mercosul form, the rest in the old one with its hyphen.
QString plate(int index, Dice& dice) {
    const int letters = index * 7919 % (26 * 26 * 26);
    const auto letter = [](int n) { return QChar(u'A' + n); };
    const QString text = QString(letter(letters / 676)) + letter(letters / 26 % 26) + letter(letters % 26);
    if (index % 3 == 0)
        return text + QString::number(dice.between(0, 9)) + letter(dice.between(0, 25)) +
               QStringLiteral("%1").arg(dice.between(0, 99), 2, 10, QLatin1Char('0'));
    return text + QStringLiteral("-%1").arg(dice.between(0, 9999), 4, 10, QLatin1Char('0'));
}

// Vehicles with their owners and usual drivers. Answers each vehicle's type, by index.
std::vector<int> writeVehicles(db::Connection& db, Dice& dice, const QDateTime& today) {
    RowWriter vehicles(db, QStringLiteral("TALIX_FRO.EQUIPAMENTO"),
                       {"CODIGO_EQUIPAMENTO", "NUMERO_PLACA", "DESCRICAO", "MARCA", "MODELO", "ANO_FABRICACAO",
                        "DATA_BAIXA", "SITUACAO_BLOQUEIO", "ATIVO_INATIVO", "CODIGO_PROPRIETARIO"});
    RowWriter usualDrivers(db, QStringLiteral("TALIX_VEN.PARAMETRO_EQUIPAMENTO"), {"CODIGO_EQUIPAMENTO", "CODIGO_MOTORISTA"});
    std::vector<int> types;
    for (int i = 0; i < kVehicles; ++i) {
        const VehicleModel& model = dice.pick(kModels);
        const bool described = !dice.chance(0.03);
        const auto text = [&](const char* value) { return orNull(described && value, QString::fromUtf8(value)); };
        const bool retired = dice.chance(0.02);
        vehicles.write({kFirstVehicle + i, plate(i, dice), text(model.description), text(model.make), text(model.model),
                        dice.between(2008, 2024), orNull(retired, today.addDays(-dice.between(30, 900))),
                        dice.chance(0.03) ? QStringLiteral("B") : QStringLiteral("D"),
                        retired || dice.chance(0.03) ? QStringLiteral("I") : QStringLiteral("A"),
                        orNull(!dice.chance(0.02), dice.between(1, kOwners))});
        if (dice.chance(0.7))
            usualDrivers.write({kFirstVehicle + i, orNull(!dice.chance(0.1), kFirstEmployee + dice.between(0, kEmployees - 1))});
        types.push_back(model.type);
    }
    return types;
}

// The checks, numbered in date order as the sequence hands the numbers out. Most of a
// vehicle's checks are done by its home company, the rest by any other.
void writeChecks(db::Connection& db, Dice& dice, const QDateTime& today, int checks,
                 const std::vector<QString>& employeeNames, const std::vector<int>& vehicleTypes) {
    RowWriter writer(db, QStringLiteral("TALIX_FRO.EQUIPAMENTO_CTL_TEMPERATURA"),
                     {"ID_EQUIPAMENTO_CTL_TEMPERATURA", "CODIGO_EMPRESA", "CODIGO_EQUIPAMENTO", "TIPO_EQUIPAMENTO",
                      "DATA_CONFERENCIA", "SEQUENCIAL_TRANSPORTADORA", "CODIGO_MOTORISTA", "NOME_MOTORISTA",
                      "ODOMETRO_HORIMETRO", "MARCA_EQUIPAMENTO_FRIO", "DATA_HORA_FINALIZACAO",
                      "TEMPERATURA_VEICULO", "TEMPERATURA_TERMOMETRO", "OBSERVACAO", "DESVIO"});
    static const char* const coolingBrands[] = {"THERMO KING", "CARRIER TRANSICOLD", "THERMO STAR", "RODOFRIO"};
    static const char* const remarks[] = {"Lacre conferido.", "Porta traseira com vedação gasta.",
                                          "Equipamento de frio ligado na chegada.", "Carga mista, conferida a parte congelada."};
    for (int id = 1; id <= checks; ++id) {
        const int vehicle = dice.between(0, kVehicles - 1);
        const int homeCompany = vehicle % kCompanies + 1;
        const int company = dice.chance(0.85) ? homeCompany : dice.between(1, kCompanies);
        const QDateTime day = today.addDays(-(kDaysCovered - 1 - int(qint64(id - 1) * kDaysCovered / checks)));

        const int driverKind = dice.between(1, 20);  // 13 in 20 an employee, 5 by name only, 2 none
        const int employee = dice.between(0, kEmployees - 1);
        const QVariant driverCode = orNull(driverKind <= 13, kFirstEmployee + employee);
        const QVariant driverName = driverKind <= 13   ? QVariant(employeeNames[employee])
                                    : driverKind <= 18 ? QVariant(personName(dice))
                                                       : QVariant();

        // In tenths of a degree, so the deviation is exact: chilled or frozen loads.
        const int vehicleTenths = dice.chance(0.4) ? dice.between(-10, 90) : dice.between(-270, -90);
        const int thermometerTenths = vehicleTenths + dice.between(-15, 15);
        const bool vehicleRead = !dice.chance(0.04);
        const bool thermometerRead = !dice.chance(0.03);

        const int type = vehicleTypes[vehicle];
        writer.write({id, company, kFirstVehicle + vehicle, type, day,
                      dice.chance(0.2) ? kCarriersOwningVehicles + company : dice.between(1, kCarriersOwningVehicles),
                      driverCode, driverName,
                      type == 3 ? dice.between(1000, 40000) : dice.between(20000, 950000),
                      QString::fromUtf8(dice.pick(coolingBrands)), day.addSecs(dice.between(6 * 3600, 20 * 3600)),
                      orNull(vehicleRead, vehicleTenths / 10.0), orNull(thermometerRead, thermometerTenths / 10.0),
                      orNull(dice.chance(0.1), QString::fromUtf8(dice.pick(remarks))),
                      orNull(vehicleRead && thermometerRead, (thermometerTenths - vehicleTenths) / 10.0)});
    }
}

// Every company, for the demo's user.
void grantEveryCompany(db::Connection& db, const QString& user) {
    RowWriter grants(db, QStringLiteral("TALIX.EMPRESA_USUARIO"), {"USUARIO", "CODIGO_EMPRESA"});
    for (int company = 1; company <= kCompanies; ++company) grants.write({user.toUpper(), company});
}

}  // namespace

void writeScaleDemo(db::Connection& db, int checks, const QString& user) {
    Dice dice(20240601u + unsigned(checks));
    const QDateTime today = ::db::scalar(db, QStringLiteral("SELECT TRUNC(SYSDATE) FROM DUAL")).toDateTime();
    writeCompanies(db);
    grantEveryCompany(db, user);
    writeCarriersAndOwners(db, dice);
    const std::vector<QString> employeeNames = writeEmployees(db, dice, today);
    const std::vector<int> vehicleTypes = writeVehicles(db, dice, today);
    writeChecks(db, dice, today, checks, employeeNames, vehicleTypes);
}

}  // namespace erpdb
