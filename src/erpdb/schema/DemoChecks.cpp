#include "DemoChecks.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <vector>

namespace erpdb {
namespace {

// What a vehicle carries decides the temperatures of its routine checks: inside the chilled
// range, the frozen domestic range only, or the frozen export range only, of every company.
enum class Load { Chilled, FrozenDomestic, FrozenExport };

// How the latest check of a routine came out.
struct Latest {
    enum { Routine, Given, NoTemperature } kind = Routine;
    double temperature = 0;
    const char* note = nullptr;
};

constexpr Latest given(double temperature, const char* note = nullptr) { return {Latest::Given, temperature, note}; }
constexpr Latest noTemperature() { return {Latest::NoTemperature, 0, nullptr}; }

// One company's checks of one vehicle: every `every` days from `latestDay` days ago back to
// `firstDay` days ago. A driver is an employee code, or 0 with a name typed on the check.
struct Routine {
    int company;
    int vehicle;
    int type;  // 1 trailer, 2 truck, 3 other
    int carrier;  // 0: not filled in, so no list shows the check
    int driver;
    const char* typedDriver;
    Load load;
    int every;
    int firstDay;
    int latestDay;
    Latest latest = {};
    // How much further the reference thermometer reads from the cooling unit's display at each
    // of the last `DriftingChecks` checks: a unit whose sensor drifts.
    double drift = 0;
};

constexpr int DriftingChecks = 5;

// Company 1 checks every 30 days (yellow from 24 days on, red from 30), company 2 every 10
// (yellow on days 8 and 9), company 3 every 15 (yellow from 12), company 4 every 15.
const Routine kRoutines[] = {
    // Company 1. 101's latest check is company 2's, so company 1's latest-per-vehicle list
    // leaves it out. 104's driver and 125's have left since their last checks, and both
    // vehicles are overdue; 105 was blocked after its failed check.
    {1, 101, 1, 15, 1001, nullptr, Load::FrozenDomestic, 12, 60, 15},
    {1, 102, 2, 15, 1002, nullptr, Load::Chilled, 7, 60, 2,
     given(3.3, "Carga de miúdos resfriados para o centro de distribuição de Porto Alegre. Baú higienizado antes do "
                "carregamento, borrachas das portas em bom estado, cortina de ar funcionando. Motorista orientado a "
                "manter as portas fechadas durante as paradas.")},
    {1, 103, 1, 11, 1004, nullptr, Load::FrozenExport, 13, 60, 26, given(-18, "Carga de cortes congelados para exportação.")},
    {1, 103, 1, 0, 1004, nullptr, Load::FrozenExport, 1, 40, 40},  // saved before its carrier was filled in
    {1, 104, 2, 14, 1003, nullptr, Load::FrozenDomestic, 14, 60, 45, given(-15)},
    {1, 105, 1, 12, 1005, nullptr, Load::FrozenDomestic, 10, 60, 31,
     given(-8, "Unidade de frio não atingiu a temperatura. Veículo bloqueado até revisão.")},
    {1, 107, 1, 13, 0, "JOSÉ CARLOS DA ROSA", Load::FrozenExport, 11, 60, 29,
     given(-22, "Motorista terceirizado da transportadora.")},
    {1, 109, 3, 11, 1002, nullptr, Load::Chilled, 10, 50, 10, given(10)},
    {1, 110, 2, 12, 1005, nullptr, Load::Chilled, 9, 55, 1, noTemperature()},
    {1, 115, 1, 15, 1008, nullptr, Load::FrozenExport, 8, 60, 4},
    {1, 116, 1, 15, 1010, nullptr, Load::FrozenDomestic, 9, 60, 6, {}, 0.7},  // its unit's sensor drifts
    {1, 117, 2, 15, 1011, nullptr, Load::Chilled, 6, 60, 3},
    {1, 118, 2, 12, 1012, nullptr, Load::Chilled, 8, 60, 5},
    {1, 121, 1, 14, 1009, nullptr, Load::FrozenExport, 10, 60, 14},
    {1, 123, 1, 15, 1015, nullptr, Load::FrozenDomestic, 7, 60, 0},
    {1, 125, 2, 15, 1014, nullptr, Load::Chilled, 9, 60, 41, given(6.5)},
    {1, 126, 1, 17, 0, "NELSON PIVOTTO", Load::FrozenExport, 12, 60, 27},
    {1, 128, 2, 15, 1002, nullptr, Load::Chilled, 10, 60, 8},
    // Company 2: its frozen ranges are stored in opposite orders, so -18 is domestic only.
    // 139 was taken out of service after its last check.
    {2, 101, 1, 15, 1001, nullptr, Load::FrozenDomestic, 1, 3, 3, given(-18)},
    {2, 111, 1, 11, 1005, nullptr, Load::FrozenExport, 6, 60, 8},
    {2, 112, 2, 14, 1004, nullptr, Load::Chilled, 5, 60, 2, given(0)},
    {2, 114, 2, 11, 1002, nullptr, Load::FrozenDomestic, 7, 60, 0},
    {2, 119, 1, 11, 0, "LEANDRO KLEIN", Load::FrozenExport, 6, 60, 12},
    {2, 120, 2, 14, 1013, nullptr, Load::FrozenDomestic, 5, 60, 4},
    {2, 124, 2, 12, 0, "GILMAR JOSÉ RECH", Load::Chilled, 7, 60, 9, given(9.5, "Porta traseira mal vedada.")},
    {2, 127, 1, 11, 1012, nullptr, Load::FrozenDomestic, 8, 60, 1},
    {2, 129, 2, 14, 0, "ROGÉRIO ALVES DA CRUZ", Load::Chilled, 6, 60, 6},
    {2, 130, 1, 17, 0, "ADEMIR BORTOLINI", Load::FrozenExport, 7, 60, 2},
    {2, 131, 2, 12, 0, "CLEBER LUÍS FORNARI", Load::Chilled, 9, 60, 7},
    {2, 132, 1, 15, 1008, nullptr, Load::FrozenDomestic, 10, 60, 5},
    {2, 139, 2, 11, 1004, nullptr, Load::Chilled, 8, 60, 20},
    // Company 3 judges to the half degree: 0.5 and -15.5 pass, 4.6 fails. 140 is blocked.
    {3, 122, 2, 13, 0, "MARCOS ANTÔNIO BECKER", Load::FrozenDomestic, 8, 60, 9},
    {3, 133, 2, 16, 1011, nullptr, Load::Chilled, 4, 60, 1, given(0.5)},
    {3, 134, 2, 16, 1015, nullptr, Load::Chilled, 5, 60, 13},
    {3, 135, 1, 16, 1010, nullptr, Load::FrozenDomestic, 7, 60, 3, given(-15.5)},
    {3, 136, 2, 16, 1012, nullptr, Load::Chilled, 4, 60, 2, given(4.6, "Produto reinspecionado antes da expedição.")},
    {3, 137, 2, 13, 0, "VALDECIR PAGNONCELLI", Load::Chilled, 6, 60, 17},
    {3, 138, 3, 16, 1011, nullptr, Load::FrozenExport, 9, 60, 6, given(-22.5)},
    {3, 140, 1, 16, 1015, nullptr, Load::FrozenExport, 10, 60, 22,
     given(-14.5, "Compressor com ruído. Equipamento bloqueado para manutenção.")},
    // Company 4, which the demo user may not open.
    {4, 113, 2, 14, 0, "GILMAR JOSÉ RECH", Load::FrozenDomestic, 5, 60, 5},
};

const char* const kDriverNames[] = {
    "ANTÔNIO CARLOS PEREIRA", "JOÃO BATISTA DOS SANTOS", "CLÁUDIO ROBERTO MACHADO", "EDSON LUIZ KOWALSKI",
    "RAFAEL DE SOUZA LIMA",   "PAULO SÉRGIO OLIVEIRA",   "MARIA APARECIDA FERREIRA", "GIOVANI TREVISAN",
    "ALEXANDRE DA SILVA BRAGA", "MÁRCIO ROGÉRIO FACHINI", "DIEGO HENRIQUE SCHMITZ", "VILMAR ANTÔNIO DE OLIVEIRA",
    "FABIANO LUÍS POLETTO",   "JEFERSON MOTTA",          "TIAGO BORGES NUNES",
};

// A fixed sequence of numbers per routine (a linear congruential generator), so a change to
// one routine leaves the others' checks as they were.
class Numbers {
public:
    explicit Numbers(quint64 seed) : state_(seed * 2654435761u + 1) {}
    int below(int n) {
        state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
        return int((state_ >> 33) % quint64(n));
    }
    // A tenth of a degree between low and high, both included.
    double tenthsBetween(double low, double high) {
        const int steps = int(std::lround((high - low) * 10));
        return (std::lround(low * 10) + below(steps + 1)) / 10.0;
    }

private:
    quint64 state_;
};

double routineTemperature(Load load, Numbers& numbers) {
    const bool failed = numbers.below(12) == 0;  // about one check in twelve
    switch (load) {
    case Load::Chilled:
        return failed ? numbers.tenthsBetween(8, 10.5) : numbers.tenthsBetween(1, 4);
    case Load::FrozenDomestic:
        return failed ? numbers.tenthsBetween(-9, -6) : numbers.tenthsBetween(-17.5, -16);
    case Load::FrozenExport:
        return failed ? numbers.tenthsBetween(-9, -6) : numbers.tenthsBetween(-22, -19);
    }
    return 0;
}

struct Check {
    int day;      // days ago
    int minutes;  // time of day the check was finished
    QString values;
};

QString number(double value) { return QString::number(value, 'f', 1).remove(QRegularExpression(QStringLiteral("\\.0$"))); }
QString text(const char* value) {
    return value ? u'\'' + QString::fromUtf8(value).replace(u'\'', QStringLiteral("''")) + u'\'' : QStringLiteral("NULL");
}
QString dayExpression(int day) { return day ? QStringLiteral("TRUNC(SYSDATE) - %1").arg(day) : QStringLiteral("TRUNC(SYSDATE)"); }

void addChecks(const Routine& routine, std::vector<Check>& checks) {
    Numbers numbers(quint64(routine.company) * 1000 + quint64(routine.vehicle));
    const bool trailer = routine.type == 1;
    // Trailers read the cooling unit's hour meter, trucks their odometer.
    double reading = trailer ? 1800 + routine.vehicle * 37 % 2500 : 40000 + routine.vehicle * 7919 % 180000;
    const char* brand = routine.vehicle % 3 == 0 ? "CARRIER TRANSICOLD" : "THERMO KING";
    const char* driverName = routine.driver ? kDriverNames[routine.driver - 1001] : routine.typedDriver;
    for (int day = routine.firstDay - (routine.firstDay - routine.latestDay) % routine.every; day >= routine.latestDay;
         day -= routine.every) {
        reading += trailer ? routine.every * (6 + numbers.below(5)) : routine.every * (300 + numbers.below(250));
        const bool latest = day == routine.latestDay;
        QString vehicleTemperature = QStringLiteral("NULL");
        QString thermometer = QStringLiteral("NULL");
        QString deviation = QStringLiteral("NULL");
        const char* note = nullptr;
        if (!latest || routine.latest.kind != Latest::NoTemperature) {
            const double temperature = latest && routine.latest.kind == Latest::Given ? routine.latest.temperature
                                                                                       : routineTemperature(routine.load, numbers);
            const int checksAfter = (day - routine.latestDay) / routine.every;
            const double offset =
                (numbers.below(19) - 9) / 10.0 + routine.drift * std::max(0, DriftingChecks - 1 - checksAfter);
            vehicleTemperature = number(temperature);
            thermometer = number(temperature + offset);
            deviation = number(offset);
            note = latest ? routine.latest.note : nullptr;
        }
        const int minutes = 6 * 60 + numbers.below(12 * 60);
        checks.push_back({day, minutes,
                          QStringLiteral("%1, %2, %3, %4, %5, %6, %7, %8, '%9', %10 + %11/1440, %12, %13, %14, %15")
                              .arg(routine.company)
                              .arg(routine.vehicle)
                              .arg(routine.type)
                              .arg(dayExpression(day))
                              .arg(routine.carrier ? QString::number(routine.carrier) : QStringLiteral("NULL"))
                              .arg(routine.driver ? QString::number(routine.driver) : QStringLiteral("NULL"))
                              .arg(text(driverName))
                              .arg(number(reading))
                              .arg(QLatin1String(brand))
                              .arg(dayExpression(day))
                              .arg(minutes)
                              .arg(vehicleTemperature)
                              .arg(thermometer)
                              .arg(text(note))
                              .arg(deviation)});
    }
}

}  // namespace

QString demoCheckScript() {
    std::vector<Check> checks;
    for (const Routine& routine : kRoutines)
        addChecks(routine, checks);
    std::stable_sort(checks.begin(), checks.end(), [](const Check& a, const Check& b) {
        return a.day != b.day ? a.day > b.day : a.minutes < b.minutes;
    });
    QString script;
    for (const Check& check : checks)
        script += QStringLiteral(
                      "INSERT INTO TALIX_FRO.EQUIPAMENTO_CTL_TEMPERATURA (ID_EQUIPAMENTO_CTL_TEMPERATURA, CODIGO_EMPRESA, "
                      "CODIGO_EQUIPAMENTO, TIPO_EQUIPAMENTO, DATA_CONFERENCIA, SEQUENCIAL_TRANSPORTADORA, CODIGO_MOTORISTA, "
                      "NOME_MOTORISTA, ODOMETRO_HORIMETRO, MARCA_EQUIPAMENTO_FRIO, DATA_HORA_FINALIZACAO, "
                      "TEMPERATURA_VEICULO, TEMPERATURA_TERMOMETRO, OBSERVACAO, DESVIO) VALUES "
                      "(TALIX_FRO.SQ_EQUIPAMENTO_CTL_TEMPERATURA.NEXTVAL, %1);\n")
                      .arg(check.values);
    return script;
}

}  // namespace erpdb
