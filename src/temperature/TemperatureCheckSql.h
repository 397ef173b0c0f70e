#pragma once

#include <QStringList>

// The SQL texts of the temperature check screens, each as its lines: the screens
// switch the named filters of a text line by line before they run it.
namespace TemperatureCheckSql {

// Names of the optional filters of the list query, for the filter-marker engine.
inline constexpr char plateFilter[] = "F_PLACA";
inline constexpr char checkFilter[] = "F_ID_EQUIPAMENTO_CTL_TEMPERATURA";

// The sequence that numbers new checks.
inline constexpr char checkSequence[] = "TALIX_FRO.SQ_EQUIPAMENTO_CTL_TEMPERATURA";

// MainTable: the checks of company :codigo_empresa, newest first, with every derived
// column (47 in all). :ultima_placa 0 lists all checks, 1 only the latest check of
// each vehicle. The plate filter (:PLACA) and the check filter
// (:id_equipamento_ctl_temperatura) stand in both branches of the union, both on.
QStringList listQuery();

// Q_Empresa: the companies the connected user may work with that have parameters.
QStringList companyList();

// Q_Parametros: the six temperature bounds of company :codigo_empresa.
QStringList companyBounds();

// UPD_MainTable: the statements that apply a check to its table.
QStringList insertCheck();
QStringList modifyCheck();
QStringList deleteCheck();

// The pick lists, each one line as the ERP keeps it (the runs of blanks are part of it).
// The plates of the vehicles in use, hyphens shown as blanks, with their descriptions.
QString plateLookup();
// The vehicles in service, the active employees, the carriers.
QString vehicleLookup();
QString driverLookup();
QString carrierLookup();

}  // namespace TemperatureCheckSql
