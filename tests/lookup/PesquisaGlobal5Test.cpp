// The pick-list dialog used as a person uses it, with real keys and clicks: what it lists
// and preselects, what it answers, its word search with the quick pick, the letter-case
// options, the title sort, the hidden ROWID column and what one call leaves to the next.
#include "lookup/C_PesquisaGlobal5.h"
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
#include "support/ScriptedLookup.h"

#include <QApplication>
#include <QComboBox>
#include <QDateTime>
#include <QRadioButton>
#include <QTest>

namespace {

const QString WhereMarker = QStringLiteral("/* Clausula WHERE */");
const QString OrderByMarker = QStringLiteral("/* Clausula ORDER BY */");

QStringList Items(const QComboBox& box) {
    QStringList items;
    for (int i = 0; i < box.count(); ++i)
        items.append(box.itemText(i));
    return items;
}

void TypeWord(TF_PesquisaGlobal5& dialog, const QString& word) {
    dialog.Word_Search->setFocus();
    dialog.Word_Search->selectAll();
    TypeText(dialog.Word_Search, word);
}

QPoint RowCentre(TDBGrid& grid, int row) { return grid.visualRect(grid.model()->index(row, 1)).center(); }

class PesquisaGlobal5Test : public LookupTest {
protected:
    void SetUp() override {
        LookupTest::SetUp();
        dialog = TForm::Create<TF_PesquisaGlobal5>(nullptr);
    }
    void TearDown() override {
        dialog->Free();
        LookupTest::TearDown();
    }

    // Opens the dialog the way the screens do (result 1, search on field 2 "Contendo").
    template <class Script>
    QVariant Lookup(Script script, TpgStyle style = pgWordSearch, int resultField = 1,
                    const QString& sql = VehicleLookup, const QString& orderField = {}) {
        modals.Expect<TF_PesquisaGlobal5>([script](TF_PesquisaGlobal5& d) mutable {
            ASSERT_TRUE(BecomesActive(d));
            script(d);
        });
        return dialog->Open(sql, resultField, 2, 3, style, orderField);
    }

