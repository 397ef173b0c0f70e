// The demo database holds one vehicle whose cooling unit drifts: the list marks it and its
// history window warns. The pictures of both are taken from the demo data.
#include "erpdb/engine/DemoDatabase.h"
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
#include "temperature/support/TemperatureScreenTest.h"

#include <QTemporaryDir>

namespace {

const QString Pictures = QStringLiteral(TALIX_SCREENSHOT_DIR);
constexpr int DriftingVehicle = 116;

// The demo database as the host makes it, attached to "Data_Base" as the host's session is,
// working for company 1.
class DemoDrift : public GuiTest {
protected:
    void SetUp() override {
        const QString path = folder.filePath(QStringLiteral("demo.db"));
        ASSERT_TRUE(erpdb::createDemoDatabase(path, {QStringLiteral("TALIX_DEMO"), QStringLiteral("DEMO1"),
                                                     QStringLiteral("ROLE1")}));
        erpdb::EngineOptions options;
        options.path = path;
        engine = erpdb::EmbeddedConnection::open(options);
        engine->prepare(QStringLiteral("BEGIN TALIX.SET_NLS_PARAMETERS; END;"))->execute();
        engine->prepare(QStringLiteral("BEGIN TALIX.PKG_TALIX.SET_EMPRESA(1); END;"))->execute();
        database.setDatabaseName(QStringLiteral("Data_Base"));
        database.setHandle(engine.get());
        Application->OnException = [this](QObject*, const Exception& error) { errors.append(error.Message()); };
        F_PesquisaGlobal5 = TForm::Create<TF_PesquisaGlobal5>(nullptr);
    }
    void TearDown() override {
        if (list)
            list->Free();
        std::exchange(F_PesquisaGlobal5, nullptr)->Free();
        GuiTest::TearDown();
    }

    FormatSettingsScope brazilian;
    QTemporaryDir folder;
    std::unique_ptr<erpdb::EmbeddedConnection> engine;
    TDatabase database;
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
    ASSERT_TRUE(list->MainTable->Locate(QStringLiteral("CODIGO_EQUIPAMENTO"), DriftingVehicle));
    EXPECT_EQ(list->Historico->Deriva.Vehicles(), QSet<qlonglong>{DriftingVehicle});
    SavePicture(*list, Pictures, QStringLiteral("demo-list-screen.png"));

    modals.Expect<TF_HistoricoVeiculo>([&](TF_HistoricoVeiculo& window) {
        EXPECT_TRUE(window.Deriva.Drifting());
        EXPECT_TRUE(window.lblDeriva->Caption().startsWith("Atenção")) << window.lblDeriva->Caption().toStdString();
        window.resize(1000, 680);
        SavePicture(window, Pictures, QStringLiteral("demo-history-window.png"));
    });
    list->Historico->Historico1->Click();
    EXPECT_EQ(modals.Shown(), 1);
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

}  // namespace
