#pragma once

#include <QString>

namespace db {
class Connection;
}

namespace erpdb {

// A demo of the size a busy installation meets, to try the screen at scale: 20 companies
// with their temperature ranges (stored in both orders), 5 000 vehicles with owners,
// 120 carriers, 1 500 employees, and `checks` temperature checks spread over the vehicles
// and companies during the two years up to the server's date. Some checks have no vehicle
// temperature, some a driver known only by name. `user` may work with every company.
//
// Written through any Oracle-speaking connection (the embedded engine or the shared server)
// that holds the ERP schema without data; the caller holds the transaction. The same
// `checks` always gives the same rows.
void writeScaleDemo(db::Connection& db, int checks, const QString& user);

}  // namespace erpdb
