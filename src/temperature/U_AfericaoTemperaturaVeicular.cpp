#include "temperature/U_AfericaoTemperaturaVeicular.h"

#include "temperature/U_AfericaoTemperaturaVeicularDetalhe.h"

TF_AfericaoTemperaturaVeicular* F_AfericaoTemperaturaVeicular = nullptr;

TF_AfericaoTemperaturaVeicular::TF_AfericaoTemperaturaVeicular(QWidget* owner) : TF_EntryGrid5(owner) {}

void TF_AfericaoTemperaturaVeicular::FormCreate() { TF_EntryGrid5::FormCreate(); }

void TF_AfericaoTemperaturaVeicular::FormShow() { TF_EntryGrid5::FormShow(); }

void TF_AfericaoTemperaturaVeicular::FormDestroy() { TF_EntryGrid5::FormDestroy(); }

void TF_AfericaoTemperaturaVeicular::B_LocalizaClick(QObject* Sender) { TF_EntryGrid5::B_LocalizaClick(Sender); }

void TF_AfericaoTemperaturaVeicular::B_AlteraClick(QObject* Sender) { TF_EntryGrid5::B_AlteraClick(Sender); }

void TF_AfericaoTemperaturaVeicular::B_ExcluiClick(QObject* Sender) { TF_EntryGrid5::B_ExcluiClick(Sender); }
