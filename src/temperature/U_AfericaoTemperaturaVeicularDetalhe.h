#pragma once

#include "forms/C_DetailGrid5.h"

class TDBEdit;
class TDBMemo;
class TField;
class TDBText;
class TGroupBox;
class TLabel;
class TNumEdit;
class TcxDBDateEdit;
class TcxDBRadioGroup;
class TF_AfericaoTemperaturaVeicular;

// The record form of a temperature check, bound to its list screen's current row: it checks
// the vehicle, driver and carrier as they are typed or picked, judges the vehicle
// temperature against the company's three ranges, shows the deviation between the two
// temperatures, and saves the check as soon as its vehicle temperature has been judged.
class TF_AfericaoTemperaturaVeicularDetalhe : public TF_DetailGrid5 {
    Q_OBJECT

public:
    // owner: the window that frees the form; list: the screen whose DS_MainTable, company
    // and mode this form works with.
    TF_AfericaoTemperaturaVeicularDetalhe(QWidget* owner, TF_AfericaoTemperaturaVeicular* list);

    TDBText* txtEmpresa;
    TDBText* txtCodigo;
    TcxDBDateEdit* edtData;
    TDBEdit* edtEquipamento;
    TSpeedButton* btnVeiculo;
    TDBText* txtEquipamento;
    TDBEdit* edtMotorista;
    TSpeedButton* btnMotorista;
    TDBEdit* edtNomeMotorista;
    TDBEdit* edtTransp;
    TSpeedButton* btnTransportadora;
    TDBText* txtTransp;
    TcxDBRadioGroup* cxDBRadioGroup1;
    TDBEdit* edtTemp;
    TDBEdit* edtHorimetro;
    TDBEdit* edtTempVeiculo;
    TDBEdit* edtTempTermometro;
    TNumEdit* edtDesvio;
    TGroupBox* GroupBox1;
    TDBText* txtResfriadoMI;
    TDBText* txtCongeladoMI;
    TDBText* txtCongeladoME;
    TDBText* DBText1;
    TDBText* DBText2;
    TDBText* DBText3;
    TDBMemo* DBMemo1;

    void B_GravaClick(QObject* Sender) override;
    void edtEquipamentoExit(QObject* Sender);
    void edtMotoristaExit(QObject* Sender);
    void edtTranspExit(QObject* Sender);
    void edtTempVeiculoExit(QObject* Sender);
    void edtTempTermometroExit(QObject* Sender);
    void edtEquipamentoKeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift);
    void edtMotoristaKeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift);
    void edtTranspKeyDown(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift);
    void btnVeiculoClick(QObject* Sender);
    void btnMotoristaClick(QObject* Sender);
    void btnTransportadoraClick(QObject* Sender);

protected:
    void FormShow() override;

private:
    void AvaliaTemperatura();
    void CalculaDesvio();

    using ExitHandler = void (TF_AfericaoTemperaturaVeicularDetalhe::*)(QObject*);

    void CreateControls();
    void PickCode(const TSpeedButton& button, TDBEdit& box, const QString& sql, const QString& field,
                  ExitHandler check, QObject* Sender);
    TField& Campo(const QString& name) const;
    void Judge(double temperature);
    void SaveAndRefreshExpectedRanges();
    bool Editing() const;
    void SetDriverNameEditable(bool editable);
    // Tells the user why the box's value is refused, puts the focus back there and ends the
    // command silently.
    [[noreturn]] void Refuse(const QString& message, QWidget* box);

    TF_AfericaoTemperaturaVeicular* list_;
};

// The record form of the latest list screen.
extern TF_AfericaoTemperaturaVeicularDetalhe* F_AfericaoTemperaturaVeicularDetalhe;
