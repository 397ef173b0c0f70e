#include "temperature/history/DueSummary.h"

#include "forms/ClauseMarkers.h"
#include "platform/dataset/TField.h"
#include "platform/dataset/TParams.h"
#include "platform/dataset/TQuery.h"
#include "platform/dataset/Variants.h"
#include "platform/ui/grid/TImageList.h"
#include "temperature/history/HistorySql.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace {

// The list's text without its sort: counting needs no order.
QStringList WithoutSort(const QStringList& lines) {
    const int sort = LastLineWith(lines, OrderByMarker);
    return sort < 0 ? lines : lines.mid(0, sort);
}

}  // namespace

DueSummary::DueSummary(const TImageList& lamps, QWidget* parent) : QWidget(parent), query_(new TQuery(this)) {
    setObjectName(QStringLiteral("pnlResumoVencimento"));
    query_->setObjectName(QStringLiteral("Q_ResumoVencimento"));
    query_->setDatabaseName(QStringLiteral("Data_Base"));

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 4, 8, 4);
    layout->setSpacing(6);
    title_ = new QLabel(this);
    QFont bold = title_->font();
    bold.setBold(true);
    title_->setFont(bold);
    layout->addWidget(title_);
    for (int i = 0; i < 3; ++i) {  // overdue by the red lamp, due soon by the yellow, in order by the green
        auto* lamp = new QLabel(this);
        lamp->setPixmap(lamps.Image(i).pixmap(16, 16));
        lamps_[i] = lamp;
        layout->addSpacing(i ? 10 : 4);
        layout->addWidget(lamp);
        counts_[i] = new QLabel(this);
        layout->addWidget(counts_[i]);
    }
    layout->addStretch(1);
    for (QLabel* label : findChildren<QLabel*>())  // nothing to show before the first search
        label->setVisible(false);

    filter_ = new QLabel(QStringLiteral("Filtro aplicado"), this);
    filter_->setFont(bold);
    QPalette red = filter_->palette();
    red.setColor(QPalette::WindowText, QColor(0xB0, 0x00, 0x00));
    filter_->setPalette(red);
    layout->addWidget(filter_);
    LimpaFiltro = new QPushButton(QStringLiteral("Limpar filtro"), this);
    LimpaFiltro->setObjectName(QStringLiteral("btnLimpaFiltro"));
    LimpaFiltro->setToolTip(QStringLiteral("Mostra a lista sem o filtro"));
    connect(LimpaFiltro, &QPushButton::clicked, this, &DueSummary::clearFilterRequested);
    layout->addWidget(LimpaFiltro);
    ShowFilter(false);
}

void DueSummary::ShowFilter(bool active) {
    filter_->setVisible(active);
    LimpaFiltro->setVisible(active);
}

bool DueSummary::FilterShown() const { return !filter_->isHidden(); }

// The checks counted are rows of the list, so an empty list needs no question.
void DueSummary::Count(const TQuery& list, bool vehicles) {
    query_->Close();
    counted_.clear();
    overdue_ = dueSoon_ = inOrder_ = 0;
    vehicles_ = vehicles;
    if (list.IsEmpty()) {
        Show();
        return;
    }
    query_->SQL().Assign(HistorySql::dueChecks(WithoutSort(list.SQL().Lines())));
    const TParams& binds = list.Params();
    for (int i = 0; i < binds.Count(); ++i)
        query_->ParamByName(binds[i].Name()).setValue(binds[i].Value());
    // Only a vehicle's latest check is counted, which is the list of the latest check of each
    // vehicle under the same filters: asked that way, every check's list costs no more.
    query_->ParamByName(QStringLiteral("ultima_placa")).setAsInteger(1);
    query_->Open();
    const TField* check = query_->FieldByName(QStringLiteral("ID_EQUIPAMENTO_CTL_TEMPERATURA"));
    const TField* lamp = query_->FieldByName(QStringLiteral("STATUS_ICONE_ACAO"));
    for (query_->First(); !query_->Eof(); query_->Next()) {
        counted_.insert(check->Value().toLongLong(), lamp->AsInteger());
        Tally(lamp->AsInteger(), +1);
    }
    query_->Close();
    Show();
}

void DueSummary::CountOut(const QVariant& check) {
    const auto counted = counted_.constFind(check.toLongLong());
    if (variants::isNull(check) || counted == counted_.cend())
        return;
    Tally(counted.value(), -1);
    counted_.erase(counted);
    Show();
}

void DueSummary::Tally(int nextAction, int step) {
    int* counts[] = {&inOrder_, &dueSoon_, &overdue_};
    if (nextAction >= 1 && nextAction <= 3)
        *counts[nextAction - 1] += step;
}

// Checks are feminine in Portuguese, vehicles masculine.
void DueSummary::Show() {
    title_->setText(vehicles_ ? QStringLiteral("Veículos:") : QStringLiteral("Aferições:"));
    const QString overdue = vehicles_ ? QStringLiteral("vencido") : QStringLiteral("vencida");
    counts_[0]->setText(QStringLiteral("%1 %2%3").arg(overdue_).arg(overdue, overdue_ == 1 ? QString() : QStringLiteral("s")));
    counts_[1]->setText(QStringLiteral("%1 a vencer").arg(dueSoon_));
    counts_[2]->setText(QStringLiteral("%1 em dia").arg(inOrder_));
    for (QLabel* label : {title_, counts_[0], counts_[1], counts_[2]})
        label->setVisible(true);
    for (QLabel* lamp : lamps_)
        lamp->setVisible(true);
    layout()->activate();  // the new texts take their room now, not at the next turn of the event loop
}

QString DueSummary::Text() const {
    return QStringList{title_->text(), counts_[0]->text(), counts_[1]->text(), counts_[2]->text()}.join(u' ');
}
