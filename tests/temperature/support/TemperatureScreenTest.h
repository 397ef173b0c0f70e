#pragma once

#include "support/FormatSettingsScope.h"
#include "support/GuiTest.h"
#include "support/ScriptedModals.h"
#include "temperature/support/TemperatureDatabase.h"

#include <QList>
#include <QStringList>
#include <QVariant>

class QWidget;
class TF_AfericaoTemperaturaVeicular;

// The base of the temperature screens' tests: the test database, Brazilian number and date
// formats (decimal comma), scripted modal forms, the shared pick-list dialog the screens
// call, and the errors that reach the application's handler collected in `errors`. The
// list screen a test opens is freed after it, with its record form.
class TemperatureScreenTest : public GuiTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Creates the list screen into F_AfericaoTemperaturaVeicular as the entry point does,
    // shows it and waits until it is the active window; its first search has run then.
    TF_AfericaoTemperaturaVeicular& OpenList();

    // The check numbers of the rows the list screen's query holds, in order (reads them all).
    QList<int> ListedChecks();
    // One column of every listed row, as text.
    QStringList Listed(const QString& field);

    FormatSettingsScope brazilian;
    TemperatureDatabase db;
    ScriptedModals modals;
    QStringList errors;
    TF_AfericaoTemperaturaVeicular* list = nullptr;
};

// Waits until the window is the active one, as a person's keys need.
bool BecomesActive(QWidget& window);
// A left click in the middle of a control.
void Click(QWidget* control);
// A key pressed where the focus is.
void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// Types the text where the focus is.
void Type(const QString& text);
// Saves a picture of the window into `folder`, for a person to look at.
void SavePicture(QWidget& window, const QString& folder, const QString& name);
