// The clerk's day at the loading dock, in the real program on a real X server: talix-host
// loads the real plug-in, and every step is a key press or a click a person would make. Each
// outcome is read from outside: window titles, the database through talix-sql, the files
// written, and pictures of the whole screen (saved for each step under the build folder).
#include "Desktop.h"
#include "HostSession.h"
#include "support/PdfText.h"
#include "support/QtPrinters.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace std::chrono_literals;

const QString ListTitle = QStringLiteral("^Aferição Temperatura Veicular$");
const QString RecordTitle = QStringLiteral("^Aferição Temperatura Veicular - Detalhe$");
const QString LookupTitle = QStringLiteral("^Pesquisa");
const QString ConfirmationTitle = QStringLiteral("^Confirmação$");
const QString ExportTitle = QStringLiteral("^Exportar aferições$");

// Where the list screen's controls stand, in its window's coordinates (the panel lays them
// out at fixed places).
constexpr QPoint PlateBox(120, 137);
constexpr QPoint PlateLookupButton(172, 137);
constexpr QPoint LatestPerVehicle(206, 107);
// And the record form's remark box, in the record form's.
constexpr QPoint RemarkBox(300, 575);

// A CSV file the export wrote: its header's names and its rows, split at commas (the demo's
// values hold none).
struct Csv {
    QStringList header;
    QList<QStringList> rows;

    QStringList Column(const QString& name) const {
        QStringList values;
        const int index = int(header.indexOf(name));
        for (const QStringList& row : rows)
            values << row.value(index);
        return values;
    }
};

Csv ReadCsv(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    Csv csv;
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    for (const QString& line : lines) {
        if (csv.header.isEmpty())
            csv.header = line.split(u',');
        else
            csv.rows << line.split(u',');
    }
    return csv;
}

// The lamps of the list: pixels clearly red, yellow or green.
struct LampColours {
    int red = 0, yellow = 0, green = 0;
};

LampColours LampColoursIn(const QImage& picture, const Desktop::Geometry& window) {
    LampColours found;
    const QRect area = QRect(window.x, window.y, window.width, window.height) & picture.rect();
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = picture.pixelColor(x, y);
            found.red += c.red() > 180 && c.green() < 90 && c.blue() < 90;
            found.yellow += c.red() > 200 && c.green() > 160 && c.blue() < 90;
            found.green += c.green() > 130 && c.red() < 110 && c.blue() < 110;
        }
    return found;
}

class ClerksDay : public testing::Test {
protected:
    static void SetUpTestSuite() {
        QDir(Desktop::PicturesFolder()).removeRecursively();  // a run's pictures are its own
        desktop_ = new Desktop;
    }
    static void TearDownTestSuite() { delete std::exchange(desktop_, nullptr); }

    void TearDown() override {
        if (HasFailure())
            desktop().SavePicture(QStringLiteral("at-failure"));
    }

    static Desktop& desktop() { return *desktop_; }

    // Saves a picture of the screen named after the test and the step, in order.
    void Step(const QString& name) {
        desktop().SavePicture(QStringLiteral("%1-%2").arg(++step_, 2, 10, QLatin1Char('0')).arg(name));
    }

    Desktop::Window OpenList(const QStringList& options = {}) {
        list_ = session.Start(desktop(), options);
        return list_;
    }

    // The keys given, then waits for the window whose title matches to take the keyboard and
    // for the screen to settle: a window gives the focus to its first box only once shown.
    Desktop::Window KeysThenFocus(const QStringList& keys, const QString& title) {
        desktop().Key(keys);
        const Desktop::Window window = desktop().WaitForFocus(title);
        desktop().SettledPicture();
        return window;
    }

