#include "lookup/LookupFixture.h"

#include "platform/core/Exception.h"
#include "platform/dataset/TDataSet.h"
#include "platform/ui/Application.h"

#include "platform/ui/grid/TDBGrid.h"

#include <QApplication>
#include <QDir>
#include <QHeaderView>
#include <QTest>
#include <gtest/gtest.h>

const QString VehicleLookup = QStringLiteral(
    "SELECT CODIGO \"Código\", DESCRICAO \"Descrição\", PLACA \"Placa\", DATA_CADASTRO \"Cadastro\" "
    "FROM TALIX.DEMO_VEICULO ORDER BY CODIGO");

void Press(Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); }

void ClickTitle(TDBGrid& grid, int section) {
    QHeaderView* header = grid.horizontalHeader();
    const QPoint inside(header->sectionViewportPosition(section) + header->sectionSize(section) / 2, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, inside);
}

void SavePicture(QWidget& window, const QString& name) {
    const QString path = QDir(QStringLiteral(TALIX_SCREENSHOT_DIR)).filePath(name);
    EXPECT_TRUE(window.grab().save(path)) << path.toStdString();
}

void LookupTest::SetUp() {
    db.exec(QStringLiteral("INSERT INTO TALIX.DEMO_VEICULO (CODIGO, PLACA, DESCRICAO) VALUES (4, 'JOA0004', 'Caminhão do joão')"));
    db.exec(QStringLiteral("INSERT INTO TALIX.DEMO_VEICULO (CODIGO, PLACA, DESCRICAO) VALUES (5, 'QUO0005', 'CARGA D''AGUA')"));
    db.exec(QStringLiteral("INSERT INTO TALIX.DEMO_VEICULO (CODIGO, PLACA, DESCRICAO) VALUES (6, 'PCT0006', '100% REFRIGERADO')"));
    db.exec(QStringLiteral("INSERT INTO TALIX.DEMO_VEICULO (CODIGO, PLACA, DESCRICAO) VALUES (7, 'SUB0007', 'BAU_TERMICO')"));
    Application->OnException = [this](QObject*, const Exception& error) {
        errors.append(error.Message());
        cursorsAtError.append(QGuiApplication::overrideCursor() != nullptr);
    };
}

void LookupTest::TearDown() { GuiTest::TearDown(); }

QList<int> LookupTest::Codes(TDataSet& dataSet) {
    QList<int> codes;
    if (!dataSet.Active())
        return codes;
    while (dataSet.CanFetchMore() && dataSet.FetchMore(100) > 0) {
    }
    for (int row = 0; row < dataSet.RowCount(); ++row)
        codes.append(dataSet.RowValue(row, 0).toInt());
    return codes;
}

bool LookupTest::BecomesActive(QWidget& window) {
    return QTest::qWaitFor([&] { return QApplication::activeWindow() == &window; });
}
