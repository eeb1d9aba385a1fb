#pragma once
// The transport codes of a load list (carrier, vehicle, driver, deliverers): their searches and
// look-ups, shared by the detail form and the load-list building of the workspace.
#include <QString>
#include <QVariant>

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
