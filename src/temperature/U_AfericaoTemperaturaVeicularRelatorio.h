#pragma once

#include "platform/report/Report.h"

#include <QStringList>
#include <QVariant>

class QObject;
class TQuery;

// The certificate of one temperature check: the list query restricted to that check
// (Q_Relatorio) and the A4 page printed from it (ppRelatorio). The list screen keeps one for
// its life, so the logo fetched at the first print serves every later print; the host's
// command line makes one per certificate.
class TAfericaoTemperaturaVeicularRelatorio {
public:
    explicit TAfericaoTemperaturaVeicularRelatorio(QObject* owner);

    TQuery* Q_Relatorio;
    report::TReport ppRelatorio;
    report::TBand* ppHeaderBand1;
    report::TImage* ppLogoEmpresa;
    report::TLabel* pplblNomeUsuario;

    // Runs `listSql` (the list query's text) for one check: the plate filter off, the check
    // filter on, the company and mode as given. Raises the database's error.
    void AbreAfericao(const QStringList& listSql, const QVariant& empresa, int ultimaPlaca, const QVariant& id);
    // Whether the opened query found the check.
    bool Encontrou() const;

    // The header's preparation before it prints: the logo of the connection's company once
    // (a failed load leaves the picture as it was), and the database user.
    void CarregaCabecalho();
};

// Writes the certificate of check `id` as the list screen would print it for the
// connection's company (all checks with `todas`, else the latest of each vehicle) to a PDF
// file. False, and no file written, when the list query does not return that check.
bool GravaCertificadoPdf(qint64 id, bool todas, const QString& fileName);
