#include "temperature/history/ListScreenHistory.h"

#include "forms/ClauseMarkers.h"
#include "platform/dataset/TField.h"
#include "platform/dataset/TQuery.h"
#include "platform/dataset/Variants.h"
#include "platform/ui/Guard.h"
#include "platform/ui/controls/MenuItem.h"
#include "platform/ui/controls/PopupMenu.h"
#include "platform/ui/controls/SpeedButton.h"
#include "platform/ui/grid/TcxGridDBBandedTableView.h"
#include "temperature/U_AfericaoTemperaturaVeicular.h"
#include "temperature/history/DueSummary.h"
#include "temperature/history/U_HistoricoVeiculo.h"

#include <QMouseEvent>
#include <QVBoxLayout>

namespace {

constexpr int StatusColumn = 5;  // "Status", the text of the "Resultado" band
constexpr int ResultBand = 1;
constexpr QLatin1String CheckNumber("ID_EQUIPAMENTO_CTL_TEMPERATURA");

}  // namespace

ListScreenHistory::ListScreenHistory(TF_AfericaoTemperaturaVeicular& screen)
    : QObject(&screen),
      Deriva(&screen, *screen.MainTable, *screen.grdPrincipal->Columns(StatusColumn),
             *screen.grdPrincipal->Bands()[ResultBand]),
      screen_(screen) {
    setObjectName(QStringLiteral("HistoricoVeiculos"));
    Historico1 = screen.PopupMenu1->Add(QStringLiteral("Historico1"), QStringLiteral("&Histórico do veículo"),
                                        QKeySequence(Qt::CTRL | Qt::Key_H));
    screen.PopupMenu1->insertAction(screen.N2, Historico1);
    screen.addAction(Historico1);  // the menu gave the window its items' shortcuts before this one existed
    Historico1->OnClick = [this](QObject* sender) { Historico1Click(sender); };

    Resumo = new DueSummary(*screen.imgList, &screen);
    screen.ClientLayout()->addWidget(Resumo);
    connect(Resumo, &DueSummary::clearFilterRequested, this, Guarded(this, [this] { LimpaFiltroClick(); }));

    screen.grdPrincipal->viewport()->installEventFilter(this);
    TDataSet::Event baseAfterOpen = std::move(screen.MainTable->AfterOpen);
    screen.MainTable->AfterOpen = [this, baseAfterOpen](TDataSet* dataSet) {
        if (baseAfterOpen)
            baseAfterOpen(dataSet);
        MainTableAfterOpen(dataSet);
    };
}

void ListScreenHistory::Historico1Click(QObject*) { MostraHistoricoVeiculo(screen_); }

// The filter goes with its saved criteria, so the filter dialog opens empty next time; the
// search then runs as it stands on the panel.
void ListScreenHistory::LimpaFiltroClick() {
    TQuery& list = *screen_.MainTable;
    screen_.Q_Criterio_Filtro2->Close();
    list.Close();
    list.SQL().Assign(WithoutFilter(list.SQL().Lines()));
    screen_.B_LocalizaClick(screen_.B_Localiza);
}

// The company and mode are the list's binds, which a picked but not yet searched company
// has not changed.
void ListScreenHistory::MainTableAfterOpen(TDataSet*) {
    const TQuery& list = *screen_.MainTable;
    Deriva.Search(list.Params().ParamByName(QStringLiteral("codigo_empresa")).Value());
    Resumo->Count(list, list.Params().ParamByName(QStringLiteral("ultima_placa")).Value().toInt() == 1);
    Resumo->ShowFilter(HasFilter(list.SQL().Lines()));
    Historico1->SetEnabled(!list.IsEmpty());
    screen_.grdPrincipal->viewport()->update();
}

QVariant ListScreenHistory::CurrentCheck() const {
    const TQuery& list = *screen_.MainTable;
    return list.IsEmpty() ? QVariant() : list.FieldByName(CheckNumber)->Value();
}

void ListScreenHistory::CountOut(const QVariant& check) {
    if (!variants::isNull(check) && CurrentCheck() != check)
        Resumo->CountOut(check);
    Historico1->SetEnabled(!screen_.MainTable->IsEmpty());
}

// A double click with Ctrl opens the history instead of the record form. The first click
// has made the row under the mouse the current one.
bool ListScreenHistory::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::MouseButtonDblClick
        || !(static_cast<QMouseEvent*>(event)->modifiers() & Qt::ControlModifier))
        return QObject::eventFilter(watched, event);
    RunGuarded(this, [this] { Historico1->Click(); });
    return true;
}
