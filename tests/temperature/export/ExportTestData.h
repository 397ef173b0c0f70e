#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

class TemperatureDatabase;

// What the export tests share.

// RFC 4180: fields split at commas outside quotes, records at CR LF outside quotes; fails the
// test when the text does not end with a complete record.
QList<QStringList> ParseCsv(const QByteArray& bytes);

// The whole file; fails the test when it cannot be read.
QByteArray Contents(const QString& path);

// `count` more checks of company 1 (vehicle 102, three days ago), so a list runs past a few
// progress steps.
void AddChecks(TemperatureDatabase& db, int count);
