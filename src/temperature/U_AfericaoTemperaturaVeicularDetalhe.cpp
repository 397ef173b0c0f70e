#include "temperature/U_AfericaoTemperaturaVeicularDetalhe.h"

#include "temperature/U_AfericaoTemperaturaVeicular.h"

TF_AfericaoTemperaturaVeicularDetalhe* F_AfericaoTemperaturaVeicularDetalhe = nullptr;

TF_AfericaoTemperaturaVeicularDetalhe::TF_AfericaoTemperaturaVeicularDetalhe(TF_AfericaoTemperaturaVeicular* list)
    : TF_DetailGrid5(list), list_(list) {}

void TF_AfericaoTemperaturaVeicularDetalhe::FormShow() { TF_DetailGrid5::FormShow(); }

void TF_AfericaoTemperaturaVeicularDetalhe::B_GravaClick(QObject* Sender) { TF_DetailGrid5::B_GravaClick(Sender); }
