// The export on the list screen, used as a person uses it: the Exporta button, the context
// menu's "Exportar..." and Ctrl+E write the current search to the file chosen in the
// save-file dialog; the progress dialog's Cancelar leaves no file.
#include "forms/PrintDialogs.h"
#include "platform/ui/MessageDialogs.h"
#include "platform/ui/controls/Edit.h"
#include "platform/ui/controls/MenuItem.h"
#include "platform/ui/controls/SpeedButton.h"
#include "platform/ui/dbcontrols/RadioGroup.h"
#include "platform/ui/grid/TcxGridDBBandedTableView.h"
#include "support/ScriptedMessages.h"
#include "temperature/U_AfericaoTemperaturaVeicular.h"
#include "temperature/export/ExportTestData.h"
#include "temperature/export/ListExport.h"
#include "temperature/export/ListExportCommand.h"
#include "temperature/export/XlsxReadBack.h"
#include "temperature/support/TemperatureScreenTest.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

const QString Pictures = QStringLiteral(TALIX_SCREENSHOT_DIR);

// Answers the save-file dialog with one path for the scope, keeping what it was asked.
class SaveFileAnswer {
public:
    explicit SaveFileAnswer(QString path)
        : previous_(InstallSaveFileDialogScript([this, path](const TSaveFileRequest& request) {
              requests.append(request);
              return path;
          })) {}
    ~SaveFileAnswer() { InstallSaveFileDialogScript(previous_); }

    QList<TSaveFileRequest> requests;

private:
    SaveFileDialogScript previous_;
};

class ExportScreenTest : public TemperatureScreenTest {
protected:
    // Every check of plate ABC1D23 in company 1: checks 3 and 1.
    void SearchOnePlate() {
        Click(list->rdgAfericoes->findChildren<QRadioButton*>().at(0));
        Click(list->edtPlaca);
        Type(QStringLiteral("ABC1D23"));
        Press(Qt::Key_Tab);
        Click(list->B_Localiza);
        ASSERT_EQ(ListedChecks(), (QList<int>{3, 1}));
    }

    QString Path(const QString& name) const { return folder.filePath(name); }
    QStringList FilesLeft() const { return QDir(folder.path()).entryList(QDir::Files | QDir::Hidden); }

    QTemporaryDir folder;
};

// Button, menu item and shortcut run one handler: the current search (plate, mode, company)
// goes to the file chosen, XLSX by default, CSV by its extension, and the user is told.
TEST_F(ExportScreenTest, ButtonMenuItemAndCtrlEExportTheCurrentSearch) {
    TF_AfericaoTemperaturaVeicular& screen = OpenList();
    SearchOnePlate();
    EXPECT_EQ(screen.Exportar1->Caption(), QStringLiteral("E&xportar..."));
    EXPECT_EQ(screen.Exportar1->ShortCut(), QKeySequence(Qt::CTRL | Qt::Key_E));
    EXPECT_EQ(screen.btnExporta->Caption(), QStringLiteral("Exporta"));
    SavePicture(screen, Pictures, QStringLiteral("list-screen-export.png"));

    const struct {
        const char* how;
        const char* chosen;
        const char* written;
        std::function<void()> run;
    } cases[] = {
        {"button", "botao.csv", "botao.csv", [&] { Click(screen.btnExporta); }},
        {"menu item", "menu", "menu.xlsx", [&] { screen.Exportar1->trigger(); }},
        {"Ctrl+E", "atalho.XLSX", "atalho.XLSX", [&] {
             ASSERT_TRUE(BecomesActive(screen));
             screen.grdPrincipal->setFocus();
             QTest::keyClick(screen.grdPrincipal, Qt::Key_E, Qt::ControlModifier);
         }},
    };
    for (const auto& c : cases) {
        SaveFileAnswer answer(Path(QString::fromLatin1(c.chosen)));
        ScriptedMessages told({mrOk});
        c.run();
        ASSERT_EQ(answer.requests.size(), 1) << c.how;
        EXPECT_EQ(answer.requests[0].Caption, QStringLiteral("Exportar aferições")) << c.how;
        EXPECT_TRUE(answer.requests[0].ProposedPath.endsWith(QStringLiteral(".xlsx"))) << c.how;
        EXPECT_TRUE(answer.requests[0].Filter.startsWith(QStringLiteral("Planilha XLSX (*.xlsx)"))) << c.how;
        const QString written = Path(QString::fromLatin1(c.written));
        EXPECT_EQ(told.Texts(), QStringList{QStringLiteral("2 aferições exportadas para %1.").arg(written)}) << c.how;

        QStringList checks;
        if (written.endsWith(QStringLiteral(".csv"))) {
            for (const QStringList& record : ParseCsv(Contents(written)).mid(1)) checks.append(record[0]);
        } else {
            const XlsxBook book = ReadXlsx(written);
            for (const QList<XlsxCell>& row : book.rows.mid(1)) checks.append(row[0].value);
        }
        EXPECT_EQ(checks, (QStringList{QStringLiteral("3"), QStringLiteral("1")})) << c.how;
    }
    EXPECT_EQ(errors, QStringList{});
}

