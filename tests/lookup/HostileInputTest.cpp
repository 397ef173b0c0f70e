// Whatever a user types into a pick-list dialog reaches the database as a quoted literal or
// a bound value: it is found literally (or refused by the database as a value), no other
// statement ever runs, and the tables survive.
#include "lookup/C_PesquisaGlobal.h"
#include "lookup/C_PesquisaGlobal2.h"
#include "lookup/C_PesquisaGlobal5.h"
#include "lookup/LookupFixture.h"
#include "platform/dataset/TQuery.h"
#include "platform/ui/controls/Edit.h"
#include "platform/ui/controls/SpeedButton.h"
#include "support/Keyboard.h"
#include "support/QtPrinters.h"

#include <QApplication>
#include <QComboBox>
#include <QRadioButton>
#include <QTest>

namespace {

const QList<int> Everything = {1, 2, 3, 4, 5, 6, 7};

struct HostileWord {
    const char* what;
    QString word;
    bool typed;               // typed key by key; otherwise pasted (control characters, length)
    QList<int> found;         // "Contendo", letters as typed
    QList<int> foundUpper;    // the oldest dialog: the word upper-cased, the column too
};

const QList<HostileWord>& HostileWords() {
    static const QList<HostileWord> words = {
        {"quoted OR", QStringLiteral("' OR '1'='1"), true, {}, {}},
        {"statement after a quote", QStringLiteral("x'); DELETE FROM TALIX.DEMO_VIAGEM; --"), true, {}, {}},
        {"number OR", QStringLiteral("1 OR 1=1"), true, {}, {}},
        {"drop after a parenthesis", QStringLiteral("1); DROP TABLE TALIX.DEMO_VIAGEM; --"), true, {}, {}},
        {"lone quote", QStringLiteral("'"), true, {5}, {5}},
        // % and _ keep their LIKE meaning: wildcards, never an escape from the literal.
        {"percent", QStringLiteral("%"), true, Everything, Everything},
        {"underscore", QStringLiteral("U_T"), true, {7}, {7}},
        {"marker text", QStringLiteral("*/ /* Clausula WHERE */ --"), true, {}, {}},
        {"bind-like text", QStringLiteral(":WordSearch::x"), true, {}, {}},
        {"10 000 characters", QString(10000, u'A'), false, {}, {}},
        {"control characters around", QStringLiteral("\x01\tTOCO\x1b"), false, {3}, {3}},
        {"control character inside", QStringLiteral("TO\x01" "CO"), false, {}, {}},
        {"line break inside", QStringLiteral("TOCO\r\nOR 1=1"), false, {}, {}},
    };
    return words;
}

void Enter(TEdit& edit, const HostileWord& hostile) {
    edit.setFocus();
    edit.clear();
    if (hostile.typed)
        TypeText(&edit, hostile.word);
    else
        edit.SetText(hostile.word);
    QTest::keyClick(&edit, Qt::Key_Return);
}

class HostileInputTest : public LookupTest {
protected:
    void ExpectTablesSurvive() {
        EXPECT_EQ(db.value(QStringLiteral("SELECT COUNT(*) FROM TALIX.DEMO_VIAGEM")).toInt(), 1);
        EXPECT_EQ(db.value(QStringLiteral("SELECT COUNT(*) FROM TALIX.DEMO_VEICULO")).toInt(), 7);
    }
};

TEST_F(HostileInputTest, TheWordSearchFindsEachWordLiterally) {
    auto* dialog = TForm::Create<TF_PesquisaGlobal2>(nullptr);
    modals.Expect<TF_PesquisaGlobal2>([&](TF_PesquisaGlobal2& d) {
        ASSERT_TRUE(BecomesActive(d));
        d.RadioIdentico->setChecked(true);
        for (const HostileWord& hostile : HostileWords()) {
            SCOPED_TRACE(hostile.what);
            Enter(*d.Word_Search, hostile);
            EXPECT_EQ(Codes(*d.Query), hostile.found);
        }
    });
    dialog->Open(VehicleLookup, 1, 2, 1, pgWordSearch);
    dialog->Free();
    EXPECT_EQ(errors, QStringList());
    ExpectTablesSurvive();
}

TEST_F(HostileInputTest, AComparisonTheDatabaseCannotMakeIsRefusedAndNothingElseRuns) {
    auto* dialog = TForm::Create<TF_PesquisaGlobal2>(nullptr);
    modals.Expect<TF_PesquisaGlobal2>([&](TF_PesquisaGlobal2& d) {
        ASSERT_TRUE(BecomesActive(d));
        d.ComboBox1->setCurrentIndex(0);  // Código, a number
        d.ComboBox2->setCurrentIndex(3);  // "="
        d.RadioIdentico->setChecked(true);
        Enter(*d.Word_Search, {"number OR", QStringLiteral("1 OR 1=1"), true, {}, {}});
        EXPECT_FALSE(d.Query->Active());
    });
    dialog->Open(VehicleLookup, 1, 2, 1, pgWordSearch);
    dialog->Free();
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains(QStringLiteral("ORA-01722"))) << errors[0].toStdString();
    ExpectTablesSurvive();
}

TEST_F(HostileInputTest, TheQuickPickSearchWritesEachWordIntoOneLiteral) {
    auto* dialog = TForm::Create<TF_PesquisaGlobal5>(nullptr);
    for (const HostileWord& hostile : HostileWords()) {
        SCOPED_TRACE(hostile.what);
        modals.Expect<TF_PesquisaGlobal5>([&](TF_PesquisaGlobal5& d) {
            ASSERT_TRUE(BecomesActive(d));
            d.RadioIdentico->setChecked(true);
            Enter(*d.Word_Search, hostile);
            if (hostile.found.size() == 1) {
                EXPECT_EQ(d.ModalResult(), mrOk);
                return;
            }
            EXPECT_EQ(Codes(*d.Query), hostile.found);
            QTest::keyClick(d.Word_Search, Qt::Key_Escape);
        });
        const QVariant result = dialog->Open(VehicleLookup, 1, 2, 3, pgWordSearch, QString());
        EXPECT_EQ(result, hostile.found.size() == 1 ? QVariant(hostile.found[0]) : QVariant()) << result.toString().toStdString();
    }
    dialog->Free();
    EXPECT_EQ(errors, QStringList());
    ExpectTablesSurvive();
}

TEST_F(HostileInputTest, TheOldestDialogBindsEachWordAsAValue) {
    auto* dialog = TForm::Create<TF_PesquisaGlobal>(nullptr);
    dialog->Query->SQL().setText(QStringLiteral(
        "SELECT CODIGO, DESCRICAO FROM TALIX.DEMO_VEICULO WHERE UPPER(DESCRICAO) LIKE :WordSearch ORDER BY CODIGO"));
    dialog->WordSearch = true;
    modals.Expect<TF_PesquisaGlobal>([&](TF_PesquisaGlobal& d) {
        ASSERT_TRUE(BecomesActive(d));
        for (const HostileWord& hostile : HostileWords()) {
            SCOPED_TRACE(hostile.what);
            Enter(*d.Word_Search, hostile);
            EXPECT_EQ(Codes(*d.Query), hostile.foundUpper);
        }
    });
    dialog->Open();
    dialog->Free();
    EXPECT_EQ(errors, QStringList());
    ExpectTablesSurvive();
}

}  // namespace
