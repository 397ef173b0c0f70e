#include "plugin/SessionReport.h"

#include "data/U_Datamodule_Library.h"
#include "errors/U_Erro.h"
#include "lookup/C_PesquisaGlobal.h"
#include "lookup/C_PesquisaGlobal2.h"
#include "lookup/C_PesquisaGlobal5.h"
#include "platform/dataset/TDatabase.h"
#include "platform/ui/Application.h"
#include "platform/ui/SiLangDispatcher.h"
#include "temperature/U_AfericaoTemperaturaVeicular.h"

#include <QApplication>

namespace {

// A secret's value never leaves the library, whatever line it arrived in.
QString Masked(const QString& line) {
    const qsizetype equals = line.indexOf(u'=');
    if (equals < 0 || !line.left(equals).contains(QStringLiteral("PASSWORD"), Qt::CaseInsensitive))
        return line;
    return line.left(equals + 1) + QStringLiteral("****");
}

QString DataModuleReport(const TDataModule_Library& module) {
    QString report = QStringLiteral("Database1 parameters:\n");
    for (const QString& line : module.Database1->Params())
        report += QStringLiteral("  ") + Masked(line) + u'\n';
    report += QStringLiteral("Database1 connected: %1\n").arg(module.Database1->Connected() ? "yes" : "no");
    const TsiLangDispatcher& languages = *module.siLangDispatcher_Main;
    const int active = languages.ActiveLanguage();
    return report + QStringLiteral("Active language: %1 (%2)\n").arg(active).arg(languages.LangNames().value(active - 1));
}

QString ExistenceLine(const char* global, const void* object) {
    return QStringLiteral("%1: %2\n").arg(QLatin1String(global), object ? QStringLiteral("created") : QStringLiteral("none"));
}

// The list screens alive, and the one the global names, by its window's address, so a caller
// that sees the windows can tell which one it is.
QString ScreensReport() {
    int screens = 0;
    for (const QWidget* window : QApplication::topLevelWidgets())
        screens += qobject_cast<const TF_AfericaoTemperaturaVeicular*>(window) ? 1 : 0;
    const QString latest = F_AfericaoTemperaturaVeicular
                               ? QStringLiteral("0x%1").arg(quintptr(static_cast<QWidget*>(F_AfericaoTemperaturaVeicular)), 0, 16)
                               : QStringLiteral("none");
    return QStringLiteral("Temperature screens: %1\nF_AfericaoTemperaturaVeicular: %2\n").arg(screens).arg(latest);
}

}  // namespace

QString SessionReport() {
    QString report = DataModule_Library ? DataModuleReport(*DataModule_Library) : QString();
    report += QStringLiteral("Exception handler: %1\n").arg(Application->OnException ? "installed" : "none");
    const TForm* mainForm = Application->MainForm();
    report += QStringLiteral("Main form: %1\n").arg(mainForm ? mainForm->metaObject()->className() : "none");
    report += ExistenceLine("F_PesquisaGlobal5", F_PesquisaGlobal5);
    report += ExistenceLine("F_PesquisaGlobal2", F_PesquisaGlobal2);
    report += ExistenceLine("F_PesquisaGlobal", F_PesquisaGlobal);
    report += ExistenceLine("F_Erro", F_Erro);
    report += ExistenceLine("DataModule_Library", DataModule_Library);
    return report + ScreensReport();
}