// Cancelar on the progress dialog, half way through a long list: the partial file goes, no
// file is left and nothing is said.
TEST_F(ExportScreenTest, CancelOnTheProgressDialogLeavesNoFile) {
    AddChecks(db, 3 * ExportProgressEvery);
    TF_AfericaoTemperaturaVeicular& screen = OpenList();
    Click(screen.rdgAfericoes->findChildren<QRadioButton*>().at(0));

    QString labelWhenCancelled;
    QStringList filesWhenCancelled;
    QTimer person;
    QObject::connect(&person, &QTimer::timeout, [&] {
        auto* progress = screen.findChild<QProgressDialog*>(QLatin1String(ExportProgressDialogName));
        if (!progress || !progress->isVisible() || !progress->labelText().contains(QStringLiteral("200"))) return;
        person.stop();
        labelWhenCancelled = progress->labelText();
        filesWhenCancelled = FilesLeft();
        SavePicture(*progress, Pictures, QStringLiteral("export-progress.png"));
        Click(progress->findChild<QPushButton*>());
    });
    person.start(0);

    SaveFileAnswer answer(Path(QStringLiteral("longa.xlsx")));
    ScriptedMessages told;  // nothing to say
    Click(screen.btnExporta);
    EXPECT_EQ(labelWhenCancelled, QStringLiteral("Exportando as aferições... 200 linhas"));
    // The file being written has no name yet, so not even a kill would leave it behind.
    EXPECT_EQ(filesWhenCancelled, QStringList{});
    EXPECT_EQ(FilesLeft(), QStringList{});
    EXPECT_EQ(errors, QStringList{});
}

// A name of another format is refused with a warning and writes nothing; Cancel in the
// save-file dialog does nothing at all.
TEST_F(ExportScreenTest, OtherFormatIsRefusedAndCancelDoesNothing) {
    TF_AfericaoTemperaturaVeicular& screen = OpenList();
    {
        SaveFileAnswer answer(Path(QStringLiteral("lista.txt")));
        ScriptedMessages told({mrOk});
        Click(screen.btnExporta);
        EXPECT_EQ(told.Texts(),
                  QStringList{QStringLiteral("Escolha um arquivo .xlsx (planilha) ou .csv (texto separado por vírgulas).")});
    }
    {
        SaveFileAnswer cancelled{QString()};
        ScriptedMessages told;
        Click(screen.btnExporta);
        EXPECT_EQ(cancelled.requests.size(), 1);
    }
    EXPECT_EQ(FilesLeft(), QStringList{});
    EXPECT_EQ(errors, QStringList{});
}

}  // namespace
