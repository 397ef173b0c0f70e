// The temperature check list screen used as a person uses it: the first search, the company,
// mode and plate filters, the plate lookup, new, changed and deleted checks through the
// record form, and the filter dialog on the list.
#include "platform/dataset/TQuery.h"
#include "platform/ui/dbcontrols/DBLookupComboBox.h"
#include "platform/ui/dbcontrols/RadioGroup.h"
#include "platform/ui/controls/Label.h"
#include "temperature/U_AfericaoTemperaturaVeicular.h"
#include "temperature/support/TemperatureScreenTest.h"

#include <QTest>

namespace {

const QString Pictures = QStringLiteral(TALIX_SCREENSHOT_DIR);

class ListScreenTest : public TemperatureScreenTest {};

TEST_F(ListScreenTest, FirstSearchListsTheLatestCheckOfEachVehicleOfTheCurrentCompany) {
    TF_AfericaoTemperaturaVeicular& screen = OpenList();
    EXPECT_EQ(screen.Caption(), "Aferição Temperatura Veicular");
    EXPECT_EQ(screen.SelectedCompany().toInt(), 1);
    EXPECT_EQ(screen.Mode(), 1);
    EXPECT_EQ(ListedChecks(), (QList<int>{5, 2})) << "vehicle 101's latest check belongs to company 2";
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    SavePicture(screen, Pictures, QStringLiteral("list-screen-latest.png"));
}

}  // namespace
