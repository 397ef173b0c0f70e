#pragma once

#include "forms/support/FormsDatabase.h"
#include "support/FaultInjectingConnection.h"
#include "support/FormatSettingsScope.h"
#include "support/GuiTest.h"
#include "support/ScriptedModals.h"

#include <QStringList>
#include <QVariant>

class QWidget;
class TF_AfericaoTemperaturaVeicular;
class TF_AfericaoTemperaturaVeicularDetalhe;

// The record form's tests run on a database of their own (the form tests' ERP database
// with the rows below), through a real list screen, with the session behind a
// FaultInjectingConnection so a test can make any statement fail:
//   companies 1 (bounds: chilled 0..7, frozen domestic -12..-18 stored high..low, frozen
//             export -18..-25) and 2 (chilled 0..empty), both open to the session user;
//   vehicles  101 IYK-3482 and 102 IZB-7715 (in service, registered owner), 106 (retired),
//             108 (in service, no registered owner);
//   carriers  11 TRANSPORTADORA RODOFRIO LTDA, 12 EXPRESSO GELO SUL LTDA;
//   drivers   1001 ANTÔNIO CARLOS PEREIRA (stored with blanks around it), 1002 JOÃO BATISTA
//             DOS SANTOS, both active; 1006 PAULO SÉRGIO OLIVEIRA, dismissed;
//   checks    of company 1, numbered by the sequence in this order: 1 vehicle 101 at 3.3 ºC
//             (thermometer 4, driver 1001), 2 vehicle 102 at -20 ºC (driver 1006, dismissed
//             since), 3 vehicle 101 at -15 ºC (driver typed by name), 4 vehicle 102 without a
//             vehicle temperature; of company 2: 5 vehicle 101 at 3 ºC.
// The session's company is 1. Errors that reach the application are collected in `errors`.
class RecordFormTest : public GuiTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Opens the list screen (its first search runs) and waits until it is active.
    void OpenList();
    // The check's stored columns as text, in table order; empty when there is no such check.
    QStringList StoredCheck(int id);
    // Every stored check, one text per check, by number.
    QStringList StoredChecks();
    int CheckCount();
    // Makes the list's current row the check with this number.
    void GoToCheck(int id);

    static bool BecomesActive(QWidget& window);

    FormatSettingsScope brazilian;
    FormsDatabase db;
    FaultInjectingConnection faulty{db.engine()};
    ScriptedModals modals;
    QStringList errors;
    TF_AfericaoTemperaturaVeicular* list = nullptr;
};

// Keys where the focus is.
void Type(const QString& text);
void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// Saves a picture of the window in the test's build folder, for a person to look at.
void SavePicture(QWidget& window, const QString& name);