    TF_PesquisaGlobal5* dialog = nullptr;
};

TEST_F(PesquisaGlobal5Test, ListsTheCallersStatementWithTheSearchPreselected) {
    const QVariant result = Lookup([&](TF_PesquisaGlobal5& d) {
        EXPECT_EQ(d.Caption(), "Pesquisa ");
        EXPECT_EQ(Items(*d.ComboBox1), (QStringList{"Código", "Descrição", "Placa", "Cadastro"}));
        EXPECT_EQ(d.ComboBox1->currentText(), "Descrição");
        EXPECT_EQ(d.ComboBox2->currentText(), "Contendo");
        EXPECT_TRUE(d.Panel1->isVisible());
        EXPECT_TRUE(d.B_Localiza->isVisible());
        EXPECT_FALSE(d.B_Localiza->isEnabled()) << "nothing typed yet";
        EXPECT_TRUE(d.RadioMaiuscula->isChecked());
        EXPECT_EQ(QApplication::focusWidget(), d.Word_Search);
        EXPECT_EQ(d.Query->SQL().Lines(), (QStringList{"SELECT * FROM (", VehicleLookup, ")", WhereMarker, OrderByMarker}));
        EXPECT_EQ(Codes(*d.Query), (QList<int>{1, 2, 3, 4, 5, 6, 7}));
        Press(Qt::Key_Escape);
    });
    EXPECT_FALSE(result.isValid());
    EXPECT_FALSE(dialog->Query->Active()) << "the query is closed when Open returns";
    EXPECT_EQ(errors, QStringList());
}

TEST_F(PesquisaGlobal5Test, PreselectsByPositionAndSelectsNothingOutsideTheLists) {
    const struct {
        int field, op;
        const char *fieldText, *opText;
    } cases[] = {{2, 3, "Descrição", "Contendo"}, {1, 1, "Código", "Iniciado"}, {4, 9, "Cadastro", "<>"},
                 {5, 10, "", ""},                 {0, 0, "", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fieldText);
        modals.Expect<TF_PesquisaGlobal5>([&](TF_PesquisaGlobal5& d) {
            EXPECT_EQ(d.ComboBox1->currentText(), c.fieldText);
            EXPECT_EQ(d.ComboBox2->currentText(), c.opText);
        });
        dialog->Open(VehicleLookup, 1, c.field, c.op, pgWordSearch, QString());
    }
}

TEST_F(PesquisaGlobal5Test, AnOrderFieldSortsTheFirstListing) {
    Lookup(
        [&](TF_PesquisaGlobal5& d) {
            EXPECT_EQ(d.Query->SQL().Lines().last(), "ORDER BY \"Placa\"");
            EXPECT_EQ(Codes(*d.Query), (QList<int>{1, 2, 3, 4, 6, 5, 7}));
        },
        pgWordSearch, 1, VehicleLookup, QStringLiteral("  Placa "));
}

TEST(PredicadoTest, WritesTheOperatorAndTheTrimmedValueAsAStringLiteral) {
    const struct {
        const char* op;
        const char* value;
        const char* predicate;
    } cases[] = {
        {"Contendo", "bau", "LIKE '%bau%' "},
        {"Iniciado", " \tbau\r\n", "LIKE 'bau%' "},
        {"Finalizado", "bau", "LIKE '%bau' "},
        {"=", "D'AGUA", "= 'D''AGUA' "},
        {"<>", "", "<> '' "},
        {">=", "10", ">= '10' "},
        {"Contendo", "50%_", "LIKE '%50%_%' "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TF_PesquisaGlobal5::Predicado(QString::fromUtf8(c.op), QString::fromUtf8(c.value)), c.predicate) << c.op;
}

TEST(PredicadoTest, RefusesAnOperatorOutsideItsList) {
    for (const char* op : {"", "contendo", "= 1 OR 1 =", "LIKE"})
        EXPECT_THROW(TF_PesquisaGlobal5::Predicado(QString::fromUtf8(op), QStringLiteral("x")), Exception) << op;
}

bool IsNumber(const QVariant& value) {
    return value.typeId() == QMetaType::Double || value.typeId() == QMetaType::LongLong;
}

TEST_F(PesquisaGlobal5Test, AnswersTheConfirmedRowInItsFieldsOwnKind) {
    const struct {
        const char* what;
        int resultField;
        int row;
        std::function<void(const QVariant&)> check;
    } cases[] = {
        {"number", 1, 1, [](const QVariant& v) { EXPECT_TRUE(IsNumber(v)) << v.typeName(); EXPECT_EQ(v.toInt(), 2); }},
        {"text", 2, 1, [](const QVariant& v) { EXPECT_EQ(v, QVariant(QStringLiteral("TRUCK BAU"))); }},
        {"date-time", 4, 1, [](const QVariant& v) {
             EXPECT_EQ(v.typeId(), QMetaType::QDateTime);
             EXPECT_EQ(v.toDateTime().date(), QDate(2026, 3, 15));
         }},
        {"null cell", 4, 2, [](const QVariant& v) { EXPECT_FALSE(v.isValid()); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.check(Lookup(LookupScript().Pick(c.row), pgWordSearch, c.resultField));
    }
}

TEST_F(PesquisaGlobal5Test, EnterDoubleClickAndTheOkButtonConfirmTheCurrentRow) {
    const struct {
        const char* what;
        std::function<void(TF_PesquisaGlobal5&)> confirm;
    } ways[] = {
        {"Enter in the grid", [](TF_PesquisaGlobal5& d) { QTest::keyClick(d.DBGrid1, Qt::Key_Return); }},
        {"double click", [](TF_PesquisaGlobal5& d) {
             QTest::mouseDClick(d.DBGrid1->viewport(), Qt::LeftButton, {}, RowCentre(*d.DBGrid1, 2));
         }},
        {"OK button", [](TF_PesquisaGlobal5& d) { QTest::mouseClick(d.B_OK, Qt::LeftButton); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.what);
        const QVariant result = Lookup([&](TF_PesquisaGlobal5& d) {
            d.DBGrid1->setFocus();
            QTest::mouseClick(d.DBGrid1->viewport(), Qt::LeftButton, {}, RowCentre(*d.DBGrid1, 2));
            way.confirm(d);
        });
        EXPECT_EQ(result.toInt(), 3);
    }
}

TEST_F(PesquisaGlobal5Test, CancelTheCloseBoxAndOkOnAnEmptyListAnswerNull) {
    const struct {
        const char* what;
        std::function<void(TF_PesquisaGlobal5&)> end;
    } ways[] = {
        {"Esc", [](TF_PesquisaGlobal5&) { Press(Qt::Key_Escape); }},
        {"Cancela button", [](TF_PesquisaGlobal5& d) { QTest::mouseClick(d.B_Cancela, Qt::LeftButton); }},
        {"close box", [](TF_PesquisaGlobal5& d) { d.Close(); }},
        {"OK on an empty list", [](TF_PesquisaGlobal5& d) {
             TypeWord(d, QStringLiteral("NENHUM"));
             Press(Qt::Key_Return);
             ASSERT_TRUE(d.Query->IsEmpty());
             QTest::mouseClick(d.B_OK, Qt::LeftButton);
         }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.what);
        EXPECT_FALSE(Lookup(way.end).isValid());
    }
    EXPECT_EQ(errors, QStringList());
}

TEST_F(PesquisaGlobal5Test, ASearchConfirmsOneRowAtOnceStaysOnTheFirstOfSeveralAndEmptiesTheListForNone) {
    const QVariant result = Lookup([&](TF_PesquisaGlobal5& d) {
        TypeWord(d, QStringLiteral("car"));
        EXPECT_TRUE(d.B_Localiza->isEnabled());
        Press(Qt::Key_Return);
        EXPECT_EQ(d.Query->SQL()[4], "WHERE Upper(\"Descrição\") LIKE '%CAR%' ");
        EXPECT_EQ(Codes(*d.Query), (QList<int>{1, 5}));
        EXPECT_EQ(d.Query->RecNo(), 1);
        EXPECT_EQ(d.ModalResult(), mrNone) << "two rows keep the dialog open";
        EXPECT_EQ(QApplication::focusWidget(), d.Word_Search) << "the silent abort ends the command before the grid gets the focus";

        TypeWord(d, QStringLiteral("xyz"));
        Press(Qt::Key_Return);
        EXPECT_TRUE(d.Query->Active());
        EXPECT_TRUE(d.Query->IsEmpty());
        EXPECT_EQ(QApplication::focusWidget(), d.DBGrid1);

        TypeWord(d, QStringLiteral("toco"));
        Press(Qt::Key_Return);
        EXPECT_EQ(d.ModalResult(), mrOk) << "one row confirms itself";
    });
    EXPECT_EQ(result.toInt(), 3);
    EXPECT_EQ(errors, QStringList()) << "the abort of a search is silent";
}

TEST_F(PesquisaGlobal5Test, F3AndTheButtonSearchAndASingleEnterRunsASingleSearch) {
    int opens = 0;
    Lookup([&](TF_PesquisaGlobal5& d) {
        const auto hideRowId = d.Query->AfterOpen;
        d.Query->AfterOpen = [&, hideRowId](TDataSet* dataSet) {
            ++opens;
            hideRowId(dataSet);
        };
        TypeWord(d, QStringLiteral("bau"));
        Press(Qt::Key_Return);
        EXPECT_EQ(opens, 1);
        EXPECT_EQ(Codes(*d.Query), (QList<int>{2, 7}));

        d.RadioIdentico->setChecked(true);
        TypeWord(d, QStringLiteral("TRUCK BAU"));
        d.ComboBox2->setCurrentIndex(3);  // "="
        d.DBGrid1->setFocus();
        QTest::keyClick(d.DBGrid1, Qt::Key_F3);
        EXPECT_EQ(opens, 2);
        EXPECT_EQ(d.ModalResult(), mrOk) << "F3 ran the search, whose one row confirmed itself";
    });
}

TEST_F(PesquisaGlobal5Test, EnterInAnEmptySearchWordStillSearches) {
    Lookup([&](TF_PesquisaGlobal5& d) {
        TypeWord(d, QString());
        EXPECT_FALSE(d.B_Localiza->isEnabled());
        d.Word_Search->clear();
        Press(Qt::Key_Return);
        EXPECT_EQ(d.Query->SQL()[4], "WHERE Upper(\"Descrição\") LIKE '%%' ");
        EXPECT_EQ(Codes(*d.Query), (QList<int>{1, 2, 3, 4, 5, 6, 7}));
        Press(Qt::Key_Escape);
    });
}

TEST_F(PesquisaGlobal5Test, OnlyAsciiLettersChangeCaseInTheSearchWord) {
    const struct {
        QRadioButton* TF_PesquisaGlobal5::*option;
        const char* word;
        const char* whereLine;
        QList<int> codes;
    } cases[] = {
        {&TF_PesquisaGlobal5::RadioMaiuscula, "bau", "WHERE Upper(\"Descrição\") LIKE '%BAU%' ", {2, 7}},
        {&TF_PesquisaGlobal5::RadioMinuscula, "BAU", "WHERE Lower(\"Descrição\") LIKE '%bau%' ", {2, 7}},
        {&TF_PesquisaGlobal5::RadioIdentico, "bau", "WHERE \"Descrição\" LIKE '%bau%' ", {}},
        // The column is upper-cased by the database, accents included; the word only a..z.
        {&TF_PesquisaGlobal5::RadioMaiuscula, "joão", "WHERE Upper(\"Descrição\") LIKE '%JOãO%' ", {}},
        {&TF_PesquisaGlobal5::RadioMinuscula, "JOÃO", "WHERE Lower(\"Descrição\") LIKE '%joÃo%' ", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.whereLine);
        Lookup([&](TF_PesquisaGlobal5& d) {
            (d.*c.option)->setChecked(true);
            TypeWord(d, QString::fromUtf8(c.word));
            Press(Qt::Key_Return);
            EXPECT_EQ(d.Query->SQL()[4], QString::fromUtf8(c.whereLine));
            EXPECT_EQ(Codes(*d.Query), c.codes);
            Press(Qt::Key_Escape);
        });
    }
}

TEST_F(PesquisaGlobal5Test, ATitleClickKeepsTheSearchAndASearchKeepsTheOrder) {
    Lookup([&](TF_PesquisaGlobal5& d) {
        ClickTitle(*d.DBGrid1, 2);  // Placa
        EXPECT_EQ(Codes(*d.Query), (QList<int>{1, 2, 3, 4, 6, 5, 7}));
        TypeWord(d, QStringLiteral("r"));
        Press(Qt::Key_Return);
        EXPECT_EQ(d.Query->SQL().Lines().mid(3),
                  (QStringList{WhereMarker, "WHERE Upper(\"Descrição\") LIKE '%R%' ", OrderByMarker, "ORDER BY \"Placa\""}));
        EXPECT_EQ(Codes(*d.Query), (QList<int>{1, 2, 6, 5, 7}));

        ClickTitle(*d.DBGrid1, 1);  // Descrição
        EXPECT_EQ(d.Query->SQL().Lines().mid(3),
                  (QStringList{WhereMarker, "WHERE Upper(\"Descrição\") LIKE '%R%' ", OrderByMarker, "ORDER BY \"Descrição\""}));
        EXPECT_EQ(Codes(*d.Query), (QList<int>{6, 7, 5, 1, 2}));
        Press(Qt::Key_Escape);
    });
    EXPECT_EQ(errors, QStringList());
}

TEST_F(PesquisaGlobal5Test, APlainListHidesTheSearchFocusesTheGridAndStillSorts) {
    // A word-search call first, so the plain call has a field list to keep.
    Lookup([&](TF_PesquisaGlobal5&) { Press(Qt::Key_Escape); });
    const QVariant result = Lookup(
        [&](TF_PesquisaGlobal5& d) {
            EXPECT_FALSE(d.Panel1->isVisible());
            EXPECT_FALSE(d.B_Localiza->isVisible());
            EXPECT_FALSE(d.Pesquisar1->isEnabled());
            EXPECT_EQ(QApplication::focusWidget(), d.DBGrid1);
            EXPECT_EQ(Items(*d.ComboBox1), (QStringList{"Código", "Descrição", "Placa", "Cadastro"}));
            QTest::keyClick(d.DBGrid1, Qt::Key_F3);
            EXPECT_EQ(d.Query->SQL().Count(), 5) << "F3 does nothing in a plain list";
            ClickTitle(*d.DBGrid1, 1);
            EXPECT_EQ(Codes(*d.Query), (QList<int>{6, 7, 5, 1, 4, 3, 2}));
            QTest::keyClick(d.DBGrid1, Qt::Key_Return);
        },
        pgSingle, 3, QStringLiteral("SELECT CODIGO, DESCRICAO, PLACA FROM TALIX.DEMO_VEICULO"));
    EXPECT_EQ(result, QVariant(QStringLiteral("PCT0006")));
}

TEST_F(PesquisaGlobal5Test, ARowIdColumnIsHiddenAndNotOfferedYetReturnable) {
    const QString sql = QStringLiteral(
        "SELECT DESCRICAO \"Descrição\", CODIGO \"ROWID\", PLACA \"Placa\" FROM TALIX.DEMO_VEICULO ORDER BY CODIGO");
    const struct {
        int defaultField;
        const char* selected;
    } cases[] = {{3, "Placa"}, {2, ""}, {1, "Descrição"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.defaultField);
        modals.Expect<TF_PesquisaGlobal5>([&](TF_PesquisaGlobal5& d) {
            ASSERT_TRUE(BecomesActive(d));
            EXPECT_EQ(Items(*d.ComboBox1), (QStringList{"Descrição", "Placa"}));
            EXPECT_EQ(d.ComboBox1->currentText(), c.selected) << "the default counts the ROWID column";
            EXPECT_TRUE(d.DBGrid1->isColumnHidden(1));
            EXPECT_EQ(d.DBGrid1->FieldCount(), 2);
            LookupScript().Pick(1)(d);
        });
        EXPECT_EQ(dialog->Open(sql, 2, c.defaultField, 3, pgWordSearch, QString()).toInt(), 2);
    }
}

TEST_F(PesquisaGlobal5Test, ADatabaseErrorInASearchIsReportedAfterTheCursorIsRestoredAndTheDialogStaysOpen) {
    const QVariant result = Lookup([&](TF_PesquisaGlobal5& d) {
        d.ComboBox1->setCurrentIndex(-1);
        TypeWord(d, QStringLiteral("bau"));
        Press(Qt::Key_Return);
        ASSERT_EQ(errors.size(), 1);
        EXPECT_TRUE(errors[0].contains(QStringLiteral("ORA-01741"))) << errors[0].toStdString();
        EXPECT_EQ(cursorsAtError, QList<bool>{false}) << "the hour-glass is gone before the error is shown";
        EXPECT_FALSE(d.Query->Active());
        EXPECT_EQ(d.DBGrid1->model()->rowCount(), 0);
        EXPECT_TRUE(d.isVisible());

        d.ComboBox1->setCurrentIndex(1);
        Press(Qt::Key_Return);
        EXPECT_EQ(Codes(*d.Query), (QList<int>{2, 7})) << "the next search replaces the failed one";
        d.DBGrid1->setFocus();
        QTest::keyClick(d.DBGrid1, Qt::Key_Return);
    });
    EXPECT_EQ(result.toInt(), 2);
}

TEST_F(PesquisaGlobal5Test, OkAfterAFailedSearchAnswersNullAndAResultFieldBeyondTheFieldsIsAListIndexError) {
    EXPECT_FALSE(Lookup([&](TF_PesquisaGlobal5& d) {
                     d.ComboBox1->setCurrentIndex(-1);
                     TypeWord(d, QStringLiteral("x"));
                     Press(Qt::Key_Return);
                     QTest::mouseClick(d.B_OK, Qt::LeftButton);
                 }).isValid());
    modals.Expect<TF_PesquisaGlobal5>([&](TF_PesquisaGlobal5& d) { QTest::mouseClick(d.B_OK, Qt::LeftButton); });
    EXPECT_THROW(dialog->Open(VehicleLookup, 5, 2, 3, pgWordSearch, QString()), Exception);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_FALSE(dialog->Query->Active());
}

TEST_F(PesquisaGlobal5Test, TheWordTheCaseOptionAndTheButtonStateOutliveACall) {
    Lookup([&](TF_PesquisaGlobal5& d) {
        d.RadioMinuscula->setChecked(true);
        TypeWord(d, QStringLiteral("BAU"));
        Press(Qt::Key_Return);
        Press(Qt::Key_Escape);
    });
    Lookup([&](TF_PesquisaGlobal5& d) {
        EXPECT_EQ(d.Word_Search->Text(), "BAU");
        EXPECT_EQ(d.Word_Search->selectedText(), "BAU") << "typing replaces the previous word";
        EXPECT_EQ(QApplication::focusWidget(), d.Word_Search);
        EXPECT_TRUE(d.RadioMinuscula->isChecked());
        EXPECT_TRUE(d.B_Localiza->isEnabled());
        EXPECT_EQ(d.Query->SQL().Count(), 5) << "no search survives a call";
        EXPECT_EQ(Codes(*d.Query).size(), 7);
        TypeText(d.Word_Search, QStringLiteral("toco"));
        Press(Qt::Key_Return);
    });
}

// The helper the screens' tests answer the shared pick-list with.
TEST_F(PesquisaGlobal5Test, TheScriptedLookupSearchesPicksAndCancelsWithRealKeys) {
    const struct {
        const char* what;
        LookupScript script;
        QVariant expected;
    } cases[] = {
        {"search then pick", LookupScript().Search(QStringLiteral("bau")).Pick(1), 7},
        {"nothing found, then OK", LookupScript().Search(QStringLiteral("joão")).Pick(0), QVariant()},
        {"one row found confirms itself", LookupScript().Search(QStringLiteral("toco")), 3},
        {"cancel after a search", LookupScript().Search(QStringLiteral("car")).Cancel(), QVariant()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        modals.Expect<TF_PesquisaGlobal5>(c.script);
        EXPECT_EQ(dialog->Open(VehicleLookup, 1, 2, 3, pgWordSearch, QString()), c.expected);
    }
    EXPECT_EQ(errors, QStringList());
}

TEST_F(PesquisaGlobal5Test, SavesAPictureOfTheDialogAfterASearch) {
    Lookup([&](TF_PesquisaGlobal5& d) {
        TypeWord(d, QStringLiteral("ar"));
        Press(Qt::Key_Return);
        ASSERT_EQ(Codes(*d.Query), (QList<int>{1, 5}));
        SavePicture(d, QStringLiteral("lookup-dialog.png"));
        Press(Qt::Key_Escape);
    });
}

}  // namespace