    // Exports the list's search with Exporta (Ctrl+E) to `name` in the session's folder, as a
    // clerk types the file's name into the file dialog.
    Csv Export(const QString& name) {
        const QString path = session.FilePath(name);
        KeysThenFocus({QStringLiteral("ctrl+e")}, ExportTitle);
        desktop().Type(path);
        desktop().Key(QStringLiteral("Return"));
        desktop().WaitUntilGone(ExportTitle, 60s);
        KeysThenFocus({}, QStringLiteral("^Informação$"));  // how many checks went to the file
        desktop().Key(QStringLiteral("Return"));
        desktop().WaitForFocus(ListTitle);
        EXPECT_TRUE(QFileInfo(path).size() > 0) << path.toStdString();
        return ReadCsv(path);
    }

    // Picks in the pick list that has the keyboard: types the word, searches with Enter, and
    // when the word matches several rows confirms the first with Alt+O. `firstField` searches
    // the first column instead of the one offered, chosen with the keyboard.
    void PickInLookup(const QString& word, bool severalMatch, bool firstField = false) {
        desktop().WaitForFocus(LookupTitle);
        if (firstField)
            desktop().Key({QStringLiteral("shift+Tab"), QStringLiteral("shift+Tab"), QStringLiteral("Home"),
                           QStringLiteral("Tab"), QStringLiteral("Tab")});
        desktop().Type(word);
        desktop().Key(QStringLiteral("Return"));
        if (severalMatch) {
            QThread::msleep(300);
            EXPECT_FALSE(desktop().WindowsNamed(LookupTitle).isEmpty())
                << "a word matching several rows must leave the list open on the first";
            Step(QStringLiteral("lookup-open-on-first-match"));
            desktop().Key(QStringLiteral("alt+o"));
        }
        desktop().WaitUntilGone(LookupTitle);
    }

    // Leaves the program: Sair (Alt+S) on the list screen, which ends talix-host.
    void CloseList() {
        desktop().WaitForFocus(ListTitle);
        desktop().Key(QStringLiteral("alt+s"));
        EXPECT_EQ(session.WaitForExit(), 0) << session.ErrorOutput().toStdString();
    }

