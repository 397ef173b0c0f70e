#pragma once

#include "forms/support/FormsDatabase.h"
#include "support/FormatSettingsScope.h"
#include "support/GuiTest.h"
#include "support/ScriptedModals.h"

#include <QList>
#include <QStringList>
#include <QVariant>

class QWidget;
class TDBGrid;
class TDataSet;

// The pick-list tests run on the forms' database, whose vehicle table gets four more rows
// with the texts a search must treat carefully:
//   1 ABC1D23 CARRETA FRIGORIFICA     5 QUO0005 CARGA D'AGUA
//   2 DEF4G56 TRUCK BAU               6 PCT0006 100% REFRIGERADO
//   3 HIJ7K89 TOCO                    7 SUB0007 BAU_TERMICO
//   4 JOA0004 Caminhão do joão
// Errors that reach the application are collected in `errors`, the override cursor as it was
// when each was reported in `cursorsAtError`.
class LookupTest : public GuiTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The vehicle codes of the rows of a dataset (closed: none), in order, reading them all.
    static QList<int> Codes(TDataSet& dataSet);
    // Waits until the window is the active one, as a person's keys need.
    static bool BecomesActive(QWidget& window);

    FormatSettingsScope brazilian;
    FormsDatabase db;
    ScriptedModals modals;
    QStringList errors;
    QList<bool> cursorsAtError;
};

// A key pressed where the focus is.
void Press(Qt::Key key);
// A click in the middle of a column title.
void ClickTitle(TDBGrid& grid, int section);

// Saves a picture of the window in the test's build folder, for a person to look at.
void SavePicture(QWidget& window, const QString& name);

// The pick-list statement of the tests: code, description, plate and date of each vehicle.
extern const QString VehicleLookup;
