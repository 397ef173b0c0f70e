#pragma once

#include <QByteArray>
#include <QString>

// The ERP schema and the demo seed of the embedded database, as Oracle scripts.
// In both, each statement ends with a semicolon at the end of its line, and no
// comment or literal holds a semicolon.
namespace erpdb {

// CREATE TABLE, CREATE VIEW, CREATE SEQUENCE and CREATE INDEX statements of the
// tables the plug-in uses and of those behind the engine's server objects.
QString schemaScript();

// INSERT statements of the demo data: demo.sql, then the checks of demoCheckScript().
// Dates count back from TRUNC(SYSDATE), and the checks take their numbers from the
// check sequence, so run it once, right after schemaScript(), on a new database.
QString demoScript();

// The demo group's logo, a Windows bitmap (BMP) of 240 x 96 pixels.
QByteArray demoLogo();

// Stores the logo in TALIX_FIS.EMPRESA.LOGOTIPO of the demo companies that have
// one; bind demoLogo() to :LOGOTIPO.
QString demoLogoStatement();

}  // namespace erpdb
