#pragma once

#include "temperature/history/DriftMarks.h"

#include <QObject>

class DueSummary;
class TDataSet;
class TMenuItem;
class TF_AfericaoTemperaturaVeicular;

// What the list screen shows of its vehicles' history: the context-menu item "Histórico do
// veículo" (also Ctrl with a double click on a row) opening the history window of the
// current row's vehicle, the drift mark in the "Resultado" band and the due summary under the
// grid. Both follow every opening of the list (a search, a sort, a filter, the new search
// after a save).
//
// A delete does not search again, and nothing may reach the server after it in the same
// command (each step of a delete fails as a whole, and a step after the commit could not):
// the summary takes the deleted row off its count, and the drift marks wait for the next
// search.
class ListScreenHistory : public QObject {
    Q_OBJECT

public:
    explicit ListScreenHistory(TF_AfericaoTemperaturaVeicular& screen);

    TMenuItem* Historico1;
    DueSummary* Resumo;
    DriftMarks Deriva;

    void Historico1Click(QObject* Sender);
    // The list without the filter, searched again.
    void LimpaFiltroClick();
    // The check of the list's current row, null for an empty list.
    QVariant CurrentCheck() const;
    // After a delete of `check` returned: counts it out when the list no longer stands on it
    // (the user said no otherwise).
    void CountOut(const QVariant& check);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Counts and marks the list as it stands.
    void MainTableAfterOpen(TDataSet* DataSet);

    TF_AfericaoTemperaturaVeicular& screen_;
};
