// The filter dialog on the demonstration list screen of the form tests, run from its Filtro
// button as a person runs it: criteria entered, OK or Cancel, the list narrowed or left as
// it was, the criteria offered again at the next Filtro.
#include "forms/EntryGridHooks.h"
#include "forms/demo/DemoBrowseForm.h"
#include "forms/support/FormsDatabase.h"
#include "lookup/C_FiltroGlobal2.h"
#include "platform/core/Exception.h"
#include "platform/dataset/TField.h"
#include "platform/dataset/TQuery.h"
#include "platform/ui/Application.h"
#include "platform/ui/controls/SpeedButton.h"
#include "platform/ui/dbcontrols/DBComboBox.h"
#include "platform/ui/dbcontrols/DBCtrlGrid.h"
#include "platform/ui/dbcontrols/DBEdit.h"
#include "platform/ui/dbcontrols/DBNavigator.h"
#include "support/FormatSettingsScope.h"
#include "support/QtPrinters.h"
#include "support/GuiTest.h"
#include "support/ScriptedMessages.h"
#include "support/ScriptedModals.h"

#include <QApplication>
#include <QDir>
#include <QTest>
#include <QToolButton>
#include <functional>

namespace {

using Criteria = QList<QStringList>;  // rows of connector, field, operator, value 1, value 2

const QString CriterionError = QStringLiteral("Erro no Critério de Seleção!");
const QString DateError = QStringLiteral("Data Inválida!\n\rFormato válido : DD/MM/AAAA");

class FilterHooks : public EntryGridHooks {
public:
    void RunFilter(TF_EntryGrid5& form) override { RunFiltroGlobal2(form); }
    void PrintListing(TF_EntryGrid5&) override { ADD_FAILURE() << "no listing expected"; }
};

Criteria RowsOf(TDataSet& criteria) {
    Criteria rows;
    const int count = criteria.RecordCount();
    for (int row = 0; row < count; ++row) {
        QStringList values;
        for (int field = 0; field < criteria.FieldCount(); ++field)
            values.append(criteria.RowValue(row, field).toString());
        rows.append(values);
    }
    return rows;
}

// Takes every row out of the dialog's criteria.
void DeleteAll(TF_FiltroGlobal2& dialog) {
    while (!dialog.Q_Criterio->IsEmpty())
        dialog.Q_Criterio->Delete();
}

// Enters the rows into the dialog's criteria the way its controls write them.
void Enter(TF_FiltroGlobal2& dialog, const Criteria& rows) {
    TQuery& criteria = *dialog.Q_Criterio;
    for (const QStringList& row : rows) {
        criteria.Append();
        for (int field = 0; field < row.size(); ++field)
            criteria.Fields()[field]->setAsString(row[field]);
        criteria.Post();
    }
}

bool BecomesActive(QWidget& window) {
    return QTest::qWaitFor([&] { return QApplication::activeWindow() == &window; });
}

void Click(QWidget* control) { QTest::mouseClick(control, Qt::LeftButton, {}, control->rect().center()); }

class FilterDialogTest : public GuiTest {
protected:
    void SetUp() override {
        EntryGridHooks::Register(&hooks);
        Application->OnException = [this](QObject*, const Exception& error) { errors.append(error.Message()); };
        form = TForm::Create<DemoBrowseForm>(nullptr);
        form->Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
        originalSql = form->MainTable->SQL().Lines();
    }
    void TearDown() override {
        form->Free();
        EntryGridHooks::Register(nullptr);
        GuiTest::TearDown();
    }

    // Clicks Filtro with the script driving the dialog, and lets the released dialog go.
    void Filter(std::function<void(TF_FiltroGlobal2&)> script) {
        modals.Expect<TF_FiltroGlobal2>(std::move(script));
        Click(form->B_Filtro);
        ProcessPendingEvents();
        EXPECT_EQ(form->F_FiltroGlobal2, nullptr);
        EXPECT_TRUE(form->findChildren<TF_FiltroGlobal2*>().isEmpty()) << "the dialog was released";
    }
    // Replaces the criteria by the rows and confirms.
    void Apply(const Criteria& rows) {
        Filter([&](TF_FiltroGlobal2& dialog) {
            DeleteAll(dialog);
            Enter(dialog, rows);
            Click(dialog.B_OK);
        });
    }

    QStringList Plates() {
        QStringList plates;
        TQuery& list = *form->MainTable;
        const int count = list.RecordCount();
        for (int row = 0; row < count; ++row)
            plates.append(list.RowValue(row, list.FieldByName(QStringLiteral("PLACA"))->Index()).toString());
        return plates;
    }
    Criteria Saved() { return RowsOf(*form->Q_Criterio_Filtro2); }
    QStringList Sql() const { return form->MainTable->SQL().Lines(); }