    QString Today() const { return QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")); }

    HostSession session;
    Desktop::Window list_ = 0;
    int step_ = 0;

private:
    static Desktop* desktop_;
};

Desktop* ClerksDay::desktop_ = nullptr;

TEST_F(ClerksDay, TheListShowsEveryLampAndAPlateIsPickedWithTheLookupThenAllChecksWithTheArrowKeys) {
    const Desktop::Window list = OpenList();
    Step(QStringLiteral("list-opens"));
    const LampColours lamps = LampColoursIn(desktop().SettledPicture(), desktop().GeometryOf(list));
    EXPECT_GT(lamps.red, 20) << "no red lamp";
    EXPECT_GT(lamps.yellow, 20) << "no yellow lamp";
    EXPECT_GT(lamps.green, 20) << "no green lamp";

    // The button beside the plate: a word matching one vehicle confirms it at once.
    desktop().Click(list, PlateLookupButton.x(), PlateLookupButton.y());
    PickInLookup(QStringLiteral("RLZ"), false, true);
    Step(QStringLiteral("plate-picked-by-button"));
    desktop().Key(QStringLiteral("alt+l"));  // Localiza
    Csv csv = Export(QStringLiteral("one-plate.csv"));
    EXPECT_EQ(csv.Column(QStringLiteral("PLACA")), QStringList{QStringLiteral("RLZ8B34")});

    // F3 in the plate box: a word matching several vehicles leaves the list on the first.
    desktop().Click(list, PlateBox.x(), PlateBox.y());
    desktop().Key({QStringLiteral("ctrl+a"), QStringLiteral("BackSpace"), QStringLiteral("F3")});
    PickInLookup(QStringLiteral("LIBRELATO"), true);
    desktop().Key(QStringLiteral("alt+l"));
    Step(QStringLiteral("plate-picked-with-F3"));

    // "Todas" by the arrow keys from the chosen mode.
    desktop().Click(list, LatestPerVehicle.x(), LatestPerVehicle.y());
    desktop().Key(QStringLiteral("Up"));
    Step(QStringLiteral("all-checks-by-arrow-key"));
    csv = Export(QStringLiteral("all-of-plate.csv"));
    ASSERT_FALSE(csv.rows.isEmpty());
    const QString plate = csv.Column(QStringLiteral("PLACA")).first();
    EXPECT_TRUE(QStringList({"RLP4E21", "RLZ8B34", "RLC9D03"}).contains(plate)) << plate.toStdString();
    EXPECT_EQ(csv.Column(QStringLiteral("PLACA")).count(plate), csv.rows.size()) << "one plate only";
    // The list shows a check with its carrier only.
    const QString checksOfPlate = session.Value(
        QStringLiteral("select count(*) from talix_fro.equipamento_ctl_temperatura c, talix_fro.equipamento e, "
                       "talix_ven.transportadora t where e.codigo_equipamento = c.codigo_equipamento "
                       "and t.sequencial_transportadora = c.sequencial_transportadora and c.codigo_empresa = 1 "
                       "and e.numero_placa = '%1'")
            .arg(plate));
    EXPECT_EQ(QString::number(csv.rows.size()), checksOfPlate) << "every check of the vehicle: Todas was chosen";
    EXPECT_GT(csv.rows.size(), 1);
    CloseList();
}

// The whole check with the keyboard alone, as at the dock: Enter from box to box, F3 for each
// code, the vehicle temperature judged and saved as it is left, Ctrl+S at the end.
TEST_F(ClerksDay, ANewCheckIsEnteredWithTheKeyboardAloneAndSaved) {
    OpenList();
    const QString before = session.Value(QStringLiteral("select max(id_equipamento_ctl_temperatura) from "
                                                        "talix_fro.equipamento_ctl_temperatura"));
    KeysThenFocus({QStringLiteral("Insert")}, RecordTitle);
    Step(QStringLiteral("record-form-opens"));
    desktop().Type(Today());
    desktop().Key({QStringLiteral("Return"), QStringLiteral("F3")});
    PickInLookup(QStringLiteral("CONT"), true);  // two containers: the first is taken
    desktop().Key({QStringLiteral("Return"), QStringLiteral("F3")});
    PickInLookup(QStringLiteral("TREVISAN"), false);
    desktop().Key({QStringLiteral("Return"), QStringLiteral("Return"), QStringLiteral("F3")});  // past the name
    PickInLookup(QStringLiteral("RODOFRIO"), false);
    desktop().Key({QStringLiteral("Return"), QStringLiteral("Return")});  // past the type, kept as offered
    desktop().Type(QStringLiteral("THERMO KING"));
    desktop().Key(QStringLiteral("Return"));
    desktop().Type(QStringLiteral("4321"));
    desktop().Key(QStringLiteral("Return"));
    desktop().Type(QStringLiteral("-17,2"));
    desktop().Key(QStringLiteral("Return"));  // leaving the vehicle temperature judges and saves
    EXPECT_TRUE(Desktop::PollUntil(
        [&] {
            return session.Value(QStringLiteral("select max(id_equipamento_ctl_temperatura) from "
                                                "talix_fro.equipamento_ctl_temperatura")) != before;
        },
        10s))
        << "not saved on leaving the vehicle temperature";
    desktop().Type(QStringLiteral("-16,3"));
    desktop().Key(QStringLiteral("Return"));
    Step(QStringLiteral("record-form-judged"));
    desktop().Key(QStringLiteral("ctrl+s"));
    desktop().WaitUntilGone(RecordTitle);
    desktop().WaitForFocus(ListTitle);
    Step(QStringLiteral("list-with-the-new-check"));

    const QStringList saved = session.Rows(
        QStringLiteral("select codigo_empresa, codigo_equipamento, to_char(data_conferencia, 'DD/MM/YYYY'), "
                       "codigo_motorista, sequencial_transportadora, marca_equipamento_frio, odometro_horimetro, "
                       "temperatura_veiculo, temperatura_termometro, desvio from talix_fro.equipamento_ctl_temperatura "
                       "where id_equipamento_ctl_temperatura > %1")
            .arg(before));
    ASSERT_EQ(saved.size(), 1) << "one check, saved once";
    EXPECT_EQ(saved.first().split(u'\t'), QStringList({"1", "109", Today(), "1008", "11", "THERMO KING", "4321",
                                                       "-17.2", "-16.3", ".9"}))
        << "the deviation is the exact .9, not .899999999999999";
    CloseList();
}

// The check the list stands on when it opens: the newest of company 1's latest checks.
QString FirstListedCheck(const HostSession& session) {
    return session.Value(QStringLiteral(
        "select max(c.id_equipamento_ctl_temperatura) from talix_fro.equipamento_ctl_temperatura c, "
        "talix_ven.transportadora t where c.codigo_empresa = 1 and t.sequencial_transportadora = "
        "c.sequencial_transportadora and c.id_equipamento_ctl_temperatura = (select max(c2.id_equipamento_ctl_temperatura) "
        "from talix_fro.equipamento_ctl_temperatura c2 where c2.codigo_equipamento = c.codigo_equipamento)"));
}

QString RemarkOf(const HostSession& session, const QString& check) {
    return session.Value(QStringLiteral("select observacao from talix_fro.equipamento_ctl_temperatura "
                                        "where id_equipamento_ctl_temperatura = %1")
                             .arg(check));
}

// In the record form: a click into the remark box, whose text is then typed over.
void RetypeRemark(Desktop& desktop, Desktop::Window recordForm, const QString& remark) {
    desktop.Click(recordForm, RemarkBox.x(), RemarkBox.y());
    desktop.Key({QStringLiteral("ctrl+a"), QStringLiteral("BackSpace")});
    desktop.Type(remark);
}

// Altera (Alt+Enter) on the current row, the remark typed over, then Sair:
// the unsaved-changes question answered No keeps the database as it was, Yes saves.
TEST_F(ClerksDay, AChangedCheckIsSavedOnlyWhenTheQuestionIsAnsweredYes) {
    OpenList();
    const QString check = FirstListedCheck(session);
    const QString remark = RemarkOf(session, check);
    for (const bool save : {false, true}) {
        const Desktop::Window form = KeysThenFocus({QStringLiteral("alt+Return")}, RecordTitle);
        RetypeRemark(desktop(), form, QStringLiteral("Baú higienizado."));
        KeysThenFocus({QStringLiteral("alt+s")}, ConfirmationTitle);
        Step(save ? QStringLiteral("question-answered-yes") : QStringLiteral("question-answered-no"));
        desktop().Key(save ? QStringLiteral("alt+s") : QStringLiteral("alt+n"));  // "Sim" or "Não"
        desktop().WaitUntilGone(RecordTitle);
        desktop().WaitForFocus(ListTitle);
        EXPECT_EQ(RemarkOf(session, check), save ? QStringLiteral("Baú higienizado.") : remark) << (save ? "Yes" : "No");
    }
    CloseList();
}

// Imprime shows the certificate in the preview; "Salvar PDF" writes it into the database's own
// folder, and the file reads back as the certificate of that check. The dialog listing the
// database's files leaves the program its locks on them.
TEST_F(ClerksDay, TheCertificateIsPreviewedAndSavedAsPdfBesideTheDatabase) {
    OpenList();
    const QString check = FirstListedCheck(session);
    const int locks = session.LocksHeld();
    ASSERT_GT(locks, 0) << "talix-host holds no lock on its database: nothing would be checked";
    KeysThenFocus({QStringLiteral("alt+i")}, QStringLiteral("^Visualização$"));
    Step(QStringLiteral("preview"));
    KeysThenFocus({QStringLiteral("ctrl+s")}, QStringLiteral("^Salvar PDF$"));
    Step(QStringLiteral("save-dialog-on-the-database-folder"));
    EXPECT_EQ(session.LocksHeld(), locks) << "the file dialog dropped the database's locks";
    const QString pdf = session.FilePath(QStringLiteral("certificado.pdf"));
    desktop().Key({QStringLiteral("ctrl+a"), QStringLiteral("BackSpace")});
    desktop().Type(pdf);
    desktop().Key(QStringLiteral("Return"));
    desktop().WaitUntilGone(QStringLiteral("^Salvar PDF$"));
    ASSERT_TRUE(Desktop::PollUntil([&] { return QFileInfo(pdf).size() > 0; }, 10s)) << "no PDF written";
    KeysThenFocus({QStringLiteral("alt+s")}, ListTitle);  // Sair of the preview
    const QString text = pdfPageText(readPdfWords(pdf), 1);
    const QStringList facts =
        session.Rows(QStringLiteral("select codigo_motorista, odometro_horimetro from "
                                    "talix_fro.equipamento_ctl_temperatura where id_equipamento_ctl_temperatura = %1")
                         .arg(check))
            .value(0)
            .split(u'\t');
    ASSERT_EQ(facts.size(), 2);
    EXPECT_TRUE(text.contains(QStringLiteral("Motorista: %1 - ").arg(facts[0]))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Horímetro: %1").arg(facts[1]))) << text.toStdString();
    CloseList();
}

TEST_F(ClerksDay, ExcluiDeletesTheCurrentCheckOnceConfirmed) {
    OpenList();
    const QString check = FirstListedCheck(session);
    const auto exists = [&] {
        return session.Value(QStringLiteral("select count(*) from talix_fro.equipamento_ctl_temperatura where "
                                            "id_equipamento_ctl_temperatura = %1")
                                 .arg(check)) == QLatin1String("1");
    };
    KeysThenFocus({QStringLiteral("ctrl+Delete")}, ConfirmationTitle);
    Step(QStringLiteral("delete-question"));
    KeysThenFocus({QStringLiteral("alt+n")}, ListTitle);
    EXPECT_TRUE(exists()) << "No deleted it";
    KeysThenFocus({QStringLiteral("ctrl+Delete")}, ConfirmationTitle);
    KeysThenFocus({QStringLiteral("alt+s")}, ListTitle);
    EXPECT_FALSE(exists()) << "Yes did not delete it";
    Step(QStringLiteral("list-after-delete"));
    CloseList();
}

// Two criteria typed into the filter dialog narrow the list; the line under the list then says
// a filter is on, and its button clears it.
TEST_F(ClerksDay, TheFilterDialogNarrowsTheListByTwoCriteriaAndTheListClearsIt) {
    const Desktop::Window list = OpenList();
    const int everything = Export(QStringLiteral("before.csv")).rows.size();
    KeysThenFocus({QStringLiteral("alt+f")}, QStringLiteral("^Filtro$"));
    // Into the grid, where Insert starts a criterion (joined by E, IGUAL offered); then the
    // field, the operator and the value.
    desktop().Key({QStringLiteral("Tab"), QStringLiteral("Insert"), QStringLiteral("Tab")});
    desktop().Type(QStringLiteral("STATUS"));
    desktop().Key({QStringLiteral("Tab"), QStringLiteral("Tab")});
    desktop().Type(QStringLiteral("Reprovado"));
    // Insert again, from the value box, and back to the field of the new criterion.
    desktop().Key({QStringLiteral("Insert"), QStringLiteral("shift+Tab"), QStringLiteral("shift+Tab")});
    desktop().Type(QStringLiteral("CODIGO_EQUIPAMENTO"));
    desktop().Key({QStringLiteral("Tab")});
    desktop().Type(QStringLiteral("MAIOR"));
    desktop().Key({QStringLiteral("Tab")});
    desktop().Type(QStringLiteral("120"));
    Step(QStringLiteral("two-criteria"));
    KeysThenFocus({QStringLiteral("alt+o")}, ListTitle);
    Step(QStringLiteral("filtered-list"));
    const Csv filtered = Export(QStringLiteral("filtered.csv"));
    ASSERT_FALSE(filtered.rows.isEmpty());
    EXPECT_LT(filtered.rows.size(), everything);
    for (const QString& status : filtered.Column(QStringLiteral("STATUS")))
        EXPECT_EQ(status, QStringLiteral("Reprovado"));
    for (const QString& vehicle : filtered.Column(QStringLiteral("CODIGO_EQUIPAMENTO")))
        EXPECT_GT(vehicle.toInt(), 120);

    // "Limpar filtro" stands at the right end of the line under the grid.
    const Desktop::Geometry window = desktop().GeometryOf(list);
    desktop().Click(list, window.width - 45, window.height - 13);
    Step(QStringLiteral("filter-cleared"));
    EXPECT_EQ(Export(QStringLiteral("after.csv")).rows.size(), everything);
    CloseList();
}

// Ctrl+H opens the current vehicle's temperature history; the window manager's close key
// closes it.
TEST_F(ClerksDay, TheHistoryOfTheCurrentVehicleOpensWithCtrlH) {
    OpenList();
    KeysThenFocus({QStringLiteral("ctrl+h")}, QStringLiteral("^Histórico do Veículo$"));
    Step(QStringLiteral("history-window"));
    KeysThenFocus({QStringLiteral("alt+F4")}, ListTitle);
    CloseList();
}

// Another session holds the database's write lock while the clerk saves: the error dialog says
// so, Enter closes it, the typed change waits in the form, and once the lock is gone Ctrl+S
// saves it.
TEST_F(ClerksDay, ASaveBlockedByAnotherSessionShowsTheErrorAndLosesNothing) {
    OpenList();
    const QString check = FirstListedCheck(session);
    const QString remark = RemarkOf(session, check);
    const Desktop::Window form = KeysThenFocus({QStringLiteral("alt+Return")}, RecordTitle);
    RetypeRemark(desktop(), form, QStringLiteral("Conferido na doca 3."));

    std::unique_ptr<QProcess> other =
        session.StartProgram(QStringLiteral("sqlite3"), {session.DatabasePath()});
    other->write("BEGIN IMMEDIATE;\nSELECT 'locked';\n");
    ASSERT_TRUE(other->waitForReadyRead(10000)) << "the other session did not take the lock";
    KeysThenFocus({QStringLiteral("ctrl+s")}, QStringLiteral("^Mensagem$"));
    Step(QStringLiteral("error-dialog"));
    KeysThenFocus({QStringLiteral("Return")}, RecordTitle);
    EXPECT_EQ(RemarkOf(session, check), remark) << "nothing is saved while the lock is held";

    other->write("ROLLBACK;\n");
    other->closeWriteChannel();
    ASSERT_TRUE(other->waitForFinished(10000));
    KeysThenFocus({QStringLiteral("ctrl+s")}, ListTitle);
    EXPECT_EQ(RemarkOf(session, check), QStringLiteral("Conferido na doca 3.")) << "the typed change was lost";
    CloseList();
}

// The session's language reaches the captions: their shortcuts change with them, and Qt's own
// buttons speak it too (pictures of the question in each language).
TEST_F(ClerksDay, TheCaptionsAndTheQuestionsFollowTheSessionsLanguage) {
    struct Case {
        const char* language;
        const char* deleteKey;  // "&Borra", "&Delete"
        const char* noKey;      // "&No" in both
        const char* exitKey;    // "&Salir", "E&xit"
    };
    for (const Case& c : {Case{"2", "alt+b", "alt+n", "alt+s"}, Case{"3", "alt+d", "alt+n", "alt+x"}}) {
        SCOPED_TRACE(c.language);
        HostSession languageSession;
        languageSession.Start(desktop(), {QStringLiteral("--language"), QLatin1String(c.language)});
        Step(QStringLiteral("list-in-language-%1").arg(QLatin1String(c.language)));
        KeysThenFocus({QLatin1String(c.deleteKey)}, ConfirmationTitle);
        Step(QStringLiteral("question-in-language-%1").arg(QLatin1String(c.language)));
        KeysThenFocus({QLatin1String(c.noKey)}, ListTitle);
        desktop().Key(QLatin1String(c.exitKey));
        EXPECT_EQ(languageSession.WaitForExit(), 0) << "the caption's shortcut did not close the screen";
    }
}

}  // namespace
