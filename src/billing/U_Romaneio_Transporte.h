#pragma once
// The transport codes of a load list (carrier, vehicle, driver, deliverers): their searches and
// look-ups, shared by the detail form and the load-list building of the workspace.
#include <QString>
#include <QVariant>

#include <functional>

class TDataSet;
class TDBEdit;
class TForm;

// The chosen code; Null when the search was cancelled.
QVariant PesquisaTransportadora();
QVariant PesquisaFuncionario();
QVariant PesquisaVeiculo();

// The employee's name, Null when the code names none; `inativo` is set when its entity is inactive.
QVariant NomeFuncionario(const QVariant &codigo, bool &inativo);

// The refusal of an inactive driver (0), first deliverer (1) or second deliverer (2).
QString MensagemFuncionarioInativo(int qual);

// The vehicle's description (30 characters) and load capacity; an unknown or inactive vehicle is
// refused with its box (titled `titulo`) and a silent abort.
void LeVeiculo(double codigo, const QString &titulo, QVariant &descricao, QVariant &capacidade);

// The vehicle's default crew (codes 0 when none) and its plate: the trailer's when it has one.
struct TripulacaoVeiculo {
    bool existe = false;
    double motorista = 0, entregador = 0;
    QVariant placa, uf;
};
TripulacaoVeiculo LeTripulacaoVeiculo(double codigo);

// The crew fields of a load-list form that the vehicle's default crew fills: the driver's and the
// first deliverer's edits, with their exits.
struct EditsTripulacao {
    TDBEdit *motorista, *entregador;
    std::function<void()> saiMotorista, saiEntregador;
    std::function<void()> veiculoLido = {};  // after a new vehicle is read into the row
};

// Leaving the vehicle field (text `texto`) of the load-list row `r` of `form`: an empty text clears
// the vehicle's description; a vehicle other than `anterior` is read into the row (description,
// capacity; `veiculoLido` runs; the driver's field takes the focus) and remembered there; then, while neither the driver
// nor the first deliverer is typed, the vehicle's default crew (none clears both) and, into an empty
// plate, the vehicle's plate. A text that is no number fails with the conversion error.
void SaidaVeiculo(TForm *form, TDataSet *r, const QString &texto, QVariant &anterior, const EditsTripulacao &tripulacao);

// Leaving the driver's (0), the first (1) or the second deliverer's (2) field of the load-list row
// `r`: the employee's name into the row; an inactive one is refused with its box and a silent abort.
void SaidaFuncionario(TForm *form, TDataSet *r, int qual);