    FormatSettingsScope brazilian;
    FormsDatabase db;
    FilterHooks hooks;
    DemoBrowseForm* form = nullptr;
    QStringList originalSql;
    ScriptedModals modals;
    QStringList errors;
};

TEST_F(FilterDialogTest, TypedCriteriaNarrowTheListComeBackAtTheNextFiltroAndDeletingThemAllRemovesTheFilter) {
    Filter([&](TF_FiltroGlobal2& dialog) {
        ASSERT_TRUE(BecomesActive(dialog));
        Click(dialog.DBNavigator1->Button(nbInsert));
        EXPECT_EQ(dialog.DBComboBox3->Text(), "E");
        EXPECT_EQ(dialog.DBComboBox1->Text(), "CODIGO") << "a new row starts on the list's first field";
        EXPECT_EQ(dialog.DBComboBox2->Text(), "IGUAL");
        Click(dialog.DBComboBox1);
        QApplication::activePopupWidget()->close();
        QTest::keyClick(dialog.DBComboBox1, Qt::Key_Down);  // PLACA
        QTest::keyClick(dialog.DBComboBox2, Qt::Key_Home);  // CONTENDO, the first operator
        Click(dialog.DBEdit1);
        QTest::keyClicks(dialog.DBEdit1, QStringLiteral("F4"));
        Click(dialog.B_OK);
    });
    EXPECT_EQ(Plates(), QStringList{QStringLiteral("DEF4G56")});
    EXPECT_EQ(Saved(), (Criteria{{"E", "PLACA", "CONTENDO", "F4", ""}}));
    EXPECT_TRUE(Sql().contains(QStringLiteral("  \"PLACA\" LIKE '%F4%'")));

    Filter([&](TF_FiltroGlobal2& dialog) {
        ASSERT_TRUE(BecomesActive(dialog));
        EXPECT_EQ(dialog.DBComboBox1->Text(), "PLACA");
        EXPECT_EQ(dialog.DBComboBox2->Text(), "CONTENDO");
        EXPECT_EQ(dialog.DBEdit1->text(), "F4");
        Click(dialog.DBNavigator1->Button(nbDelete));
        Click(dialog.B_OK);
    });
    EXPECT_EQ(Plates(), (QStringList{"ABC1D23", "DEF4G56", "HIJ7K89"}));
    EXPECT_TRUE(Saved().isEmpty());
    const QStringList withoutWhere = {originalSql[0], originalSql[1], originalSql[3], originalSql[4]};
    EXPECT_EQ(Sql(), withoutWhere) << "the WHERE marker went with the section";

    // A text without the WHERE marker gets it back, before the ORDER BY marker.
    Apply({{"E", "CODIGO", "MAIOR", "1", ""}});
    EXPECT_EQ(Sql(), (QStringList{originalSql[0], originalSql[1], "/* Clausula WHERE */", "WHERE ", "  \"CODIGO\" > 1",
                                  originalSql[3], originalSql[4]}));
    EXPECT_EQ(Plates(), (QStringList{"DEF4G56", "HIJ7K89"}));
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

TEST_F(FilterDialogTest, EachCriterionIsOneLineAfterTheMarkerAndTheSortStaysAtTheEnd) {
    Apply({{"E", "PLACA", "CONTENDO", "ABC", ""}, {"OU", "DATA_CADASTRO", "ENTRE", "01/03/2026", "31/03/2026"}});
    const QStringList expected = {
        originalSql[0],
        originalSql[1],
        "/* Clausula WHERE */",
        "WHERE ",
        "  \"PLACA\" LIKE '%ABC%'",
        "OR  \"DATA_CADASTRO\" BETWEEN TO_DATE('01/03/2026', 'DD-MM-YYYY') AND TO_DATE('31/03/2026', 'DD-MM-YYYY')",
        "/* Clausula ORDER BY */",
        "ORDER BY CODIGO",
    };
    EXPECT_EQ(Sql(), expected);
    EXPECT_EQ(Plates(), (QStringList{"ABC1D23", "DEF4G56"}));

    // A second filter replaces the first one's section, and keeps a sort chosen since.
    form->MainTable->SQL().setStrings(7, QStringLiteral("ORDER BY \"PLACA\" DESC"));
    form->MainTable->Open();
    Apply({{"E", "CODIGO", "DENTRO", "1, 3", ""}});
    EXPECT_EQ(Sql(), (QStringList{originalSql[0], originalSql[1], "/* Clausula WHERE */", "WHERE ",
                                  "  \"CODIGO\" IN (1, 3)", "/* Clausula ORDER BY */", "ORDER BY \"PLACA\" DESC"}));
    EXPECT_EQ(Plates(), (QStringList{"HIJ7K89", "ABC1D23"}));
}

TEST_F(FilterDialogTest, WithoutTheOrderByMarkerTheSectionGoesAtTheEnd) {
    form->MainTable->SQL().Assign({originalSql[0], originalSql[1], originalSql[2]});
    form->MainTable->Open();
    Apply({{"E", "PLACA", "IGUAL", "HIJ7K89", ""}});
    EXPECT_EQ(Sql(), (QStringList{originalSql[0], originalSql[1], "/* Clausula WHERE */", "WHERE ",
                                  "  \"PLACA\" = 'HIJ7K89'"}));
    EXPECT_EQ(Plates(), QStringList{QStringLiteral("HIJ7K89")});
}

TEST_F(FilterDialogTest, ADateFieldWithIniciadoShowsTheDateMessageAndChangesNothing) {
    Apply({{"E", "CODIGO", "MENOR", "3", ""}});
    const QStringList sql = Sql();
    const Criteria saved = Saved();

    ScriptedMessages answers({mrOk});
    Apply({{"E", "DATA_CADASTRO", "INICIADO", "02/01/2026", ""}});
    EXPECT_EQ(answers.Texts(), QStringList{DateError});
    EXPECT_EQ(answers.Requests().front().Type, mtError);
    EXPECT_EQ(Sql(), sql);
    EXPECT_TRUE(form->MainTable->Active());
    EXPECT_EQ(Plates(), (QStringList{"ABC1D23", "DEF4G56"}));
    EXPECT_EQ(Saved(), saved);
    EXPECT_TRUE(errors.isEmpty()) << "the date message ends the filter silently";
}

TEST_F(FilterDialogTest, ARefusedCriterionLeavesTheQueryAndTheSavedCriteriaAsTheyWere) {
    Apply({{"E", "CODIGO", "MENOR", "3", ""}});
    const Criteria saved = Saved();
    const struct {
        const char* why;
        QStringList sql;  // the list's text before the filter; its own when empty
        QStringList criterion;
    } cases[] = {
        {"a number field compared with a text", {}, {"E", "CODIGO", "IGUAL", "abc", ""}},
        {"a statement the database refuses: a WHERE clause of its own above the marker",
         {"SELECT CODIGO, PLACA FROM TALIX.DEMO_VEICULO WHERE CODIGO > 0", "/* Clausula WHERE */",
          "/* Clausula ORDER BY */", "ORDER BY CODIGO"},
         {"E", "PLACA", "IGUAL", "ABC1D23", ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        if (!c.sql.isEmpty()) {
            form->MainTable->SQL().Assign(c.sql);
            form->MainTable->Open();
        }
        const QStringList sql = Sql();
        const QStringList plates = Plates();
        ScriptedMessages answers({mrOk});
        Apply({c.criterion});
        EXPECT_EQ(answers.Texts(), QStringList{CriterionError});
        EXPECT_EQ(Sql(), sql);
        EXPECT_TRUE(form->MainTable->Active());
        EXPECT_EQ(Plates(), plates);
        EXPECT_EQ(Saved(), saved);
    }
    EXPECT_TRUE(errors.isEmpty());
}

TEST_F(FilterDialogTest, AFieldTheListLacksReachesTheErrorHandlerAndChangesNothing) {
    Apply({{"E", "NAO_EXISTE", "IGUAL", "1", ""}});
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.front().contains(QStringLiteral("NAO_EXISTE"))) << errors.front().toStdString();
    EXPECT_EQ(Sql(), originalSql);
    EXPECT_TRUE(Saved().isEmpty());
}

TEST_F(FilterDialogTest, CancelAndTheCloseBoxKeepTheQueryAndTheSavedCriteria) {
    Apply({{"E", "CODIGO", "MAIOR", "1", ""}});
    const QStringList sql = Sql();
    const std::function<void(TF_FiltroGlobal2&)> closings[] = {
        [](TF_FiltroGlobal2& dialog) { Click(dialog.B_Cancela); },
        [](TF_FiltroGlobal2& dialog) { dialog.close(); },
    };
    for (const auto& close : closings) {
        Filter([&](TF_FiltroGlobal2& dialog) {
            ASSERT_TRUE(BecomesActive(dialog));
            Enter(dialog, {{"E", "PLACA", "IGUAL", "ABC1D23", ""}});
            close(dialog);
        });
        EXPECT_EQ(Sql(), sql);
        EXPECT_EQ(Plates(), (QStringList{"DEF4G56", "HIJ7K89"}));
        EXPECT_EQ(Saved(), (Criteria{{"E", "CODIGO", "MAIOR", "1", ""}}));
    }
}

TEST_F(FilterDialogTest, ChoosingAnOperatorClearsTheValuesItDoesNotUseAndTheBoxesFollowIt) {
    Filter([&](TF_FiltroGlobal2& dialog) {
        ASSERT_TRUE(BecomesActive(dialog));
        Enter(dialog, {{"E", "CODIGO", "ENTRE", "1", "2"}});
        EXPECT_EQ(dialog.DBEdit2->cursor().shape(), Qt::ForbiddenCursor) << "until a click finds ENTRE";
        Click(dialog.DBEdit2);
        EXPECT_FALSE(dialog.DBEdit2->isReadOnly());
        EXPECT_EQ(dialog.DBEdit2->cursor().shape(), Qt::IBeamCursor);

        QTest::keyClick(dialog.DBComboBox2, Qt::Key_Up);  // DIFERENTE, after ENTRE
        EXPECT_EQ(dialog.DBComboBox2->Text(), "DIFERENTE");
        EXPECT_EQ(dialog.DBEdit1->text(), "1");
        EXPECT_EQ(dialog.DBEdit2->text(), "") << "only ENTRE keeps the second value";
        Click(dialog.DBEdit2);
        EXPECT_TRUE(dialog.DBEdit2->isReadOnly());
        EXPECT_EQ(dialog.DBEdit2->cursor().shape(), Qt::ForbiddenCursor);
        QTest::keyClicks(dialog.DBEdit2, QStringLiteral("9"));
        EXPECT_EQ(dialog.DBEdit2->text(), "");

        QTest::keyClick(dialog.DBComboBox2, Qt::Key_End);  // NULO, the last operator
        EXPECT_EQ(dialog.DBEdit1->text(), "");
        Click(dialog.DBEdit1);
        EXPECT_TRUE(dialog.DBEdit1->isReadOnly());
        EXPECT_EQ(dialog.DBEdit1->cursor().shape(), Qt::ForbiddenCursor);
        QTest::keyClick(dialog.DBComboBox2, Qt::Key_Home);  // CONTENDO
        Click(dialog.DBEdit1);
        EXPECT_FALSE(dialog.DBEdit1->isReadOnly());
        EXPECT_EQ(dialog.DBEdit1->cursor().shape(), Qt::IBeamCursor);
        Click(dialog.B_Cancela);
    });
}

TEST_F(FilterDialogTest, TheListsParametersKeepTheirValuesWhenTheReplacedSectionHeldOneBeforeThem) {
    form->MainTable->SQL().Assign({
        "SELECT * FROM (SELECT CODIGO, PLACA, DESCRICAO FROM TALIX.DEMO_VEICULO WHERE PLACA <> :FORA) V",
        "/* Clausula WHERE */",
        "WHERE CODIGO <= :ATE",
        "/* Clausula ORDER BY */",
        "ORDER BY DECODE(:ORDEM, 1, PLACA, DESCRICAO) DESC",
    });
    form->MainTable->ParamByName(QStringLiteral("FORA")).setValue(QStringLiteral("ABC1D23"));
    form->MainTable->ParamByName(QStringLiteral("ATE")).setValue(2);
    form->MainTable->ParamByName(QStringLiteral("ORDEM")).setValue(1);
    form->MainTable->Open();
    ASSERT_EQ(Plates(), QStringList{QStringLiteral("DEF4G56")});

    Apply({{"E", "CODIGO", "MAIOR", "0", ""}});
    EXPECT_EQ(Plates(), (QStringList{"HIJ7K89", "DEF4G56"})) << "by plate, as ORDEM = 1 says";
    ASSERT_EQ(form->MainTable->ParamCount(), 2);
    EXPECT_EQ(form->MainTable->ParamByName(QStringLiteral("FORA")).Value().toString(), "ABC1D23");
    EXPECT_EQ(form->MainTable->ParamByName(QStringLiteral("ORDEM")).Value().toInt(), 1);
}

// What a user types reaches the database only as a literal, a date or a checked number: each
// hostile text is found as typed or refused, and no other statement runs.
TEST_F(FilterDialogTest, HostileTextIsFoundAsTypedOrRefusedAndNoOtherStatementRuns) {
    const QStringList hostile = {
        "' OR '1'='1", "x'); DELETE FROM TALIX.DEMO_VIAGEM; --", "'", "50%", "a_b", "axb",
    };
    for (int i = 0; i < hostile.size(); ++i)
        db.exec(QStringLiteral("INSERT INTO TALIX.DEMO_VEICULO (CODIGO, PLACA, DESCRICAO) VALUES (:c, :p, :d)"),
                {{"c", 10 + i}, {"p", QStringLiteral("H%1").arg(i)}, {"d", hostile[i]}});
    const QVariant vehicles = db.value(QStringLiteral("SELECT COUNT(*) FROM TALIX.DEMO_VEICULO"));

    const struct {
        QStringList criterion;
        QStringList found;    // the plates the filter leaves
        QString message;      // or the message that refuses it
    } cases[] = {
        {{"E", "DESCRICAO", "IGUAL", hostile[0], ""}, {"H0"}, {}},
        {{"E", "DESCRICAO", "IGUAL", hostile[1], ""}, {"H1"}, {}},
        {{"E", "DESCRICAO", "IGUAL", hostile[2], ""}, {"H2"}, {}},
        {{"E", "DESCRICAO", "CONTENDO", "%", ""}, {"H3"}, {}},
        {{"E", "DESCRICAO", "CONTENDO", "_", ""}, {"H1", "H4"}, {}},  // DEMO_VIAGEM and a_b, not axb
        {{"E", "DESCRICAO", "INICIADO", "'", ""}, {"H0", "H2"}, {}},
        {{"E", "DESCRICAO", "INICIADO", QString(10000, u'A'), ""}, {}, {}},
        {{"E", "DESCRICAO", "IGUAL", QStringLiteral("a\x01") + u'b', ""}, {}, CriterionError},
        {{"E", "DESCRICAO", "IGUAL", "a\r\nb", ""}, {}, CriterionError},
        {{"E", "CODIGO", "IGUAL", "1 OR 1=1", ""}, {}, CriterionError},
        {{"E", "CODIGO", "DENTRO", "1); DROP TABLE TALIX.DEMO_VIAGEM; --", ""}, {}, CriterionError},
        {{"E", "CODIGO", "DENTRO", "'1'); DELETE FROM TALIX.DEMO_VIAGEM; --('", ""}, {}, CriterionError},
        {{"E", "CODIGO", "DENTRO", "10, '11'", ""}, {"H0", "H1"}, {}},
        {{"E", "DATA_CADASTRO", "IGUAL", "01/01/2026'); DELETE FROM TALIX.DEMO_VIAGEM; --", ""}, {}, DateError},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.criterion[3].left(60).toStdString());
        ScriptedMessages answers;
        if (!c.message.isEmpty())
            answers.Answer(mrOk);
        Apply({c.criterion});
        if (c.message.isEmpty()) {
            EXPECT_TRUE(answers.Texts().isEmpty());
            EXPECT_EQ(Plates(), c.found);
        } else {
            EXPECT_EQ(answers.Texts(), QStringList{c.message});
        }
    }
    EXPECT_EQ(db.value(QStringLiteral("SELECT COUNT(*) FROM TALIX.DEMO_VIAGEM")).toInt(), 1);
    EXPECT_EQ(db.value(QStringLiteral("SELECT COUNT(*) FROM TALIX.DEMO_VEICULO")), vehicles);
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

TEST_F(FilterDialogTest, SavesAPictureOfTheDialogWithThreeCriteria) {
    Filter([&](TF_FiltroGlobal2& dialog) {
        ASSERT_TRUE(BecomesActive(dialog));
        Enter(dialog, {{"E", "PLACA", "CONTENDO", "ABC", ""},
                       {"OU", "DATA_CADASTRO", "ENTRE", "01/01/2026", "31/03/2026"},
                       {"E", "CAPACIDADE", "MAIOR IGUAL", "10000", ""}});
        dialog.Q_Criterio->First();
        const QString path = QDir(QStringLiteral(TALIX_SCREENSHOT_DIR)).filePath(QStringLiteral("filter-dialog.png"));
        EXPECT_TRUE(dialog.grab().save(path)) << path.toStdString();
        const QRect grid = dialog.DBCtrlGrid1->geometry();
        EXPECT_TRUE(dialog.rect().contains(grid)) << "the whole grid, border included, fits the window";
        EXPECT_GE(grid.height(), 8 * dialog.DBComboBox1->height()) << "eight rows fit the grid";
        Click(dialog.B_Cancela);
    });
}

}  // namespace
