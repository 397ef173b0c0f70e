// The demonstration screen used as a whole, the way a person uses a list screen with its
// record form: list, new, change, delete. It also saves pictures of both windows in the
// build folder, for a person to look at.
#include "forms/demo/DemoBrowseForm.h"
#include "forms/demo/DemoRecordForm.h"
#include "forms/support/FormsDatabase.h"
#include "platform/core/Exception.h"
#include "platform/dataset/TQuery.h"
#include "platform/ui/Application.h"
#include "platform/ui/controls/SpeedButton.h"
#include "platform/ui/dbcontrols/DBEdit.h"
#include "platform/ui/grid/TDBGrid.h"
#include "support/FormatSettingsScope.h"
#include "support/GuiTest.h"
#include "support/ScriptedMessages.h"
#include "support/ScriptedModals.h"

#include <QApplication>
#include <QDir>
#include <QTest>

namespace {

void Type(const QString& text) { QTest::keyClicks(QApplication::focusWidget(), text); }
void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
}

// A window owned by another counts for Qt as active while its owner is, so wait until it is
// the active window itself.
bool BecomesActive(QWidget& window) {
    return QTest::qWaitFor([&] { return QApplication::activeWindow() == &window; });
}

void SavePicture(QWidget& window, const QString& name) {
    const QString path = QDir(QStringLiteral(TALIX_SCREENSHOT_DIR)).filePath(name);
    EXPECT_TRUE(window.grab().save(path)) << path.toStdString();
}

class DemoScreenTest : public GuiTest {
protected:
    void SetUp() override {
        Application->OnException = [this](QObject*, const Exception& error) { errors.append(error.Message()); };
        form = TForm::Create<DemoBrowseForm>(nullptr);
        form->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
    }
    void TearDown() override {
        form->Free();
        GuiTest::TearDown();
    }

    QVariant Stored(const QString& column, int code) {
        return db.value(QStringLiteral("SELECT %1 FROM TALIX.DEMO_VEICULO WHERE CODIGO = :c").arg(column),
                        {{QStringLiteral("c"), code}});
    }

    // The centre of a row of the grid, where a person clicks it.
    QPoint RowCentre(int row) const {
        return form->DBGrid1->visualRect(form->DBGrid1->model()->index(row, 1)).center();
    }

    FormatSettingsScope brazilian;
    FormsDatabase db;
    DemoBrowseForm* form = nullptr;
    ScriptedModals modals;
    QStringList errors;
};

TEST_F(DemoScreenTest, ListsNewChangesAndDeletesVehiclesThroughItsRecordForm) {
    SavePicture(*form, QStringLiteral("demo-browse-form.png"));
    EXPECT_EQ(form->MainTable->RowCount(), 3);

    modals.Expect<DemoRecordForm>([&](DemoRecordForm& record) {
        ASSERT_TRUE(BecomesActive(record));
        EXPECT_EQ(record.edtCodigo->text(), "4") << "the new row gets the next code when it is inserted";
        record.edtPlaca->setFocus();
        Type(QStringLiteral("QRS1T23"));
        Press(Qt::Key_Return);
        Type(QStringLiteral("SEMI-REBOQUE"));
        Press(Qt::Key_Return);
        Type(QStringLiteral("30000,5"));
        SavePicture(record, QStringLiteral("demo-record-form.png"));
        Press(Qt::Key_S, Qt::ControlModifier);
    });
    QTest::keyClick(form->DBGrid1, Qt::Key_Insert);
    EXPECT_EQ(Stored(QStringLiteral("PLACA"), 4), "QRS1T23");
    EXPECT_EQ(Stored(QStringLiteral("CAPACIDADE"), 4).toDouble(), 30000.5);

    modals.Expect<DemoRecordForm>([&](DemoRecordForm& record) {
        ASSERT_TRUE(BecomesActive(record));
        EXPECT_EQ(record.edtPlaca->text(), "DEF4G56");
        record.edtDescricao->setFocus();
        record.edtDescricao->selectAll();
        Type(QStringLiteral("TRUCK REFRIGERADO"));
        Press(Qt::Key_S, Qt::ControlModifier);
    });
    QTest::mouseDClick(form->DBGrid1->viewport(), Qt::LeftButton, {}, RowCentre(2));  // vehicle 2
    EXPECT_EQ(Stored(QStringLiteral("DESCRICAO"), 2), "TRUCK REFRIGERADO");

    ScriptedMessages answers({mrYes});
    ASSERT_TRUE(BecomesActive(*form));
    // the new row was inserted first: rows are now 4, 1, 2, 3
    QTest::mouseClick(form->DBGrid1->viewport(), Qt::LeftButton, {}, RowCentre(1));
    QTest::keyClick(form->DBGrid1, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(answers.Texts(), QStringList{QStringLiteral("Deseja excluir registro?")});
    EXPECT_FALSE(Stored(QStringLiteral("CODIGO"), 1).isValid()) << "vehicle 1 was deleted";
    EXPECT_EQ(errors, QStringList());
}

}  // namespace
