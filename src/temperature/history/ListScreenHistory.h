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
// after a save) and a delete.
class ListScreenHistory : public QObject {
    Q_OBJECT

public:
    explicit ListScreenHistory(TF_AfericaoTemperaturaVeicular& screen);

    TMenuItem* Historico1;
    DueSummary* Resumo;
    DriftMarks Deriva;

    void Historico1Click(QObject* Sender);
    // Counts and marks the list as it stands.
    void Atualiza();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void MainTableAfterOpen(TDataSet* DataSet);

    TF_AfericaoTemperaturaVeicular& screen_;
};
