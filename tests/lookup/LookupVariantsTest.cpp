// The two older pick-list dialogs: the word search without the quick pick, and the dialog
// over a caller-prepared query with its bound search pattern and its toggling title sort.
#include "lookup/C_PesquisaGlobal.h"
#include "lookup/C_PesquisaGlobal2.h"
#include "lookup/LookupFixture.h"
#include "platform/core/Exception.h"
#include "platform/dataset/TQuery.h"
#include "platform/ui/controls/Edit.h"
#include "platform/ui/controls/MenuItem.h"
#include "platform/ui/controls/Panel.h"
#include "platform/ui/controls/SpeedButton.h"
#include "platform/ui/grid/TDBGrid.h"
#include "support/Keyboard.h"
#include "support/QtPrinters.h"
#include "support/ScriptedMessages.h"

#include <QApplication>
#include <QComboBox>
#include <QRadioButton>
#include <QTest>

namespace {

class PesquisaGlobal2Test : public LookupTest {
protected:
    void SetUp() override {
        LookupTest::SetUp();
        dialog = TForm::Create<TF_PesquisaGlobal2>(nullptr);
    }
    void TearDown() override {
        dialog->Free();
        LookupTest::TearDown();
    }

    TF_PesquisaGlobal2* dialog = nullptr;
};

TEST_F(PesquisaGlobal2Test, OperatorsCountFromContendoAndASingleRowIsNotPickedByItself) {
    modals.Expect<TF_PesquisaGlobal2>([&](TF_PesquisaGlobal2& d) {
        ASSERT_TRUE(BecomesActive(d));
        EXPECT_EQ(d.ComboBox2->currentText(), "Finalizado");
        EXPECT_EQ(QApplication::focusWidget(), d.Word_Search);
        TypeText(d.Word_Search, QStringLiteral("oco"));
        Press(Qt::Key_Return);
        EXPECT_EQ(d.Query->SQL()[4], "WHERE Upper(\"Descrição\") LIKE '%OCO' ");
        EXPECT_EQ(Codes(*d.Query), QList<int>{3});
        EXPECT_EQ(d.ModalResult(), mrNone) << "one row leaves the dialog open";
        EXPECT_EQ(QApplication::focusWidget(), d.DBGrid1);
        SavePicture(d, QStringLiteral("lookup-dialog-2.png"));
        Press(Qt::Key_Return);
    });
    EXPECT_EQ(dialog->Open(VehicleLookup, 2, 2, 3, pgWordSearch), QVariant(QStringLiteral("TOCO")));
}

TEST_F(PesquisaGlobal2Test, EnterAnywhereInTheSearchPanelSearchesAndTheButtonSearchesToo) {
    modals.Expect<TF_PesquisaGlobal2>([&](TF_PesquisaGlobal2& d) {
        ASSERT_TRUE(BecomesActive(d));
        d.Word_Search->SetText(QStringLiteral("bau"));
        d.ComboBox2->setFocus();
        Press(Qt::Key_Return);
        EXPECT_EQ(Codes(*d.Query), (QList<int>{2, 7}));
        EXPECT_EQ(QApplication::focusWidget(), d.DBGrid1);

        d.Word_Search->SetText(QStringLiteral("carr"));
        QTest::mouseClick(d.B_Pesquisa, Qt::LeftButton);
        EXPECT_EQ(Codes(*d.Query), QList<int>{1});
        Press(Qt::Key_Escape);
    });
    EXPECT_FALSE(dialog->Open(VehicleLookup, 1, 2, 1, pgWordSearch).isValid());
}

TEST_F(PesquisaGlobal2Test, ARowIdColumnIsShownAndOfferedLikeAnyOther) {
    const QString sql = QStringLiteral("SELECT CODIGO \"ROWID\", PLACA \"Placa\" FROM TALIX.DEMO_VEICULO ORDER BY CODIGO");
    modals.Expect<TF_PesquisaGlobal2>([&](TF_PesquisaGlobal2& d) {
        ASSERT_TRUE(BecomesActive(d));
        EXPECT_EQ(d.ComboBox1->count(), 2);
        EXPECT_EQ(d.ComboBox1->currentText(), "ROWID");
        EXPECT_FALSE(d.DBGrid1->isColumnHidden(0));
        Press(Qt::Key_Escape);
    });
    dialog->Open(sql, 1, 1, 1, pgWordSearch);
}

TEST_F(PesquisaGlobal2Test, APlainListHasNoSearch) {
    modals.Expect<TF_PesquisaGlobal2>([&](TF_PesquisaGlobal2& d) {
        ASSERT_TRUE(BecomesActive(d));
        EXPECT_FALSE(d.Panel1->isVisible());
        EXPECT_FALSE(d.Pesquisar1->isEnabled());
        d.DBGrid1->setFocus();
        QTest::keyClick(d.DBGrid1, Qt::Key_Down);
        QTest::keyClick(d.DBGrid1, Qt::Key_Return);
    });
    EXPECT_EQ(dialog->Open(VehicleLookup, 1, 2, 1, pgSingle).toInt(), 2);
}

const QString OldestSql = QStringLiteral(
    "SELECT CODIGO \"Código\", DESCRICAO \"Descrição\", PLACA \"Placa\"\r\n"
    "  FROM TALIX.DEMO_VEICULO\r\n"
    " WHERE UPPER(DESCRICAO) LIKE :WordSearch AND CODIGO < :limite");

class PesquisaGlobalTest : public LookupTest {
protected:
    void SetUp() override {
        LookupTest::SetUp();
        dialog = TForm::Create<TF_PesquisaGlobal>(nullptr);
        dialog->Query->SQL().setText(OldestSql);
        dialog->Query->ParamByName(QStringLiteral("limite")).setAsInteger(7);
        dialog->ResultField = 3;
        dialog->WordSearch = true;
    }
    void TearDown() override {
        dialog->Free();
        LookupTest::TearDown();
    }

