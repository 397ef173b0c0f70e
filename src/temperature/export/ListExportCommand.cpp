#include "temperature/export/ListExportCommand.h"

#include "forms/PrintDialogs.h"
#include "forms/ToolBarStrip.h"
#include "platform/dataset/TDatabase.h"
#include "platform/dataset/TQuery.h"
#include "platform/dataset/TSession.h"
#include "platform/ui/MessageDialogs.h"
#include "platform/ui/controls/MenuItem.h"
#include "platform/ui/controls/Panel.h"
#include "platform/ui/controls/PopupMenu.h"
#include "platform/ui/controls/SpeedButton.h"
#include "platform/ui/controls/ToolBar.h"
#include "temperature/export/ListExport.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLocale>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QProgressDialog>
#include <QStandardPaths>

namespace {

QString ProposedPath() {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QDir(folder).filePath(QStringLiteral("Aferições de temperatura.xlsx"));
}

// A sheet with a green header row and a grid of cells: a spreadsheet, apart from the
// tool bar's printer and floppy disk.
QIcon SpreadsheetGlyph() {
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    const QRect sheet(1, 1, 13, 13);
    painter.fillRect(sheet, Qt::white);
    painter.fillRect(QRect(1, 1, 14, 4), QColor(0x2e, 0xa0, 0x43));
    painter.setPen(QColor(0x9e, 0x9e, 0x9e));
    for (int y = 8; y < 14; y += 3) painter.drawLine(2, y, 13, y);
    for (int x = 5; x < 14; x += 4) painter.drawLine(x, 5, x, 13);
    painter.setPen(QColor(0x1b, 0x5e, 0x20));
    painter.drawRect(sheet);
    return QIcon(pixmap);
}

QString Rows(qint64 rows) { return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(rows); }

// The export runs inside the command, so the dialog lets the application's events through
// every few rows: it repaints, and its Cancelar is seen. It is application modal, so nothing
// else can be used meanwhile; once it goes, the window that was active is active again, so
// its shortcuts work at once whatever the window system does.
class ExportProgressDialog {
public:
    explicit ExportProgressDialog(QWidget* parent)
        : active_(QApplication::activeWindow()),
          dialog_(QStringLiteral("Exportando as aferições..."), QStringLiteral("Cancelar"), 0, 0, parent) {
        dialog_.setObjectName(QLatin1String(ExportProgressDialogName));
        dialog_.setWindowTitle(QStringLiteral("Exportar"));
        dialog_.setWindowModality(Qt::ApplicationModal);
        dialog_.setMinimumDuration(0);
        dialog_.setMinimumWidth(320);
        dialog_.show();
    }

    ~ExportProgressDialog() {
        dialog_.hide();
        if (!active_) return;
        active_->activateWindow();
        QApplication::processEvents();  // delivered now: left queued, the dialog's going away undoes it
    }
    ExportProgressDialog(const ExportProgressDialog&) = delete;
    ExportProgressDialog& operator=(const ExportProgressDialog&) = delete;

    bool Continue(qint64 rows) {
        dialog_.setLabelText(QStringLiteral("Exportando as aferições... %1 linhas").arg(Rows(rows)));
        QApplication::processEvents();
        return !dialog_.wasCanceled();
    }

private:
    QPointer<QWidget> active_;
    QProgressDialog dialog_;
};

}  // namespace

std::pair<TSpeedButton*, TMenuItem*> AddListExportControls(TPanel& panel, TPopupMenu& menu, TMenuItem* before) {
    auto* bar = new TToolBar(&panel);
    bar->setObjectName(QStringLiteral("tbExporta"));
    bar->SetButtonSize(65, 40);
    TSpeedButton* button = AddToolButton(*bar, QStringLiteral("btnExporta"), Glyph::Save,
                                         QStringLiteral("Exporta as aferições da pesquisa para uma planilha"));
    button->SetCaption(QStringLiteral("Exporta"));
    button->SetGlyph(SpreadsheetGlyph());
    bar->setFixedSize(bar->ButtonWidth(), bar->ButtonHeight());
    auto* layout = new QHBoxLayout(&panel);
    layout->setContentsMargins(0, 0, 12, 0);
    layout->addStretch();
    layout->addWidget(bar, 0, Qt::AlignVCenter);

    TMenuItem* item = menu.Add(QStringLiteral("Exportar1"), QStringLiteral("E&xportar..."), QKeySequence(Qt::CTRL | Qt::Key_E));
    if (before) menu.insertAction(before, item);
    item->OnClick = [button](QObject*) { button->Click(); };
    return {button, item};
}

void ExportaPesquisa(const TQuery& list, QWidget* parent) {
    const QString filter = QStringLiteral("Planilha XLSX (*.xlsx);;Texto CSV (*.csv)");
    QString path = ExecuteSaveFileDialog({QStringLiteral("Exportar aferições"), ProposedPath(), filter}, parent);
    if (path.isEmpty()) return;
    if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".xlsx");
    if (!ExportFormatOf(path)) {
        MessageDlg(QStringLiteral("Escolha um arquivo .xlsx (planilha) ou .csv (texto separado por vírgulas)."), mtWarning, mbOK);
        return;
    }
    db::Connection* connection = Session()->OpenDatabase(list.DatabaseName())->Handle();
    std::optional<qint64> rows;
    {
        ExportProgressDialog progress(parent);
        rows = ExportList(*connection, list, path, [&progress](qint64 written) { return progress.Continue(written); });
    }
    if (rows)
        MessageDlg(QStringLiteral("%1 aferições exportadas para %2.").arg(Rows(*rows), QDir::toNativeSeparators(path)),
                   mtInformation, mbOK);
}
