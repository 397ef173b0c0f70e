// The demo database holds one vehicle whose cooling unit drifts: the list marks it and its
// history window warns. The pictures of both are taken from the demo data.
#include "erpdb/engine/EmbeddedConnection.h"
#include "lookup/C_PesquisaGlobal5.h"
#include "platform/core/Exception.h"
#include "platform/dataset/TDatabase.h"
#include "platform/dataset/TField.h"
#include "platform/dataset/TQuery.h"
#include "platform/ui/Application.h"
#include "platform/ui/controls/Label.h"
#include "platform/ui/controls/MenuItem.h"
#include "support/FormatSettingsScope.h"
#include "support/GuiTest.h"
#include "support/ScriptedModals.h"
#include "temperature/U_AfericaoTemperaturaVeicular.h"
#include "temperature/history/DriftingVehicles.h"
#include "temperature/history/ListScreenHistory.h"
#include "temperature/history/U_HistoricoVeiculo.h"
#include "temperature/support/DemoSession.h"
#include "temperature/support/TemperatureScreenTest.h"

namespace {

const QString Pictures = QStringLiteral(TALIX_SCREENSHOT_DIR);
constexpr int DriftingVehicle = 116;

// The demo database, with the shared pick-list dialog the list screen calls.
class DemoDrift : public GuiTest {
protected:
    // Errors raised inside the screens reach this handler instead of the test, so they are
    // collected here and a test has to check the list itself.
    void SetUp() override {
        Application->OnException = [this](QObject*, const Exception& error) { errors.append(error.Message()); };
        F_PesquisaGlobal5 = TForm::Create<TF_PesquisaGlobal5>(nullptr);
    }
    void TearDown() override {
        // Null in the test that opens no screen. The list goes before the pick-list dialog it can
        // call.
        if (list)
            list->Free();
        // The global is already null when the dialog is freed, so it never points at a destroyed
        // form.
        std::exchange(F_PesquisaGlobal5, nullptr)->Free();
        GuiTest::TearDown();
    }

    FormatSettingsScope brazilian;
    DemoSession demo;
    // Must stay below `demo`: members are initialised in the order of declaration.
    erpdb::EmbeddedConnection* engine = &demo.engine();
    ScriptedModals modals;
    QStringList errors;
    TF_AfericaoTemperaturaVeicular* list = nullptr;
};

TEST_F(DemoDrift, OneVehicleOfTheHeadOfficeDriftsAndNoOtherAnywhere) {
    EXPECT_EQ(DriftingVehicles(*engine, 1, {}), QList<int>{DriftingVehicle});
    for (int company : {2, 3, 4})
        EXPECT_EQ(DriftingVehicles(*engine, company, {}), QList<int>{}) << "company " << company;
}

TEST_F(DemoDrift, TheListMarksTheVehicleAndItsHistoryWarns) {
    list = TForm::Create<TF_AfericaoTemperaturaVeicular>(nullptr);
    F_AfericaoTemperaturaVeicular = list;
    list->Show();
    ASSERT_TRUE(BecomesActive(*list));
    // The history opens for the row under the cursor, so the list must stand on the drifting
    // vehicle before the menu item is clicked.
    ASSERT_TRUE(list->MainTable->Locate(QStringLiteral("CODIGO_EQUIPAMENTO"), DriftingVehicle));
    EXPECT_EQ(list->Historico->Deriva.Vehicles(), QSet<qlonglong>{DriftingVehicle});
    SavePicture(*list, Pictures, QStringLiteral("demo-list-screen.png"));

    // Registered before the click because the window is modal: its checks have to run while
    // Click() has not yet returned.
    modals.Expect<TF_HistoricoVeiculo>([&](TF_HistoricoVeiculo& window) {
        EXPECT_TRUE(window.Deriva.Drifting());
        EXPECT_TRUE(window.lblDeriva->Caption().startsWith("Atenção")) << window.lblDeriva->Caption().toStdString();
        window.resize(1000, 680);
        SavePicture(window, Pictures, QStringLiteral("demo-history-window.png"));
    });
    list->Historico->Historico1->Click();
    // Without this count, a window that never opened would skip the checks above and the test
    // would still pass.
    EXPECT_EQ(modals.Shown(), 1);
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

}  // namespace