    TF_PesquisaGlobal* dialog = nullptr;
};

TEST_F(PesquisaGlobalTest, StartsWithAnEmptyWordAndBindsTheUpperCasedPatternOfTheMode) {
    modals.Expect<TF_PesquisaGlobal>([&](TF_PesquisaGlobal& d) {
        ASSERT_TRUE(BecomesActive(d));
        EXPECT_EQ(d.Word_Search->Text(), "");
        EXPECT_EQ(QApplication::focusWidget(), d.Word_Search);
        EXPECT_EQ(d.Query->ParamByName(QStringLiteral("WordSearch")).AsString(), "%%");
        EXPECT_EQ(Codes(*d.Query), (QList<int>{1, 2, 3, 4, 5, 6})) << "the caller's own parameter holds";

        const struct {
            QRadioButton* TF_PesquisaGlobal::*mode;
            const char* word;
            const char* pattern;
            QList<int> codes;
        } cases[] = {
            {&TF_PesquisaGlobal::RadioButton1, " bau ", "%BAU%", {2}},
            {&TF_PesquisaGlobal::RadioButton2, "car", "CAR%", {1, 5}},
            {&TF_PesquisaGlobal::RadioButton3, "joão", "%JOãO", {}},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.pattern);
            (d.*c.mode)->setChecked(true);
            d.Word_Search->setFocus();
            d.Word_Search->clear();
            TypeText(d.Word_Search, QString::fromUtf8(c.word));
            Press(Qt::Key_Return);
            EXPECT_EQ(d.Query->ParamByName(QStringLiteral("WordSearch")).AsString(), QString::fromUtf8(c.pattern));
            EXPECT_EQ(Codes(*d.Query), c.codes);
            EXPECT_EQ(QApplication::focusWidget(), d.DBGrid1);
        }
        SavePicture(d, QStringLiteral("lookup-dialog-oldest.png"));
        EXPECT_EQ(d.Query->SQL().Text(), OldestSql + QStringLiteral("\r\n")) << "the word never enters the SQL text";
        Press(Qt::Key_Escape);
    });
    dialog->Open();
}

TEST_F(PesquisaGlobalTest, AnOkKeepsTheConfirmedRowForGetResultsUntilTheNextOk) {
    modals.Expect<TF_PesquisaGlobal>([&](TF_PesquisaGlobal& d) {
        ASSERT_TRUE(BecomesActive(d));
        d.DBGrid1->setFocus();
        QTest::keyClick(d.DBGrid1, Qt::Key_Down);
        QTest::keyClick(d.DBGrid1, Qt::Key_Return);
    });
    EXPECT_EQ(dialog->Open(), QVariant(QStringLiteral("DEF4G56")));
    EXPECT_FALSE(dialog->Query->Active());
    EXPECT_EQ(dialog->GetResults(1).toInt(), 2);
    EXPECT_EQ(dialog->GetResults(2), QVariant(QStringLiteral("TRUCK BAU")));

    modals.Expect<TF_PesquisaGlobal>([&](TF_PesquisaGlobal& d) {
        ASSERT_TRUE(BecomesActive(d));
        d.DBGrid1->setFocus();
        QTest::keyClick(d.DBGrid1, Qt::Key_Escape);
    });
    EXPECT_FALSE(dialog->Open().isValid());
    EXPECT_EQ(dialog->GetResults(1).toInt(), 2) << "a cancelled call keeps the last confirmed row";
    EXPECT_THROW(dialog->GetResults(0), Exception);
    EXPECT_THROW(dialog->GetResults(4), Exception);
}

