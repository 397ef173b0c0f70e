/*
 * Prepares the database for tests of the record form and lets them compare what is stored with
 * what the form shows. SetUp adds its rows to those of the base fixture, notes the numbers of the
 * two new checks and only then switches the database to the `faulty` handle; TearDown switches it
 * back. StoredCheck reads through the engine itself, so its result does not depend on that handle.
 * GoToCheck needs an open list that contains the check, which OpenAllChecks provides for the
 * company searched.
 */
#include "temperature/record/RecordFixture.h"

#include "platform/dataset/TQuery.h"
#include "platform/ui/controls/SpeedButton.h"
#include "platform/ui/dbcontrols/RadioGroup.h"
#include "support/Keyboard.h"
#include "temperature/U_AfericaoTemperaturaVeicular.h"

#include <QApplication>

namespace {

// The order of the two check inserts matters, since each takes the next sequence number and SetUp
// tells them apart by position. The last one leaves out TEMPERATURA_VEICULO, so it is stored as
// null.
const char rows[] = R"(
INSERT INTO TALIX_FRO.EQUIPAMENTO (CODIGO_EQUIPAMENTO, NUMERO_PLACA, DESCRICAO, MARCA, MODELO, DATA_BAIXA, CODIGO_PROPRIETARIO) VALUES (106, 'IPN-5567', 'CAMINHAO FRIGORIFICO', 'FORD', 'CARGO 1719', TO_DATE('15/03/2023', 'DD/MM/YYYY'), 1);
INSERT INTO TALIX_FRO.EQUIPAMENTO (CODIGO_EQUIPAMENTO, NUMERO_PLACA, DESCRICAO, MARCA, MODELO, DATA_BAIXA, CODIGO_PROPRIETARIO) VALUES (108, 'ITR-9034', 'CAMINHAO FRIGORIFICO', 'VOLVO', 'VM 270', NULL, NULL);
INSERT INTO TALIX_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, DATA_ADMISSAO) VALUES (1001, '  ANTÔNIO CARLOS PEREIRA ', TO_DATE('01/02/2015', 'DD/MM/YYYY'));
UPDATE TALIX_FRO.EQUIPAMENTO_CTL_TEMPERATURA SET TEMPERATURA_VEICULO = 3.3, TEMPERATURA_TERMOMETRO = 4, DESVIO = 0.7 WHERE ID_EQUIPAMENTO_CTL_TEMPERATURA = 1;
INSERT INTO TALIX_FRO.EQUIPAMENTO_CTL_TEMPERATURA (ID_EQUIPAMENTO_CTL_TEMPERATURA, CODIGO_EMPRESA, CODIGO_EQUIPAMENTO, TIPO_EQUIPAMENTO, DATA_CONFERENCIA, SEQUENCIAL_TRANSPORTADORA, CODIGO_MOTORISTA, NOME_MOTORISTA, DATA_HORA_FINALIZACAO, TEMPERATURA_VEICULO, TEMPERATURA_TERMOMETRO, DESVIO) VALUES (TALIX_FRO.SQ_EQUIPAMENTO_CTL_TEMPERATURA.NEXTVAL, 1, 102, 2, TRUNC(SYSDATE) - 4, 2, 502, 'PEDRO SOUZA', TRUNC(SYSDATE) - 4 + 9/24, -20, -19.5, 0.5);
INSERT INTO TALIX_FRO.EQUIPAMENTO_CTL_TEMPERATURA (ID_EQUIPAMENTO_CTL_TEMPERATURA, CODIGO_EMPRESA, CODIGO_EQUIPAMENTO, TIPO_EQUIPAMENTO, DATA_CONFERENCIA, SEQUENCIAL_TRANSPORTADORA, CODIGO_MOTORISTA, NOME_MOTORISTA, DATA_HORA_FINALIZACAO, TEMPERATURA_TERMOMETRO) VALUES (TALIX_FRO.SQ_EQUIPAMENTO_CTL_TEMPERATURA.NEXTVAL, 1, 103, 1, TRUNC(SYSDATE), 1, 501, 'JOAO DA SILVA', TRUNC(SYSDATE) + 7/24, -17);
)";

}  // namespace

// The text goes to whichever control has the focus, so the caller has to move the focus there
// first.
void TypeHere(const QString& text) { TypeText(QApplication::focusWidget(), text); }

void SavePicture(QWidget& window, const QString& name) {
    SavePicture(window, QStringLiteral(TALIX_SCREENSHOT_DIR), name);
}

void RecordFormTest::SetUp() {
    TemperatureScreenTest::SetUp();
    db.runScript(QString::fromUtf8(rows));
    const QList<int> checks = db.checkNumbers();
    // With six checks already stored, the inserts get 7 and 8: the second to last is the one of
    // driver 502, the last the one without a vehicle temperature.
    dismissedDriverCheck = checks.at(checks.size() - 2);
    noTemperatureCheck = checks.last();
    db.database().setHandle(&faulty);
}

void RecordFormTest::TearDown() {
    TemperatureScreenTest::TearDown();
    db.database().setHandle(&db.engine());
}

void RecordFormTest::OpenAllChecks() {
    OpenList();
    list->rdgAfericoes->setItemIndex(0);
    // The search is started explicitly, so the list is right whether or not setting the item from
    // code searches by itself.
    list->B_Localiza->Click();
}

QStringList RecordFormTest::StoredCheck(int id) {
    const auto statement = db.engine().prepare(
        QStringLiteral("SELECT * FROM TALIX_FRO.EQUIPAMENTO_CTL_TEMPERATURA WHERE ID_EQUIPAMENTO_CTL_TEMPERATURA = :id"));
    statement->bind(QStringLiteral("id"), id);
    statement->execute();
    QStringList columns;
    // An unknown number gives an empty list, and a null column gives an empty string.
    if (statement->next())
        for (int i = 0; i < statement->columnCount(); ++i)
            columns << statement->value(i).toString();
    return columns;
}

QStringList RecordFormTest::StoredChecks() {
    QStringList checks;
    for (int id : db.checkNumbers())
        checks << StoredCheck(id).join(u'|');
    return checks;
}

// A failed ASSERT leaves only this helper; the calling test goes on with the record that was
// current.
void RecordFormTest::GoToCheck(int id) {
    ASSERT_TRUE(list->MainTable->Locate(QStringLiteral("ID_EQUIPAMENTO_CTL_TEMPERATURA"), id)) << id;
}

void RecordFormTest::SetPermissions(int noInsert, int noUpdate, int noDelete) {
    db.exec(QStringLiteral("INSERT INTO TALIX.PERMISSAO_USUARIO (USUARIO, NO_INSERT, NO_UPDATE, NO_DELETE) "
                           "VALUES ('QUALIDADE', :i, :u, :d)"),
            {{QStringLiteral("i"), noInsert}, {QStringLiteral("u"), noUpdate}, {QStringLiteral("d"), noDelete}});
}
