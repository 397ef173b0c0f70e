#pragma once

#include "support/FaultInjectingConnection.h"
#include "temperature/support/TemperatureScreenTest.h"

#include <QStringList>

// The record form's tests: the temperature screens' database and list screen, with the
// session behind a FaultInjectingConnection so a test can make any statement fail, and a few
// rows more that only the record form's checks need:
//   vehicles  106 (retired) and 108 (in service, no registered owner);
//   driver    1001 ANTÔNIO CARLOS PEREIRA, stored with blanks around the name;
//   check 1   given a thermometer reading: 3.3 ºC in the vehicle, 4 on the thermometer;
//   checks of company 1, numbers in dismissedDriverCheck (vehicle 102 at -20 ºC, driver 502
//   dismissed since) and noTemperatureCheck (vehicle 103, thermometer only).
class RecordFormTest : public TemperatureScreenTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Opens the list screen listing every check of company 1, not only the latest of each
    // vehicle.
    void OpenAllChecks();
    // The check's stored columns as text, in table order; empty when there is no such check.
    QStringList StoredCheck(int id);
    // Every stored check, one text per check, by number.
    QStringList StoredChecks();
    // Makes the list's current row the check with this number.
    void GoToCheck(int id);
    // The session user's permission flags as the server stores them (1 denies).
    void SetPermissions(int noInsert, int noUpdate, int noDelete);

    FaultInjectingConnection faulty{db.engine()};
    int dismissedDriverCheck = 0;
    int noTemperatureCheck = 0;
};

// Types the text key by key where the focus is, accented letters included.
void TypeHere(const QString& text);
// Saves a picture of the window in the record tests' build folder.
void SavePicture(QWidget& window, const QString& name);