TEST_F(PesquisaGlobalTest, TheMenuKeysWorkInTheGridOnlyAndAPlainListHidesTheSearch) {
    dialog->WordSearch = false;
    modals.Expect<TF_PesquisaGlobal>([&](TF_PesquisaGlobal& d) {
        ASSERT_TRUE(BecomesActive(d));
        EXPECT_FALSE(d.Panel1->isVisible());
        EXPECT_FALSE(d.Pesquisar1->isEnabled());
        d.DBGrid1->setFocus();
        QTest::keyClick(d.DBGrid1, Qt::Key_Return);
    });
    // The plain list runs with the caller's own pattern.
    dialog->Query->ParamByName(QStringLiteral("WordSearch")).setAsString(QStringLiteral("T%"));
    EXPECT_EQ(dialog->Open(), QVariant(QStringLiteral("DEF4G56")));
}

TEST_F(PesquisaGlobalTest, TitleClicksSortAscendingDescendingAscendingKeepingTheCondition) {
    const QString where = QStringLiteral(" where UPPER(DESCRICAO) LIKE :WordSearch AND CODIGO < :limite");
    const QString head = QStringLiteral("SELECT CODIGO \"Código\", DESCRICAO \"Descrição\", PLACA \"Placa\"\r\n"
                                        "  FROM TALIX.DEMO_VEICULO\r\n ");
    // Each rewrite keeps the text before the where, blank included, and writes " where "
    // after it, so the head gains a blank per click.
    modals.Expect<TF_PesquisaGlobal>([&](TF_PesquisaGlobal& d) {
        ASSERT_TRUE(BecomesActive(d));
        const struct {
            int section;
            QString sql;
            QList<int> codes;
        } clicks[] = {
            {2, head + where + " order by \"Placa\" ASC /* ORDER ASC */", {1, 2, 3, 4, 6, 5}},
            {2, head + " " + where + " order by \"Placa\" DESC /* ORDER DESC */", {5, 6, 4, 3, 2, 1}},
            {2, head + "  " + where + " order by \"Placa\" ASC /* ORDER ASC */", {1, 2, 3, 4, 6, 5}},
            {1, head + "   " + where + " order by \"Descrição\" ASC /* ORDER ASC */", {6, 5, 1, 4, 3, 2}},
        };
        for (const auto& click : clicks) {
            SCOPED_TRACE(click.sql.toStdString());
            ClickTitle(*d.DBGrid1, click.section);
            EXPECT_EQ(d.Query->SQL().Lines(), QStringList{click.sql});
            EXPECT_EQ(Codes(*d.Query), click.codes);
            EXPECT_EQ(d.Query->ParamByName(QStringLiteral("limite")).AsInteger(), 7) << "parameters survive";
        }
        Press(Qt::Key_Escape);
    });
    dialog->Open();
    EXPECT_EQ(errors, QStringList());
}

TEST_F(PesquisaGlobalTest, AStatementWithoutWhereOrOrderByGetsTheOrderAfterItsLineBreak) {
    dialog->Query->SQL().setText(QStringLiteral("SELECT CODIGO, PLACA FROM TALIX.DEMO_VEICULO"));
    dialog->WordSearch = false;
    modals.Expect<TF_PesquisaGlobal>([&](TF_PesquisaGlobal& d) {
        ASSERT_TRUE(BecomesActive(d));
        ClickTitle(*d.DBGrid1, 1);
        EXPECT_EQ(d.Query->SQL().Text(),
                  "SELECT CODIGO, PLACA FROM TALIX.DEMO_VEICULO\r\n order by \"PLACA\" ASC /* ORDER ASC */\r\n");
        Press(Qt::Key_Escape);
    });
    dialog->Open();
}

TEST_F(PesquisaGlobalTest, ASortTheDatabaseRefusesSaysSoAndPutsThePreviousStatementBack) {
    // The first "where" is inside a column title, so the sorted text is cut there.
    const QString sql = QStringLiteral("SELECT CODIGO, DESCRICAO \"Somewhere\" FROM TALIX.DEMO_VEICULO");
    dialog->Query->SQL().setText(sql);
    dialog->WordSearch = false;
    ScriptedMessages answers({mrOk});
    modals.Expect<TF_PesquisaGlobal>([&](TF_PesquisaGlobal& d) {
        ASSERT_TRUE(BecomesActive(d));
        ClickTitle(*d.DBGrid1, 0);
        EXPECT_EQ(answers.Texts(), QStringList{QStringLiteral("Erro no filtro!")});
        EXPECT_EQ(answers.Requests().at(0).Type, mtError);
        EXPECT_EQ(d.Query->SQL().Lines(), QStringList{sql});
        EXPECT_TRUE(d.Query->Active());
        EXPECT_EQ(Codes(*d.Query).size(), 7);
        EXPECT_TRUE(d.isVisible());
        Press(Qt::Key_Escape);
    });
    dialog->Open();
    EXPECT_EQ(errors, QStringList()) << "the refused sort ends silently after its message";
}

}  // namespace
